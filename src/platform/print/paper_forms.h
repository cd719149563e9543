#pragma once
// The paper forms a printer offers: the standard sizes first, each at the position equal to its
// paper number (9 is A4), then the program's own forms of template size, kept in the user's
// settings (CUPS has no server-side form list; a form becomes the page size of the next jobs).
// Sizes are in thousandths of a millimetre, the unit of the form list.

#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <vector>

namespace print {

struct PaperForm {
  QString Name;
  int cx = 0;  // width, 1/1000 mm
  int cy = 0;  // height, 1/1000 mm
  QSizeF SizeMm() const { return QSizeF(cx / 1000.0, cy / 1000.0); }
};

// The standard forms, position = paper number (index 0 unused).
const std::vector<PaperForm>& StandardForms();
int StandardFormCount();

// Every form: the standard ones, then the program's own in the order they were added.
std::vector<PaperForm> PaperForms();
// The form at a 1-based position (a paper number); nullptr when there is none.
const PaperForm* FormAt(int position, std::vector<PaperForm>& forms);

// 1-based position of the last form whose size equals cx × cy exactly; 0 when none.
// `name` receives that form's name ("" when none).
int FindFormBySize(int cx, int cy, QString* name = nullptr);
// The paper number of a page size a print dialog chose: a standard paper's own number (A4 is 9,
// never A4 Small of the same size), else the last form of that exact size, else 9.
int PaperNumberOf(const QPageSize& size);
// 1-based position of the first form whose name equals `name` exactly; 0 when none.
int NumberPrt(const QString& name);

enum class AddFormResult { Added, NameExists, EmptyName };
// Adds one of the program's own forms.
AddFormResult AddPaperForm(const QString& name, int cx, int cy);
// Removes the program's own form of that name (the first one); false when there is none. The
// standard forms stay.
bool DeletePaperForm(const QString& name);
// Removes the program's own forms (tests; a fresh user profile).
void ClearCustomForms();
// Where the program's own forms are kept; tests point it at a file of their own.
void SetFormStoreFile(const QString& path);

}  // namespace print
