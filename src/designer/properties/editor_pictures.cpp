// Edits of the symbol-code and picture elements, the button pictures of push buttons,
// drop-downs and grids, the save mode and the query flags. Files are read through a stream
// into the row; pictures are decoded from those bytes, never from a file of our own.

#include <QFileInfo>
#include <QHash>

#include "designer/properties/property_editor.h"
#include "designer/properties/row_rules.h"
#include "elements/codes/aris_barcode.h"
#include "elements/picture/picture_object.h"
#include "platform/automation/object.h"
#include "platform/data/stream.h"
#include "template/model/element_kinds.h"
#include "template/model/element_row.h"
#include "template/model/stored_picture.h"

namespace designer::properties {

using automation::Variant;
using ui::PropertyItem;
using namespace template_model;

namespace {

const QString kEmbedded = QStringLiteral("嵌入图片");

// The items of a symbol code: the member waits for its code type (0 QR code, 1 bar code), the
// column is written whatever the type.
struct CodeItem {
  const char16_t* member;
  const char16_t* column;
  int codeType;
  bool checkState;
};

const QHash<QString, CodeItem>& CodeItems() {
  static const QHash<QString, CodeItem> items = {
      {QStringLiteral("样式"), {u"style", u"MT3", 1, false}}, {QStringLiteral("显示数据"), {u"ShowData", u"MT4", 1, true}},
      {QStringLiteral("版本"), {u"ver", u"MT11", 0, false}},  {QStringLiteral("容错"), {u"ECLevel", u"MT12", 0, false}},
      {QStringLiteral("掩码"), {u"MaskType", u"MT13", 0, false}}, {QStringLiteral("编码"), {u"Code", u"MT14", 0, false}},
  };
  return items;
}

Variant FileBytes(const QString& path) {
  data::Stream stream;
  stream.Open();
  stream.LoadFromFile(path);
  const Variant bytes = stream.Read();
  stream.Close();
  return bytes;
}

bool FileExists(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

// The message refusing to embed a file larger than a picture element keeps; empty when it may be
// embedded. Judged by the file's size before a byte of it is read.
QString EmbeddingRefusal(const QString& path) {
  const qint64 size = QFileInfo(path).size();
  constexpr qint64 kMost = ElementRow::kMaxPictureBytes;
  if (size <= kMost) return {};
  return PictureTooLarge(QStringLiteral("图片"), size, kMost) + QStringLiteral("，不能嵌入。请选择路径连接，或换用较小的图片。");
}

// What the bar code of `style` (0 Code-128, 1 Code-39, 2 EAN-13, 3 EAN-8) says of the preset it
// cannot be drawn from; empty when it draws (an empty preset is left for the user to fill in).
QString StyleProblem(int style, const QString& preset) {
  if (preset.isEmpty()) return {};
  const codes::arisBarcode symbols;
  const std::string text = preset.toStdString();
  codes::LinearResult result;
  switch (style) {
    case 0: result = symbols.Code128(1, text, false); break;
    case 1: result = symbols.Code39(1, text, false, false); break;
    case 2: result = symbols.EAN13(1, text, false); break;
    case 3: result = symbols.EAN8(1, text, false); break;
    default: return {};
  }
  return QString::fromStdString(result.message);
}

}  // namespace

void PropertyEditor::SetPictureMember(const QString& member, const QImage& picture) {
  if (automation::Object* control = Control()) {
    Variant args[] = {elements::PictureVariant(picture)};  // Nothing for no picture
    control->Invoke(member, automation::InvokeKind::PropertySet, args);
  }
}

PropertyEditor::End PropertyEditor::CodeSetting(PropertyItem* item) {
  const CodeItem code = CodeItems().value(BareCaption(item->Caption()));
  const Variant value = code.checkState ? CheckState(item) : AsIs(item);
  // A style the preset cannot be drawn in is refused, or the row would keep a code that never
  // draws (the element would only warn).
  if (BareCaption(item->Caption()) == QStringLiteral("样式") && Truth(Column(QStringLiteral("MT1")))) {
    const QString problem = StyleProblem(int(NumberOf(value)), TextOf(Column(QStringLiteral("M预置数据"))));
    if (!problem.isEmpty()) {
      Warn(problem);
      item->SetValue(ToShown(Column(QString::fromUtf16(code.column))));
      return End::Early;
    }
  }
  if (Control() && NumberOf(Control()->Get(QStringLiteral("CodeType"))) == code.codeType)
    Let(QString::fromUtf16(code.member), value);
  Store(QString::fromUtf16(code.column), value);
  return End::Final;
}

PropertyEditor::End PropertyEditor::SaveMode(PropertyItem* item) {
  const Variant value = AsIs(item);
  Let(QStringLiteral("SaveImage"), value);
  const QString kind = Kind();
  if (kind == k编辑框) Store(QStringLiteral("MT10"), value);
  else if (kind == k下拉框) Store(QStringLiteral("MT11"), value);
  return End::Final;
}

// 拉伸 fills the element, so neither place nor scale applies; 原始尺寸 has no scale.
PropertyEditor::End PropertyEditor::PictureFormat(PropertyItem* item) {
  const Variant value = AsIs(item);
  Let(QStringLiteral("ScaleMethod"), value);
  Store(QStringLiteral("MT2"), value);
  At(place::k图片位置)->SetReadOnly(item->Value().toInt() == 1);
  At(place::k缩放比例)->SetReadOnly(item->Value().toInt() != 0);
  return End::Final;
}

PropertyEditor::End PropertyEditor::Queried(PropertyItem* item) {
  const Variant state = CheckState(item);
  const QString kind = Kind();
  if (kind == k标签) {
    Store(QStringLiteral("MT9"), state);
  } else if (kind == k图片) {
    Store(QStringLiteral("MT6"), state);
    At(place::k查询实时显示)->SetReadOnly(state.toDouble() == 0);
  }
  return End::Final;
}

PropertyEditor::End PropertyEditor::PicturePath(PropertyItem* item) {
  const QString path = item->Value().toString();
  if (path.isEmpty()) {
    Store(QStringLiteral("MImage"), Variant::Null());
    Let(QStringLiteral("FilePath"), QString());
    Let(QStringLiteral("ImageStream"), Variant::Null());
    Store(QStringLiteral("MT1"), QString());
    if (Control()) Control()->Call(QStringLiteral("Cls"));
    return End::Final;
  }
  if (!FileExists(path)) {
    Warn(QStringLiteral("图片路径错误,请检查！"));
    item->SetValue(ToShown(Column(QStringLiteral("MT1"))));
    return End::Final;
  }
  const bool embedding = At(place::k连接模式)->Value().toInt() == 1;
  if (const QString refusal = embedding ? EmbeddingRefusal(path) : QString(); !refusal.isEmpty()) {
    Warn(refusal);
    item->SetValue(ToShown(Column(QStringLiteral("MT1"))));
    return End::Final;
  }
  const Variant bytes = embedding ? FileBytes(path) : Variant();
  Let(QStringLiteral("FilePath"), path);
  if (!bytes.isEmpty()) {
    Store(QStringLiteral("MImage"), bytes);
    Store(QStringLiteral("MT1"), kEmbedded);
    item->SetValue(kEmbedded);
  } else {
    Store(QStringLiteral("MT1"), path);
  }
  return End::Final;
}

// An embedded picture has no path to link to: going back to 路径连接 needs a new path first.
PropertyEditor::End PropertyEditor::LinkMode(PropertyItem* item) {
  const int mode = item->Value().toInt();
  const QString path = At(place::k图片路径)->Value().toString();
  if (mode != 1 && TextOf(Column(QStringLiteral("MT1"))) == kEmbedded && !FileExists(path)) {
    Warn(QStringLiteral("图片路径错误,请检查！"));
    item->SetValue(1);
    return End::Early;
  }
  if (const QString refusal = mode == 1 && FileExists(path) ? EmbeddingRefusal(path) : QString(); !refusal.isEmpty()) {
    Warn(refusal);
    item->SetValue(ToShown(Column(QStringLiteral("MT5"))));
    return End::Early;
  }
  Store(QStringLiteral("MT5"), AsIs(item));
  if (!FileExists(path)) return End::Final;
  if (mode == 1) {
    Store(QStringLiteral("MImage"), FileBytes(path));
    Store(QStringLiteral("MT1"), kEmbedded);
  } else {
    Store(QStringLiteral("MT1"), path);
  }
  return End::Final;
}

// Button pictures are icons (".ico" in any case); the picture shown is decoded from the bytes
// the row keeps.
PropertyEditor::End PropertyEditor::ButtonPicture(PropertyItem* item) {
  const QString path = item->PicturePath();
  if (QFileInfo(path).suffix().compare(QLatin1String("ico"), Qt::CaseInsensitive) != 0) {
    Warn(QStringLiteral("按钮图像只支持ICO格式文件！"));
    item->SetValue(PictureOfColumn(Column(QStringLiteral("MImage"))));
    return End::Early;
  }
  if (!FileExists(path)) return End::Final;
  const Variant bytes = FileBytes(path);
  const QImage picture = PictureOfColumn(bytes);
  const QString kind = Kind();
  if (kind == k按钮) {
    SetPictureMember(QStringLiteral("Picture"), picture);
  } else if (kind == k下拉框) {
    SetPictureMember(QStringLiteral("DropDownPic"), picture);
  } else if (kind == k表格) {
    SetPictureMember(QStringLiteral("DropDownPic"), picture);
    SetColStyle(QStringLiteral("1"), QStringLiteral("26"));
  }
  Store(QStringLiteral("MImage"), bytes);
  return End::Final;
}

}  // namespace designer::properties
