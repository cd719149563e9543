/*
 * Keeps the list of paper forms: a fixed standard table followed by the user's own forms, which
 * live in a settings store. A form's number is its position in that joined list, counted from 1,
 * and the searches return 0 for no match. The custom forms are not cached: each lookup reads the
 * store again, and adding or deleting loads them all, changes the list and writes it back whole.
 */
#include "platform/print/paper_forms.h"

#include <QSettings>
#include <algorithm>
#include <cmath>
#include <memory>

namespace print {
namespace {

constexpr int kInch = 25400;  // thousandths of a millimetre

// The added 0.5 makes the cut to int round to the nearest: 8.5 inches give 215900.
int Inches(double inches) { return int(inches * kInch + 0.5); }

// The position in this table is the paper number, so the order must not change. The empty first
// entry takes index 0, which puts Letter at 1 and A4 at 9.
std::vector<PaperForm> MakeStandardForms() {
  return {
      {},
      {QStringLiteral("Letter"), Inches(8.5), Inches(11)},
      {QStringLiteral("Letter Small"), Inches(8.5), Inches(11)},
      {QStringLiteral("Tabloid"), Inches(11), Inches(17)},
      {QStringLiteral("Ledger"), Inches(17), Inches(11)},
      {QStringLiteral("Legal"), Inches(8.5), Inches(14)},
      {QStringLiteral("Statement"), Inches(5.5), Inches(8.5)},
      {QStringLiteral("Executive"), Inches(7.25), Inches(10.5)},
      {QStringLiteral("A3"), 297000, 420000},
      {QStringLiteral("A4"), 210000, 297000},
      {QStringLiteral("A4 Small"), 210000, 297000},
      {QStringLiteral("A5"), 148000, 210000},
      {QStringLiteral("B4 (JIS)"), 257000, 364000},
      {QStringLiteral("B5 (JIS)"), 182000, 257000},
      {QStringLiteral("Folio"), Inches(8.5), Inches(13)},
      {QStringLiteral("Quarto"), 215000, 275000},
      {QStringLiteral("10x14"), Inches(10), Inches(14)},
      {QStringLiteral("11x17"), Inches(11), Inches(17)},
      {QStringLiteral("Note"), Inches(8.5), Inches(11)},
      {QStringLiteral("Envelope #9"), Inches(3.875), Inches(8.875)},
      {QStringLiteral("Envelope #10"), Inches(4.125), Inches(9.5)},
      {QStringLiteral("Envelope #11"), Inches(4.5), Inches(10.375)},
      {QStringLiteral("Envelope #12"), Inches(4.75), Inches(11)},
      {QStringLiteral("Envelope #14"), Inches(5), Inches(11.5)},
      {QStringLiteral("C size sheet"), Inches(17), Inches(22)},
      {QStringLiteral("D size sheet"), Inches(22), Inches(34)},
      {QStringLiteral("E size sheet"), Inches(34), Inches(44)},
      {QStringLiteral("Envelope DL"), 110000, 220000},
      {QStringLiteral("Envelope C5"), 162000, 229000},
      {QStringLiteral("Envelope C3"), 324000, 458000},
      {QStringLiteral("Envelope C4"), 229000, 324000},
      {QStringLiteral("Envelope C6"), 114000, 162000},
      {QStringLiteral("Envelope C65"), 114000, 229000},
      {QStringLiteral("Envelope B4"), 250000, 353000},
      {QStringLiteral("Envelope B5"), 176000, 250000},
      {QStringLiteral("Envelope B6"), 176000, 125000},
      {QStringLiteral("Envelope"), 110000, 230000},
      {QStringLiteral("Envelope Monarch"), Inches(3.875), Inches(7.5)},
      {QStringLiteral("6 3/4 Envelope"), Inches(3.625), Inches(6.5)},
      {QStringLiteral("US Std Fanfold"), Inches(14.875), Inches(11)},
      {QStringLiteral("German Std Fanfold"), Inches(8.5), Inches(12)},
      {QStringLiteral("German Legal Fanfold"), Inches(8.5), Inches(13)},
  };
}

// Holds the path behind a function so that it is constructed on first use; empty means the default
// store.
QString& StoreFile() {
  static QString path;
  return path;
}

std::unique_ptr<QSettings> OpenStore() {
  if (!StoreFile().isEmpty()) return std::make_unique<QSettings>(StoreFile(), QSettings::IniFormat);
  return std::make_unique<QSettings>(QStringLiteral("VantrelDesk"), QStringLiteral("PaperForms"));
}

// A store without the array gives a count of 0 and so an empty list; a size that is no number
// reads as 0.
std::vector<PaperForm> CustomForms() {
  std::vector<PaperForm> forms;
  auto store = OpenStore();
  const int n = store->beginReadArray(QStringLiteral("forms"));
  for (int i = 0; i < n; ++i) {
    store->setArrayIndex(i);
    forms.push_back({store->value(QStringLiteral("name")).toString(), store->value(QStringLiteral("cx")).toInt(),
                     store->value(QStringLiteral("cy")).toInt()});
  }
  store->endArray();
  return forms;
}

}  // namespace

const std::vector<PaperForm>& StandardForms() {
  static const std::vector<PaperForm> forms = MakeStandardForms();
  return forms;
}

// Leaves out the empty entry at index 0. The 41 standard forms make 42 the number of the first
// custom form.
int StandardFormCount() { return int(StandardForms().size()) - 1; }

// Starts at the second table entry, so index i here holds form number i + 1, unlike
// StandardForms(), where index and number are equal.
std::vector<PaperForm> PaperForms() {
  std::vector<PaperForm> forms(StandardForms().begin() + 1, StandardForms().end());
  for (PaperForm& form : CustomForms()) forms.push_back(std::move(form));
  return forms;
}

// The pointer leads into the caller's vector and holds only until that vector changes or goes
// away.
const PaperForm* FormAt(int position, std::vector<PaperForm>& forms) {
  if (position < 1 || position > int(forms.size())) return nullptr;
  return &forms[position - 1];
}

// Width and height must match exactly and in this order; a turned sheet is another size. 210000 x
// 297000 gives 10 (A4 Small), not 9, because both have that size and the later one wins.
int FindFormBySize(int cx, int cy, QString* name) {
  const std::vector<PaperForm> forms = PaperForms();
  int found = 0;
  if (name) name->clear();
  for (int i = 0; i < int(forms.size()); ++i) {
    if (forms[i].cx == cx && forms[i].cy == cy) {  // the walk goes on: a later form wins
      found = i + 1;
      if (name) *name = forms[i].Name;
    }
  }
  return found;
}

int PaperNumberOf(const QPageSize& size) {
  const QSizeF mm = size.size(QPageSize::Millimeter);
  const int cx = int(std::lround(mm.width() * 1000));
  const int cy = int(std::lround(mm.height() * 1000));
  // Qt keeps the standard sizes in its own units (points or tenths of a millimetre), so the
  // standard form of the paper's number matches within half a millimetre.
  const int number = size.windowsId();
  // Tried before the search by size, which would turn A4's number 9 into 10. It also bounds the
  // index into the table.
  if (number >= 1 && number <= StandardFormCount()) {
    const PaperForm& form = StandardForms()[number];
    // In thousandths of a millimetre: a width of 210400 still counts as A4's 210000, 210600 does
    // not.
    if (std::abs(form.cx - cx) <= 500 && std::abs(form.cy - cy) <= 500) return number;
  }
  const int found = FindFormBySize(cx, cy);
  // The search by size allows no tolerance; a size it does not find is reported as 9, A4.
  return found ? found : 9;
}

// The comparison is case-sensitive and covers standard and custom names alike, so AddPaperForm
// also refuses a standard form's name.
int NumberPrt(const QString& name) {
  const std::vector<PaperForm> forms = PaperForms();
  for (int i = 0; i < int(forms.size()); ++i)
    if (forms[i].Name == name) return i + 1;
  return 0;
}

namespace {

void StoreCustomForms(const std::vector<PaperForm>& forms) {
  auto store = OpenStore();
  // The old array goes first; otherwise a shorter list would leave the entries past its end in the
  // store.
  store->remove(QStringLiteral("forms"));
  store->beginWriteArray(QStringLiteral("forms"), int(forms.size()));
  for (int i = 0; i < int(forms.size()); ++i) {
    store->setArrayIndex(i);
    store->setValue(QStringLiteral("name"), forms[i].Name);
    store->setValue(QStringLiteral("cx"), forms[i].cx);
    store->setValue(QStringLiteral("cy"), forms[i].cy);
  }
  store->endArray();
  // Writes the changes out now, so a failure to do so is not left to a later moment.
  store->sync();
}

}  // namespace

// Only the name must be new. The size is not checked here, neither for being positive nor for
// being taken; SetCustomPaper does both beforehand.
AddFormResult AddPaperForm(const QString& name, int cx, int cy) {
  if (name.isEmpty()) return AddFormResult::EmptyName;
  if (NumberPrt(name) != 0) return AddFormResult::NameExists;
  std::vector<PaperForm> forms = CustomForms();
  // Appended last, so the numbers of existing forms stay as they are.
  forms.push_back({name, cx, cy});
  StoreCustomForms(forms);
  return AddFormResult::Added;
}

// Searches the custom forms only, so a standard form's name gives false. Later forms move up by
// one: with 42 deleted, 43 becomes 42, and numbers kept from before may point to another form.
bool DeletePaperForm(const QString& name) {
  std::vector<PaperForm> forms = CustomForms();
  const auto found = std::find_if(forms.begin(), forms.end(), [&](const PaperForm& f) { return f.Name == name; });
  if (found == forms.end()) return false;
  forms.erase(found);
  StoreCustomForms(forms);
  return true;
}

void ClearCustomForms() {
  auto store = OpenStore();
  store->remove(QStringLiteral("forms"));
  store->sync();
}

// Applies from the next time the store is opened. Forms already saved are not carried over, and an
// empty path returns to the default store.
void SetFormStoreFile(const QString& path) { StoreFile() = path; }

}  // namespace print
