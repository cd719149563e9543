// What the designer's canvas shows is where the paper prints it. After each edit the designer
// offers (drag, nudge, resize, 最高位/最低位, copy and paste, 对齐, 使大小相同, 平均间距, 在模板中居中,
// a place typed in the sheet, 模板属性's zoom, page and picture) and a 保存 whose question is
// answered 是, every element's printed boxes lie on its canvas boxes converted at the template's
// scale as it stands then; before a save, an element printing elsewhere is one the save names. A
// zoom moves no element on the page: each keeps its print place, within the half pixel the canvas
// lays it to.

#include <QComboBox>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <iostream>
#include <random>

#include "designer/dialogs/template_properties_dialog.h"
#include "designer/properties/print_font_rule.h"
#include "designer/sample_account.h"
#include "designer/window/designer_test_fixture.h"
#include "support/print_run_host.h"
#include "support/process_wait.h"
#include "elements/choice/date_face_layout.h"
#include "library/sample_template.h"
#include "platform/automation/object.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/task_panel.h"
#include "printing/composer/bill_page_composer.h"
#include "printing/composer/composer_host.h"
#include "template/controls/element_builder.h"
#include "template/model/element_kinds.h"
#include "template/model/canvas_scale.h"
#include "template/model/element_row.h"
#include "template/model/query_columns.h"
#include "template/model/template_row.h"

namespace designer {
namespace {

using automation::Variant;

const QString kTemplate = QStringLiteral("对位票");
// A blank page of 200 × 100 mm shown at 150 %: 4 pixels a millimetre, times 1.5.
constexpr double kPixelsPerMm = 6;
// Print places are kept to hundredths of a millimetre; a copy's place adds one rounding more.
constexpr double kTolerance = 0.02;

// Canvas pixels per millimetre across and down.
struct PageScale {
  double kx = kPixelsPerMm, ky = kPixelsPerMm;
};

struct Box {
  double left, top, width, height;
  double Right() const { return left + width; }
  double Bottom() const { return top + height; }
  QString Text() const { return QStringLiteral("(%1, %2, %3, %4)").arg(left).arg(top).arg(width).arg(height); }
};

Box Millimetres(const PageScale& k, double left, double top, double width, double height) {
  return {left / k.kx, top / k.ky, width / k.kx, height / k.ky};
}

bool Near(const Box& a, const Box& b, double tolerance = kTolerance) {
  return std::abs(a.left - b.left) <= tolerance && std::abs(a.top - b.top) <= tolerance &&
         std::abs(a.width - b.width) <= tolerance && std::abs(a.height - b.height) <= tolerance;
}

class PaperFollowsCanvas : public ::testing::Test {
protected:
  void SetUp() override {
    account_ = designer_test::OpenSampleAccount(dir_);
    account_->Execute(QStringLiteral("INSERT INTO 票据模板表 (票据种类, 票据模板名称, 空白背景, 页宽, 页高, 缩放背景) "
                                     "VALUES ('%1', '%2', True, 200, 100, 150)")
                          .arg(QString::fromUtf16(library::kSampleFolderName), kTemplate));
    for (const QString& statement : template_model::CreateQueryTableStatements(kTemplate)) account_->Execute(statement);
    frame::MDIFrm::Instance().resize(1280, 900);
    frame::MDIFrm::Instance().show();
    w_ = OpenDesigner(QStringLiteral("票据设计 - ") + kTemplate);
    // Over a form whose amount has seven boxes in 71 mm: the money element drawn over them.
    Draw(*w_, QStringLiteral("编辑框"), {60, 60}, {360, 90});
    Draw(*w_, QStringLiteral("标签"), {60, 130}, {300, 160});
    Draw(*w_, QStringLiteral("金额明细"), {420, 60}, {846, 150});
    Draw(*w_, QStringLiteral("间隔框"), {420, 200}, {840, 260});
    Draw(*w_, QStringLiteral("表格"), {60, 220}, {360, 320});
    Draw(*w_, QStringLiteral("二维码"), {900, 60}, {1020, 180});
    // A date over a form that prints its own 年, 月 and 日: only the parts print, each in its gap.
    Draw(*w_, QStringLiteral("日期"), {420, 300}, {660, 330});
    w_->PropertyPane->findChild<ui::PropertyGrid*>()->PressButton(SheetItemOf(*w_, QStringLiteral("显示标签")), 1);
    Save();
  }
  void TearDown() override {
    if (CurrentDesigner()) delete CurrentDesigner();
    frame::MDIFrm::Destroy();
  }

  const CtlEntry* Entry(const QString& name) const {
    for (const CtlEntry& e : w_->CtlList)
      if (e.ElementName() == name) return &e;
    return nullptr;
  }
  QStringList Names() const {
    QStringList names;
    for (const CtlEntry& e : w_->CtlList) names << e.ElementName();
    return names;
  }
  automation::Object& Canvas(const QString& name) const {
    return *dynamic_cast<automation::Object*>(w_->BackPic->findChild<QWidget*>(template_model::ControlName(name)));
  }
  double Member(const QString& name, const char* member, std::initializer_list<long> at = {}) const {
    std::vector<Variant> args;
    for (long a : at) args.push_back(Variant(int32_t(a)));
    return Canvas(name).Get(QString::fromUtf8(member), args).toDouble();
  }

public:
  // ---- the edits, as the user makes them ----

