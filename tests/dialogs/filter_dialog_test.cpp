#include <QRegularExpression>
#include <QTest>

#include "dialogs/dialogs_fixture.h"
#include "dialogs/filter_dialog.h"
#include "dialogs/filter_scheme_store.h"
#include "elements/choice/combo_box.h"
#include "elements/choice/combo_drop_down.h"
#include "frame/mdi_frame.h"
#include "platform/data/recordset.h"
#include "platform/ui/scripted_replies.h"

namespace dialogs_test {
namespace {

using dialogs::Frm公共_过滤;
const QString kContext = QStringLiteral("资料表 - 付款");

class FilterDialogTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    Db().Execute("CREATE TABLE [资料表_付款] (ID AUTOINCREMENT, 金额 DOUBLE, 收款人 TEXT(50), 出票日期 DATETIME, PRIMARY KEY (ID))");
    for (const char* row : {"50, '张三', #2016-01-10#", "150, '张四', #2016-02-10#", "300, '李五', #2016-01-20#"})
      Db().Execute(QStringLiteral("INSERT INTO [资料表_付款] (金额, 收款人, 出票日期) VALUES (%1)").arg(row));
  }
  // Opens the dialog as the stored-bill window does.
  std::unique_ptr<Frm公共_过滤> Open() {
    frame::MDIFrm::Instance().LoadCaption = kContext;
    auto dialog = std::make_unique<Frm公共_过滤>();
    dialog->setWindowTitle(kContext);
    dialog->Combo2[0]->AddItem(QStringLiteral("金额"), 5, {});
    dialog->Combo2[0]->AddItem(QStringLiteral("收款人"), 202, {});
    dialog->Combo2[0]->AddItem(QStringLiteral("出票日期"), 7, {});
    ShowActive(*dialog);
    return dialog;
  }
  // Opens a box's list, picks an item and opens the list again, which enables the next box.
  static void Pick(elements::SComboBox* box, int index) {
    box->OpenCombo();
    box->SetListIndex(int16_t(index));
    box->OpenCombo();
  }
  // Fills row `row` through the enabling chain: connective (row > 0), column, relation, value.
  static void FillRow(Frm公共_过滤& dialog, int row, int connective, int column, int relation, const QString& value) {
    const size_t r = size_t(row);
    if (row > 0) {
      dialog.Combo4[r - 1]->setFocus();
      QApplication::processEvents();
      ASSERT_TRUE(dialog.Combo1[r]->Enabled()) << "the value box's focus enables the next connective";
      Pick(dialog.Combo1[r], connective);
    }
    ASSERT_TRUE(dialog.Combo2[r]->Enabled());
    Pick(dialog.Combo2[r], column);
    ASSERT_TRUE(dialog.Combo3[r]->Enabled());
    Pick(dialog.Combo3[r], relation);
    ASSERT_TRUE(dialog.Combo4[r]->Enabled());
    dialog.Combo4[r]->SetValue(value);
  }
};

TEST_F(FilterDialogTest, OkOnAFreshDialogGivesNoCondition) {
  auto dialog = Open();
  EXPECT_EQ(dialog->RowCount(), 6);
  EXPECT_TRUE(dialog->Combo2[0]->Enabled());
  EXPECT_FALSE(dialog->Combo3[0]->Enabled());
  SavePicture(*dialog, QStringLiteral("filter_dialog"));
  dialog->BtnOK->click();
  EXPECT_TRUE(dialog->DialogResult);
  EXPECT_EQ(dialog->SqlResult, "");
}

// The share of a box's face painted white: an enabled box is white, a disabled one grey.
double WhiteShare(QWidget* box) {
  const QImage face = box->grab().toImage();
  int white = 0;
  for (int y = 0; y < face.height(); ++y)
    for (int x = 0; x < face.width(); ++x) white += face.pixelColor(x, y) == QColor(Qt::white);
  return double(white) / (face.width() * face.height());
}

struct ChainStep {
  const char* what;
  int box;      // 2 the column box, 3 the relation box: its list opens and a row is clicked
  int row;      // the list row clicked; -1 for no click
  bool usable[3];  // the column, relation and value boxes of the row after the step
};

