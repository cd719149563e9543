// A template made before 字体 moved 打印字体 along shows an element's text in one size and prints it
// in another. Opening it, the designer names those elements once: 是 has each print in its 字体 (a
// change to save), 否 keeps them printing as they print, asked again only about an element whose
// fonts change. Opening and closing without a change asks nothing at the close and writes no row of
// the template. The templates are made as an office has them: through the designer's own property
// sheet, 字体 then 打印字体 set apart, as the old 字体 left them.

#include <QCoreApplication>
#include <QRandomGenerator>
#include <functional>
#include <map>

#include "elements/font_text.h"
#include "platform/ui/command_bars.h"

#include "designer/window/designer_test_fixture.h"
#include "support/designed_elements.h"

namespace designer {
namespace {

const QString kTemplate = QStringLiteral("旧发票");

QFont Song(double size) {
  QFont font(QStringLiteral("宋体"));
  font.setPointSizeF(size);
  return font;
}

class FontsApartTest : public DesignerWindowTest {
protected:
  void SetUp() override {
    DesignerWindowTest::SetUp();
    account_->Execute(QStringLiteral("INSERT INTO 票据模板表 (票据种类,票据模板名称,空白背景,页宽,页高) "
                                     "VALUES ('常用票据','旧发票',-1,200,100)"));
    // As the 字体 of old left them: 字体 chosen, 打印字体 where it stood.
    Add(QStringLiteral("客户"), QStringLiteral("编辑框"), {{QStringLiteral("字体"), Song(12)}, {QStringLiteral("打印字体"), Song(9)}}, 40);
    Add(QStringLiteral("标题"), QStringLiteral("标签"), {{QStringLiteral("字体"), Song(16)}, {QStringLiteral("打印字体"), Song(9)}}, 90);
    // 字体 10.5 chosen since 字体 moves 打印字体 along: alike.
    Add(QStringLiteral("金额"), QStringLiteral("编辑框"), {{QStringLiteral("字体"), Song(10.5)}}, 140);
    // Apart, but printing nothing (是否打印 unticked).
    Add(QStringLiteral("备注"), QStringLiteral("编辑框"), {{QStringLiteral("字体"), Song(12)}, {QStringLiteral("打印字体"), Song(9)}}, 190,
        {{QStringLiteral("p是否打印"), automation::Variant(int16_t(0))}});
  }
  void TearDown() override {
    EXPECT_TRUE(replies_.Failures().isEmpty()) << replies_.Failures().join(u'\n').toStdString();
    DesignerWindowTest::TearDown();
  }

  void Add(const QString& name, const QString& kind, const QList<test_support::SheetEdit>& edits, int top,
           const test_support::DesignedColumns& over = {}) {
    test_support::AddDesignedElement(*account_, kTemplate, name,
                                     test_support::DesignedElement(kind, edits, {100, top}, {300, top + 30}), over);
  }

  // What the designer asked while `act` ran, each question answered from `answers` in turn.
  QStringList Asked(const std::function<void()>& act, const QList<int>& answers = {}) {
    const qsizetype before = replies_.Requests().size();
    for (int answer : answers) replies_.Push(answer);
    act();
    QStringList prompts;
    for (qsizetype i = before; i < replies_.Requests().size(); ++i) prompts << replies_.Requests()[i].prompt;
    return prompts;
  }
  QStringList Open(const QList<int>& answers = {}) {
    return Asked([this] { w_ = OpenDesigner(QStringLiteral("票据设计 - ") + kTemplate); }, answers);
  }
  QStringList Close(const QList<int>& answers = {}) {
    const QStringList asked = Asked([this] { w_->ExecuteDesignerCommand(w_->CommandBars->FindControl(QStringLiteral("退出"))); }, answers);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(CurrentDesigner(), nullptr) << "the designer closed";
    w_ = nullptr;
    return asked;
  }
  QStringList Save(const QList<int>& answers = {}) {
    return Asked([this] { w_->SaveCommand(); }, answers);
  }
  // The sheet's commit of a font item of `element`, as the user's choice in the font dialog.
  void Commit(const QString& element, const QString& caption, double size) {
    w_->ComboBox1->setCurrentText(element);
    ui::PropertyItem* item = SheetItemOf(*w_, caption);
    ASSERT_NE(item, nullptr) << caption.toStdString();
    w_->PropertyPane->findChild<ui::PropertyGrid*>()->Commit(item, QVariant::fromValue(Song(size)));
  }