  // A point of the element's body clear of its edges, handles and column borders.
  QPoint Body(const QString& name) const {
    const CtlEntry& e = *Entry(name);
    return {e.Left + 20, e.Top + e.Height / 2};
  }
  void Click(const QString& name) {
    Press(*w_, Body(name));
    DragTo(*w_, Body(name));
  }
  void DragBy(const QString& name, int dx, int dy) {
    Click(name);
    Press(*w_, Body(name));
    DragTo(*w_, Body(name) + QPoint(dx, dy));
  }
  void Nudge(const QString& name, int right, int down) {
    w_->ComboBox1->setCurrentText(name);
    for (int i = 0; i < right; ++i) w_->BtnRight->click();
    for (int i = 0; i < down; ++i) w_->BtnDown->click();
  }
  void Widen(const QString& name, int by) {
    Click(name);
    const CtlEntry& e = *Entry(name);
    const QPoint handle(e.Right() + 2, e.Top + e.Height / 2);
    Press(*w_, handle);
    DragTo(*w_, handle + QPoint(by, 0));
  }
  void CopyAndPaste(const QString& name) {
    Click(name);
    w_->TaskPanel1_ItemClick(w_->TaskPanel1->FindItem(1503));  // 复制
    w_->TaskPanel1_ItemClick(w_->TaskPanel1->FindItem(1504));  // 粘贴
  }
  // A layout command of the task panel over `names`, `reference` the primary selection.
  void Layout(const QStringList& names, const QString& reference, int item) {
    for (CtlEntry& e : w_->CtlList)
      e.SelState = e.ElementName() == reference ? 0 : names.contains(e.ElementName()) ? 1 : -1;
    w_->ShowSelection();
    w_->TaskPanel1_ItemClick(w_->TaskPanel1->FindItem(item));
  }
  void Layout(const QString& name, const QString& reference, int item) { Layout(QStringList{name}, reference, item); }
  // A command of the menus with the elements named selected (the first the primary one).
  void Run(const QStringList& names, const char* caption) {
    for (CtlEntry& e : w_->CtlList) e.SelState = names.isEmpty() || !names.contains(e.ElementName()) ? -1 : e.ElementName() == names[0] ? 0 : 1;
    w_->ShowSelection();
    w_->ExecuteDesignerCommand(w_->CommandBars->FindControl(QString::fromUtf8(caption)));
  }
  // An arrow key pressed while the element is picked and the canvas holds the keyboard.
  void Key(const QString& name, Qt::Key key) {
    Click(name);
    w_->BackPic->setFocus();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w_->BackPic, key);
  }
  void SetItem(const QString& name, const char* caption, const QVariant& value) {
    w_->ComboBox1->setCurrentText(name);
    ui::PropertyItem* item = SheetItemOf(*w_, QString::fromUtf8(caption));
    ASSERT_NE(item, nullptr) << caption;
    w_->PropertyPane->findChild<ui::PropertyGrid*>()->Commit(item, value);
  }
  // 模板属性, changed by `change` and closed with 确  定. Past a new scale, an element the canvas
  // laid again lies within a pixel of where it prints (a grid's rows are whole pixels each).
  void Properties(const std::function<void(Frm票据打印_模板属性&)>& change) {
    slackPixels_ = 1;
    QTimer::singleShot(0, [change] {
      auto* dialog = dynamic_cast<Frm票据打印_模板属性*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      change(*dialog);
      dialog->BtnOK->click();
    });
    Run({}, "模板属性");
  }
  // A scan of `width` × `height` pixels for the background, as a file.
  QString Picture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QString path = dir_.filePath(QStringLiteral("scan%1x%2.png").arg(width).arg(height));
    EXPECT_TRUE(picture.save(path));
    return path;
  }
  // 保存, answering 是 when it names elements to position; the elements it named.
  QStringList Save() {
    const QStringList named = w_->ElementsMovedSincePositioned();
    ui::ScriptedReplies replies;
    if (!named.isEmpty()) replies.Push(ui::vbYes);
    replies.Push(ui::vbOK);
    w_->SaveCommand();
    if (!named.isEmpty()) {
      EXPECT_EQ(replies.Requests().front().prompt,
                QStringLiteral("%1 个控件移动后尚未智能定位，是否定位？\n%2").arg(named.size()).arg(named.join(QStringLiteral("、"))));
    }
    EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("保存成功！"));
    return named;
  }

  // ---- the paper against the canvas ----

  std::vector<template_model::ElementRow> StoredRows() {
    return template_model::ReadElementRows(*account_, kTemplate, template_model::ElementOrder::ByTab);
  }
  // A column of an element's stored row.
  QString Stored(const QString& element, const char* column) {
    for (const template_model::ElementRow& row : StoredRows())
      if (row.Name() == element) return row.Text(QString::fromUtf8(column));
    return QStringLiteral("(no row)");
  }
  std::vector<template_model::ElementRow> PendingRows() {
    std::vector<template_model::ElementRow> rows;
    if (w_->rsctl->RecordCount() == 0) return rows;
    for (w_->rsctl->MoveFirst(); !w_->rsctl->Eof(); w_->rsctl->MoveNext())
      rows.push_back(template_model::ElementRow::FromRecordset(*w_->rsctl));
    return rows;
  }

  // Canvas pixels per millimetre at the template's scale as the account set holds it now.
  PageScale Scale() const {
    const auto scale = template_model::TemplateRow::Read(*account_, kTemplate).Scale();
    return scale ? PageScale{scale->Kx(), scale->Ky()} : PageScale{};
  }

  // Each stored row whose screen box does not lie on its print place at the scale the account set
  // holds the template at (within a pixel), saying where each is: its two halves stored apart.
  QStringList StoredOffTheirPrintPlaces() {
    const PageScale k = Scale();
    QStringList problems;
    for (const template_model::ElementRow& row : StoredRows()) {
      const auto px = [&](const char* column) { return row.NumberOr(QString::fromUtf8(column), 0); };
      const double screen[] = {px("M左边距") / k.kx, px("M顶边距") / k.ky, px("M宽度") / k.kx, px("M高度") / k.ky};
      const double print[] = {px("p左边距"), px("p顶边距"), px("p宽度"), px("p高度")};
      const double slack[] = {1 / k.kx, 1 / k.ky, 1 / k.kx, 1 / k.ky};
      for (int i = 0; i < 4; ++i) {
        if (std::abs(screen[i] - print[i]) <= slack[i]) continue;
        problems << QStringLiteral("%1: shows at %2 mm, prints at %3 mm").arg(row.Name())
                        .arg(Box{screen[0], screen[1], screen[2], screen[3]}.Text(), Box{print[0], print[1], print[2], print[3]}.Text());
        break;
      }
    }
    return problems;
  }

  // Each element whose printed boxes do not lie on its canvas boxes, saying where each is.
  QStringList Misplaced(std::vector<template_model::ElementRow> rows, const QStringList& excused = {}) {
    const PageScale k = Scale();
    test_support::PrintRunHost host(std::move(rows), QStringLiteral("票据打印 - ") + kTemplate);
    const printing::ComposedPage page = printing::BillPageComposer(host).Compose(printing::kDrawPrt);
    QStringList problems;
    for (const CtlEntry& e : w_->CtlList) {
      const QString name = e.ElementName();
      if (excused.contains(name)) continue;
      std::vector<Box> printed;
      for (const printing::DrawTextItem& t : page.texts)
        if (t.CtlName == name) printed.push_back({t.X, t.Y, t.Width, t.Height});
      for (const printing::ComposedPicture& p : page.pictures)
        if (p.CtlName == name) printed.push_back({p.X, p.Y, p.Width, p.Height});
      const QString problem = Compare(k, e, printed);
      if (!problem.isEmpty()) problems << name + QStringLiteral(": ") + problem;
    }
    return problems;
  }

  // The canvas's boxes of an element against the printed ones: the element's box for a text box,
  // a label and a code; a digit in each cell of a digit box and a part of a date in the gap the
  // canvas shows it in (its centre inside); the grid's cells.
  QString Compare(const PageScale& k, const CtlEntry& e, const std::vector<Box>& printed) const {
    const QString name = e.ElementName();
    const QRect at = w_->BackPic->findChild<QWidget*>(template_model::ControlName(name))->geometry();
    const Box whole = Millimetres(k, at.x(), at.y(), at.width(), at.height());
    if (e.Kind == template_model::k日期 && !Canvas(name).Get(QStringLiteral("ShowLabel")).toBool()) {
      elements::SegmentFaceInput input;
      input.ctlSplit = Canvas(name).Get(QStringLiteral("CtlSplit")).toString();
      input.labelWidth = int(Member(name, "LabelWidth"));
      input.dateType = Canvas(name).Get(QStringLiteral("DateType")).toString();
      input.showLabel = false;
      input.partTexts = std::array<QString, 3>{QStringLiteral("2024"), QStringLiteral("03"), QStringLiteral("01")};
      std::vector<Box> shown;  // each part's gap as far as it lies on the element
      for (const elements::FaceCell& field : elements::LayoutSegments(input).fields) {
        if (field.text.isEmpty()) continue;
        const double from = std::max(0, field.left), to = std::min(at.width(), field.right);
        shown.push_back(Millimetres(k, at.x() + from, at.y(), std::max(0.0, to - from), at.height()));
      }
      if (printed.size() != shown.size()) return QStringLiteral("%1 parts printed, %2 shown").arg(printed.size()).arg(shown.size());
      for (size_t i = 0; i < shown.size(); ++i) {
        const double x = printed[i].left + printed[i].width / 2;
        if (shown[i].width <= 0 || x < shown[i].left || x > shown[i].Right())
          return QStringLiteral("part %1 printed centred at %2, shown from %3 to %4").arg(i).arg(x).arg(shown[i].left).arg(shown[i].Right());
      }
      return {};
    }
    if (e.Kind == template_model::k金额明细 || e.Kind == template_model::k间隔框) {
      const int cells = int(Member(name, "min") - Member(name, "max")) + 1;
      const double label = e.Kind == template_model::k间隔框 ? Member(name, "LabelWidth") / k.kx : 0;
      if (int(printed.size()) != cells) return QStringLiteral("%1 characters printed for %2 cells").arg(printed.size()).arg(cells);
      for (int i = 0; i < cells; ++i) {
        const double cell = whole.width / cells;
        const double from = whole.left + i * cell, to = from + cell - label;
        const double x = printed[size_t(i)].left + printed[size_t(i)].width / 2;
        const double y = printed[size_t(i)].top + printed[size_t(i)].height / 2;
        if (x < from || x > to || y < whole.top || y > whole.Bottom())
          return QStringLiteral("character %1 centred at (%2, %3), its cell spans %4 to %5 across %6 to %7 down")
              .arg(i).arg(x).arg(y).arg(from).arg(to).arg(whole.top).arg(whole.Bottom());
      }
      return {};
    }
    if (e.Kind == template_model::k表格) {
      // Each cell's text, 2 pixels in from its left line as the canvas draws it.
      constexpr double kPadding = 2;
      std::vector<Box> cells;
      for (long r = 1; r <= long(Member(name, "Rows")); ++r)
        for (long c = 1; c <= long(Member(name, "Cols")); ++c)
          cells.push_back(Millimetres(k, at.x() + Member(name, "CellLeft", {r, c}) / 15 + kPadding,
                                      at.y() + Member(name, "CellTop", {r, c}) / 15,
                                      Member(name, "CellWidth", {r, c}) / 15 - kPadding, Member(name, "CellHeight", {r, c}) / 15));
      if (printed.size() != cells.size()) return QStringLiteral("%1 cells printed for %2").arg(printed.size()).arg(cells.size());
      for (size_t i = 0; i < cells.size(); ++i)
        if (!Near(printed[i], cells[i], Tolerance(k))) return QStringLiteral("cell %1 printed at %2, shown at %3").arg(i).arg(printed[i].Text(), cells[i].Text());
      return {};
    }
    if (printed.size() != 1) return QStringLiteral("%1 items printed").arg(printed.size());
    if (!Near(printed[0], whole, Tolerance(k))) return QStringLiteral("printed at %1, shown at %2").arg(printed[0].Text(), whole.Text());
    return {};
  }

  double Tolerance(const PageScale& k) const { return kTolerance + slackPixels_ / std::min(k.kx, k.ky); }

  QTemporaryDir dir_;
  std::shared_ptr<data::Connection> account_;
  Frm票据打印_票据设计* w_ = nullptr;
  double slackPixels_ = 0;
};

