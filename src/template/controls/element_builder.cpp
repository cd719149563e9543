#include "template/controls/element_builder.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

#include "elements/choice/choice_classes.h"
#include "elements/element.h"
#include "elements/element_classes.h"
#include "elements/font_object.h"
#include "elements/font_text.h"
#include "elements/grid/grid_element.h"
#include "elements/picture/picture_element_classes.h"
#include "elements/picture/picture_object.h"
#include "platform/automation/byte_array.h"
#include "platform/automation/conversions.h"
#include "platform/graphics/picture_cache.h"
#include "template/controls/build_steps.h"
#include "template/controls/control_items.h"
#include "template/controls/plain_controls.h"
#include "template/model/element_kinds.h"
#include "template/model/stored_picture.h"

namespace template_controls {

using automation::InvokeKind;
using automation::Variant;
using template_model::ElementRow;

namespace {

uint8_t MaskOf(BuildState state) {
  switch (state) {
    case BuildState::Design: return kDesign;
    case BuildState::FillIn: return kFillIn;
    case BuildState::PrintRun: break;
  }
  return kPrintRun;
}

QString Str(const char16_t* text) { return QString::fromUtf16(text); }

// Keys a font text must hold, in this order.
bool IsWholeFontText(const QString& text) {
  qsizetype at = 0;
  for (const char* key : {"Bold=", "Underline=", "Strikethrough=", "Italic=", "Name=", "Size="}) {
    at = text.indexOf(QLatin1String(key), at);
    if (at < 0) return false;
  }
  return true;
}

// Whether the size of a font text (screen or print form) is a number a font may take: a size
// that is no number ("Size=NaN", a word) is refused like one out of range, rather than read as
// the default 9 points without a word.
bool HasUsableFontSize(const QString& text) {
  const qsizetype at = text.indexOf(QLatin1String("Size="));
  if (at < 0) return true;
  const std::optional<double> size = automation::ParseNumber(text.mid(at + 5).section(QLatin1Char(','), 0, 0).trimmed());
  return size && std::isfinite(*size) && elements::IsAllowedFontSize(*size);
}

// The longest text a column of an element row may hand a control (the preset value of a label, a
// text box, a list): a longer one is refused and the element named, as laying it out would take minutes.
constexpr qsizetype kMaxColumnText = 65535;
// The farthest an element may lie from its page's corner, and its largest width and height, in
// pixels (what a painter addresses).
constexpr double kMaxPlacePixels = 32767;

// Takes a control off the tab order: it and its parts keep taking the focus by click only.
void TakeOffTabOrder(QWidget* control) {
  QList<QWidget*> widgets = control->findChildren<QWidget*>();
  widgets.prepend(control);
  for (QWidget* w : widgets)
    if (w->focusPolicy() & Qt::TabFocus) w->setFocusPolicy(Qt::ClickFocus);
}

// One row being built: the steps of its kind that the state takes, each applied on its own.
class RowBuild {
public:
  RowBuild(const ElementRow& row, const BuildOptions& options, QWidget* widget, automation::Object& object)
      : row_(row), options_(options), widget_(widget), object_(object) {}

  bool Run(const std::vector<BuildStep>& steps) {
    complete_ = row_.Refused().empty();  // a picture too large to read was left out
    const uint8_t mask = MaskOf(options_.state);
    for (const BuildStep& step : steps) {
      if (!(step.states & mask)) continue;
      try {
        Apply(step);
      } catch (const std::exception&) {
        complete_ = false;  // the member keeps the control's default
      }
    }
    return complete_;
  }

private:
  void Let(const QString& member, const Variant& value, InvokeKind kind = InvokeKind::PropertyLet) {
    if (options_.trace) options_.trace(member, value);
    Variant args[] = {value};
    object_.Invoke(member, kind, args);
  }
  Variant Column(const char16_t* column) const { return row_.Value(Str(column)); }