  // Every stored row of the template, column by column.
  QString StoredRows() {
    QStringList rows;
    for (auto rs = account_->Execute(QStringLiteral("SELECT * FROM 模板明细表 WHERE 票据模板名称='旧发票' ORDER BY 模板明细ID"));
         !rs->Eof(); rs->MoveNext()) {
      QStringList values;
      for (int i = 0; i < rs->Fields().Count(); ++i) {
        const automation::Variant value = rs->Fields().Item(i).Value();
        values << (value.isNull() ? QStringLiteral("Null") : value.toString());
      }
      rows << values.join(u'|');
    }
    return rows.join(u'\n');
  }
  // The sizes an element shows and prints in, as stored.
  std::pair<double, double> StoredSizes(const QString& element) {
    const auto rs = account_->Execute(
        QStringLiteral("SELECT M字体, p字体 FROM 模板明细表 WHERE 票据模板名称='旧发票' AND 控件名称='%1'").arg(element));
    return {elements::ParseFontString(rs->Fields().Item(0).Value().toString()).Size,
            elements::ParseFontString(rs->Fields().Item(1).Value().toString()).Size};
  }

  ui::ScriptedReplies replies_;
  Frm票据打印_票据设计* w_ = nullptr;
};

const QString kQuestionEnd = QStringLiteral("是否按字体打印？（选“否”保留打印字体，此模板不再就这些控件询问。）");

TEST_F(FontsApartTest, NamedOnceOnOpeningAndKeptOnNo) {
  const QString stored = StoredRows();
  const QStringList asked = Open({ui::vbNo});
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked[0], QStringLiteral("此模板有 2 个控件的打印字体与字体不同，打印出的文字与画布和填票时显示的大小不一致：\n"
                                     "客户：字体 宋体 12，打印字体 宋体 9\n标题：字体 宋体 16，打印字体 宋体 9\n") +
                          kQuestionEnd)
      << "the elements alike and the one printing nothing are not named";
  EXPECT_FALSE(w_->Modified);
  EXPECT_EQ(Close(), QStringList()) << "closed without a change: nothing asked";
  EXPECT_EQ(StoredRows(), stored) << "and no row of the template written";
  EXPECT_EQ(StoredSizes(QStringLiteral("客户")), std::make_pair(12.0, 9.0)) << "printing as it printed";

  EXPECT_EQ(Open(), QStringList()) << "answered 否: not asked again";
  EXPECT_EQ(Close(), QStringList());
  EXPECT_EQ(Open(), QStringList());
  EXPECT_EQ(Save({ui::vbOK}), QStringList{QStringLiteral("保存成功！")});
  EXPECT_EQ(Close(), QStringList());
  EXPECT_EQ(Open(), QStringList()) << "nor after a save";
  Close();