TEST_F(PaperFollowsCanvas, ElementsDrawnAndSavedPrintWhereTheyShow) {
  EXPECT_EQ(Misplaced(StoredRows()), QStringList());
}

// One edit, then 保存 (是 to its question when it asks one) and the stored template printed:
// every element, the copies too, prints on its canvas boxes.
struct EditCase {
  std::string what;
  std::function<void(PaperFollowsCanvas&)> edit;
  QStringList named;  // the elements the save names as moved since they were positioned
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.what; }

class DesignerEdit : public PaperFollowsCanvas, public ::testing::WithParamInterface<EditCase> {};

QStringList Sorted(QStringList names) {
  names.sort();
  return names;
}

TEST_P(DesignerEdit, ThenSavePrintsEveryElementWhereItShows) {
  const EditCase& c = GetParam();
  c.edit(*this);
  // Before the save only the elements the save names may print elsewhere.
  const QStringList named = w_->ElementsMovedSincePositioned();
  EXPECT_EQ(Sorted(named), Sorted(c.named));
  EXPECT_EQ(Misplaced(PendingRows(), named), QStringList());
  EXPECT_EQ(Save(), named);
  EXPECT_EQ(Misplaced(StoredRows()), QStringList()) << Misplaced(StoredRows()).join("\n").toStdString();
  // A copy never prints over its original.
  for (const template_model::ElementRow& row : StoredRows()) {
    if (!row.Name().endsWith(QLatin1Char('1'))) continue;
    EXPECT_NE(Stored(row.Name(), "p左边距"), Stored(row.Name().chopped(1) + QLatin1Char('0'), "p左边距"));
  }
}

std::vector<EditCase> EditCases() {
  using T = PaperFollowsCanvas;
  std::vector<EditCase> cases;
  const QStringList elements{QStringLiteral("编辑框0"), QStringLiteral("标签0"),  QStringLiteral("金额明细0"),
                             QStringLiteral("间隔框0"), QStringLiteral("表格0"),  QStringLiteral("二维码0"),
                             QStringLiteral("日期0")};
  for (const QString& e : elements) {
    // References of another left and another width than the element's; a character box keeps
    // room for its labels (20 pixels a cell).
    const QString reference = e == QStringLiteral("二维码0") ? QStringLiteral("编辑框0") : QStringLiteral("二维码0");
    const QString widthReference = e == QStringLiteral("间隔框0") ? QStringLiteral("编辑框0") : reference;
    const std::string name = e.toStdString();
    cases.push_back({name + " dragged", [e](T& t) { t.DragBy(e, 13, 7); }, {e}});
    cases.push_back({name + " nudged with the move pad", [e](T& t) { t.Nudge(e, 3, 2); }, {e}});
    cases.push_back({name + " widened at its right handle", [e](T& t) { t.Widen(e, 24); }, {e}});
    cases.push_back({name + " copied and pasted", [e](T& t) { t.CopyAndPaste(e); }, {}});
    cases.push_back({name + " aligned left with " + reference.toStdString(),
                     [e, reference](T& t) { t.Layout(e, reference, 1101); }, {e}});
    cases.push_back({name + " made as wide as " + widthReference.toStdString(),
                     [e, widthReference](T& t) { t.Layout(e, widthReference, 1201); }, {e}});
    cases.push_back({name + " with an arrow key on the canvas", [e](T& t) { t.Key(e, Qt::Key_Right); }, {}});
  }
  // A date sized by the layout commands: its last part takes up the change, as at its right handle.
  cases.push_back({"日期0 made as wide as 编辑框0",
                   [](T& t) { t.Layout(QStringLiteral("日期0"), QStringLiteral("编辑框0"), 1201); }, {"日期0"}});
  cases.push_back({"日期0 made the size of 编辑框0 (两者)",
                   [](T& t) { t.Layout(QStringLiteral("日期0"), QStringLiteral("编辑框0"), 1203); }, {"日期0"}});
  cases.push_back({"日期0 narrowed past its last part at its right handle",
                   [](T& t) { t.Widen(QStringLiteral("日期0"), -150); }, {"日期0"}});
  cases.push_back({"日期0 made as wide as 标签0 (its own width)",
                   [](T& t) { t.Layout(QStringLiteral("日期0"), QStringLiteral("标签0"), 1201); }, {}});
  // Several elements at once.
  cases.push_back({"编辑框0, 标签0 and 日期0 aligned right with 金额明细0",
                   [](T& t) { t.Layout({"编辑框0", "标签0", "日期0"}, QStringLiteral("金额明细0"), 1103); },
                   {"编辑框0", "标签0", "日期0"}});
  cases.push_back({"编辑框0 and 日期0 centred on 金额明细0",
                   [](T& t) { t.Layout({"编辑框0", "日期0"}, QStringLiteral("金额明细0"), 1102); }, {"编辑框0", "日期0"}});
  cases.push_back({"编辑框0 and 金额明细0 aligned to the bottom of 二维码0",
                   [](T& t) { t.Layout({"编辑框0", "金额明细0"}, QStringLiteral("二维码0"), 1106); },
                   {"编辑框0", "金额明细0"}});
  cases.push_back({"标签0, 日期0 and 表格0 made the size of 编辑框0",
                   [](T& t) { t.Layout({"标签0", "日期0", "表格0"}, QStringLiteral("编辑框0"), 1203); },
                   {"标签0", "日期0", "表格0"}});
  // 编辑框0 60-360, 金额明细0 420-846, 二维码0 900-1020: gaps of 60 and 54 become 57 each.
  cases.push_back({"水平间距 of 编辑框0, 金额明细0 and 二维码0",
                   [](T& t) { t.Layout({"金额明细0", "二维码0"}, QStringLiteral("编辑框0"), 1301); }, {"金额明细0"}});
  // 编辑框0 60-90, 标签0 130-160, 表格0 220-320: gaps of 40 and 60 become 50 each.
  cases.push_back({"垂直间距 of 编辑框0, 标签0 and 表格0",
                   [](T& t) { t.Layout({"标签0", "表格0"}, QStringLiteral("编辑框0"), 1302); }, {"标签0"}});
  cases.push_back({"二维码0 centred across the template",
                   [](T& t) { t.Run({"二维码0"}, "水平对齐"); }, {"二维码0"}});
  cases.push_back({"日期0 and 间隔框0 centred down the template",
                   [](T& t) { t.Run({"日期0", "间隔框0"}, "垂直对齐"); }, {"日期0", "间隔框0"}});
  cases.push_back({"金额明细0 brought to the front", [](T& t) { t.Run({"金额明细0"}, "置于顶层"); }, {}});
  cases.push_back({"编辑框0 and 标签0 locked", [](T& t) { t.Run({"编辑框0", "标签0"}, "锁定控件"); }, {}});
  cases.push_back({"编辑框0 dragged, then 取消", [](T& t) {
                     t.DragBy(QStringLiteral("编辑框0"), 40, 20);
                     t.Run({}, "取消");
                   }, {}});
  // A place typed into the sheet.
  const auto typed = [](const char* element, const char* caption, int value) {
    return [element, caption, value](T& t) { t.SetItem(QString::fromUtf8(element), caption, value); };
  };
  cases.push_back({"编辑框0 左边距 typed", typed("编辑框0", "左边距", 100), {"编辑框0"}});
  cases.push_back({"二维码0 顶边距 typed", typed("二维码0", "顶边距", 300), {"二维码0"}});
  cases.push_back({"金额明细0 宽度 typed", typed("金额明细0", "宽度", 300), {"金额明细0"}});
  cases.push_back({"表格0 高度 typed", typed("表格0", "高度", 150), {"表格0"}});
  cases.push_back({"日期0 宽度 typed", typed("日期0", "宽度", 300), {"日期0"}});
  cases.push_back({"日期0 宽度 typed narrower than its parts", typed("日期0", "宽度", 100), {"日期0"}});
  // The digit range over the same drawn boxes: 11 boxes → 7 (万 to 分), → 5 (百 to 分), 亿 to 元.
  cases.push_back({"金额明细0 最高位 万: seven boxes", typed("金额明细0", "最高位", 5), {}});
  cases.push_back({"金额明细0 最高位 百: five boxes", typed("金额明细0", "最高位", 7), {}});
  cases.push_back({"金额明细0 最低位 元: nine boxes", typed("金额明细0", "最低位", 9), {}});
  cases.push_back({"间隔框0 最高位 千: six boxes", typed("间隔框0", "最高位", 6), {}});
  cases.push_back({"间隔框0 最低位 角: six boxes", typed("间隔框0", "最低位", 10), {}});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Edits, DesignerEdit, ::testing::ValuesIn(EditCases()),
                         [](const ::testing::TestParamInfo<EditCase>& info) { return "case" + std::to_string(info.index); });

