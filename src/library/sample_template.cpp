#include "library/sample_template.h"

#include <QPainter>
#include <QPainterPath>

#include "library/field_values.h"
#include "library/library_sql.h"
#include "library/template_store.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/database_file.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/data/sqlite_values.h"
#include "platform/graphics/picture_cache.h"
#include "template/model/new_element.h"
#include "template/model/query_columns.h"
#include "template/model/smart_position.h"
#include "template/model/template_row.h"

namespace library {

namespace {

using automation::Variant;

constexpr int kWidth = 960, kHeight = 320;  // pixels, 4 to a millimetre

void Caption(QPainter& p, const QRect& box, const QString& text, int size = 13, int flags = Qt::AlignLeft | Qt::AlignVCenter) {
  QFont font(QStringLiteral("宋体"));
  font.setPixelSize(size);
  p.setFont(font);
  p.drawText(box, flags, text);
}

// One element of the sample: a newly drawn element of its kind with a few settings of its own.
struct SampleElement {
  const char16_t* name;
  const char16_t* kind;
  QRect screen;  // pixels on the picture
  std::vector<std::pair<const char16_t*, Variant>> settings;
};

std::vector<SampleElement> SampleElements() {
  auto s = [](const char16_t* text) { return Variant(QString::fromUtf16(text)); };
  return {
      {u"出票日期", u"日期", QRect(640, 58, 280, 26), {{u"MT5", s(u"30,30,30")}}},
      {u"收款人", u"编辑框", QRect(150, 104, 420, 28), {}},
      {u"大写金额", u"编辑框", QRect(150, 160, 420, 28), {{u"MT1", s(u"1")}}},
      {u"金额", u"金额明细", QRect(600, 140, 330, 56), {}},
  };
}

// The element's row with its print geometry derived from the picture, 4 pixels a millimetre.
template_model::ElementRow ElementRow(const SampleElement& element, const template_model::TemplateRow& page, int order) {
  const QRect& box = element.screen;
  template_model::ElementRow row = template_model::NewElementRow(
      QString::fromUtf16(kSampleTemplateName), QString::fromUtf16(element.name), QString::fromUtf16(element.kind),
      box.topLeft(), QPoint(box.left() + box.width(), box.top() + box.height()), {order, order});
  for (const auto& [name, value] : element.settings) row.Set(QString::fromUtf16(name), value);
  template_model::SmartPosition(row, page);
  return row;
}

}  // namespace

QImage SampleChequePicture() {
  QImage picture(kWidth, kHeight, QImage::Format_RGB32);
  picture.fill(QColor(236, 244, 236));
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  // A fine guilloche of waves as the security background.
  p.setPen(QPen(QColor(200, 222, 204), 1));
  for (int y = -20; y < kHeight + 20; y += 12) {
    QPainterPath wave;
    wave.moveTo(0, y);
    for (int x = 0; x <= kWidth; x += 40) wave.quadTo(x + 10, y + ((x / 40) % 2 ? 8 : -8), x + 20, y);
    p.drawPath(wave);
  }
  const QColor ink(30, 90, 60);
  p.setPen(QPen(ink, 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(8, 8, kWidth - 16, kHeight - 16);
  p.setPen(ink);
  Caption(p, QRect(0, 14, kWidth, 36), QStringLiteral("演 示 银 行   转 账 支 票"), 26, Qt::AlignCenter);
  Caption(p, QRect(560, 58, 80, 26), QStringLiteral("出票日期"));
  Caption(p, QRect(30, 104, 120, 28), QStringLiteral("收款人："));
  Caption(p, QRect(30, 160, 120, 28), QStringLiteral("人民币(大写)"));
  Caption(p, QRect(30, 214, 200, 26), QStringLiteral("用途："));
  Caption(p, QRect(30, 262, 400, 26), QStringLiteral("上列款项请从我账户内支付"));
  Caption(p, QRect(600, 262, 320, 26), QStringLiteral("出票人签章"));
  p.setPen(QPen(ink, 1));
  for (int y : {132, 188, 240}) p.drawLine(150, y, 570, y);
  // The digit places of the amount in figures.
  const QStringList places = QString::fromUtf16(u"亿,千,百,十,万,千,百,十,元,角,分").split(QLatin1Char(','));
  const int cell = 30;
  for (int i = 0; i < places.size(); ++i) {
    const QRect box(600 + i * cell, 140, cell, 56);
    p.drawRect(box);
    Caption(p, QRect(box.left(), 140, cell, 16), places[i], 11, Qt::AlignCenter);
  }
  p.drawLine(600, 156, 600 + places.size() * cell, 156);
  return picture;
}

void AddSampleTemplate(data::Connection& account) {
  const QString name = QString::fromUtf16(kSampleTemplateName);
  const QString folder = QString::fromUtf16(kSampleFolderName);
  if (TemplateExists(account, name)) return;
  Transaction transaction(account);
  if (!FolderNames(account).contains(folder)) AddFolder(account, folder);
  const QImage picture = SampleChequePicture();
  FieldValues row;
  row.Set(QStringLiteral("票据种类"), Variant(folder));
  row.Set(QStringLiteral("票据模板名称"), Variant(name));
  row.Set(QStringLiteral("背景图片"), data::BytesToVariant(graphics::EncodeJpeg(picture)));
  row.Set(QStringLiteral("嵌入"), Variant(true));
  row.Set(QStringLiteral("空白背景"), Variant(false));
  row.Set(QStringLiteral("页宽"), Variant(kWidth / 4.0));
  row.Set(QStringLiteral("页高"), Variant(kHeight / 4.0));
  row.Set(QStringLiteral("像素宽"), Variant(int32_t(kWidth)));
  row.Set(QStringLiteral("像素高"), Variant(int32_t(kHeight)));
  row.Set(QStringLiteral("纸张大小"), Variant(QStringLiteral("A4 - 210 mm X 297 mm")));
  // The cheque is wider than an A4 sheet is in portrait: it is fed sideways, centred.
  row.Set(QStringLiteral("侧向"), Variant(true));
  row.Set(QStringLiteral("进纸位置"), Variant(QStringLiteral("居中")));
  row.Set(QStringLiteral("模板公式"), Variant(QStringLiteral("[大写金额]=[金额]")));
  AppendRow(account, QStringLiteral("票据模板表"), row);
  template_model::TemplateRow page;
  page.pixelWidth = kWidth;
  page.pixelHeight = kHeight;
  page.pageWidth = kWidth / 4.0;
  page.pageHeight = kHeight / 4.0;
  for (const QString& statement : template_model::CreateQueryTableStatements(name)) account.Execute(statement);
  int order = 1;
  for (const SampleElement& element : SampleElements()) {
    const template_model::ElementRow elementRow = ElementRow(element, page, order++);
    FieldValues values;
    for (size_t i = 0; i < elementRow.Values().size(); ++i) values.Set(elementRow.Columns()[int(i)], elementRow.Values()[i]);
    AppendRow(account, QStringLiteral("模板明细表"), values);
    for (const QString& prefix : {template_model::kRecordPrefix, template_model::kBatchPrefix})
      if (const QString sql = template_model::AddQueryColumnStatement(prefix, name, elementRow); !sql.isEmpty()) account.Execute(sql);
  }
  transaction.Commit();
}

void AddSampleTemplateToFile(const QString& path) {
  const auto account =
      data::OpenConnection(data::ComposeConnectionString(path, QString::fromLatin1(data::kAccountSetPassword)));
  AddSampleTemplate(*account);
  account->Close();
}

}  // namespace library
