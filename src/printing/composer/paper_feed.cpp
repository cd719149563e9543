/*
 * Works out the sideways shift from the widest paper and the page height; the shorter overload
 * gathers the printer's form names and passes them on.
 */
#include "printing/composer/paper_feed.h"

#include "platform/print/paper_forms.h"
#include "printing/display_lists.h"

namespace printing {

int16_t MovePaperWidth(const QStringList& paperNames, const QString& feed, double pageHeight) {
  const double widest = paperNames.contains(QStringLiteral("A3"), Qt::CaseSensitive) ? 297 : 210;
  // With "A3" and a height of 148, 297 - 148 gives 149: 靠左 returns 149, 居中 74.
  const long across = RoundHalfEven(widest - pageHeight);
  if (feed == QStringLiteral("靠左")) return int16_t(across);
  if (feed == QStringLiteral("居中")) return int16_t(across / 2);  // C++ division drops toward zero
  return 0;
}

int16_t MovePaperWidth(const QString& feed, double pageHeight) {
  QStringList names;
  for (const print::PaperForm& form : print::PaperForms())
    if (!form.Name.isEmpty()) names << form.Name;
  return MovePaperWidth(names, feed, pageHeight);
}

}  // namespace printing