  void Apply(const BuildStep& step) {
    switch (step.op) {
      case StepOp::Column: return ApplyColumn(step);
      case StepOp::Font: return ApplyFont();
      case StepOp::OwnPrintFont: return ApplyOwnPrintFont();
      case StepOp::Visible:
        return Let(QStringLiteral("Visible"), options_.state == BuildState::Design ? Variant(true)
                                                                                   : Variant(row_.NumberOr(QStringLiteral("M可见"), 1) != 0));
      case StepOp::Tab: return ApplyTab();
      case StepOp::Status: return Let(QStringLiteral("Status"), Variant(int16_t(1)));
      case StepOp::Picture: return ApplyPicture(step);
      case StepOp::FilePath: return ApplyFilePath();
      case StepOp::ImageStream: return ApplyImageStream();
      case StepOp::Hook: return ApplyHook(Str(step.member));
      case StepOp::Move: return ApplyMove();
      case StepOp::Register: return ApplyRegister();
    }
  }

  void ApplyColumn(const BuildStep& step) {
    const QString member = Str(step.member);
    const QString column = Str(step.column);
    const Variant value = Column(step.column);
    if (value.isString() && value.toString().size() > kMaxColumnText) {
      complete_ = false;  // the member keeps the control's default
      return;
    }
    if (member == QLatin1String("PrtFont") && value.isString() && !HasUsableFontSize(value.toString())) {
      complete_ = false;  // the element keeps its own print font
      return;
    }
    switch (step.rule) {
      case StepRule::Plain:
        if (!value.isNull() && !value.isEmpty()) Let(member, value);
        return;
      case StepRule::NonEmptyOnly:
        if (!row_.IsNullOrEmpty(column)) Let(member, value);
        return;
      case StepRule::ZeroIfEmpty:
        return Let(member, row_.IsNullOrEmpty(column) ? Variant(int16_t(0)) : value);
      case StepRule::ThreeIfEmpty:
        return Let(member, row_.IsNullOrEmpty(column) ? Variant(int16_t(3)) : value);
      case StepRule::EmptyIfNull:
        return Let(member, row_.IsNull(column) ? Variant(QString()) : value);
      case StepRule::TipTextOfTextBox:
        return Let(member, row_.IsNull(column) || !row_.IsNullOrEmpty(QStringLiteral("M预置数据")) ? Variant(QString()) : value);
      case StepRule::EqualsText:
        return Let(member, Variant(!row_.IsNull(column) && row_.Text(column) == Str(step.text)));
      case StepRule::NumericOnly:
        if (row_.Number(column)) Let(member, value);
        return;
    }
  }

  void ApplyFont() {
    const QString text = row_.Text(QStringLiteral("M字体"));
    if (!IsWholeFontText(text) || !HasUsableFontSize(text)) {
      complete_ = false;  // the element keeps its own font
      return;
    }
    // A fresh font object per control, so no two elements share one.
    Let(QStringLiteral("Font"), Variant(elements::StdFont::Create(elements::ToQFont(elements::ParseFontString(text)))),
        InvokeKind::PropertySet);
  }

  void ApplyOwnPrintFont() {
    const QString text = object_.Get(QStringLiteral("PrtFont")).toString();
    Let(QStringLiteral("Font"), Variant(elements::StdFont::Create(elements::ToQFont(elements::ParseFontString(text)))),
        InvokeKind::PropertySet);
  }

  void ApplyTab() {
    const double tab = row_.NumberOr(QStringLiteral("TAB"), -1);
    if (tab == -1) {
      if (options_.trace) options_.trace(QStringLiteral("TabStop"), Variant(false));
      TakeOffTabOrder(widget_);
    } else {
      if (options_.trace) options_.trace(QStringLiteral("TabIndex"), Variant(int16_t(tab)));
      widget_->setProperty("TabIndex", int(tab));
    }
  }

  void ApplyPicture(const BuildStep& step) {
    if (row_.IsNull(Str(step.column))) return;
    const std::optional<QByteArray> bytes = automation::BytesFromVariant(Column(step.column));
    const QImage picture = bytes ? graphics::PictureCache::Instance().Load(*bytes) : QImage();
    if (picture.isNull()) {
      complete_ = false;  // unreadable bytes: the control keeps its own picture
      return;
    }
    Let(Str(step.member), elements::PictureVariant(picture), InvokeKind::PropertySet);
  }

  void ApplyFilePath() {
    const QString path = row_.Text(QStringLiteral("MT1"));
    if (path.isEmpty()) return;
    if (path == QStringLiteral("嵌入图片") || options_.hooks.picturePathCheck(row_, path)) Let(QStringLiteral("FilePath"), Variant(path));
  }

