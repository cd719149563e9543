// Every spreadsheet grid a clerk types into, tried as she types: one click on a cell, a name typed,
// then one of the keys or clicks people use to go on (Enter, Tab, Shift+Tab, Up, Down, Esc, a
// click on another cell, on a column title, beside the grid), then more typing. Each key goes
// where the keyboard focus is, as a real keyboard sends it. What she typed is in the cell (Esc
// alone puts back what the cell held), and the next typing lands in the cell the keys moved to.
#include <QAbstractItemModel>
#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <array>
#include <functional>
#include <memory>

#include "platform/ui/scripted_replies.h"
#include "platform/ui/spread_grid.h"
#include "platform/ui/tree_view.h"
#include "records/data_table_window.h"
#include "records/stored_bill_window.h"
#include "support/grid_keys.h"
#include "window_fixture.h"

namespace records_test {
namespace {

using test_support::Then;

struct ThenCase {
  const char* what;
  Then then;
  int dcol, drow;  // where the next typing lands, from the clicked cell
  bool kept;       // the clicked cell holds what was typed (false: what it held before)
  bool lands;      // the next typing lands in a cell (false: in none)
};

// A grid window opened on three rows, and the cell to click: column `header`, row 2. The columns
// on either side and the rows above and below hold text too.
struct Road {
  const char* what;
  std::function<ui::SpreadGrid*(RoadTest&)> open;
  const char* header;
  const char* held;  // what the clicked cell holds
  const char* table;  // where the window stores its rows (by ID, as the grid shows them)
  std::function<void(ui::SpreadGrid*)> save;  // the window's 保存, answered as the clerk answers
};

void PrintTo(const Road& road, std::ostream* os) { *os << road.what; }
void PrintTo(const ThenCase& then, std::ostream* os) { *os << then.what; }

// Marks the rows `where` of a catalogue as the category column (the column made first where the
// account set has none yet, as the windows make it).
void MarkCategory(RoadTest& t, const QString& catalogue, const QString& where) {
  try {
    t.Db().Execute(QStringLiteral("ALTER TABLE [%1] ADD COLUMN [分类] bit").arg(catalogue));
  } catch (const std::exception&) {
    // there already
  }
  t.Db().Execute(QStringLiteral("UPDATE [%1] SET 分类=-1 WHERE %2").arg(catalogue, where));
}

// The list window `caption`, categorised by 收款人: the tree beside the grid.
ui::SpreadGrid* OpenCategorised(RoadTest& t, const QString& caption) {
  MarkCategory(t, QStringLiteral("模板明细表"), QStringLiteral("票据模板名称='银行支票' AND 控件名称='收款人'"));
  return t.OpenWindow(caption)->fpSpread1();
}

// The stored bills: three cheques.
ui::SpreadGrid* OpenStoredBills(RoadTest& t, const QString& caption) {
  for (const char* payee : {"甲", "乙", "丙"}) t.AddCheque(QString::fromUtf8(payee), 1, QStringLiteral("2026-01-01"));
  return OpenCategorised(t, caption);
}

// The batch list: three cheques waiting to be printed.
ui::SpreadGrid* OpenBatch(RoadTest& t) {
  for (const char* payee : {"甲", "乙", "丙"})
    t.Db().Execute(QStringLiteral("INSERT INTO [批量套打_银行支票] (收款人,金额,出票日期) VALUES ('%1',1,#2026-01-01#)")
                       .arg(QString::fromUtf8(payee)));
  return OpenCategorised(t, QStringLiteral("批量套打 - 银行支票"));
}

// 保存 of the list window that holds the grid.
void SaveList(ui::SpreadGrid* grid) {
  QWidget* widget = grid;
  while (widget && !dynamic_cast<records::Frm票据打印_票据查询*>(widget)) widget = widget->parentWidget();
  ASSERT_NE(widget, nullptr);
  auto* window = dynamic_cast<records::Frm票据打印_票据查询*>(widget);
  RoadTest::Messages([window] { window->CommandBars_Execute(QStringLiteral("保存")); });
}

// The 资料表 window of its own: a table 客户 with 名称, 联系人, 电话 and three rows.
std::unique_ptr<records::Frm票据打印_资料表> dataTables;

ui::SpreadGrid* OpenDataTable(RoadTest& t) {
  records::RegisterDataTableWindow();
  dataTables = std::make_unique<records::Frm票据打印_资料表>();
  dataTables->Form_Load();
  dataTables->show();
  EXPECT_TRUE(QTest::qWaitFor([] { return dataTables->TabsLoaded(); }, 30000));
  QApplication::setActiveWindow(dataTables.get());
  // The table made as the clerk makes it: 新增表, 新增列, 新增行 and the rows typed, 保存.
  ui::ScriptedReplies replies;
  replies.PushText(QStringLiteral("客户"));
  dataTables->CommandBars_Execute(QStringLiteral("新增表"));
  const std::array<const char*, 3> headers{"名称", "联系人", "电话"};
  for (const char* column : headers) {
    replies.PushText(QString::fromUtf8(column));
    dataTables->CommandBars_Execute(QStringLiteral("新增列"));
  }
  ui::SpreadGrid* grid = dataTables->fpSpread1();
  const char* rows[][3] = {{"甲", "张", "1"}, {"乙", "王", "2"}, {"丙", "李", "3"}};
  for (int r = 0; r < 3; ++r) {
    dataTables->CommandBars_Execute(QStringLiteral("新增行"));
    for (int c = 0; c < 3; ++c) {
      int col = 0;
      for (int k = 1; k <= grid->MaxCols(); ++k)
        if (grid->Text(k, 0) == QString::fromUtf8(headers[size_t(c)])) col = k;
      emit grid->DblClick(col, r + 1);  // row editing
      QAbstractItemModel* model = grid->View()->model();
      model->setData(model->index(r, col - 1), QString::fromUtf8(rows[r][c]), Qt::EditRole);
    }
  }
  replies.Push(ui::vbOK);
  dataTables->CommandBars_Execute(QStringLiteral("保存"));
  MarkCategory(t, QStringLiteral("资料总表"), QStringLiteral("表名='客户' AND 列名='电话'"));  // the tree beside
  dataTables->CommandBars_Execute(QStringLiteral("取消"));  // the table again, with its tree
  return dataTables->fpSpread1();
}

class GridTypingRoads : public RoadTest, public ::testing::WithParamInterface<std::tuple<Road, ThenCase>> {
 protected:
  void TearDown() override {
    dataTables.reset();
    RoadTest::TearDown();
  }
  QPoint Centre(int col, int row) const {
    QTableView* view = grid_->View();
    return view->visualRect(view->model()->index(row - 1, col - 1)).center();
  }
  void ClickCell(int col, int row) { QTest::mouseClick(grid_->View()->viewport(), Qt::LeftButton, {}, Centre(col, row)); }
  int Column(const QString& header) const {
    for (int c = 1; c <= grid_->MaxCols(); ++c)
      if (grid_->Text(c, 0) == header) return c;
    return 0;
  }
  // The visible column `step` columns from `col`.
  int Beside(int col, int step) const {
    for (int c = col + step; c >= 1 && c <= grid_->MaxCols(); c += step)
      if (!grid_->ColHidden(c)) return c;
    return col;
  }
  bool FocusInGrid() const {
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == grid_ || grid_->isAncestorOf(focus));
  }

