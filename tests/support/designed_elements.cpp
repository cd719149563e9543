#include "support/designed_elements.h"

#include "designer/properties/property_editor.h"
#include "designer/properties/property_sheet.h"
#include "designer/properties/stand_in_designer.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/system/program_folder.h"
#include "platform/ui/property_grid.h"

namespace test_support {

namespace {

// Left out of the returned columns, so one designed element can be stored under different
// templates and names; a test that needs a particular TAB, say, passes it in `over`.
const QStringList kPlaceColumns = {QStringLiteral("票据模板名称"), QStringLiteral("控件名称"), QStringLiteral("ID"),
                                   QStringLiteral("TAB"), QStringLiteral("ZOrder"), QStringLiteral("模板明细ID")};

// Categories and items count from 1, and the sheet indents its captions by two spaces, so a caller
// passes 分类 without them. The first match wins; nullptr when there is none.
ui::PropertyItem* SheetItem(const ui::PropertyGrid& grid, const QString& caption) {
  for (int c = 1; c <= grid.CategoryCount(); ++c) {
    ui::PropertyItem* category = grid.Category(c);
    for (int i = 1; i <= category->Count(); ++i)
      if (category->Item(i)->Caption() == QStringLiteral("  ") + caption) return category->Item(i);
  }
  return nullptr;
}

}  // namespace

DesignedColumns DesignedElement(const QString& kind, const QList<SheetEdit>& edits, QPoint down, QPoint cur) {
  // The sheet shows its check boxes with the program's pictures.
  const QString folder = system_layer::ProgramFolder();
  system_layer::SetProgramFolder(QStringLiteral(VD_SOURCE_DIR "/resources"));
  DesignedColumns columns;
  {
    // Each object is built after those it is given, so destruction runs in the safe reverse order,
    // and the enclosing block ends them all before the folder is switched back.
    designer::properties::testing::StandInDesigner standIn;
    ui::PropertyGrid grid;
    designer::properties::PropertySheet sheet{grid, standIn};
    designer::properties::PropertyEditor editor{sheet, standIn};
    editor.Connect(grid);
    standIn.AddElement(kind, down, cur);
    standIn.Pick(1);
    sheet.ShowProperties();
    for (const auto& [caption, value] : edits) {
      ui::PropertyItem* item = SheetItem(grid, caption);
      if (!item) throw std::runtime_error("the sheet of " + kind.toStdString() + " has no item " + caption.toStdString());
      grid.Commit(item, value);
    }
    data::FieldCollection& fields = standIn.ElementRecordset().Fields();
    for (int i = 0; i < fields.Count(); ++i) {
      const QString name = fields.Item(i).Name();
      if (!kPlaceColumns.contains(name)) columns.append({name, fields.Item(i).Value()});
    }
  }
  system_layer::SetProgramFolder(folder);
  return columns;
}

// Designed once, on the first call; later calls return copies of the same columns.
DesignedColumns DesignedNumberBox() {
  static const DesignedColumns box = DesignedElement(QStringLiteral("编辑框"), {{QStringLiteral("分类"), 10}});
  return box;
}

// A column that is not in the list gives a default-constructed Variant, not a failure.
automation::Variant ColumnOf(const DesignedColumns& columns, const QString& column) {
  for (const auto& [name, value] : columns)
    if (name == column) return value;
  return {};
}

void AddDesignedElement(data::Connection& account, const QString& templateName, const QString& name,
                        const DesignedColumns& designed, const DesignedColumns& over) {
  auto rows = data::Recordset::Create();
  // The condition is never true, so no rows are fetched, only the table's columns, which `put`
  // checks names against.
  rows->Open(QStringLiteral("SELECT * FROM 模板明细表 WHERE 1=0"), account.shared_from_this(), data::adOpenStatic,
             data::adLockBatchOptimistic);
  QStringList names{QStringLiteral("票据模板名称"), QStringLiteral("控件名称")};
  std::vector<automation::Variant> values{automation::Variant(templateName), automation::Variant(name)};
  // Keeps names and values in step: a column the table lacks is skipped, one already listed has
  // its value replaced, and any other is appended to both.
  const auto put = [&](const QString& column, const automation::Variant& value) {
    if (rows->Fields().IndexOf(column) < 0) return;
    if (const qsizetype at = names.indexOf(column); at >= 0) {
      values[size_t(at)] = value;
      return;
    }
    names << column;
    values.push_back(value);
  };
  // A column the new element leaves Null takes the table's default, as the designer's save does.
  for (const auto& [column, value] : designed)
    if (!value.isNull() && !value.isEmpty()) put(column, value);
  // Runs last so that `over` wins over the designed values; its Null or empty values are passed on
  // too, unlike those above.
  for (const auto& [column, value] : over) put(column, value);
  rows->AddNew(names, values);
  rows->UpdateBatch();
}

}  // namespace test_support