TEST_F(FilterDialogTest, APickMakesTheNextBoxUsableAtOnceAndABoxNotUsableYetLooksDisabled) {
  auto dialog = Open();
  const ChainStep steps[] = {
      {"a fresh row: the column box alone", 0, -1, {true, false, false}},
      {"金额 clicked in the column list", 2, 0, {true, true, false}},
      {">= clicked in the relation list", 3, 3, {true, true, true}},
  };
  for (const ChainStep& step : steps) {
    if (step.row >= 0) {
      elements::SComboBox* box = (step.box == 2 ? dialog->Combo2 : dialog->Combo3)[0];
      box->OpenCombo();
      emit box->PicCombo()->rowPressed(step.row);
      QApplication::processEvents();
    }
    const elements::SComboBox* boxes[] = {dialog->Combo2[0], dialog->Combo3[0], dialog->Combo4[0]};
    for (int b = 0; b < 3; ++b) {
      SCOPED_TRACE(std::string(step.what) + ", box " + std::to_string(b + 2));
      EXPECT_EQ(boxes[b]->Enabled(), step.usable[b]);
      const double white = WhiteShare(const_cast<elements::SComboBox*>(boxes[b]));
      if (step.usable[b]) EXPECT_GT(white, 0.5) << "an enabled box is white";
      else EXPECT_LT(white, 0.1) << "a box not usable yet is grey";
    }
  }
  EXPECT_EQ(dialog->Combo3[0]->Text(), QStringLiteral(">="));
}

