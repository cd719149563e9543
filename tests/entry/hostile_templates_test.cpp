// Templates from other offices made to hurt, generated here row by row: fonts, print fonts, sizes,
// texts and quiet zones no one would set, and page columns that hold no number. Each is opened in
// a child process through bill entry's loading, then built as the designer and a print run build
// it; each must end within seconds, within 1.5 GB, with a message naming what was refused.

#include <QBuffer>
#include <QWidget>
#include <sqlite3.h>

#include "entry_fixture.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "support/flat_jpeg.h"
#include "support/in_child.h"
#include "template/controls/element_builder.h"
#include "template/model/element_row.h"

namespace entry_test {
namespace {

// Against a hang, on a quiet machine (the load stretches both): the largest picture opens in 3 s.
constexpr int kKillAfterSeconds = 60;
constexpr qint64 kHangBoundMs = 30000;
constexpr long kMemoryLimitKb = 1536L * 1024;

// One hostile template: an element of `kind` whose `column` holds `value` (an SQL literal), or a
// template column when `kind` is empty.
struct HostileRow {
  const char* what;
  const char16_t* kind;
  const char16_t* column;
  QString value;
  const char* expected;  // part of the message shown
};

QString FontText(const char* size, bool print = false) {
  return data::SqlText(QStringLiteral("Bold=False,Underline=False,Strikethrough=False,Italic=False,Name=宋体,Size=") +
                       QString::fromLatin1(size) + (print ? QStringLiteral(",Height=0,Width=0,RowSpace=0,ColSpace=0") : QString()));
}

std::vector<HostileRow> HostileRows() {
  const QString million = data::SqlText(QString(1000000, u'x'));
  return {
      {"a QR Code with a quiet zone of a billion", u"二维码", u"MT6", QStringLiteral("'1000000000'"), "\"敌意\""},
      {"a drop-down of a billion points", u"下拉框", u"M字体", FontText("1000000000"), "\"敌意\""},
      {"a print font of 100,000 points", u"编辑框", u"p字体", FontText("100000", true), "\"敌意\""},
      {"a font size that is no number", u"标签", u"M字体", FontText("NaN"), "\"敌意\""},
      {"a print font size that is no number", u"编辑框", u"p字体", FontText("NaN", true), "\"敌意\""},
      {"a label preset of a million characters", u"标签", u"M预置数据", million, "\"敌意\""},
      {"a text box preset of a million characters", u"编辑框", u"M预置数据", million, "\"敌意\""},
      {"a label a billion wide", u"标签", u"M宽度", QStringLiteral("1000000000"), "\"敌意\""},
      {"a picture a billion high", u"图片", u"M高度", QStringLiteral("1000000000"), "\"敌意\""},
      {"a page width of NaN", nullptr, u"页宽", QStringLiteral("'NaN'"), "列“页宽”"},
      {"a zoom that is a word", nullptr, u"缩放背景", QStringLiteral("'大'"), "列“缩放背景”"},
      {"a script of 9 KB (a text past the recordset's first block)", nullptr, u"模板代码",
       data::SqlText(QLatin1Char('\'') + QString(9000, u'x')), "opened"},
  };
}

// Opens the template in a child process through bill entry's loading, then builds its rows as
// the designer and a print run build them; the outcome's message is every message shown, or
// "opened".
class HostileTest : public EntryTest {
 protected:
  test_support::ChildOutcome OpenEverywhere(const QString& name) {
    return test_support::InChild(
        [&] {
          QStringList messages;
          ui::ScriptedReplies replies;
          Open(name);
          for (const ui::DialogRequest& request : replies.Requests()) messages << request.prompt;
          const auto rows = template_model::ReadElementRows(Db(), name, template_model::ElementOrder::ById);
          for (const auto state : {template_controls::BuildState::Design, template_controls::BuildState::PrintRun}) {
            QWidget canvas;
            template_controls::BuildOptions options;
            options.state = state;
            options.container = &canvas;
            messages << template_controls::BuildAll(rows, options).Message();
          }
          messages.removeAll(QString());
          return messages.isEmpty() ? QStringLiteral("opened") : messages.join(QLatin1Char('|'));
        },
        kKillAfterSeconds);
  }
};

TEST_F(HostileTest, HostileTemplatesOpenWithAMessageWithinBounds) {
  int n = 0;
  for (const HostileRow& row : HostileRows()) {
    SCOPED_TRACE(row.what);
    const QString name = QStringLiteral("敌意%1").arg(++n);
    AddTemplate(name);
    AddElement(name, QStringLiteral("好"), QStringLiteral("编辑框"), {});
    if (row.kind) {
      AddElement(name, QStringLiteral("敌意"), QString::fromUtf16(row.kind), {{row.column, row.value}});
    } else {
      Db().Execute(QStringLiteral("UPDATE 票据模板表 SET %1=%2 WHERE 票据模板名称=%3")
                       .arg(data::SqlName(QString::fromUtf16(row.column)), row.value, data::SqlText(name)));
    }
    const test_support::ChildOutcome outcome = OpenEverywhere(name);
    EXPECT_TRUE(outcome.finished) << "did not end by itself";
    EXPECT_TRUE(outcome.Within(kHangBoundMs)) << "took " << outcome.milliseconds << " ms";
    EXPECT_LT(outcome.extraKb, kMemoryLimitKb);
    EXPECT_TRUE(outcome.message.contains(QString::fromUtf8(row.expected))) << outcome.message.toStdString();
  }
}

// A picture of 20 MB of garbage, in an element and as the background: read as a picture in
// memory it would take 32 bytes a byte (about 2 GB with the copies the windows keep). The
// element's is refused and named; the background is kept as bytes, cannot be read, leaves the
// canvas blank and is named.
TEST_F(HostileTest, AGarbagePictureOf20MegabytesOpensWithinBounds) {
  QByteArray garbage(20 * 1024 * 1024, Qt::Uninitialized);
  for (qsizetype i = 0; i < garbage.size(); ++i) garbage[i] = char((i * 2654435761u) >> 13);
  const auto store = [&](const QString& sql) {
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(Db().handle(), sql.toUtf8().constData(), -1, &statement, nullptr), SQLITE_OK);
    sqlite3_bind_blob64(statement, 1, garbage.constData(), sqlite3_uint64(garbage.size()), SQLITE_STATIC);
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
    sqlite3_finalize(statement);
  };
  const struct {
    const char* what;
    QString name;
    const char* expected;
  } cases[] = {
      {"in a picture element", QStringLiteral("垃圾图片"), "\"敌意\""},
      {"as the background", QStringLiteral("垃圾背景"), "背景图片无法读取"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AddTemplate(c.name);
    AddElement(c.name, QStringLiteral("敌意"), QStringLiteral("图片"), {{u"MT5", QStringLiteral("'1'")}, {u"MT1", QStringLiteral("'嵌入图片'")}});
    if (c.name == QStringLiteral("垃圾背景")) {
      Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 空白背景=0, 嵌入=-1, 像素宽=800, 像素高=400 WHERE 票据模板名称=%1").arg(data::SqlText(c.name)));
      store(QStringLiteral("UPDATE 票据模板表 SET 背景图片=?1 WHERE 票据模板名称='%1'").arg(c.name));
    } else {
      store(QStringLiteral("UPDATE 模板明细表 SET MImage=?1 WHERE 票据模板名称='%1'").arg(c.name));
    }
    const test_support::ChildOutcome outcome = OpenEverywhere(c.name);
    EXPECT_TRUE(outcome.finished) << "did not end by itself";
    EXPECT_TRUE(outcome.Within(kHangBoundMs)) << "took " << outcome.milliseconds << " ms";
    EXPECT_LT(outcome.extraKb, 400L * 1024) << "a picture of 20 MB took " << outcome.extraKb / 1024 << " MB";
    EXPECT_TRUE(outcome.message.contains(QString::fromUtf8(c.expected))) << outcome.message.toStdString();
  }
}

// A background scanned far finer than any page needs: a JPEG of 8000 x 8000 pixels (256 MB decoded
// whole) opens read at half its size each way, without a word; a BMP of 4400 x 4400 (77 MB, which a
// BMP cannot be read at less than whole) is not decoded and named.
TEST_F(HostileTest, AHugeBackgroundOpensWithinItsBound) {
  QImage bmp(4400, 4400, QImage::Format_RGB888);
  bmp.fill(Qt::white);
  QByteArray bmpBytes;
  {
    QBuffer buffer(&bmpBytes);
    buffer.open(QIODevice::WriteOnly);
    bmp.save(&buffer, "BMP");
  }
  bmp = QImage();
  const struct {
    const char* what;
    QString name;
    QByteArray picture;
    const char* expected;
    long mostMb;  // the child's growth; 0: not measured
  } cases[] = {
      {"a JPEG of 8000 x 8000", QStringLiteral("大扫描件"), test_support::FlatJpeg(8000, 8000, {.components = 3}), "opened", 128},
      {"a BMP of 4400 x 4400", QStringLiteral("大位图"), bmpBytes, "模板“大位图”的背景图片太大", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AddTemplate(c.name);
    Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 空白背景=0, 嵌入=-1, 页宽=210, 页高=297, 像素宽=8000, 像素高=8000 "
                                "WHERE 票据模板名称=%1")
                     .arg(data::SqlText(c.name)));
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(Db().handle(), "UPDATE 票据模板表 SET 背景图片=?1 WHERE 票据模板名称=?2", -1, &statement, nullptr),
              SQLITE_OK);
    sqlite3_bind_blob64(statement, 1, c.picture.constData(), sqlite3_uint64(c.picture.size()), SQLITE_STATIC);
    const QByteArray name = c.name.toUtf8();
    sqlite3_bind_text(statement, 2, name.constData(), int(name.size()), SQLITE_STATIC);
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
    sqlite3_finalize(statement);
    const test_support::ChildOutcome outcome = OpenEverywhere(c.name);
    EXPECT_TRUE(outcome.finished) << "did not end by itself";
    // (The BMP's bytes alone are 58 MB, read and copied with the template's row.)
    if (c.mostMb) {
      EXPECT_LT(outcome.extraKb, c.mostMb * 1024) << "the background took " << outcome.extraKb / 1024 << " MB";
    }
    EXPECT_TRUE(outcome.message.contains(QString::fromUtf8(c.expected))) << outcome.message.toStdString();
  }
}

}  // namespace
}  // namespace entry_test
