/*
 * Keeps the print schemes in 打印方案表 and prints the page their distances are measured on. The table
 * functions hold no state of their own: each runs its statements at once on the connection the
 * caller passes in. A scheme is found by its printer's name, and a change of default clears the
 * mark on all rows before setting it on one. The calibration page works apart from the table, on
 * the current printer; the distances measured on it come back through SaveScheme.
 */
#include "printing/print_schemes.h"

#include <QPainter>

#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/graphics/units.h"
#include "platform/print/paper_forms.h"
#include "platform/print/print_job.h"
#include "platform/print/printer.h"
#include "platform/ui/message_box.h"
#include "printing/draw_surface.h"
#include "printing/print_geometry.h"

#include <cmath>

namespace printing {
namespace {

// The calibration page is laid out in twips of 56.7 to the millimetre.
double PageMm(double twips) { return twips / graphics::kTextTwipsPerMillimetre; }
// Page twips to screen pixels, the unit MoveLine is given here: 567 / 56.7 = 10 mm, then the
// pixels for 10 mm.
double Units(double twips) { return graphics::Millimetres(PageMm(twips)).ToScreenPixels().value; }

}  // namespace

std::vector<PrintScheme> ListSchemes(data::Connection& db) {
  std::vector<PrintScheme> schemes;
  auto rows = db.Execute(QStringLiteral("SELECT * FROM 打印方案表"));
  for (; !rows->Eof(); rows->MoveNext()) {
    const auto value = [&](const char* name) { return rows->Fields()[QString::fromUtf8(name)].Value(); };
    // The values stand in the order of PrintScheme's members; a null name becomes empty and a null
    // 默认 counts as not default.
    schemes.push_back({value("打印机名称").isNull() ? QString() : value("打印机名称").toString(),
                       !value("默认").isNull() && value("默认").toBool(),
                       // A distance that is no number in range shows as 0, to be measured again.
                       Shift(value("顶边距")).value_or(0), Shift(value("左边距")).value_or(0)});
  }
  return schemes;
}

void DeleteScheme(data::Connection& db, const QString& printer) {
  db.Execute(QStringLiteral("DELETE * FROM 打印方案表 WHERE 打印机名称=") + data::SqlText(printer));
}

void MakeDefaultScheme(data::Connection& db, const QString& printer) {
  // Clearing comes first: the other way round it would wipe the mark just set.
  db.Execute(QStringLiteral("UPDATE 打印方案表 SET 默认=0"));
  db.Execute(QStringLiteral("UPDATE 打印方案表 SET 默认=1 WHERE 打印机名称=") + data::SqlText(printer));
}

const automation::NumberRange kMarginRange{QStringLiteral("0"), QStringLiteral("100"), -1, 15};
const automation::NumberRange kShiftRange{QString::number(-kMaxShiftMm), QString::number(kMaxShiftMm), -1, 15};

// The box name is left empty because the refusal's words are dropped; the caller learns only that
// there is no value.
std::optional<double> ParseDistance(const QString& text) {
  const automation::BoxNumber shift = automation::ReadBoxNumber(text, kShiftRange, {});
  return shift ? std::optional(shift.toDouble()) : std::nullopt;
}

void SaveScheme(data::Connection& db, const QString& printer, double top, double left) {
  auto existing = db.Execute(QStringLiteral("SELECT * FROM 打印方案表 WHERE 打印机名称=") + data::SqlText(printer));
  // QString::number writes a point in every locale, so 12.5 stays one SQL value; a decimal comma
  // would split it in two.
  const QString topText = QString::number(top, 'g', 15), leftText = QString::number(left, 'g', 15);
  if (existing->Eof()) {
    // The new row is inserted with 默认 set, so the others lose theirs first.
    db.Execute(QStringLiteral("UPDATE 打印方案表 SET 默认=0"));
    db.Execute(QStringLiteral("INSERT INTO 打印方案表(打印机名称,默认,顶边距,左边距,侧向,上,下,左,右,连续纸误差) VALUES (") +
               data::SqlText(printer) + QStringLiteral(",'1',") + topText + QStringLiteral(",") + leftText +
               QStringLiteral(",'0','567','567','567','567','0')"));
  } else {
    db.Execute(QStringLiteral("UPDATE 打印方案表 SET 顶边距=") + topText + QStringLiteral(",左边距=") + leftText +
               QStringLiteral(" WHERE 打印机名称=") + data::SqlText(printer));
  }
}

bool PrintTestPage() {
  print::Printer& printer = print::Printer::Current();
  std::vector<print::PaperForm> forms = print::PaperForms();
  // The form may be null, when the paper size is not among the known forms; the page is then taken
  // as 210 × 297 mm.
  const print::PaperForm* form = print::FormAt(printer.PaperSize, forms);
  try {
    print::PrintJob job(printer, form ? form->SizeMm() : QSizeF(210, 297), printer.Orientation);
    DrawSurface surface(job.Painter(), false);
    surface.FontName = QStringLiteral("宋体");
    surface.FontSize = 10;
    auto text = [&](double x, double y, const QString& line) {
      surface.CurrentX = graphics::Millimetres(PageMm(x)).ToTwips().value;
      surface.CurrentY = graphics::Millimetres(PageMm(y)).ToTwips().value;
      surface.Print(line);
    };
    // At 28.2 mm across and 11 mm down, this stands just under the horizontal line, which runs
    // from 20 to 39.9 mm at a depth of 10 mm.
    text(1600, 624, QStringLiteral("↑测量顶边距校准线与纸张顶边的物理距离，填入【顶边距】中。"));
    text(567, 1560, QStringLiteral("←测量左边距校准线与纸张左边的物理距离，填入【左边距】中。"));
    const QPen pen = MakePen(0, 0, 0);
    surface.MoveLine(Units(567), Units(1134), Units(567), Units(2264), pen);
    surface.MoveLine(Units(1134), Units(567), Units(2264), Units(567), pen);
    // Inside the try, so that a PrintError raised on finishing the page is reported too.
    job.EndDoc();
  } catch (const print::PrintError& error) {
    ui::MsgBox(error.Message(), ui::vbExclamation);
    return false;
  }
  return true;
}

}  // namespace printing