  ui::SpreadGrid* grid_ = nullptr;
};

TEST_P(GridTypingRoads, WhatIsTypedAfterOneClickLandsInTheCellAndTheKeysMoveOn) {
  const auto& [road, c] = GetParam();
  ui::ScriptedReplies replies;
  grid_ = road.open(*this);
  ASSERT_NE(grid_, nullptr);
  const int col = Column(QString::fromUtf8(road.header));
  ASSERT_GT(col, 0) << road.header;
  ASSERT_EQ(grid_->Text(col, 2), QString::fromUtf8(road.held));
  ClickCell(col, 2);
  test_support::TypeAtFocus(QStringLiteral("Kim"));
  ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr) << "one click and typing open the cell";

  const int nextCol = c.dcol == 0 ? col : Beside(col, c.dcol);
  int nextRow = 2 + c.drow;
  const QString before = grid_->Text(nextCol, nextRow);
  if (!test_support::PressKeyOf(c.then)) {
    switch (c.then) {
      case Then::ClickAnother: ClickCell(nextCol, nextRow); break;
      case Then::ClickHeader: {
        QHeaderView* header = grid_->View()->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(col - 1) + header->sectionSize(col - 1) / 2, header->height() / 2));
        break;
      }
      case Then::ClickOutside: {
        // The category tree beside the grid, below its nodes.
        auto* tree = grid_->parentWidget()->findChild<ui::TreeView*>();
        ASSERT_TRUE(tree && tree->isVisible());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(10, tree->viewport()->height() - 5));
        break;
      }
      default: break;
    }
  }
  QApplication::processEvents();
  if (c.then == Then::ClickHeader) {
    // The title selects its column: the typing goes to the column's current cell.
    EXPECT_EQ(grid_->ActiveCol(), col);
    nextRow = grid_->ActiveRow();
  }
  if (c.then != Then::Nothing) {
    EXPECT_EQ(grid_->Text(col, 2), c.kept ? QStringLiteral("Kim") : QString::fromUtf8(road.held)) << "the clicked cell";
  }
  if (c.lands) {
    EXPECT_TRUE(FocusInGrid()) << "the focus stays in the grid";
    EXPECT_EQ(QPoint(grid_->ActiveCol(), grid_->ActiveRow()), QPoint(nextCol, nextRow)) << "the current cell";
  }
  // What the clerk types next fits the column it lands in.
  const ui::SpreadCellType nextType = grid_->CurrentSheet().Format(nextCol, nextRow).type;
  const QString next = c.then == Then::Nothing || !c.lands ? QStringLiteral("Lee")
                       : nextType == ui::SpreadCellType::Number ? QStringLiteral("7")
                       : nextType == ui::SpreadCellType::Date   ? QStringLiteral("2026-02-03")
                                                                : QStringLiteral("Lee");
  test_support::TypeAtFocus(next);
  if (FocusInGrid()) test_support::PressAtFocus(Qt::Key_Tab);  // finishes whatever cell the typing went into
  QApplication::processEvents();
  if (c.then == Then::Nothing) {
    EXPECT_EQ(grid_->Text(col, 2), QStringLiteral("KimLee")) << "the typing goes on in the cell";
  } else if (c.lands) {
    if (grid_->Lock(nextCol, nextRow))
      EXPECT_NE(grid_->Text(nextCol, nextRow), next) << "a locked cell (the formula's) takes no typing";
    else if (nextType == ui::SpreadCellType::Date)
      EXPECT_EQ(QDate::fromString(grid_->Text(nextCol, nextRow), QStringLiteral("yyyy-M-d")), QDate(2026, 2, 3));
    else
      EXPECT_EQ(grid_->Text(nextCol, nextRow), next) << "the next typing lands in the cell moved to";
    if (nextCol != col || nextRow != 2) {
      EXPECT_EQ(grid_->Text(col, 2), c.kept ? QStringLiteral("Kim") : QString::fromUtf8(road.held)) << "and only there";
    }
  } else {
    EXPECT_EQ(grid_->Text(col, 2), QStringLiteral("Kim")) << "the typing reached no cell";
    EXPECT_EQ(grid_->Text(nextCol, nextRow), before);
  }
  EXPECT_TRUE(replies.Failures().isEmpty()) << replies.Failures().join(QLatin1Char('|')).toStdString();

  // 保存 stores the column as the grid shows it, a row a line.
  QStringList shown;
  for (int r = 1; r <= grid_->MaxRows(); ++r) shown << grid_->Text(col, r);
  road.save(grid_);
  EXPECT_EQ(Rows(QStringLiteral("SELECT [%1] FROM [%2] ORDER BY ID").arg(QString::fromUtf8(road.header), QString::fromUtf8(road.table))),
            shown)
      << "the stored column";
}