// 模板属性 changes what a canvas pixel is on the page: the zoom, the page a picture spans and the
// picture itself. A new zoom, a picture for the blank page and a picture of another size keep
// every element where it lies on the page and prints: the rows take the new pixels, stored with
// the template by its 确定 as the canvas lays them, and nothing is named (closing asks nothing). A
// page size given to the same picture puts the picture's pixels elsewhere on the page: the
// elements stay over the picture and 保存 names every printed one (closing asks). A blank page is
// 4 pixels a millimetre at any size, and a picture spanning the page at the same scale changes
// nothing.
struct PropertiesCase {
  std::string what;
  std::vector<std::function<void(PaperFollowsCanvas&, Frm票据打印_模板属性&)>> showings;  // each closed with 确  定
  bool moves;
};

void PrintTo(const PropertiesCase& c, std::ostream* os) { *os << c.what; }

class TemplatePropertiesChange : public PaperFollowsCanvas, public ::testing::WithParamInterface<PropertiesCase> {};

TEST_P(TemplatePropertiesChange, ThenSaveNamesWhatItMovedAndPrintsEveryElementWhereItShows) {
  for (const auto& showing : GetParam().showings) Properties([&](Frm票据打印_模板属性& d) { showing(*this, d); });
  const QStringList named = w_->ElementsMovedSincePositioned();
  EXPECT_EQ(Sorted(named), GetParam().moves ? Sorted(Names()) : QStringList());
  EXPECT_EQ(w_->Modified, GetParam().moves) << "closing the designer asks to save only what stands elsewhere now";
  EXPECT_EQ(Misplaced(PendingRows(), named), QStringList());
  // The account set holds each row as the canvas lays it.
  for (const template_model::ElementRow& pending : PendingRows())
    for (const QString& column : template_model::FollowedColumns())
      EXPECT_EQ(Stored(pending.Name(), column.toUtf8().constData()), pending.Text(column)) << pending.Name().toStdString() << " " << column.toStdString();
  EXPECT_EQ(Save(), named);
  EXPECT_EQ(Misplaced(StoredRows()), QStringList());
}

std::vector<PropertiesCase> PropertiesCases() {
  using T = PaperFollowsCanvas;
  using D = Frm票据打印_模板属性;
  const auto zoom = [](const char* percent) { return [percent](T&, D& d) { d.RatioEdit->setText(QString::fromUtf8(percent)); }; };
  // 800 × 400 pixels over 200 × 100 mm at 150 %: 6 pixels a millimetre, as the blank page shows it.
  const auto picture = [](int width, int height) {
    return [width, height](T& t, D& d) {
      d.RadioButton1[0]->click();
      d.FilePathEdit->setText(t.Picture(width, height));
    };
  };
  return {
      {"缩放背景 150 → 100", {zoom("100")}, false},
      {"缩放背景 150 → 200", {zoom("200")}, false},
      {"缩放背景 150 → 50 → 100 → 32", {zoom("50"), zoom("100"), zoom("32")}, false},
      {"页宽 and 页高 of the blank page", {[](T&, D& d) {
                                               d.WidthEdit->setText(QStringLiteral("250"));
                                               d.HeightEdit->setText(QStringLiteral("150"));
                                             }}, false},
      {"a picture at the page's own scale for the blank page", {picture(800, 400)}, false},
      {"a picture of another size for the blank page", {picture(1200, 600)}, false},
      {"页宽 of the picture's page", {picture(800, 400), [](T&, D& d) { d.WidthEdit->setText(QStringLiteral("250")); }}, true},
      {"页高 of the picture's page", {picture(800, 400), [](T&, D& d) { d.HeightEdit->setText(QStringLiteral("80")); }}, true},
      {"the picture replaced by a wider one", {picture(800, 400), picture(1000, 400)}, false},
  };
}

INSTANTIATE_TEST_SUITE_P(Changes, TemplatePropertiesChange, ::testing::ValuesIn(PropertiesCases()),
                         [](const ::testing::TestParamInfo<PropertiesCase>& info) { return "case" + std::to_string(info.index); });

// A zoom keeps every element where it lies on the page and prints: nothing is named, the print
// places stay, the rows take the new pixels (stored with the zoom), and a copy pasted since lies 8
// pixels beside its source at the new scale (2 mm at 4 a millimetre).
TEST_F(PaperFollowsCanvas, AZoomChangeKeepsEveryPrintPlace) {
  Properties([](Frm票据打印_模板属性& d) { d.RatioEdit->setText(QStringLiteral("100")); });
  EXPECT_EQ(w_->ElementsMovedSincePositioned(), QStringList());
  EXPECT_FALSE(w_->Modified) << "the rows are stored with the zoom";
  EXPECT_EQ(Entry(QStringLiteral("编辑框0"))->Left, 40);  // 10 mm: 60 pixels at 6 a millimetre, 40 at 4
  EXPECT_EQ(Stored(QStringLiteral("编辑框0"), "M左边距"), QStringLiteral("40"));
  CopyAndPaste(QStringLiteral("编辑框0"));
  EXPECT_EQ(Save(), QStringList());
  EXPECT_EQ(Stored(QStringLiteral("编辑框0"), "M左边距"), QStringLiteral("40"));
  EXPECT_EQ(Stored(QStringLiteral("编辑框0"), "p左边距"), QStringLiteral("10"));
  EXPECT_EQ(Stored(QStringLiteral("编辑框1"), "p左边距"), QStringLiteral("12"));
}

