// Frm票据打印_连续套打 under the offscreen platform, over a stand-in of the stored-bill window
// that lists the sample cheque's batch rows: its load and first activation, the range and fine
// adjustment checks of 预览, the pages it hands the preview, and the paper form it leaves behind.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "dialogs/up_down.h"
#include "entry/continuous_print_window.h"
#include "entry/stored_bill_window.h"
#include "library/sample_template.h"
#include "library/window_openers.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/print/paper_forms.h"
#include "platform/ui/message_box.h"
#include "platform/ui/scripted_replies.h"
#include "platform/ui/spread_grid.h"
#include "printing/frm_preview.h"
#include "printing/printing_fixture.h"

namespace {

using entry::Frm票据打印_连续套打;

// The batch rows of the sample cheque as the stored-bill window lists them.
class BatchRows : public entry::StoredBillWindow {
 public:
  explicit BatchRows(data::Connection& account)
      : rows_(account.Execute(QStringLiteral("SELECT * FROM [批量套打_银行支票] ORDER BY ID"))) {}
  QString Caption() const override { return QStringLiteral("批量套打 - 银行支票"); }
  void AddTable() override {}
  std::shared_ptr<data::Recordset> Records() override { return rows_; }
  int GridColumns() const override { return rows_->Fields().Count(); }
  int GridRows() const override { return int(rows_->RecordCount()); }
  QString HeaderText(int column) const override { return rows_->Fields().Item(column - 1).Name(); }
  void SetGridMode(int) override {}
  int32_t MyRow() const override { return 1; }
  void SetMyRow(int32_t) override {}

 private:
  std::shared_ptr<data::Recordset> rows_;
};

class ContinuousWindowTest : public ::testing::Test, public printing_test::PrintingFixture {
 protected:
  ContinuousWindowTest() {
    library::AddSampleTemplate(Db());
    AddScheme(QStringLiteral("激光机"), true, 10, 10);
    AddScheme(QStringLiteral("票据机"), false, 10, 10);
    Db().Execute(QStringLiteral("UPDATE 打印方案表 SET 连续纸误差=2.5 WHERE 打印机名称='票据机'"));
    Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 打印机名称='票据机' WHERE 票据模板名称='银行支票'"));
    for (int i = 1; i <= 5; ++i)
      Db().Execute(QStringLiteral("INSERT INTO [批量套打_银行支票] (收款人, 金额) VALUES ('收款%1', %2)").arg(i).arg(i * 10));
  }

  // The dialog as the 连续套打 command opens it, shown once (its first activation).
  std::unique_ptr<Frm票据打印_连续套打> Open(std::vector<entry::RowBlock> blocks = {}) {
    rows = std::make_unique<BatchRows>(Db());
    auto dialog = std::make_unique<Frm票据打印_连续套打>(*rows, std::move(blocks));
    dialog->setWindowTitle(QStringLiteral("连续套打 - 银行支票"));
    dialog->showPreview = [this] { ++previews; };
    dialog->show();
    QApplication::processEvents();
    return dialog;
  }

