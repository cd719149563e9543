// Templates from other offices made to hurt, generated here row by row: fonts, print fonts, sizes,
// texts and quiet zones no one would set, and page columns that hold no number. Each is opened in
// a child process through bill entry's loading, then built as the designer and a print run build
// it; each must end within seconds, within 1.5 GB, with a message naming what was refused.

#include <QWidget>

#include "entry_fixture.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "support/in_child.h"
#include "template/controls/element_builder.h"
#include "template/model/element_row.h"

namespace entry_test {
namespace {

constexpr int kKillAfterSeconds = 30;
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

TEST_F(EntryTest, HostileTemplatesOpenWithAMessageWithinBounds) {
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
    const test_support::ChildOutcome outcome = test_support::InChild(
        [&] {
          QStringList messages;
          ui::ScriptedReplies replies;
          Open(name);
          for (const ui::DialogRequest& request : replies.Requests()) messages << request.prompt;
          // The designer and a print run build the same rows with their own steps.
          const auto records = Db().Execute(QStringLiteral("SELECT * FROM 模板明细表 WHERE 票据模板名称=%1").arg(data::SqlText(name)));
          std::vector<template_model::ElementRow> rows;
          for (; !records->Eof(); records->MoveNext()) rows.push_back(template_model::ElementRow::FromRecordset(*records));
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
    EXPECT_TRUE(outcome.finished) << "did not end by itself";
    EXPECT_LT(outcome.milliseconds, 10000);
    EXPECT_LT(outcome.extraKb, kMemoryLimitKb);
    EXPECT_TRUE(outcome.message.contains(QString::fromUtf8(row.expected))) << outcome.message.toStdString();
  }
}

}  // namespace
}  // namespace entry_test