// A zoom changes how large the page shows, not what the designer works on: the element picked
// before stays picked, its sheet showing, and a click where the canvas now draws an element picks
// that element.
TEST_F(PaperFollowsCanvas, AZoomKeepsThePickedElementAndAClickOnAnElementPicksIt) {
  Click(QStringLiteral("编辑框0"));
  ASSERT_EQ(w_->ComboBox1->currentText(), QStringLiteral("编辑框0"));
  for (const char* zoom : {"100", "200", "32"}) {
    QTimer::singleShot(0, [zoom] {
      auto* dialog = dynamic_cast<Frm票据打印_模板属性*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      dialog->RatioEdit->setText(QString::fromUtf8(zoom));
      dialog->BtnOK->click();
    });
    w_->ExecuteDesignerCommand(w_->CommandBars->FindControl(QStringLiteral("模板属性")));  // the picked element stays picked
    EXPECT_EQ(w_->ComboBox1->currentText(), QStringLiteral("编辑框0")) << "缩放 " << zoom;
    EXPECT_EQ(w_->CurrentControl, w_->BackPic->findChild<QWidget*>(template_model::ControlName(QStringLiteral("编辑框0"))));
    EXPECT_NE(SheetItemOf(*w_, QStringLiteral("名称")), nullptr) << "缩放 " << zoom << ": the sheet shows the picked element";
    EXPECT_TRUE(Entry(QStringLiteral("编辑框0"))->Selected());
  }
  for (const QString& name : {QStringLiteral("标签0"), QStringLiteral("编辑框0")}) {
    const QWidget* drawn = w_->BackPic->findChild<QWidget*>(template_model::ControlName(name));
    ASSERT_NE(drawn, nullptr);
    const QPoint at = drawn->geometry().center();
    Press(*w_, at);
    DragTo(*w_, at);
    EXPECT_EQ(w_->ComboBox1->currentText(), name) << "a click at (" << at.x() << ", " << at.y() << ") where it shows";
  }
}

// 取消 puts the rows back as stored, which 模板属性 stored at its zoom: the elements lie on their
// boxes at it, nothing is named, and closing asks nothing.
TEST_F(PaperFollowsCanvas, CancelAfterAZoomChangeShowsTheRowsStoredAtTheNewZoom) {
  Properties([](Frm票据打印_模板属性& d) { d.RatioEdit->setText(QStringLiteral("100")); });
  DragBy(QStringLiteral("标签0"), 30, 30);
  Run({}, "取消");
  EXPECT_EQ(w_->ElementsMovedSincePositioned(), QStringList());
  EXPECT_FALSE(w_->Modified);
  EXPECT_EQ(Entry(QStringLiteral("标签0"))->Left, 40);
  EXPECT_EQ(Misplaced(StoredRows()), QStringList());
  ui::ScriptedReplies replies;
  EXPECT_TRUE(w_->parentWidget()->close());
  EXPECT_TRUE(replies.Requests().isEmpty());
  EXPECT_EQ(Stored(QStringLiteral("编辑框0"), "M左边距"), QStringLiteral("40"));
  EXPECT_EQ(Stored(QStringLiteral("编辑框0"), "p左边距"), QStringLiteral("10"));
}

// "connection string <tab> road" for the child only: 对话框 holds it in 模板属性 with 缩放 50 typed,
// 确定 after the dialog stored it.
constexpr const char* kZoomChildVariable = "VD_DESIGNER_ZOOM_CHILD";

// The child: the designer on the template, 标签0 dragged 30 pixels (not saved), then 模板属性 with
// 缩放 50; it says "held" where the road ends and stays there until it is killed.
TEST(DesignerZoomChild, ZoomsAndIsKilled) {
  const QStringList job = qEnvironmentVariable(kZoomChildVariable).split(QLatin1Char('\t'));
  if (job.size() != 2) GTEST_SKIP() << "runs only as the process the zoom kill test starts";
  template_controls::RegisterElementClasses();
  frame::MDIFrm& frame = frame::MDIFrm::Instance();
  frame.ConStr = job[0];
  frame.SetPaneText(frame::kUserPane, QStringLiteral("系统管理员"));
  frame.resize(1280, 900);
  frame.show();
  Frm票据打印_票据设计* w = OpenDesigner(QStringLiteral("票据设计 - ") + kTemplate);
  ASSERT_NE(w, nullptr);
  QApplication::processEvents();
  const CtlEntry* label = nullptr;
  for (const CtlEntry& e : w->CtlList)
    if (e.ElementName() == QStringLiteral("标签0")) label = &e;
  ASSERT_NE(label, nullptr);
  const QPoint body(label->Left + 20, label->Top + label->Height / 2);
  Press(*w, body);
  DragTo(*w, body);
  Press(*w, body);
  DragTo(*w, body + QPoint(30, 0));
  ASSERT_TRUE(w->Modified);
  const auto held = [] {
    std::cout << "held" << std::endl;
    for (;;) QThread::sleep(1);
  };
  const bool inDialog = job[1] == QStringLiteral("对话框");
  QTimer::singleShot(0, [inDialog, held] {
    auto* dialog = dynamic_cast<Frm票据打印_模板属性*>(QApplication::activeModalWidget());
    if (!dialog) return;
    dialog->RatioEdit->setText(QStringLiteral("50"));
    if (inDialog) held();
    dialog->BtnOK->click();
  });
  w->ExecuteDesignerCommand(w->CommandBars->FindControl(QStringLiteral("模板属性")));
  if (!inDialog) held();
  ADD_FAILURE() << "the road went past the point it was to be killed at";
}

// Runs the child on `road` until it says it is held, then kills it (SIGKILL); whether it was held.
bool KilledAt(const QString& conStr, const QString& road) {
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QString::fromLatin1(kZoomChildVariable), conStr + QLatin1Char('\t') + road);
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  child.setProcessEnvironment(environment);
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=DesignerZoomChild.ZoomsAndIsKilled")});
  EXPECT_TRUE(test_support::Started(child, 10000));
  bool held = false;
  while (!held && test_support::LineReady(child, 60000)) held = QString::fromUtf8(child.readLine()).trimmed() == QStringLiteral("held");
  child.kill();
  EXPECT_TRUE(test_support::Finished(child, 10000));
  return held;
}

// The template's zoom and its elements' places are one state, whenever the program ends: killed
// in 模板属性 with 缩放 50 typed, it leaves the zoom and the rows as they were; killed after 确定 (an
// element dragged and not saved), it leaves the zoom and every element laid at it, on its print
// place, the drag not stored. Opened again, the designer names nothing and shows each element on
// its box; 缩放 32 and 退出 then ask nothing and leave them on their boxes at 32.
TEST_F(PaperFollowsCanvas, AProgramKilledAfterAZoomLeavesEveryElementOnItsBox) {
  delete CurrentDesigner();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const QString label = Stored(QStringLiteral("标签0"), "M左边距");
  const struct {
    const char* road;
    double zoom;
    const char* labelLeft;  // 10 mm: 60 pixels at 150 %, 20 at 50 %
  } roads[] = {{"对话框", 150, "60"}, {"确定", 50, "20"}};
  ASSERT_EQ(label, QStringLiteral("60"));
  for (const auto& road : roads) {
    ASSERT_TRUE(KilledAt(frame::MDIFrm::Instance().ConStr, QString::fromUtf8(road.road))) << road.road;
    EXPECT_EQ(template_model::TemplateRow::Read(*account_, kTemplate).zoom, road.zoom) << road.road;
    EXPECT_EQ(StoredOffTheirPrintPlaces(), QStringList()) << road.road;
    EXPECT_EQ(Stored(QStringLiteral("标签0"), "M左边距"), QString::fromUtf8(road.labelLeft)) << road.road << ": the drag is not stored";
  }
  w_ = OpenDesigner(QStringLiteral("票据设计 - ") + kTemplate);
  QApplication::processEvents();
  EXPECT_EQ(w_->ElementsMovedSincePositioned(), QStringList());
  slackPixels_ = 1;  // laid at a new scale: within a pixel of the print place
  EXPECT_EQ(Misplaced(StoredRows()), QStringList());
  Properties([](Frm票据打印_模板属性& d) { d.RatioEdit->setText(QStringLiteral("32")); });
  ui::ScriptedReplies replies;
  EXPECT_TRUE(w_->parentWidget()->close());
  EXPECT_TRUE(replies.Requests().isEmpty()) << "退出 asks nothing: the zoom and the rows are stored";
  EXPECT_EQ(template_model::TemplateRow::Read(*account_, kTemplate).zoom, 32);
  EXPECT_EQ(StoredOffTheirPrintPlaces(), QStringList());
}