  // Something changes: 标题's 字体 set elsewhere (a template file imported over it, say).
  account_->Execute(QStringLiteral("UPDATE 模板明细表 SET M字体='Bold=True,Underline=False,Strikethrough=False,Italic=False,"
                                   "Name=黑体,Size=18' WHERE 票据模板名称='旧发票' AND 控件名称='标题'"));
  const QStringList again = Open({ui::vbNo});
  ASSERT_EQ(again.size(), 1);
  EXPECT_TRUE(again[0].startsWith(QStringLiteral("此模板有 1 个控件")) && again[0].contains(QStringLiteral("标题：字体 黑体 18 粗体，打印字体 宋体 9")))
      << again[0].toStdString();
  Close();
  EXPECT_EQ(Open(), QStringList());
  Close();
}

TEST_F(FontsApartTest, YesPrintsEachInItsFont) {
  EXPECT_EQ(Open({ui::vbYes}).size(), 1);
  EXPECT_TRUE(w_->Modified) << "a change to save";
  EXPECT_EQ(StoredSizes(QStringLiteral("客户")), std::make_pair(12.0, 9.0)) << "nothing written yet";
  EXPECT_EQ(Close({ui::vbYes}), QStringList{QStringLiteral("是否保存对模板的更改？")});
  EXPECT_EQ(StoredSizes(QStringLiteral("客户")), std::make_pair(12.0, 12.0));
  EXPECT_EQ(StoredSizes(QStringLiteral("标题")), std::make_pair(16.0, 16.0));
  EXPECT_EQ(StoredSizes(QStringLiteral("备注")), std::make_pair(12.0, 9.0)) << "an element printing nothing stays";
  const auto rs = account_->Execute(QStringLiteral("SELECT p字体 FROM 模板明细表 WHERE 控件名称='客户'"));
  EXPECT_TRUE(rs->Fields().Item(0).Value().toString().endsWith(QStringLiteral(",Height=0,Width=0,RowSpace=0,ColSpace=0")))
      << "its print values kept: " << rs->Fields().Item(0).Value().toString().toStdString();
  EXPECT_EQ(Open(), QStringList()) << "nothing apart any more";
  Close();
}

// 是 and then no save: the template still prints apart, so the next opening asks again.
TEST_F(FontsApartTest, YesWithoutSavingAsksAgain) {
  EXPECT_EQ(Open({ui::vbYes}).size(), 1);
  EXPECT_EQ(Close({ui::vbNo}), QStringList{QStringLiteral("是否保存对模板的更改？")});
  EXPECT_EQ(StoredSizes(QStringLiteral("客户")), std::make_pair(12.0, 9.0));
  EXPECT_EQ(Open({ui::vbNo}).size(), 1);
  Close();
}

// A print font set apart at 保存 and kept there (否) is not named at the next opening; one named at
// the opening and kept, then given another 打印字体, is named at 保存.
TEST_F(FontsApartTest, APrintFontKeptAtTheSaveIsNotNamedAtTheOpening) {
  Open({ui::vbNo});
  Commit(QStringLiteral("金额"), QStringLiteral("打印字体"), 9);
  Commit(QStringLiteral("客户"), QStringLiteral("打印字体"), 10);
  const QStringList saved = Save({ui::vbNo, ui::vbOK});
  ASSERT_EQ(saved.size(), 2);
  EXPECT_TRUE(saved[0].startsWith(QStringLiteral("2 个控件的打印字体与字体不同")) && saved[0].endsWith(QStringLiteral("客户、金额")))
      << saved[0].toStdString();
  EXPECT_EQ(Close(), QStringList());
  EXPECT_EQ(StoredSizes(QStringLiteral("金额")), std::make_pair(10.5, 9.0));
  EXPECT_EQ(StoredSizes(QStringLiteral("客户")), std::make_pair(12.0, 10.0));
  EXPECT_EQ(Open(), QStringList()) << "each kept as the designer chose at 保存";
  Close();
}

// A seeded run of what a designer does with such a template: opens it answering either way, sets a
// 字体 or a 打印字体, saves answering the font question either way, closes saving or not. Every
// opening names exactly the printed elements whose stored pair of fonts differs and was not kept:
// kept by 否 to an opening that named that very pair, or stored by a save (which names what it
// would print apart and keeps it on 否). A close without a change asks nothing and writes no row.
TEST_F(FontsApartTest, SeededRunsNameEveryPairApartOnce) {
  using Sizes = std::pair<double, double>;
  const QStringList elements{QStringLiteral("客户"), QStringLiteral("标题"), QStringLiteral("金额")};  // as stored, by ID
  const double sizes[] = {9, 10.5, 12, 16};
  for (quint32 seed : {11u, 29u, 47u, 83u}) {
    QRandomGenerator random(seed);
    QStringList steps;
    std::map<QString, Sizes> kept;
    const auto stored = [&] {
      std::map<QString, Sizes> pairs;
      for (const QString& e : elements) pairs[e] = StoredSizes(e);
      return pairs;
    };
    const auto keepStored = [&] {
      kept.clear();
      for (const auto& [e, pair] : stored())
        if (pair.first != pair.second) kept[e] = pair;
    };
    // Before a save: the answers to the questions it asks, the font question's chosen at random.
    const auto saveAnswers = [&](QList<int> answers) {
      if (!w_->ElementsPrintingAnotherFont().isEmpty()) {
        const bool yes = random.bounded(2) == 0;
        answers << (yes ? ui::vbYes : ui::vbNo);
        steps << QStringLiteral("  the save's font question: %1").arg(yes ? QStringLiteral("是") : QStringLiteral("否"));
      }
      return answers;
    };
    const auto failed = [&](const QString& what) {
      ADD_FAILURE() << "seed " << seed << ": " << what.toStdString() << "\n" << steps.join(u'\n').toStdString();
    };
    for (int round = 0; round < 6 && !HasFailure(); ++round) {
      QStringList expected;
      const std::map<QString, Sizes> before = stored();
      for (const QString& e : elements)
        if (before.at(e).first != before.at(e).second && !(kept.count(e) && kept[e] == before.at(e))) expected << e;
      const bool yes = random.bounded(2) == 0;
      steps << QStringLiteral("open%1").arg(expected.isEmpty() ? QString() : yes ? QStringLiteral(", 是") : QStringLiteral(", 否"));
      const QStringList asked = Open(expected.isEmpty() ? QList<int>{} : QList<int>{yes ? ui::vbYes : ui::vbNo});
      QStringList named;
      for (const QString& prompt : asked)
        for (const QString& line : prompt.split(u'\n'))
          if (line.contains(QStringLiteral("：字体 "))) named << line.section(QStringLiteral("："), 0, 0);
      if (asked.size() != (expected.isEmpty() ? 0 : 1) || named != expected)
        failed(QStringLiteral("the opening named %1, not %2").arg(named.join(u'、'), expected.join(u'、')));
      if (!expected.isEmpty() && !yes) keepStored();

      for (int edit = int(random.bounded(3)); edit > 0; --edit) {
        const QString element = elements[int(random.bounded(elements.size()))];
        const QString caption = random.bounded(2) == 0 ? QStringLiteral("字体") : QStringLiteral("打印字体");
        const double size = sizes[random.bounded(4)];
        steps << QStringLiteral("  %1 of %2: %3").arg(caption, element).arg(size);
        Commit(element, caption, size);
      }
      const QString rows = StoredRows();
      switch (random.bounded(3)) {
        case 0:
          steps << QStringLiteral("  保存, then 退出");
          Save(saveAnswers({}) << ui::vbOK);
          keepStored();
          if (!Close().isEmpty()) failed(QStringLiteral("a close after the save asked"));
          break;
        case 1:
          if (!w_->Modified) {
            steps << QStringLiteral("  退出 unchanged");
            if (!Close().isEmpty()) failed(QStringLiteral("a close without a change asked"));
            if (StoredRows() != rows) failed(QStringLiteral("a close without a change wrote"));
            break;
          }
          steps << QStringLiteral("  退出, saving");
          Close(saveAnswers({ui::vbYes}));
          keepStored();
          break;
        default:
          steps << QStringLiteral("  退出%1").arg(w_->Modified ? QStringLiteral(", not saving") : QString());
          Close(w_->Modified ? QList<int>{ui::vbNo} : QList<int>{});
          if (StoredRows() != rows) failed(QStringLiteral("a close not saving wrote"));
      }
      if (!replies_.Failures().isEmpty()) failed(replies_.Failures().join(u'\n'));
    }
  }
}

}  // namespace
}  // namespace designer
