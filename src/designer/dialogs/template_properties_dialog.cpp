#include "designer/dialogs/template_properties_dialog.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <optional>
#include <vector>

#include "elements/picture/image_element.h"
#include "frame/guarded_call.h"
#include "frame/mdi_frame.h"
#include "frame/right_commands.h"
#include "library/window_openers.h"
#include "platform/automation/box_number_words.h"
#include "platform/automation/typed_numbers.h"
#include "platform/data/ado_constants.h"
#include "platform/data/connection.h"
#include "platform/data/held_files.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/data/sqlite_values.h"
#include "platform/graphics/picture_resolution.h"
#include "platform/ui/choice_dialogs.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/input_box.h"
#include "platform/ui/message_box.h"
#include "template/model/canvas_scale.h"
#include "template/model/query_columns.h"
#include "template/model/stored_canvas.h"
#include "template/model/stored_picture.h"

namespace designer {

namespace {

using automation::Variant;

const QString kEditPrefix = QStringLiteral("模板属性");
const QString kNewPrefix = QStringLiteral("新建票据");
const QString kExportCode = QStringLiteral("46093862");

// What the size and zoom boxes take: what the designer and printing open again (a page side from
// one millimetre, the least its up-down steps to and a paper form a printer can be given, up to
// ten metres; a whole zoom of up to 1000 %), as the columns keep it (页宽 and 页高 are doubles of
// 15 exact digits, 缩放背景 a long). Zero and below have their own words.
const automation::NumberRange kPageRange{QStringLiteral("1"), QStringLiteral("10000"), -1, 15};
const automation::NumberRange kZoomRange{{}, QStringLiteral("1000"), 0, -1};

bool IsBlank(const Variant& v) { return v.isNull() || v.isEmpty(); }

void ShowBytes(elements::SImage* image, const QByteArray& bytes) {
  image->SetFilePath(QString());
  image->SetImageStream(bytes);
  image->Refresh();
}
void ShowFile(elements::SImage* image, const QString& path) {
  image->SetFilePath(path);
  image->Refresh();
}
void ClearImage(elements::SImage* image) {
  image->SetFilePath(QString());
  image->Cls();
}

template <typename W>
W* Place(W* widget, int x, int y, int w, int h) {
  widget->setGeometry(x, y, w, h);
  return widget;
}

}  // namespace

Frm票据打印_模板属性::Frm票据打印_模板属性(QWidget* parent) : ClosingQuestionDialog(parent) {
  setFixedSize(584, 470);
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  GroupBox2 = Place(new QGroupBox(QStringLiteral("票据物理大小(毫米)"), this), 12, 8, 250, 84);
  Label3 = Place(new QLabel(QStringLiteral("页宽："), GroupBox2), 14, 24, 48, 22);
  WidthEdit = Place(new QLineEdit(QStringLiteral("0"), GroupBox2), 64, 24, 130, 22);
  WidUpDown = Place(new SpinButtons(WidthEdit, QStringLiteral("页宽"), 1, 999, 1, GroupBox2), 196, 24, 18, 22);
  Label4 = Place(new QLabel(QStringLiteral("页高："), GroupBox2), 14, 52, 48, 22);
  HeightEdit = Place(new QLineEdit(QStringLiteral("0"), GroupBox2), 64, 52, 130, 22);
  HigUpDown = Place(new SpinButtons(HeightEdit, QStringLiteral("页高"), 1, 999, 1, GroupBox2), 196, 52, 18, 22);

  GroupBox6 = Place(new QGroupBox(QStringLiteral("背景"), this), 12, 98, 250, 132);
  RadioButton1[0] = Place(new QRadioButton(QStringLiteral("图片  文件路径："), GroupBox6), 12, 20, 200, 22);
  FilePathEdit = Place(new QLineEdit(GroupBox6), 14, 44, 190, 22);
  btnEditBuddy = Place(new QPushButton(QStringLiteral("..."), GroupBox6), 206, 44, 32, 22);
  CheckBox1 = Place(new QCheckBox(QStringLiteral("嵌入"), GroupBox6), 14, 70, 120, 22);
  RadioButton1[1] = Place(new QRadioButton(QStringLiteral("空白  背景颜色："), GroupBox6), 12, 100, 140, 22);
  clrHexBackColor = Place(new QPushButton(GroupBox6), 156, 100, 82, 22);
  clrHexBackColor->setAccessibleName(QStringLiteral("背景颜色"));  // the button shows the colour alone
  RadioButton1[0]->setChecked(true);
  CheckBox1->setChecked(true);

  GroupBox7 = Place(new QGroupBox(QStringLiteral("背景设置"), this), 12, 236, 250, 84);
  CheckPrtBack = Place(new QCheckBox(QStringLiteral("打印背景"), GroupBox7), 14, 22, 200, 22);
  Label6 = Place(new QLabel(QStringLiteral("缩放："), GroupBox7), 14, 50, 48, 22);
  RatioEdit = Place(new QLineEdit(QStringLiteral("100"), GroupBox7), 64, 50, 80, 22);
  UpDown1 = Place(new SpinButtons(RatioEdit, QStringLiteral("缩放"), 5, 300, 5, GroupBox7), 146, 50, 18, 22);
  Place(new QLabel(QStringLiteral("%"), GroupBox7), 170, 50, 20, 22);

  GroupBox5 = Place(new QGroupBox(QStringLiteral("设置图标"), this), 12, 326, 250, 96);
  Picture2 = Place(new QFrame(GroupBox5), 14, 20, 64, 64);
  Picture2->setFrameShape(QFrame::StyledPanel);
  SImage1 = Place(new elements::SImage(Picture2), 1, 1, 62, 62);
  BtnAddIcon = Place(new QPushButton(QStringLiteral("添  加"), GroupBox5), 100, 22, 90, 28);
  BtnDelIcon = Place(new QPushButton(QStringLiteral("删  除"), GroupBox5), 100, 56, 90, 28);

  PreviewGroupBox = Place(new QGroupBox(QStringLiteral("预览"), this), 272, 8, 300, 414);
  Picture1 = Place(new QFrame(PreviewGroupBox), 8, 20, 284, 386);
  Picture1->setFrameShape(QFrame::StyledPanel);
  SImage2 = Place(new elements::SImage(Picture1), 1, 1, 282, 384);
  SImage2->Advise(this);

  BtnOK = Place(new QPushButton(QStringLiteral("确  定"), this), 378, 432, 90, 28);
  BtnCancel = Place(new QPushButton(QStringLiteral("取  消"), this), 482, 432, 90, 28);
  // Enter typed in a box confirms; left alone Qt would make the first button of the focus chain,
  // the picture's "...", the default and open a file dialog.
  BtnOK->setDefault(true);
  ShowColour(16777215);

  // A handler's failure (a picture the memory cannot take, a database error) becomes one
  // message and the dialog stays open.
  using frame::GuardedSlot;
  for (int i = 0; i < 2; ++i) connect(RadioButton1[i], &QRadioButton::clicked, this, GuardedSlot([this, i] { SwitchMode(i); }));
  // A picture refused or declined leaves the box showing the picture the template keeps.
  connect(FilePathEdit, &QLineEdit::textChanged, this, GuardedSlot([this] {
    if (ChoosePicture()) return;
    const QSignalBlocker quiet(FilePathEdit);
    FilePathEdit->setText(Get(QStringLiteral("文件路径")).toString());
  }));
  connect(CheckBox1, &QCheckBox::clicked, this, GuardedSlot([this] { EmbedClicked(); }));
  connect(btnEditBuddy, &QPushButton::clicked, this, GuardedSlot([this] { Browse(); }));
  connect(BtnAddIcon, &QPushButton::clicked, this, GuardedSlot([this] { AddIcon(); }));
  connect(BtnDelIcon, &QPushButton::clicked, this, GuardedSlot([this] { DeleteIcon(); }));
  connect(WidthEdit, &QLineEdit::textChanged, this, GuardedSlot([this] { NumberChanged(WidthEdit, QStringLiteral("页宽")); }));
  connect(HeightEdit, &QLineEdit::textChanged, this, GuardedSlot([this] { NumberChanged(HeightEdit, QStringLiteral("页高")); }));
  connect(RatioEdit, &QLineEdit::textChanged, this, GuardedSlot([this] { NumberChanged(RatioEdit, QStringLiteral("缩放背景")); }));
  connect(CheckPrtBack, &QCheckBox::clicked, this, [this](bool on) {
    frame::Guarded([&] {
      Set(QStringLiteral("打印背景"), Variant(on));
      modified_ = true;
    });
  });
  connect(clrHexBackColor, &QPushButton::clicked, this, GuardedSlot([this] { PickColour(); }));
  connect(BtnOK, &QPushButton::clicked, this, GuardedSlot([this] {
    if (!Save()) return;
    modified_ = false;
    accept();
  }));
  connect(BtnCancel, &QPushButton::clicked, this, [this] {
    ResultDlg = false;
    reject();
  });

  frame::SetFormIcon(this);
  connection_ = data::OpenConnection(frame::MDIFrm::Instance().ConStr);
}

Frm票据打印_模板属性::~Frm票据打印_模板属性() { SImage2->Unadvise(this); }

bool Frm票据打印_模板属性::NewMode() const { return !windowTitle().startsWith(kEditPrefix); }

Variant Frm票据打印_模板属性::Get(const QString& column) { return (*row_)(column).Value(); }

void Frm票据打印_模板属性::Set(const QString& column, const Variant& value) {
  if (row_) (*row_)(column) = value;
}

QByteArray Frm票据打印_模板属性::Bytes(const QString& column) {
  const Variant v = Get(column);
  return IsBlank(v) ? QByteArray() : data::VariantToBytes(v);
}

void Frm票据打印_模板属性::ShowColour(int32_t bgr) {
  const QColor colour(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
  clrHexBackColor->setStyleSheet(QStringLiteral("background-color: %1").arg(colour.name()));
}

void Frm票据打印_模板属性::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (activated_) return;
  activated_ = true;
  Activate();
}

// The row of the caption's template, or a new row with the starting values.
void Frm票据打印_模板属性::Activate() {
  ResultDlg = false;
  name_ = windowTitle().mid(7);
  row_ = data::Recordset::Create();
  row_->Open(QStringLiteral("SELECT * FROM 票据模板表 WHERE 票据模板名称=%1").arg(data::SqlText(name_)), connection_,
             data::adOpenStatic, data::adLockBatchOptimistic);
  if (!NewMode() && !row_->Eof()) {
    WidthEdit->setText(Get(QStringLiteral("页宽")).toString());
    HeightEdit->setText(Get(QStringLiteral("页高")).toString());
    RatioEdit->setText(Get(QStringLiteral("缩放背景")).toString());
    if (Get(QStringLiteral("空白背景")).toBool()) {
      RadioButton1[1]->setChecked(true);
      SwitchMode(1);
      if (const QByteArray icon = Bytes(QStringLiteral("模板图标")); !icon.isEmpty()) ShowBytes(SImage1, icon);
    } else {
      RadioButton1[0]->setChecked(true);
      SwitchMode(0);
    }
  } else if (NewMode()) {
    row_->AddNew();
    Set(QStringLiteral("票据种类"), Variant(Folder));
    Set(QStringLiteral("票据模板名称"), Variant(name_));
    Set(QStringLiteral("文件路径"), Variant(QString()));
    Set(QStringLiteral("嵌入"), Variant(true));
    Set(QStringLiteral("空白背景"), Variant(false));
    Set(QStringLiteral("打印背景"), Variant(false));
    Set(QStringLiteral("缩放背景"), Variant(int32_t(100)));
    Set(QStringLiteral("背景颜色"), Variant(int32_t(16777215)));
    for (const char16_t* column : {u"页宽", u"页高", u"像素宽", u"像素高", u"右移", u"下移"})
      Set(QString::fromUtf16(column), Variant(int32_t(0)));
    Set(QStringLiteral("侧向"), Variant(false));
    row_->Update();
  }
  openedZoom_ = RatioEdit->text().trimmed();
  modified_ = false;
}

// Picture mode (0) or a blank page (1): the controls of the other mode are disabled.
void Frm票据打印_模板属性::SwitchMode(int index) {
  Set(QStringLiteral("空白背景"), Variant(index == 1));
  GroupBox5->setEnabled(index == 1);
  Picture1->setVisible(index == 0);
  CheckPrtBack->setEnabled(index == 0);
  if (index == 0) {
    CheckBox1->setChecked(Get(QStringLiteral("嵌入")).toBool());
    RatioEdit->setText(Get(QStringLiteral("缩放背景")).toString());
    CheckPrtBack->setChecked(Get(QStringLiteral("打印背景")).toBool());
    if (CheckBox1->isChecked()) {
      if (const QByteArray picture = Bytes(QStringLiteral("背景图片")); !picture.isEmpty()) {
        ShowBytes(SImage2, picture);
        ShowBytes(SImage1, picture);
      }
    } else {
      const QString path = Get(QStringLiteral("文件路径")).toString();
      FilePathEdit->setText(path);
      if (!path.isEmpty() && QFileInfo::exists(path)) {
        ShowFile(SImage1, path);
        ShowFile(SImage2, path);
      }
    }
  } else {
    ClearImage(SImage1);
    ShowColour(Get(QStringLiteral("背景颜色")).toLong());
  }
  PreviewGroupBox->setEnabled(index == 0);
  BtnAddIcon->setEnabled(index == 1);
  BtnDelIcon->setEnabled(index == 1);
  clrHexBackColor->setEnabled(index == 1);
  modified_ = true;
}

// A path that names a file: the row takes it with its size in pixels (read from the file's
// header) and, when 嵌入 is checked in picture mode, its bytes, asking first past 1024 KB. Path,
// size and bytes change together: a file that is no picture of a size within the bound, a picture
// refused, or one declined at the question changes nothing in the row or the previews, and the
// answer is false.
bool Frm票据打印_模板属性::ChoosePicture() {
  if (!row_) return true;
  const QString path = FilePathEdit->text();
  if (path.isEmpty() || !QFileInfo(path).isFile()) return true;
  // A size of 0 would leave the designer no canvas, and one the bytes do not hold a canvas of
  // nothing that the memory cannot take.
  const template_model::BackgroundFile measured = template_model::MeasureBackgroundFile(path);
  if (!measured.refusal.isEmpty()) {
    ui::MsgBox(measured.refusal, ui::vbExclamation);
    return false;
  }
  Variant picture = Variant::Null();
  if (CheckBox1->isChecked() && PictureMode()) {
    const qint64 length = QFileInfo(path).size();
    // A picture past what a template keeps is not read at all: it can be used by its path.
    if (const QString refusal = template_model::StoredPictureRefusal(QStringLiteral("背景图片"), length); !refusal.isEmpty()) {
      ui::MsgBox(refusal + QStringLiteral("，不能嵌入数据库。请不勾选\"嵌入\"，以文件路径方式使用这张图片，或换用较小的图片(如JPEG格式)。"),
                 ui::vbExclamation);
      return false;
    }
    const qint64 kb = length / 1024;
    if (kb > 1024 &&
        ui::MsgBox(QStringLiteral("图片容量为%1KB,大于1024KB建议不使用嵌入数据库模式,以便提高图片加载速度,是否继续嵌入数据库？").arg(kb + 1),
                   ui::vbQuestion | ui::vbYesNo) == ui::vbNo)
      return false;
    const std::optional<QByteArray> bytes = data::ReadUnheldFile(path);
    if (!bytes) {
      ui::MsgBox(data::IsHeldFile(path) ? data::HeldFileText(path) : QStringLiteral("图片文件\"%1\"无法读取！").arg(path),
                 ui::vbExclamation);
      return false;
    }
    picture = data::BytesToVariant(*bytes);
  }
  Set(QStringLiteral("文件路径"), Variant(path));
  Set(QStringLiteral("像素宽"), Variant(int32_t(measured.size.width())));
  Set(QStringLiteral("像素高"), Variant(int32_t(measured.size.height())));
  if (PictureMode()) TakePageOfPicture(path, measured.size);
  Set(QStringLiteral("背景图片"), picture);
  ShowFile(SImage1, path);
  ShowFile(SImage2, path);
  modified_ = true;
  return true;
}

void Frm票据打印_模板属性::TakePageOfPicture(const QString& path, QSize pixels) {
  if (pixels.isEmpty() || data::IsHeldFile(path)) return;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return;
  const std::optional<QSizeF> resolution = graphics::StatedDotsPerMetre(file);
  if (!resolution) return;
  // The page shows at its printed size, and so does its text, unless the clerk typed a zoom.
  if (const QString zoom = RatioEdit->text().trimmed(); zoom == openedZoom_ || zoom == zoomFromPicture_) {
    zoomFromPicture_ = QString::number(template_model::PrintedSizeZoom(resolution->height() * 0.0254, logicalDpiY()));
    RatioEdit->setText(zoomFromPicture_);
  }
  // A size the clerk typed stays: only an empty size, or the last picture's, gives way.
  const auto untouched = [](const QLineEdit* edit, const QString& fromPicture) {
    bool number = false;
    const QString text = edit->text().trimmed();
    return text.isEmpty() || (text.toDouble(&number) == 0 && number) || text == fromPicture;
  };
  if (!untouched(WidthEdit, pageFromPicture_.first) || !untouched(HeightEdit, pageFromPicture_.second)) return;
  const QSizeF mm = graphics::SizeOnPaperMm(pixels, *resolution);
  pageFromPicture_ = {QString::number(mm.width()), QString::number(mm.height())};
  WidthEdit->setText(pageFromPicture_.first);
  HeightEdit->setText(pageFromPicture_.second);
}

// 嵌入 ticked for a picture that is refused or declined goes back to unticked: the row keeps
// the picture as it was.
void Frm票据打印_模板属性::EmbedClicked() {
  const Variant embedded = Get(QStringLiteral("嵌入"));
  Set(QStringLiteral("嵌入"), Variant(CheckBox1->isChecked()));
  if (!ChoosePicture()) {
    CheckBox1->setChecked(!CheckBox1->isChecked());
    Set(QStringLiteral("嵌入"), embedded);
    return;
  }
  modified_ = true;
}

void Frm票据打印_模板属性::Browse() {
  const auto path = ui::OpenPictureFile();  // every picture format the program reads
  if (!path) return;
  if (FilePathEdit->text() == *path) ChoosePicture();
  else FilePathEdit->setText(*path);
}

void Frm票据打印_模板属性::AddIcon() {
  const auto path = ui::OpenPictureFile();
  if (!path) return;
  if (const QString refusal = template_model::StoredPictureRefusal(QStringLiteral("模板图标"), QFileInfo(*path).size());
      !refusal.isEmpty()) {
    ui::MsgBox(refusal + QStringLiteral("，不能作为图标。请换用较小的图片。"), ui::vbExclamation);
    return;
  }
  ShowFile(SImage1, *path);
  if (const auto bytes = data::ReadUnheldFile(*path)) Set(QStringLiteral("模板图标"), data::BytesToVariant(*bytes));
  modified_ = true;
}

void Frm票据打印_模板属性::DeleteIcon() {
  ClearImage(SImage1);
  Set(QStringLiteral("模板图标"), Variant::Null());
  modified_ = true;
}

// Typing is judged on 确定, not key by key: "1," on the way to "1,000" is no number yet. The column
// takes a number as the box shows it; Save reads the boxes again whatever was taken here.
void Frm票据打印_模板属性::NumberChanged(QLineEdit* edit, const QString& column) {
  if (!row_) return;
  modified_ = true;
  if (automation::NoNumberTyped(edit->text())) return;
  Set(column, Variant(automation::TypedNumberCellText(edit->text())->toDouble()));
}

void Frm票据打印_模板属性::PickColour() {
  const int32_t bgr = Get(QStringLiteral("背景颜色")).toLong();
  const auto colour = ui::ChooseColor(QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF));
  if (!colour) return;
  const int32_t picked = colour->red() | (colour->green() << 8) | (colour->blue() << 16);
  Set(QStringLiteral("背景颜色"), Variant(picked));
  ShowColour(picked);
  modified_ = true;
}