// 否 when closing after a zoom drops the edits; the stored rows lie at the zoom 模板属性 stored:
// opened again, every element lies on its box and nothing is named.
TEST_F(PaperFollowsCanvas, NoWhenClosingAfterAZoomStillLaysTheStoredRowsAtIt) {
  Properties([](Frm票据打印_模板属性& d) { d.RatioEdit->setText(QStringLiteral("100")); });
  DragBy(QStringLiteral("标签0"), 30, 30);
  {
    ui::ScriptedReplies replies;
    replies.Push(ui::vbNo);  // 是否保存对模板的更改？
    EXPECT_TRUE(w_->parentWidget()->close());
    EXPECT_EQ(replies.Requests().size(), 1u);
  }
  EXPECT_EQ(Stored(QStringLiteral("编辑框0"), "M左边距"), QStringLiteral("40"));
  EXPECT_EQ(Stored(QStringLiteral("标签0"), "M左边距"), QStringLiteral("40")) << "the drag is dropped";
  EXPECT_EQ(Stored(QStringLiteral("编辑框0"), "p左边距"), QStringLiteral("10"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  if (CurrentDesigner()) delete CurrentDesigner();
  w_ = OpenDesigner(QStringLiteral("票据设计 - ") + kTemplate);
  QApplication::processEvents();
  EXPECT_EQ(w_->ElementsMovedSincePositioned(), QStringList());
  EXPECT_EQ(Misplaced(StoredRows()), QStringList());
}

// 否 keeps the print place: the element prints where it stood when it was positioned.
TEST_F(PaperFollowsCanvas, NoKeepsTheMovedElementsPrintPlace) {
  const QRect before = w_->BackPic->findChild<QWidget*>(QStringLiteral("金额明细0_Name"))->geometry();
  DragBy(QStringLiteral("金额明细0"), 30, 0);
  ui::ScriptedReplies replies;
  replies.Push(ui::vbNo);
  replies.Push(ui::vbOK);
  w_->SaveCommand();
  ASSERT_EQ(replies.Requests().size(), 2u);
  EXPECT_EQ(replies.Requests()[0].prompt, QStringLiteral("1 个控件移动后尚未智能定位，是否定位？\n金额明细0"));
  EXPECT_EQ(Misplaced(StoredRows()).size(), 1);
  EXPECT_EQ(Stored(QStringLiteral("金额明细0"), "p左边距"), QStringLiteral("%1").arg(before.x() / kPixelsPerMm));
  // Answered once: the next save asks nothing more.
  EXPECT_EQ(Save(), QStringList());
}

// Only what prints is named: not a moved element deleted since, nor one that is not printed.
TEST_F(PaperFollowsCanvas, WhatPrintsNothingIsNotNamed) {
  DragBy(QStringLiteral("标签0"), 10, 10);
  DragBy(QStringLiteral("编辑框0"), 10, 10);
  w_->ComboBox1->setCurrentText(QStringLiteral("编辑框0"));
  w_->PropertyPane->findChild<ui::PropertyGrid*>()->PressButton(SheetItemOf(*w_, QStringLiteral("是否打印")), 1);
  EXPECT_EQ(w_->ElementsMovedSincePositioned(), QStringList{QStringLiteral("标签0")});
  Click(QStringLiteral("标签0"));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  w_->DeleteElements();
  EXPECT_EQ(w_->ElementsMovedSincePositioned(), QStringList());
  EXPECT_EQ(Save(), QStringList());
}

// Positioning that fails stops the save and says which element.
TEST_F(PaperFollowsCanvas, APositioningThatFailsStopsTheSave) {
  DragBy(QStringLiteral("编辑框0"), 10, 0);
  account_->Execute(QStringLiteral("UPDATE 票据模板表 SET 缩放背景=0 WHERE 票据模板名称='%1'").arg(kTemplate));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbYes);
  replies.Push(ui::vbOK);
  w_->SaveCommand();
  ASSERT_EQ(replies.Requests().size(), 2u);
  EXPECT_TRUE(replies.LastRequest().prompt.startsWith(QStringLiteral("控件\"编辑框0\"不能智能定位："))) << replies.LastRequest().prompt.toStdString();
  EXPECT_TRUE(w_->Modified);
  EXPECT_EQ(Stored(QStringLiteral("编辑框0"), "M左边距"), QStringLiteral("60")) << "nothing written";
}

// Closing with changes and 是 to the save question asks about positioning as 保存 does.
TEST_F(PaperFollowsCanvas, SavingOnClosingAsksAsSaveDoes) {
  Nudge(QStringLiteral("标签0"), 0, 4);
  ui::ScriptedReplies replies;
  replies.Push(ui::vbYes);  // 是否保存对模板的更改？
  replies.Push(ui::vbYes);  // position 标签0
  EXPECT_TRUE(w_->parentWidget()->close());
  ASSERT_EQ(replies.Requests().size(), 2u);
  EXPECT_EQ(replies.Requests()[1].prompt, QStringLiteral("1 个控件移动后尚未智能定位，是否定位？\n标签0"));
  EXPECT_EQ(Stored(QStringLiteral("标签0"), "p顶边距"), QStringLiteral("22.33"));  // 134 pixels
}

// Every road that recomputes print places asks the right of 智能定位: the command on a picked
// element, 是 to the question 保存 asks, and 是 to it after 是 to saving on closing. With the right
// the moved label prints where it now shows; without it the warning names the right and nothing is
// positioned: the command's 保存 after it (否 to the question) stores the old print place, and a
// save that met the refusal stores nothing (the closing window stays open with the changes).
struct RightsCase {
  const char* road;
  bool held;
  bool saves;  // the road saves itself; else a 保存 follows, answering 否 if it asks
  std::function<bool(PaperFollowsCanvas&, ui::ScriptedReplies&, bool held)> act;  // false: the window stayed open
};

void PrintTo(const RightsCase& c, std::ostream* os) { *os << c.road << (c.held ? " with the right" : " without it"); }

class PositioningRights : public PaperFollowsCanvas, public ::testing::WithParamInterface<RightsCase> {};

TEST_P(PositioningRights, EveryRoadToPositioningAsksTheRight) {
  const RightsCase& c = GetParam();
  account_->Execute(QStringLiteral("UPDATE 系统登录表 SET 票据设计_智能定位=%1 WHERE 用户名称='系统管理员'").arg(c.held ? -1 : 0));
  const double printTop = Stored(QStringLiteral("标签0"), "p顶边距").toDouble();
  const int screenTop = Stored(QStringLiteral("标签0"), "M顶边距").toInt();
  Nudge(QStringLiteral("标签0"), 0, 6);  // 6 pixels down: a millimetre at 6 pixels a millimetre
  ui::ScriptedReplies replies;
  const bool closed = c.act(*this, replies, c.held);
  QStringList prompts;
  for (const ui::DialogRequest& request : replies.Requests()) prompts << request.prompt;
  EXPECT_EQ(prompts.contains(QStringLiteral("用户\"系统管理员\"没有\"智能定位\"权限！")), !c.held)
      << prompts.join(QStringLiteral(" / ")).toStdString();
  if (!c.saves) {
    ui::ScriptedReplies save;
    if (!c.held) save.Push(ui::vbNo);  // 1 个控件移动后尚未智能定位，是否定位？
    save.Push(ui::vbOK);               // 保存成功！
    w_->SaveCommand();
    EXPECT_EQ(save.LastRequest().prompt, QStringLiteral("保存成功！"));
  }
  if (c.held || !c.saves) {
    EXPECT_EQ(Stored(QStringLiteral("标签0"), "M顶边距").toInt(), screenTop + 6);
    // Positioned, it prints a millimetre lower, as the canvas shows it; else where it printed.
    EXPECT_NEAR(Stored(QStringLiteral("标签0"), "p顶边距").toDouble(), printTop + (c.held ? 1 : 0), 0.01);
  } else {
    EXPECT_EQ(Stored(QStringLiteral("标签0"), "M顶边距").toInt(), screenTop) << "nothing stored";
    EXPECT_NEAR(Stored(QStringLiteral("标签0"), "p顶边距").toDouble(), printTop, 0.001) << "nothing stored";
    EXPECT_FALSE(closed) << "the window stays open";
    EXPECT_TRUE(w_->Modified) << "with its changes";
  }
}

std::vector<RightsCase> RightsCases() {
  using T = PaperFollowsCanvas;
  using R = ui::ScriptedReplies;
  const auto command = [](T& t, R& replies, bool held) {
    replies.Push(ui::vbOK);  // 确定对选择的控件进行智能定位吗? (or the warning)
    if (held) replies.Push(ui::vbOK);  // 智能定位成功！
    t.Run({QStringLiteral("标签0")}, "智能定位");
    return false;
  };
  const auto save = [](T& t, R& replies, bool) {
    replies.Push(ui::vbYes);  // 1 个控件移动后尚未智能定位，是否定位？
    replies.Push(ui::vbOK);   // 保存成功！ (or the warning)
    t.w_->SaveCommand();
    return false;
  };
  const auto closing = [](T& t, R& replies, bool held) {
    replies.Push(ui::vbYes);  // 是否保存对模板的更改？
    replies.Push(ui::vbYes);  // 1 个控件移动后尚未智能定位，是否定位？
    if (!held) replies.Push(ui::vbOK);  // the warning
    return t.w_->parentWidget()->close();
  };
  std::vector<RightsCase> cases;
  for (const bool held : {true, false}) {
    cases.push_back({"the command 智能定位 on the picked label", held, false, command});
    cases.push_back({"是 to the question of 保存", held, true, save});
    cases.push_back({"是 to saving on closing, then 是 to the question", held, true, closing});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Roads, PositioningRights, ::testing::ValuesIn(RightsCases()),
                         [](const ::testing::TestParamInfo<RightsCase>& info) { return "case" + std::to_string(info.index); });

// A print font and colour kept apart from the screen's: 字体 12 with 打印字体 10 and red, 否 to the
// font question 保存 asks. Positioning from the question a save asks about moved elements (是, on
// 保存 and on closing) derives their print places and keeps the print font, its print values and
// the colour; the 智能定位 commands derive all of them from the screen. Every kind whose text
// prints in its print font, each moved a millimetre down first, prints a millimetre lower after
// every road.
struct KeptFontRoad {
  const char* road;
  bool keeps;  // the print font and colour stay as set
  std::function<void(PaperFollowsCanvas&, const QStringList& names)> position;  // and store
};

void PrintTo(const KeptFontRoad& c, std::ostream* os) { *os << c.road; }

class KeptPrintFont : public PaperFollowsCanvas, public ::testing::WithParamInterface<KeptFontRoad> {};

TEST_P(KeptPrintFont, PositioningFromTheSaveQuestionKeepsIt) {
  Draw(*w_, QStringLiteral("下拉框"), {60, 400}, {300, 430});
  Draw(*w_, QStringLiteral("检查框"), {60, 460}, {300, 490});
  QStringList names;
  for (const CtlEntry& e : w_->CtlList)
    if (properties::PrintsInPrintFont(e.Kind)) names << e.ElementName();
  ASSERT_EQ(names.size(), 7) << names.join(QLatin1Char(' ')).toStdString();
  const auto song = [](double size) {
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(size);
    return QVariant::fromValue(font);
  };
  for (const QString& name : names) {
    SetItem(name, "字体", song(12));
    SetItem(name, "打印字体", song(10));
    SetItem(name, "打印字体颜色", 255);  // red, where the screen shows black
  }
  {
    ui::ScriptedReplies replies;
    replies.Push(ui::vbNo);  // 7 个控件的打印字体与字体不同…是否按字体打印？
    replies.Push(ui::vbOK);
    w_->SaveCommand();
    ASSERT_EQ(replies.Requests().size(), 2u);
    EXPECT_TRUE(replies.Requests()[0].prompt.startsWith(QStringLiteral("7 个控件的打印字体与字体不同")));
  }
  const QString kept = QStringLiteral("Bold=False,Underline=False,Strikethrough=False,Italic=False,Name=宋体,Size=10,"
                                      "Height=0,Width=0,RowSpace=0,ColSpace=0");
  std::map<QString, double> top;
  for (const QString& name : names) {
    ASSERT_EQ(Stored(name, "p字体"), kept) << name.toStdString();
    ASSERT_EQ(Stored(name, "P字体颜色"), QStringLiteral("255")) << name.toStdString();
    top[name] = Stored(name, "p顶边距").toDouble();
    Nudge(name, 0, 6);  // a millimetre down at 6 pixels a millimetre
  }
  GetParam().position(*this, names);
  for (const QString& name : names) {
    EXPECT_NEAR(Stored(name, "p顶边距").toDouble(), top[name] + 1, 0.01) << name.toStdString() << " is positioned";
    EXPECT_EQ(Stored(name, "p字体"), GetParam().keeps ? kept : Stored(name, "M字体")) << name.toStdString();
    EXPECT_EQ(Stored(name, "P字体颜色"), GetParam().keeps ? QStringLiteral("255") : Stored(name, "M字体颜色")) << name.toStdString();
  }
}

std::vector<KeptFontRoad> KeptFontRoads() {
  using T = PaperFollowsCanvas;
  const QString question = QStringLiteral("7 个控件移动后尚未智能定位，是否定位？");
  const auto command = [](const char* caption, bool selected) {
    return [caption, selected](T& t, const QStringList& names) {
      {
        ui::ScriptedReplies replies;
        replies.Push(ui::vbOK);  // 确定对…控件进行智能定位吗?
        replies.Push(ui::vbOK);  // …智能定位成功！
        t.Run(selected ? names : QStringList(), caption);
      }
      EXPECT_EQ(t.Save(), QStringList());
    };
  };
  return {
      {"是 to the question of 保存", true,
       [question](T& t, const QStringList&) {
         ui::ScriptedReplies replies;
         replies.Push(ui::vbYes);  // the question, naming the seven
         replies.Push(ui::vbOK);   // 保存成功！, with no font question before it
         t.w_->SaveCommand();
         ASSERT_EQ(replies.Requests().size(), 2u);
         EXPECT_TRUE(replies.Requests()[0].prompt.startsWith(question));
         EXPECT_EQ(replies.Requests()[1].prompt, QStringLiteral("保存成功！"));
       }},
      {"是 to saving on closing, then 是 to the question", true,
       [question](T& t, const QStringList&) {
         ui::ScriptedReplies replies;
         replies.Push(ui::vbYes);  // 是否保存对模板的更改？
         replies.Push(ui::vbYes);  // the question
         EXPECT_TRUE(t.w_->parentWidget()->close());
         ASSERT_EQ(replies.Requests().size(), 2u);
         EXPECT_TRUE(replies.Requests()[1].prompt.startsWith(question));
       }},
      {"智能定位 on the seven selected", false, command("智能定位", true)},
      {"全部智能定位", false, command("全部智能定位", false)},
      {"定位 on the toolbar", false, command("定位", false)},
  };
}

INSTANTIATE_TEST_SUITE_P(Roads, KeptPrintFont, ::testing::ValuesIn(KeptFontRoads()),
                         [](const ::testing::TestParamInfo<KeptFontRoad>& info) { return "road" + std::to_string(info.index); });

// A date's parts dragged wider and narrower on the canvas print in the widths they now show,
// within the print box the date keeps (50 mm for 300 pixels); the sheet shows the new spacing.
TEST_F(PaperFollowsCanvas, ADateSplitDraggedCarriesItsPartsToPaper) {
  Draw(*w_, QStringLiteral("日期"), {60, 400}, {360, 430});
  Save();
  const QString date = QStringLiteral("日期1");
  ASSERT_EQ(Canvas(date).Get(QStringLiteral("CtlSplit")).toString(), QStringLiteral("80,80,80"));
  EXPECT_EQ(Stored(date, "p字符间隔"), QStringLiteral("13.33,13.33,13.33"));
  Click(date);
  const CtlEntry& e = *Entry(date);
  const QPoint split(e.Left + 2 + 80 + 10, e.Top + 10);  // a split line between two parts
  Press(*w_, split);
  ASSERT_EQ(w_->DragState, drag::kSplit);
  DragTo(*w_, split + QPoint(30, 0));
  ASSERT_EQ(Canvas(date).Get(QStringLiteral("CtlSplit")).toString(), QStringLiteral("80,110,50"));
  EXPECT_EQ(SheetItemOf(*w_, QStringLiteral("打印字符间隔"))->Value().toString(), QStringLiteral("13.33,18.33,8.33"));
  EXPECT_EQ(w_->ElementsMovedSincePositioned(), QStringList()) << "the date stands where it was positioned";
  EXPECT_EQ(Save(), QStringList());
  EXPECT_EQ(Stored(date, "p字符间隔"), QStringLiteral("13.33,18.33,8.33"));
  EXPECT_EQ(Stored(date, "p宽度"), QStringLiteral("50"));
}

// A seeded walk of random edits. After every step, each element the next save would not name
// prints on its canvas boxes, and the account set holds every element on its print place at the
// zoom it holds the template at; after each save, every element prints on its canvas boxes. A
// failing seed prints its steps.
TEST_F(PaperFollowsCanvas, RandomEditsKeepThePaperOnTheCanvasOrAreNamed) {
  static const int kAlign[] = {1101, 1102, 1103, 1104, 1105, 1106};
  static const char* const kTyped[] = {"左边距", "顶边距", "宽度", "高度"};
  static const Qt::Key kArrows[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
  static const char* const kZooms[] = {"50", "100", "120", "150", "180"};
  for (unsigned seed = 1; seed <= 5; ++seed) {
    std::mt19937 random(seed);
    QStringList steps;
    const auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
    for (int step = 0; step < 16; ++step) {
      const QStringList names = Names();
      const QString element = names[pick(int(names.size()))];
      const QString other = names[pick(int(names.size()))];
      const QString third = names[pick(int(names.size()))];
      const CtlEntry e = *Entry(element);
      const bool digits = e.Kind == template_model::k金额明细 || e.Kind == template_model::k间隔框;
      // A character box keeps room for its labels, up to 11 boxes of 20 pixels and a pixel each:
      // narrower, its cells have no width to show a character in or to print one.
      const int narrowest = e.Kind == template_model::k间隔框 ? 11 * 21 : 30;
      switch (pick(digits ? 18 : 17)) {
        case 0: steps << element + " dragged"; DragBy(element, pick(41) - 20, pick(41) - 20); break;
        case 1: steps << element + " nudged"; Nudge(element, pick(4), pick(4)); break;
        case 2: steps << element + " widened"; Widen(element, std::max(pick(31) - 10, narrowest - e.Width)); break;
        case 3: steps << element + " copied and pasted"; CopyAndPaste(element); break;
        case 4: {
          const int item = kAlign[pick(6)];
          steps << QStringLiteral("%1 and %2 aligned (%3) with %4").arg(element, third).arg(item).arg(other);
          if (other != element && other != third) Layout({element, third}, other, item);
          break;
        }
        case 5: {
          const int item = 1203 - pick(3);  // 两者, 高度, 宽度
          steps << QStringLiteral("%1 sized (%2) as %3").arg(element).arg(item).arg(other);
          if (other != element && (item == 1202 || Entry(other)->Width >= narrowest)) Layout(element, other, item);
          break;
        }
        case 6: {
          const int item = 1301 + pick(2);
          steps << QStringLiteral("%1, %2 and %3 spaced (%4)").arg(element, other, third).arg(item);
          Layout({other, third}, element, item);
          break;
        }
        case 7: {
          const char* caption = pick(2) ? "水平对齐" : "垂直对齐";
          steps << element + " " + caption; Run({element}, caption); break;
        }
        case 8: {
          const char* caption = kTyped[pick(4)];
          const bool size = caption == kTyped[2] || caption == kTyped[3];
          const int value = size ? std::max(caption == kTyped[2] ? narrowest : 30, (caption == kTyped[2] ? e.Width : e.Height) + pick(41) - 20)
                                 : std::max(0, (caption == kTyped[0] ? e.Left : e.Top) + pick(41) - 20);
          steps << QStringLiteral("%1 %2 typed %3").arg(element, QString::fromUtf8(caption)).arg(value);
          SetItem(element, caption, value);
          break;
        }
        case 9: steps << element + " with an arrow key"; Key(element, kArrows[pick(4)]); break;
        case 10: steps << element + " 置于顶层"; Run({element}, pick(2) ? "置于顶层" : "置于底层"); break;
        case 11: steps << element + " 锁定控件"; Run({element}, "锁定控件"); break;
        case 12: steps << "取消"; Run({}, "取消"); break;
        case 13: {
          const char* zoom = kZooms[pick(5)];
          steps << QStringLiteral("模板属性 缩放 %1").arg(QString::fromUtf8(zoom));
          Properties([zoom](Frm票据打印_模板属性& d) { d.RatioEdit->setText(QString::fromUtf8(zoom)); });
          break;
        }
        case 14: case 15: case 16: steps << "保存"; Save(); break;
        case 17: {
          const int highest = pick(6) + 3, lowest = 11 - pick(2);
          steps << element + QStringLiteral(" 最高位 %1 最低位 %2").arg(highest).arg(lowest);
          SetItem(element, "最低位", lowest);
          SetItem(element, "最高位", highest);
          break;
        }
      }
      const QStringList named = w_->ElementsMovedSincePositioned();
      const QStringList misplaced = Misplaced(PendingRows(), named);
      if (!misplaced.isEmpty()) {
        ADD_FAILURE() << "seed " << seed << ", steps:\n" << steps.join('\n').toStdString() << "\nprinting elsewhere unnamed:\n"
                      << misplaced.join('\n').toStdString();
        return;
      }
      // Whenever the program ended, the account set would hold each element on its box.
      const QStringList apart = StoredOffTheirPrintPlaces();
      if (!apart.isEmpty()) {
        ADD_FAILURE() << "seed " << seed << ", steps:\n" << steps.join('\n').toStdString() << "\nstored off their print places:\n"
                      << apart.join('\n').toStdString();
        return;
      }
    }
    steps << "保存";
    Save();
    const QStringList misplaced = Misplaced(StoredRows());
    if (!misplaced.isEmpty()) {
      ADD_FAILURE() << "seed " << seed << ", steps:\n" << steps.join('\n').toStdString() << "\nafter 保存:\n"
                    << misplaced.join('\n').toStdString();
      return;
    }
  }
}

}  // namespace
}  // namespace designer

