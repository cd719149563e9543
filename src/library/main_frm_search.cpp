// The search panel of MainFrm: the search box with its candidate list and the three scopes.

#include <QRadioButton>
#include <QTabBar>

#include "elements/choice/combo_box.h"
#include "elements/picture/picture_object.h"
#include "frame/guarded_call.h"
#include "library/main_frm.h"
#include "library/main_window_pictures.h"
#include "library/template_search.h"
#include "library/template_store.h"
#include "library/window_openers.h"
#include "platform/ui/message_box.h"

namespace library {

namespace {

// Keeps the search box as wide as the panel. The box needs the panel as its parent and so is made
// later; holding a reference to the pointer, not a copy, lets the panel see the box once it
// exists.
class SearchPanel : public QWidget {
 public:
  SearchPanel(QWidget* parent, elements::SComboBox*& edit) : QWidget(parent), edit_(edit) {}

 protected:
  void resizeEvent(QResizeEvent*) override {
    // A resize can arrive before the box has been created.
    if (edit_) edit_->setGeometry(0, 0, width(), 25);
  }

 private:
  elements::SComboBox*& edit_;
};

}  // namespace

void MainFrm::BuildSearchPanel() {
  // Must precede the panel, whose resizeEvent tests this pointer through its reference.
  FindEdit = nullptr;
  Picture1 = new SearchPanel(this, FindEdit);
  Picture1->setAutoFillBackground(true);
  QPalette panel = Picture1->palette();
  panel.setColor(QPalette::Window, QColor(224, 237, 254));
  Picture1->setPalette(panel);
  FindEdit = new elements::SComboBox(Picture1);
  FindEdit->SetStatus(elements::Element::FillInState);
  FindEdit->SetTextStyle(2);
  FindEdit->SetDataStyle(1);
  FindEdit->SetMatch(true);
  FindEdit->SetDropDownPic(elements::PictureVariant(SearchIcon()));
  FindEdit->SetTipText(QStringLiteral("输入关键字搜索"));
  QFont font(QStringLiteral("宋体"));
  font.setPointSize(9);
  FindEdit->SetFont(font);
  FindEdit->SetAutoFilter(true);
  FindEdit->setGeometry(0, 0, 160, 25);
  // From here on the box reports its events to OnEvent.
  FindEdit->Advise(this);
  // The position in this list is cast to SearchScope by FindEdit_GotFocus and Search, so the order
  // must agree with that enum.
  const char16_t* scopes[] = {u"票夹", u"本地", u"在线"};
  // The scope buttons side by side below the box, each as wide as its font needs.
  int left = 0, bottom = 0;
  for (int i = 0; i < 3; ++i) {
    RadioFind[size_t(i)] = new QRadioButton(QString::fromUtf16(scopes[i]), Picture1);
    const QSize size = RadioFind[size_t(i)]->sizeHint();
    RadioFind[size_t(i)]->setGeometry(left, 28, size.width(), size.height());
    left += size.width() + 2;
    bottom = qMax(bottom, 28 + size.height());
    // Connected to clicked, which setChecked does not emit. The default set after the loop
    // therefore does not run this handler, and the SetAutoFilter(true) above already suits it.
    connect(RadioFind[size_t(i)], &QRadioButton::clicked, this, [this, i] {
      // The online scope, index 2, switches the automatic filter off; FindEdit_DropDownOpen skips
      // that scope as well.
      FindEdit->SetAutoFilter(i != 2);
      FindEdit->Refresh();
    });
  }
  RadioFind[1]->setChecked(true);
  // With three buttons of 50 by 20 pixels, left ends at 156, including the gap after the last one,
  // and bottom at 48.
  Picture1->setMinimumSize(left, bottom);
}

// Buttons under one parent exclude each other, so at most one is checked. With none checked the
// result is 1, the same scope BuildSearchPanel preselects.
int MainFrm::SearchScopeIndex() const {
  for (int i = 0; i < 3; ++i)
    if (RadioFind[size_t(i)]->isChecked()) return i;
  return 1;
}

void MainFrm::OnEvent(automation::Object&, const QString& event, std::span<automation::Variant> args) {
  frame::Guarded([&] { SearchEvent(event, args); });
}

void MainFrm::SearchEvent(const QString& event, std::span<automation::Variant> args) {
  if (event == QStringLiteral("CtlGotFocus")) {
    FindEdit_GotFocus();
  } else if (event == QStringLiteral("DropDownOpen")) {
    FindEdit_DropDownOpen();
  } else if (event == QStringLiteral("DropDownPicClick")) {
    // A click on the box's picture and key code 13 start the same search. The test for empty
    // arguments must stay ahead of args[0].
    Search();
  } else if (event == QStringLiteral("KeyDown") && !args.empty() && args[0].toInt16() == 13) {
    Search();
  }
}

// Queries the candidates anew whenever the box gains focus, so they follow the current scope and
// folder. The full list is kept as item data, one name per CRLF-separated line, for
// FindEdit_DropDownOpen to split again.
void MainFrm::FindEdit_GotFocus() {
  FindEdit->Clear();
  FindEdit->SetItemData(QString());
  const QStringList names =
      SearchCandidates(*command_.ActiveConnection(), SearchScope(SearchScopeIndex()), CurrentFolder());
  FindEdit->SetItemData(names.join(QStringLiteral("\r\n")));
}

void MainFrm::FindEdit_DropDownOpen() {
  if (FindEdit->Text().isEmpty() || SearchScopeIndex() == 2) return;
  // Filtering starts from the full list each time, not from the items left by the previous
  // opening. Skipping empty parts turns empty item data into no candidates instead of one blank
  // name.
  const QStringList all = FindEdit->ItemData().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  FindEdit->Clear();
  for (const QString& name : FilterCandidates(all, FindEdit->Text())) FindEdit->AddItem(name, 0, QString());
}

// The online scope hands even an empty text to its window, while the other two scopes ignore an
// empty text without a message.
void MainFrm::Search() {
  if (FolderTabs->count() == 0) {
    ui::MsgBox(QStringLiteral("不存在票夹,请先创建票夹后再操作。"), ui::vbInformation);
    return;
  }
  if (Refused(QStringLiteral("模板搜索"))) return;
  const QString text = FindEdit->Text();
  const SearchScope scope = SearchScope(SearchScopeIndex());
  if (scope == SearchScope::Online) {
    // Without an online window the result stays empty, which below means that nothing was imported
    // and nothing is reloaded.
    const QString imported = Openers().onlineTemplates ? Openers().onlineTemplates(text, CurrentFolder()) : QString();
    // Runs after the online window returns, even without an import, and before the connection is
    // used again.
    Reconnect();
    // An update of a template of another folder stays there: its folder is shown.
    if (!imported.isEmpty()) LoadTemplates(FolderOfTemplate(*command_.ActiveConnection(), imported), imported, QString());
    return;
  }
  if (text.isEmpty()) return;
  const std::optional<FoundTemplate> found = FindTemplate(*command_.ActiveConnection(), scope, CurrentFolder(), text);
  if (!found) {
    ui::MsgBox(QStringLiteral("找不到模板\"%1\"！").arg(text), ui::vbInformation);
    return;
  }
  if (scope == SearchScope::Local) {
    // A local search may find the template in another folder. Its tab is made current before
    // CurrentFolder() is read again for the load; if no tab bears that name, the current one
    // stays.
    for (int i = 0; i < FolderTabs->count(); ++i) {
      if (FolderTabs->tabText(i) != found->folder) continue;
      FolderTabs->setCurrentIndex(i);
      break;
    }
  }
  LoadTemplates(CurrentFolder(), found->name, QString());
  // Set after the load, so the found template is the selection whatever LoadTemplates did with it.
  SelectedTemplate = found->name;
}

}  // namespace library