// Page width, height and zoom above 0 in both modes (a blank page of width 0 would give the
// designer no canvas and the print geometry a division by zero), and a picture when 嵌入 is
// checked in picture mode. The three numbers are read from what their boxes show, so the row
// holds what the user sees or the box is named and nothing is written. A new template's row and
// its two tables are written together.
bool Frm票据打印_模板属性::Save() {
  // Asked as it stores, on 确定 and on 是 to the closing question alike: a right taken away while
  // the dialog was open holds too.
  const bool createTables = windowTitle().startsWith(kNewPrefix);
  if (frame::CommandRefused(*connection_, createTables ? frame::kNewTemplateCommands : frame::kTemplatePropertiesCommands,
                            QStringLiteral("确定")))
    return false;
  auto refuse = [](const QString& text) {
    ui::MsgBox(text, ui::vbExclamation);
    return false;
  };
  if (PictureMode() && CheckBox1->isChecked() && Bytes(QStringLiteral("背景图片")).isEmpty())
    return refuse(QStringLiteral("背景图片不能为空！"));
  const struct {
    QLineEdit* edit;
    const char16_t* box;
    const char16_t* column;
    const automation::NumberRange& range;
    const char16_t* notAboveZero;
  } boxes[] = {{WidthEdit, u"页宽", u"页宽", kPageRange, u"页宽不能小于等于零！"},
               {HeightEdit, u"页高", u"页高", kPageRange, u"页高不能小于等于零！"},
               {RatioEdit, u"缩放", u"缩放背景", kZoomRange, u"缩放不能小于等于零！"}};
  std::vector<double> numbers;
  for (const auto& box : boxes) {
    const automation::BoxNumber read = automation::ReadBoxNumber(box.edit->text(), box.range, QString::fromUtf16(box.box));
    const automation::BoxNumber unbounded = automation::ReadBoxNumber(box.edit->text(), {}, QString::fromUtf16(box.box));
    const bool notAboveZero = unbounded && unbounded.toDouble() <= 0;
    if (!read || notAboveZero) {
      box.edit->setFocus();
      box.edit->selectAll();
      return refuse(notAboveZero ? QString::fromUtf16(box.notAboveZero) : read.refusal);
    }
    numbers.push_back(read.toDouble());
  }
  for (size_t i = 0; i < numbers.size(); ++i) Set(QString::fromUtf16(boxes[i].column), Variant(numbers[i]));
  if (CheckBox1->isChecked()) Set(QStringLiteral("文件路径"), Variant(QString()));
  try {
    connection_->BeginTrans();
    try {
      if (createTables)
        for (const QString& statement : template_model::CreateQueryTableStatements(name_)) connection_->Execute(statement);
      // An existing template's elements are stored at its new canvas with it: no end of the
      // program between two writes can leave them at the scale it had before.
      std::optional<template_model::TemplateRow> before;
      if (!createTables) before = template_model::TemplateRow::Read(*connection_, name_);
      row_->UpdateBatch();
      if (before)
        template_model::LayStoredElements(*connection_, name_, *before, template_model::TemplateRow::Read(*connection_, name_),
                                          ElementsAsRead);
      connection_->CommitTrans();
    } catch (...) {
      connection_->RollbackTrans();
      throw;
    }
  } catch (const std::exception& e) {
    return refuse(QStringLiteral("保存失败：") + QString::fromUtf8(e.what()));
  }
  row_->Requery();
  if (createTables) ResultDlg = true;
  return true;
}