const Road kRoads[] = {
    {"资料表", OpenDataTable, "联系人", "王", "资料表_客户",
     [](ui::SpreadGrid*) { RoadTest::Messages([] { dataTables->CommandBars_Execute(QStringLiteral("保存")); }); }},
    {"票据查询", [](RoadTest& t) { return OpenStoredBills(t, QStringLiteral("票据查询 - 银行支票")); }, "收款人", "乙",
     "票据查询_银行支票", SaveList},
    {"批量套打", OpenBatch, "收款人", "乙", "批量套打_银行支票", SaveList},
    {"票据管理",
     [](RoadTest& t) {
       t.AddManagementColumns();
       return OpenStoredBills(t, QStringLiteral("票据管理 - 银行支票"));
     },
     "收款人", "乙", "票据查询_银行支票", SaveList},
};

const ThenCase kThens[] = {
    {"typing goes on", Then::Nothing, 0, 0, true, true},
    {"Enter moves down", Then::Enter, 0, 1, true, true},
    {"Tab moves right", Then::Tab, 1, 0, true, true},
    {"Shift+Tab moves left", Then::ShiftTab, -1, 0, true, true},
    {"Up moves up", Then::Up, 0, -1, true, true},
    {"Down moves down", Then::Down, 0, 1, true, true},
    {"Esc puts back what the cell held", Then::Esc, 0, 0, false, true},
    {"a click on another cell", Then::ClickAnother, 1, 1, true, true},
    {"a click on the column's title", Then::ClickHeader, 0, 0, true, true},
    {"a click beside the grid", Then::ClickOutside, 1, 1, true, false},
};

INSTANTIATE_TEST_SUITE_P(Grids, GridTypingRoads, ::testing::Combine(::testing::ValuesIn(kRoads), ::testing::ValuesIn(kThens)),
                         [](const ::testing::TestParamInfo<GridTypingRoads::ParamType>& info) {
                           return std::to_string(info.index);
                         });

}  // namespace
}  // namespace records_test