// A click into a box (which closes the list another box opened as it was typed into), then keys
// typed with the keyboard, one key event a character, as an input method gives them.
void TypeInto(elements::SComboBox* box, const QString& text) {
  QTest::mouseClick(box->findChild<QWidget*>(QStringLiteral("Text1")), Qt::LeftButton);
  QApplication::processEvents();
  QWidget* keys = QApplication::focusWidget();
  ASSERT_NE(keys, nullptr);
  ASSERT_TRUE(box->isAncestorOf(keys)) << "the box clicked takes the keys";
  for (const QChar c : text) {
    if (c == QLatin1Char('\b')) QTest::keyClick(keys, Qt::Key_Backspace);
    else QTest::sendKeyEvent(QTest::Click, keys, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
  QApplication::processEvents();
}

struct TypedStep {
  const char* what;
  int row;
  int box;             // 1 connective, 2 column (typed), 3 relation (picked from its list)
  const char* typed;   // keys after what the box shows (\b: Backspace); the relation's list row
  bool usable[3];      // the row's column, relation and value boxes afterwards
};

// A clerk who types a box instead of picking from its list goes on as one who picks: the next box
// of the row is usable once the box holds a column of the list or a connective.
TEST_F(FilterDialogTest, ATypedColumnOrConnectiveMakesTheNextBoxUsableAsAPickDoes) {
  auto dialog = Open();
  const TypedStep steps[] = {
      {"part of a column name is no column yet", 0, 2, "收款", {true, false, false}},
      {"the whole name is the column", 0, 2, "人", {true, true, false}},
      {"a relation picked", 0, 3, "3", {true, true, true}},
      {"a column no list offers", 0, 2, "们", {true, false, true}},
      {"another column typed over it", 0, 2, "\b\b\b\b金额", {true, true, true}},
      {"the next row's typed connective", 1, 1, "或", {true, false, false}},
      {"its typed column", 1, 2, "出票日期", {true, true, false}},
      {"its relation picked", 1, 3, "2", {true, true, true}},
  };
  for (const TypedStep& step : steps) {
    SCOPED_TRACE(step.what);
    const size_t r = size_t(step.row);
    if (step.row > 0) {
      dialog->Combo4[r - 1]->setFocus();  // the value box of the row above enables this row's connective
      QApplication::processEvents();
    }
    elements::SComboBox* box = (step.box == 1 ? dialog->Combo1 : step.box == 2 ? dialog->Combo2 : dialog->Combo3)[r];
    ASSERT_TRUE(box->Enabled());
    if (step.box == 3) {
      box->OpenCombo();
      emit box->PicCombo()->rowPressed(QString::fromUtf8(step.typed).toInt());
      QApplication::processEvents();
    } else {
      TypeInto(box, QString::fromUtf8(step.typed));
    }
    const elements::SComboBox* row[] = {dialog->Combo2[r], dialog->Combo3[r], dialog->Combo4[r]};
    for (int b = 0; b < 3; ++b) EXPECT_EQ(row[b]->Enabled(), step.usable[b]) << "box " << b + 2;
  }
  dialog->Combo4[0]->SetValue(QStringLiteral("100"));
  dialog->Combo4[1]->SetValue(QStringLiteral("2016-02-01"));
  dialog->BtnOK->click();
  ASSERT_TRUE(dialog->DialogResult);
  EXPECT_EQ(dialog->SqlResult, "[金额]>=100 OR [出票日期]<#2016-02-01#");
}

// Keys as the clerk presses them where the keyboard focus is: characters one key event each, as an
// input method gives them, \b Backspace, \t Tab, \r Return.
void Press(const QString& keys) {
  for (const QChar c : keys) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    if (c == QLatin1Char('\b')) QTest::keyClick(focus, Qt::Key_Backspace);
    else if (c == QLatin1Char('\t')) QTest::keyClick(focus, Qt::Key_Tab);
    else if (c == QLatin1Char('\r')) QTest::keyClick(focus, Qt::Key_Return);
    else QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QApplication::processEvents();
  }
}

// The pointer moved onto the first row of a box's open list, as a clerk looks down the list.
void PointAtList(elements::SComboBox* box) {
  ASSERT_TRUE(box->DropDownShown());
  QWidget* list = box->PicCombo();
  const QPointF at(20, 30);
  QMouseEvent move(QEvent::MouseMove, at, list->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(list, &move);
  QApplication::processEvents();
}

struct KeyedFilter {
  const char* what;
  const char* column;    // typed into 内容 after a click into it, with the keys that leave it
  bool clickRelation;    // a click into 比较关系, else it is reached by those keys
  const char* relation;  // typed into 比较关系, with the keys that take the entry lit and leave
  bool pointAtList;      // the pointer rests on the relation's list after its first key
  bool clickValue;       // a click into 比较值, else it is reached by the keys before
  const char* value;     // typed into 比较值
  const char* expected;  // the dialog's SqlResult after a click on 确  定
};

// A clerk builds the whole filter with the keyboard and clicks: the column typed and left with Tab
// or Return, the relation picked by its first keys and Return (or a relation word typed), the
// value typed; 确  定 gives the condition she built. A Return takes the entry lit in an open list;
// with the list closed it goes on to the next box, as Tab does.
TEST_F(FilterDialogTest, AFilterTypedBoxByBoxGivesTheConditionBuilt) {
  const KeyedFilter cases[] = {
      {"包 lights 包含, Return takes it", "收款人\t", true, "包\r", false, true, "张", "[收款人] LIKE '%张%'"},
      {"Return takes the lit column and goes on; so does the relation", "金额\r\r", false, ">=\r\r", false, false,
       "100", "[金额]>=100"},
      {"< lights <, Tab goes on", "出票日期\t", true, "<\r\t", false, false, "2016-02-01", "[出票日期]<#2016-02-01#"},
      {"a relation word lights no entry: Return closes the list, the word stays", "金额\t", false, "大于等于\r\r",
       false, false, "150", "[金额] >= 150"},
      {"a relation word left by a click into 比较值", "金额\t", false, "小于", false, true, "150", "[金额] < 150"},
      {"the pointer resting on the list: the keys still edit the box, Backspace too", "金额\t", true, "x\b<>\t", true,
       false, "150", "[金额]<>150"},
  };
  // One clerk's road; a road that goes astray stops there, the next one is tried.
  const auto road = [this](const KeyedFilter& c) {
    auto dialog = Open();
    TypeInto(dialog->Combo2[0], QString());
    Press(QString::fromUtf8(c.column));
    ASSERT_TRUE(dialog->Combo3[0]->Enabled());
    EXPECT_EQ(dialog->Combo2[0]->Value(), QString::fromUtf8(c.column).remove(QRegularExpression("[\\t\\r]")));
    if (c.clickRelation) TypeInto(dialog->Combo3[0], QString());
    ASSERT_TRUE(dialog->Combo3[0]->isAncestorOf(QApplication::focusWidget())) << "the relation box takes the keys";
    const QString relation = QString::fromUtf8(c.relation);
    Press(relation.left(1));
    if (c.pointAtList) PointAtList(dialog->Combo3[0]);
    Press(relation.mid(1));
    ASSERT_TRUE(dialog->Combo4[0]->Enabled()) << "the relation " << dialog->Combo3[0]->Text().toStdString();
    if (c.clickValue) TypeInto(dialog->Combo4[0], QString());
    ASSERT_TRUE(dialog->Combo4[0]->isAncestorOf(QApplication::focusWidget())) << "the value box takes the keys";
    Press(QString::fromUtf8(c.value));
    QTest::mouseClick(dialog->BtnOK, Qt::LeftButton);
    EXPECT_TRUE(dialog->DialogResult);
    EXPECT_EQ(dialog->SqlResult, QString::fromUtf8(c.expected));
  };
  for (const KeyedFilter& c : cases) {
    SCOPED_TRACE(c.what);
    road(c);
  }
}

TEST_F(FilterDialogTest, TheChainOfBoxesBuildsTheWorkedExample) {
  auto dialog = Open();
  FillRow(*dialog, 0, 0, 0, 3, QStringLiteral("100"));  // 金额 >= 100
  FillRow(*dialog, 1, 0, 1, 6, QStringLiteral("张"));   // 且 收款人 包含 张
  dialog->Combo4[1]->OpenCombo();
  EXPECT_EQ(dialog->Combo4[1]->ListCount(), 3) << "the distinct payees of the table";
  dialog->BtnOK->click();
  EXPECT_TRUE(dialog->DialogResult);
  EXPECT_EQ(dialog->SqlResult, "[金额]>=100 AND [收款人] LIKE '%张%'");
  EXPECT_EQ(Rows("SELECT ID FROM [资料表_付款] WHERE " + dialog->SqlResult), (QStringList{"2"}));
}

// The stored-bill window's round: its visible columns with their field types in the first
// column box, the condition built row by row (rows 6 and 7 come from opening row 5's
// connective list), saved as a scheme, and the grid reloaded with it; the scheme loaded into a
// new showing gives the same condition.
TEST_F(FilterDialogTest, ASevenRowSchemeFiltersTheCallersGrid) {
  Db().Execute("CREATE TABLE [票据查询_付款] (ID AUTOINCREMENT, 金额 DOUBLE, 收款人 TEXT(50), 出票日期 DATETIME, PRIMARY KEY (ID))");
  for (const char* row : {"50, '张三', #2016-01-10#", "150, '张四', #2016-02-10#", "300, '李五', #2016-01-20#",
                          "120, '王张', #2016-03-01#", "80, '赵六', #2016-02-15#"})
    Db().Execute(QStringLiteral("INSERT INTO [票据查询_付款] (金额, 收款人, 出票日期) VALUES (%1)").arg(row));
  CallerGrid caller(db_, QStringLiteral("票据查询_付款"));
  caller.Load();
  const QString context = QStringLiteral("票据查询 - 付款");
  const auto open = [&] {
    frame::MDIFrm::Instance().LoadCaption = context;
    auto dialog = std::make_unique<Frm公共_过滤>();
    dialog->setWindowTitle(context);
    for (const QString& header : caller.VisibleHeaders())
      dialog->Combo2[0]->AddItem(header, int(caller.Records()->Fields().Item(header).Type()), {});
    ShowActive(*dialog);
    return dialog;
  };
  const QString expected = QStringLiteral(
      "[金额]>=100 AND [收款人] LIKE '%张%' AND [出票日期]<#2016-03-01# OR [收款人]='赵六' AND [金额]<=100 AND "
      "[出票日期]>#2016-02-01# AND [收款人]<>'张三'");

  auto dialog = open();
  FillRow(*dialog, 0, 0, 0, 3, QStringLiteral("100"));         // 金额 >= 100
  FillRow(*dialog, 1, 0, 1, 6, QStringLiteral("张"));          // 且 收款人 包含 张
  FillRow(*dialog, 2, 0, 2, 2, QStringLiteral("2016-03-01"));  // 且 出票日期 < …
  FillRow(*dialog, 3, 1, 1, 0, QStringLiteral("赵六"));        // 或 收款人 = 赵六
  FillRow(*dialog, 4, 0, 0, 4, QStringLiteral("100"));         // 且 金额 <= 100
  FillRow(*dialog, 5, 0, 2, 1, QStringLiteral("2016-02-01"));  // 且 出票日期 > …
  EXPECT_EQ(dialog->RowCount(), 8) << "row 5's connective list was opened twice";
  FillRow(*dialog, 6, 0, 1, 5, QStringLiteral("张三"));        // 且 收款人 <> 张三
  {
    ui::ScriptedReplies replies;
    replies.PushText(QStringLiteral("七行"));
    replies.Push(ui::vbOK);
    dialog->BtnSave->click();
    EXPECT_EQ(replies.LastRequest().prompt, "保存成功！");
  }
  SavePicture(*dialog, QStringLiteral("filter_dialog_seven_rows"));
  dialog->BtnOK->click();
  ASSERT_TRUE(dialog->DialogResult);
  EXPECT_EQ(dialog->SqlResult, expected);
  caller.Load(dialog->SqlResult);
  EXPECT_EQ(caller.Column("收款人"), (QStringList{"张四", "赵六"}));

  auto again = open();
  again->SComboBox1->SetValue(QStringLiteral("七行"));
  again->LoadScheme();
  EXPECT_EQ(again->RowCount(), 8);
  again->BtnOK->click();
  EXPECT_EQ(again->SqlResult, expected);
}

TEST_F(FilterDialogTest, ANonNumberInANumberRowRefusesOkNamingTheRow) {
  auto dialog = Open();
  FillRow(*dialog, 0, 0, 0, 1, QStringLiteral("一百"));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  dialog->BtnOK->click();
  EXPECT_EQ(replies.LastRequest().prompt, "第1行的比较值不是数字！");
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(dialog->DialogResult);
}

TEST_F(FilterDialogTest, ARefusalNamesTheRowAsShownAfterAnEarlierRowWasCleared) {
  auto dialog = Open();
  FillRow(*dialog, 0, 0, 1, 0, QStringLiteral("张三"));   // 收款人 = 张三
  FillRow(*dialog, 1, 0, 1, 0, QStringLiteral("李五"));   // 且 收款人 = 李五
  FillRow(*dialog, 2, 0, 0, 1, QStringLiteral("一百"));   // 且 金额 > 一百
  dialog->Combo4[0]->setFocus();  // focus still stands in row 2's value box from filling row 3
  QApplication::processEvents();
  dialog->Combo4[1]->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(dialog->CurrentRow(), 1);
  QTest::mouseClick(dialog->Image1, Qt::LeftButton);  // clears row 2, the current one
  ASSERT_FALSE(dialog->Combo4[1]->Enabled());
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  dialog->BtnOK->click();
  EXPECT_EQ(replies.LastRequest().prompt, "第3行的比较值不是数字！");
}

TEST_F(FilterDialogTest, OpeningTheConnectiveListOfRowFiveAddsARowEachTime) {
  auto dialog = Open();
  dialog->Combo1[5]->OpenCombo();
  dialog->Combo1[5]->OpenCombo();
  EXPECT_EQ(dialog->RowCount(), 8);
  EXPECT_FALSE(dialog->Combo2[7]->Enabled());
  dialog->BtnAllClear->click();
  EXPECT_EQ(dialog->RowCount(), 6);
}

TEST_F(FilterDialogTest, SchemesAreSavedLoadedAndDeleted) {
  auto dialog = Open();
  {
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    dialog->BtnSave->click();
    EXPECT_EQ(replies.LastRequest().prompt, "过滤条件为空，不能保存。");
  }
  FillRow(*dialog, 0, 0, 1, 0, QStringLiteral("O'Neil"));
  {
    ui::ScriptedReplies replies;
    replies.PushText(QStringLiteral("我的方案"));
    replies.Push(ui::vbOK);
    dialog->BtnSave->click();
    EXPECT_EQ(replies.LastRequest().prompt, "保存成功！");
  }
  EXPECT_EQ(dialogs::LoadFilterScheme(Db(), kContext, "我的方案"),
            (QList<dialogs::FilterRow>{{"", "收款人", "=", "O'Neil"}}));
  // A seven-row scheme fills rows 0 to 6 and leaves row 7 empty and disabled.
  QList<dialogs::FilterRow> seven;
  for (int i = 0; i < 7; ++i) seven.append({i ? "且" : "", "金额", ">", QString::number(i)});
  dialogs::SaveFilterScheme(Db(), kContext, "七行", seven);
  dialog->SComboBox1->SetValue(QStringLiteral("七行"));
  dialog->LoadScheme();
  EXPECT_EQ(dialog->RowCount(), 8);
  EXPECT_EQ(dialog->Combo4[6]->Value(), "6");
  EXPECT_TRUE(dialog->Combo1[0]->Enabled());
  EXPECT_FALSE(dialog->Combo4[7]->Enabled());
  EXPECT_EQ(dialog->Combo4[7]->Value(), "");
  {
    ui::ScriptedReplies replies;
    replies.Push(ui::vbYes);
    dialog->BtnDel->click();
    EXPECT_EQ(replies.LastRequest().prompt, "确定删除方案\"七行\"吗？");
  }
  EXPECT_TRUE(dialogs::LoadFilterScheme(Db(), kContext, "七行").isEmpty());
  EXPECT_EQ(dialog->SComboBox1->Value(), "");
  EXPECT_EQ(dialog->RowCount(), 6);
  EXPECT_EQ(dialog->SComboBox1->FindItem(0, QStringLiteral("我的方案"), true), 0);
}

TEST_F(FilterDialogTest, TheCloseBoxAfterAnEarlierOkAnswersFalse) {
  auto dialog = Open();
  dialog->BtnOK->click();
  ASSERT_TRUE(dialog->DialogResult);
  ShowActive(*dialog);
  dialog->close();
  EXPECT_FALSE(dialog->DialogResult);
}

}  // namespace
}  // namespace dialogs_test