  ui::ScriptedReplies replies;
  std::unique_ptr<BatchRows> rows;
  int previews = 0;
};

TEST_F(ContinuousWindowTest, TheFirstActivationChoosesTheTemplatesPrinterAndShowsThePaper) {
  auto dialog = Open();
  EXPECT_EQ(dialog->LblPrt->currentText(), QStringLiteral("票据机"));
  EXPECT_EQ(dialog->DitEdit->text(), QStringLiteral("2.5"));
  EXPECT_EQ(dialog->LblPaper->text(), QStringLiteral("银行支票 - 240 mm X 80 mm"));
  EXPECT_EQ(dialog->FEdit->text(), QStringLiteral("1"));
  EXPECT_EQ(dialog->LEdit->text(), QStringLiteral("5"));
  EXPECT_FALSE(dialog->RadioButton2[2]->isEnabled());  // nothing selected
  EXPECT_TRUE(dialog->BtnPrint->isEnabled());
  EXPECT_FALSE(dialog->DitEdit->isEnabled());  // 单页纸
  EXPECT_TRUE(dialog->CheckBox1->isEnabled());
  dialog->RadioButton1[1]->setChecked(true);
  EXPECT_TRUE(dialog->DitEdit->isEnabled());
  EXPECT_FALSE(dialog->CheckBox1->isEnabled());
  EXPECT_FALSE(dialog->PartBox->isEnabled());
  dialog->RadioButton2[1]->setChecked(true);
  EXPECT_TRUE(dialog->PartBox->isEnabled());
  dialog->LblPrt->setCurrentText(QStringLiteral("激光机"));
  EXPECT_EQ(dialog->DitEdit->text(), QStringLiteral("0"));
  EXPECT_TRUE(replies.Requests().empty());
}

TEST_F(ContinuousWindowTest, TheUpDownsStepTheRangeWithinTheRecordsAndTheFineAdjustment) {
  auto dialog = Open();
  dialog->RadioButton2[1]->setChecked(true);
  // 第 1 行 至 5 行 over five records: the first row steps up, the last cannot pass the fifth.
  dialog->FUpDown->Up()->click();
  dialog->FUpDown->Up()->click();
  EXPECT_EQ(dialog->FEdit->text(), QStringLiteral("3"));
  dialog->LUpDown->Up()->click();
  EXPECT_EQ(dialog->LEdit->text(), QStringLiteral("5"));
  dialog->LUpDown->Down()->click();
  EXPECT_EQ(dialog->LEdit->text(), QStringLiteral("4"));
  // A typed number is where the next step starts; the first row stops at 1.
  dialog->FEdit->setText(QStringLiteral("1"));
  dialog->FUpDown->Down()->click();
  EXPECT_EQ(dialog->FEdit->text(), QStringLiteral("1"));
  // The fine adjustment's up-down goes with its edit: only for 连续纸.
  EXPECT_FALSE(dialog->WidUpDown->isEnabled());
  dialog->RadioButton1[1]->setChecked(true);
  EXPECT_TRUE(dialog->WidUpDown->isEnabled());
  dialog->DitEdit->setText(QStringLiteral("7"));
  dialog->WidUpDown->Up()->click();
  EXPECT_EQ(dialog->DitEdit->text(), QStringLiteral("8"));
  EXPECT_EQ(dialog->WidUpDown->Max(), 999);
}

TEST_F(ContinuousWindowTest, PreviewComposesThePartAndStoresTheChoices) {
  auto dialog = Open();
  dialog->RadioButton2[1]->setChecked(true);
  dialog->FEdit->setText(QStringLiteral("3"));
  dialog->LEdit->setText(QStringLiteral("3"));
  dialog->BtnPrint->click();
  EXPECT_EQ(previews, 1);
  EXPECT_EQ(printing::FrmPreview::Instance().PageCount, 1);
  EXPECT_EQ(printing::FrmPreview::Instance().Caption(), QStringLiteral("打印预览 - 连续套打 - 银行支票"));
  bool third = false;
  for (const printing::DrawTextItem& item : printing::FrmPreview::Instance().TextItems()) third |= item.Text == QStringLiteral("收款3");
  EXPECT_TRUE(third);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 连续纸误差 FROM 打印方案表 WHERE 打印机名称='票据机'")), 2.5);
  EXPECT_TRUE(replies.Requests().empty());
}

TEST_F(ContinuousWindowTest, BadRangesAndAFineAdjustmentThatIsNoNumberStoreNothing) {
  const struct {
    const char* first;
    const char* last;
    const char* fine;
    const char* message;
  } cases[] = {
      {"5", "3", "0", "起始行须小于终止行！"},
      {"a", "3", "0", "起始行须为数字！"},
      {"1", "b", "0", "终止行须为数字！"},
      // A row is a whole number typed in digits: a comma, an exponent or a fraction is no row.
      {"1,5", "4", "0", "起始行须为数字！"},
      {"1", "1,5", "0", "终止行须为数字！"},
      {"1", "1e3", "0", "终止行须为数字！"},
      {"2.5", "4", "0", "“起始行”须为整数。"},
      {"1", "99999999999", "0", "“终止行”须在 1 到 2147483647 之间。"},
      {"1", "3", "1毫米", "微调须为数字！"},
  };
  auto dialog = Open();
  Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 打印机名称='' WHERE 票据模板名称='银行支票'"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    dialog->FEdit->setText(QString::fromUtf8(c.first));
    dialog->LEdit->setText(QString::fromUtf8(c.last));
    dialog->DitEdit->setText(QString::fromUtf8(c.fine));
    replies.Push(ui::vbOK);
    dialog->BtnPrint->click();
    ASSERT_FALSE(replies.Requests().empty());
    EXPECT_EQ(replies.Requests().back().prompt, QString::fromUtf8(c.message));
  }
  EXPECT_EQ(previews, 0);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 连续纸误差 FROM 打印方案表 WHERE 打印机名称='票据机'")), 2.5);
  EXPECT_EQ(Db().Execute(QStringLiteral("SELECT 打印机名称 FROM 票据模板表 WHERE 票据模板名称='银行支票'"))->Fields().Item(0).Value().toString(),
            QString());
}