// With changes: Yes saves (a save that fails keeps the dialog open, with the edits), No drops
// them, Cancel keeps the dialog open.
bool Frm票据打印_模板属性::ConfirmClose() {
  if (!modified_) return true;
  const int answer = ui::MsgBox(QStringLiteral("是否保存对模板属性的更改？"), ui::vbInformation | ui::vbYesNoCancel);
  if (answer == ui::vbCancel) return false;
  if (answer == ui::vbYes && !Save()) return false;
  if (answer == ui::vbNo) row_->CancelBatch();
  modified_ = false;
  return true;
}



void Frm票据打印_模板属性::OnEvent(automation::Object&, const QString& event, std::span<Variant>) {
  if (event == QLatin1String("DblClick")) frame::Guarded([this] { ExportPicture(); });
}

// Writes the embedded picture's bytes unchanged after the export code; says so only when the
// whole file was written.
void Frm票据打印_模板属性::ExportPicture() {
  if (ui::InputBox(QStringLiteral("输入导出密码："), QStringLiteral("导出密码")) != kExportCode) return;
  ui::CommonDialog dialog;
  dialog.Filter = QStringLiteral("图像文件(*.jpg)|*.jpg");
  dialog.Flags = ui::cdlOFNNoChangeDir;
  if (!dialog.ShowSave() || dialog.FileName.isEmpty()) return;
  if (data::IsHeldFile(dialog.FileName)) {
    ui::MsgBox(QStringLiteral("导出图片失败！") + data::HeldFileText(dialog.FileName), ui::vbExclamation);
    return;
  }
  const QByteArray bytes = Bytes(QStringLiteral("背景图片"));
  if (bytes.isEmpty()) return;
  QFile file(dialog.FileName);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
    ui::MsgBox(QStringLiteral("导出图片失败！"), ui::vbExclamation);
    return;
  }
  ui::MsgBox(QStringLiteral("导出图片成功！"), ui::vbInformation);
}

bool ShowTemplateProperties(QWidget* parent, const QString& caption, const QString& folder,
                            std::map<long, template_model::ElementRow> elementsAsRead) {
  Frm票据打印_模板属性 dialog(parent);
  dialog.Folder = folder;
  dialog.ElementsAsRead = std::move(elementsAsRead);
  dialog.setWindowTitle(caption);
  dialog.exec();
  return dialog.ResultDlg;
}

void RegisterTemplateProperties() {
  library::Openers().templateProperties = [](const QString& caption, const QString& folder) {
    QWidget* parent = frame::MDIFrm::Instance().isVisible() ? &frame::MDIFrm::Instance() : nullptr;
    return ShowTemplateProperties(parent, caption, folder);
  };
}

}  // namespace designer