  void ApplyImageStream() {
    if (row_.IsNull(QStringLiteral("MImage"))) return;
    const bool embedded = object_.Get(QStringLiteral("Embed")).toLong() == 1;
    if (embedded && !object_.Get(QStringLiteral("FilePath")).toString().isEmpty())
      Let(QStringLiteral("ImageStream"), Column(u"MImage"));
  }

  void ApplyHook(const QString& hook) {
    const BuildHooks& hooks = options_.hooks;
    if (hook == Str(kRememberedValueHook)) {
      if (options_.trace) options_.trace(hook, Variant());
      if (hooks.rememberedValue) hooks.rememberedValue(row_, object_);
    } else if (hook == Str(kSerialNumberHook)) {
      if (object_.Get(QStringLiteral("FormatType")).toLong() != 10 || row_.IsNull(QStringLiteral("MT13")) ||
          row_.NumberOr(QStringLiteral("MT13"), 0) == 1)
        return;
      if (options_.trace) options_.trace(hook, Variant());
      if (hooks.serialNumber) hooks.serialNumber(row_, object_);
    } else if (hook == Str(kMoneyLimitHook)) {
      if (row_.NumberOr(QStringLiteral("MT6"), 0) == 0) return;
      if (options_.trace) options_.trace(hook, Variant());
      if (hooks.moneyLimit) hooks.moneyLimit(row_, object_);
    }
  }

  // A place beyond kMaxPlacePixels (or no number at all) is brought within it and the element named.
  double Place(const QString& column) {
    const double value = row_.NumberOr(column, 0);
    if (std::isfinite(value) && std::abs(value) <= kMaxPlacePixels) return value;
    complete_ = false;
    return std::isfinite(value) ? std::clamp(value, -kMaxPlacePixels, kMaxPlacePixels) : 0;
  }

  void ApplyMove() {
    Variant args[] = {Variant(Place(QStringLiteral("M左边距"))), Variant(Place(QStringLiteral("M顶边距"))),
                      Variant(Place(QStringLiteral("M宽度"))), Variant(Place(QStringLiteral("M高度")))};
    if (options_.trace) options_.trace(QStringLiteral("Move"), args[0]);
    object_.Invoke(QStringLiteral("Move"), InvokeKind::Method, args);
  }

  void ApplyRegister() {
    if (!options_.sink) return;
    const int16_t kind = row_.Kind() == template_model::k按钮 ? 1 : 0;
    if (options_.trace) options_.trace(QStringLiteral("Register"), Variant(kind));
    options_.sink->Add(widget_, kind);
  }