// Sizes and shifts of the template row are checked as the single bill's print checks them: a value
// that is no sound number stops 预览 with one message naming the column, before any paper form is
// added, any page composed or any job printed.
TEST_F(ContinuousWindowTest, ATemplatePageThatIsNoSoundNumberStopsTheRunNamingTheColumn) {
  const struct {
    const char* column;
    const char* stored;  // SQL
    const char* shown;   // as the message names it
    bool namedAtOpen;    // the canvas refuses it too, and says so when the window opens
  } cases[] = {
      {"页宽", "'NaN'", "NaN", true},   {"页宽", "-5", "-5", true},        {"页宽", "'宽'", "宽", true},
      {"页宽", "9e999", "inf", true},   {"页高", "1e300", "1e+300", true}, {"右移", "5000", "5000", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " = " + c.stored);
    const QString column = QString::fromUtf8(c.column);
    Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 页宽=240, 页高=80, 右移=0 WHERE 票据模板名称='银行支票'"));
    Db().Execute(QStringLiteral("UPDATE 票据模板表 SET %1=%2 WHERE 票据模板名称='银行支票'").arg(column, QString::fromUtf8(c.stored)));
    printing::FrmPreview::Instance().ClearDim();
    printing::FrmPreview::Instance().PageCount = 0;
    const qsizetype asked = replies.Requests().size();
    if (c.namedAtOpen) replies.Push(ui::vbOK);
    auto dialog = Open();
    ASSERT_EQ(replies.Requests().size() - asked, c.namedAtOpen ? 1 : 0);
    if (c.namedAtOpen) {
      EXPECT_TRUE(replies.LastRequest().prompt.contains(QStringLiteral("列“%1”").arg(column))) << replies.LastRequest().prompt.toStdString();
    }
    EXPECT_EQ(print::NumberPrt(QStringLiteral("银行支票")), 0) << "no paper form for a refused page";
    replies.Push(ui::vbOK);
    dialog->BtnPrint->click();
    ASSERT_EQ(replies.Requests().size() - asked, c.namedAtOpen ? 2 : 1);
    EXPECT_EQ(replies.LastRequest().prompt,
              QStringLiteral("模板“银行支票”的列“%1”的值“%2”不是有效的尺寸，票据没有打印。\n请在模板属性或打印方案中改正。")
                  .arg(column, QString::fromUtf8(c.shown)));
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(printing::FrmPreview::Instance().PageCount, 0);
    EXPECT_TRUE(printing::FrmPreview::Instance().TextItems().empty());
    EXPECT_EQ(print::NumberPrt(QStringLiteral("银行支票")), 0);
    EXPECT_TRUE(Jobs().isEmpty());
    dialog->BtnCancel->click();
  }
  EXPECT_TRUE(replies.Failures().isEmpty());
}

TEST_F(ContinuousWindowTest, SelectedBlocksAreOfferedAndPrintedRowByRow) {
  auto dialog = Open({{4, 5}, {1, 1}});
  ASSERT_TRUE(dialog->RadioButton2[2]->isEnabled());
  dialog->RadioButton2[2]->setChecked(true);
  dialog->BtnPrint->click();
  EXPECT_EQ(printing::FrmPreview::Instance().PageCount, 3);
  QStringList payees;
  for (const printing::DrawTextItem& item : printing::FrmPreview::Instance().TextItems())
    if (item.Text.startsWith(QStringLiteral("收款"))) payees << item.Text + QLatin1Char('@') + QString::number(item.PageNum);
  EXPECT_EQ(payees, (QStringList{QStringLiteral("收款4@0"), QStringLiteral("收款5@1"), QStringLiteral("收款1@2")}));
}