  const ElementRow& row_;
  const BuildOptions& options_;
  QWidget* widget_;
  automation::Object& object_;
  bool complete_ = true;
};

QWidget* CreateControl(const QString& kind, const QString& name, QWidget* container) {
  QWidget* widget = nullptr;
  if (kind == template_model::k直线) widget = new LineControl(container);
  else if (kind == template_model::k矩形) widget = new ShapeControl(container);
  else if (kind == template_model::k按钮) widget = new PushButtonControl(container);
  else {
    const QString className = template_model::ElementClassName(kind);
    if (className.isEmpty()) return nullptr;
    return elements::CreateElement(elements::kProductName + QLatin1Char('.') + className, name, container);
  }
  widget->setObjectName(name);
  widget->hide();  // shown by the Visible step, as a new control is
  return widget;
}

}  // namespace

void BuildHooks::StandardRememberedValue(const ElementRow& row, automation::Object& control) {
  if (row.NumberOr(QStringLiteral("MT13"), 0) == 1 && !row.IsNull(QStringLiteral("MT14")))
    control.Let(QStringLiteral("Value"), row.Value(QStringLiteral("MT14")));
}

bool BuildHooks::StandardPicturePathCheck(const ElementRow&, const QString& path) { return QFileInfo::exists(path); }

void RegisterElementClasses() {
  static const bool registered = [] {
    elements::RegisterTextElementClasses();
    elements::RegisterChoiceElementClasses();
    elements::RegisterPictureElementClasses();
    elements::RegisterGridElementClass();
    return true;
  }();
  (void)registered;
}

BuiltControl CreateElementControl(const ElementRow& row, const BuildOptions& options) {
  RegisterElementClasses();
  BuiltControl built;
  const QString kind = row.Kind();
  const std::vector<BuildStep>& steps = StepsOf(kind);
  if (steps.empty()) return built;
  built.widget = CreateControl(kind, template_model::ControlName(row.Name()), options.container);
  built.object = dynamic_cast<automation::Object*>(built.widget);
  if (built.widget) {
    // Screen readers, and tests that work a bill as a person would, know a control by the
    // element's name; the part that takes the focus carries it too.
    built.widget->setAccessibleName(row.Name());
    if (QWidget* part = built.widget->focusProxy()) part->setAccessibleName(row.Name());
  }
  if (!built.object) {
    delete built.widget;
    built.widget = nullptr;
    built.complete = false;
    return built;
  }
  // Text at the canvas's scale, set before the font is; a code's symbol keeps its own drawing.
  if (auto* element = dynamic_cast<elements::Element*>(built.widget); element && kind != template_model::k二维码)
    element->SetTextZoom(options.textZoom);
  built.complete = RowBuild(row, options, built.widget, *built.object).Run(steps);
  return built;
}

QString BuildReport::Message() const {
  QStringList lines = tooLargePictures;
  if (!incomplete.isEmpty()) {
    QStringList quoted;
    for (const QString& name : incomplete) quoted << QLatin1Char('"') + name + QLatin1Char('"');
    lines << QStringLiteral("控件%1的部分设置无法读取，已按默认设置显示，请检查！").arg(quoted.join(QStringLiteral("、")));
  }
  return lines.join(QLatin1Char('\n'));
}

BuildReport BuildAll(const std::vector<ElementRow>& rows, const BuildOptions& options) {
  BuildReport report;
  std::vector<QWidget*> built(rows.size(), nullptr);
  QWidget* above = nullptr;  // the control of the nearest later row
  for (size_t i = rows.size(); i-- > 0;) {
    const BuiltControl control = CreateElementControl(rows[i], options);
    if (!rows[i].Refused().empty()) {
      for (const ElementRow::RefusedPicture& refused : rows[i].Refused())
        report.tooLargePictures.prepend(
            template_model::PictureTooLarge(QStringLiteral("控件\"%1\"的图片").arg(rows[i].Name()), refused.bytes,
                                            ElementRow::kMaxPictureBytes) +
            QStringLiteral("，未显示，请换用较小的图片！"));
    } else if (!control.complete) {
      report.incomplete.prepend(rows[i].Name());
    }
    if (!control.widget) continue;
    // A new Qt child lies above its siblings; an earlier row belongs below the later ones.
    if (above) control.widget->stackUnder(above);
    above = control.widget;
    built[i] = control.widget;
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!built[i]) continue;
    report.controls.push_back(built[i]);
    const std::optional<double> zorder = rows[i].Number(QStringLiteral("ZOrder"));
    if (zorder) ApplyZOrder(built[i], int(*zorder));
  }
  ApplyTabOrder(report.controls);
  return report;
}

void ApplyTabOrder(const std::vector<QWidget*>& controls) {
  std::vector<QWidget*> stops;
  for (QWidget* control : controls)
    if (control->property("TabIndex").isValid()) stops.push_back(control);
  std::stable_sort(stops.begin(), stops.end(), [](QWidget* a, QWidget* b) {
    return a->property("TabIndex").toInt() < b->property("TabIndex").toInt();
  });
  // An element takes the focus in its inner parts: chain every part that takes the Tab key.
  std::vector<QWidget*> parts;
  for (QWidget* control : stops) {
    QList<QWidget*> widgets = control->findChildren<QWidget*>();
    widgets.prepend(control);
    for (QWidget* w : widgets)
      if (w->focusPolicy() & Qt::TabFocus) parts.push_back(w);
  }
  for (size_t i = 1; i < parts.size(); ++i) QWidget::setTabOrder(parts[i - 1], parts[i]);
}

void ApplyZOrder(QWidget* control, int zorder) {
  if (zorder == 0) control->raise();
  else if (zorder == 1) control->lower();
}

}  // namespace template_controls