TEST_F(ContinuousWindowTest, ClosingRemovesOnlyAPaperFormTheWindowAdded) {
  {
    auto dialog = Open();
    EXPECT_GT(print::NumberPrt(QStringLiteral("银行支票")), 0);
    dialog->BtnCancel->click();
    EXPECT_EQ(print::NumberPrt(QStringLiteral("银行支票")), 0);
  }
  print::AddPaperForm(QStringLiteral("银行支票"), 240000, 80000);
  {
    auto dialog = Open();
    dialog->BtnCancel->click();
    EXPECT_GT(print::NumberPrt(QStringLiteral("银行支票")), 0);  // the user's own form stays
  }
}

// The stored-bill window as the opener meets it: a window with the batch rows in its grid.
class BatchWindow : public QWidget, public BatchRows {
 public:
  explicit BatchWindow(data::Connection& account) : BatchRows(account), grid(new ui::SpreadGrid(this)) {
    grid->SetMaxCols(GridColumns());
    grid->SetMaxRows(GridRows());
    grid->SetOperationMode(ui::SpreadGrid::OperationModeExtended);
    resize(800, 400);
    grid->resize(800, 400);
  }
  // A click on the row's first cell, with Ctrl held to add a block as the window's hint says.
  void ClickRow(int row, bool control) {
    auto* view = grid->findChild<QTableView*>();
    const QRect cell = view->visualRect(view->model()->index(row - 1, 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, control ? Qt::ControlModifier : Qt::NoModifier, cell.center());
  }
  ui::SpreadGrid* grid;
};

// The stored-bill window's 连续套打 command opens the dialog modally, captioned for the window's
// template, with 选定 chosen when the grid holds more than one block; other commands pass on.
TEST_F(ContinuousWindowTest, TheStoredBillCommandOpensTheDialogForItsTemplate) {
  library::Openers().storedBillCommand = [](const QString& caption, QWidget*) { ui::MsgBox(caption + QStringLiteral("?")); };
  entry::RegisterContinuousPrinting();
  BatchWindow window(Db());
  window.show();
  QApplication::processEvents();
  const struct {
    const char* what;
    std::vector<int> rows;  // clicked, the later ones with Ctrl
    bool selected;          // 选定 chosen
    int pages;
  } cases[] = {
      {"one row clicked: 全部 stays chosen", {2}, false, 5},
      {"rows 4 and 2 clicked with Ctrl: 选定, in the order of the blocks", {4, 2}, true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (size_t i = 0; i < c.rows.size(); ++i) window.ClickRow(c.rows[i], i > 0);
    QString title;
    bool selected = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = dynamic_cast<Frm票据打印_连续套打*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      title = dialog->windowTitle();
      selected = dialog->RadioButton2[2]->isChecked();
      dialog->showPreview = [] {};
      dialog->BtnPrint->click();
      dialog->BtnCancel->click();
    });
    library::Openers().storedBillCommand(QStringLiteral("连续套打"), &window);
    EXPECT_EQ(title, QStringLiteral("连续套打 - 银行支票"));
    EXPECT_EQ(selected, c.selected);
    EXPECT_EQ(printing::FrmPreview::Instance().PageCount, c.pages);
  }
  QStringList payees;
  for (const printing::DrawTextItem& item : printing::FrmPreview::Instance().TextItems())
    if (item.Text.startsWith(QStringLiteral("收款"))) payees << item.Text;
  EXPECT_EQ(payees, (QStringList{QStringLiteral("收款4"), QStringLiteral("收款2")}));
  replies.Push(ui::vbOK);
  library::Openers().storedBillCommand(QStringLiteral("票据汇总"), &window);
  ASSERT_FALSE(replies.Requests().empty());
  EXPECT_EQ(replies.Requests().back().prompt, QStringLiteral("票据汇总?"));
}

}  // namespace
