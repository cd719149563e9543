// Saving the designer's template: the stored-bill columns follow the elements and the pending
// element rows are written, with the print fonts they keep apart, in one transaction; and the save
// question when the window closes.

#include <QCloseEvent>

#include "designer/window/designer_window.h"
#include "platform/data/recordset.h"
#include "platform/ui/message_box.h"
#include "template/model/element_definition.h"
#include "template/model/query_columns.h"
#include "template/model/query_sync.h"
#include "template/model/template_error.h"

namespace designer {

int Frm票据打印_票据设计::QueryableCount() {
  int count = 0;
  if (rsctl->RecordCount() == 0) return 0;
  for (rsctl->MoveFirst(); !rsctl->Eof(); rsctl->MoveNext()) {
    if (template_model::IsQueryable(template_model::ElementRow::FromRecordset(*rsctl))) ++count;
  }
  return count;
}

// A failure writes nothing and keeps every edit: the message names what failed.
bool Frm票据打印_票据设计::SaveTemplate() {
  try {
    const auto states = template_model::ReadElementStates(*rsctl);
    const bool saved = template_model::SaveQueryColumns(
        *connection_, templateName_, states,
        [](const template_model::SyncLosses& losses) {
          return ui::MsgBox(template_model::SaveQuestion(losses), ui::vbQuestion | ui::vbYesNo) == ui::vbYes;
        },
        [this] {
          rsctl->UpdateBatch();
          KeepSavedFontsApart();
        },
        &loadedDefinition_);
    if (!saved) return false;
  } catch (const std::exception& e) {
    ui::MsgBox(QStringLiteral("保存失败：") + QString::fromUtf8(e.what()), ui::vbExclamation);
    return false;
  }
  rsctl->Requery();
  printPlaces_.Stored(pageScale_);  // every print place now stands as stored
  NoteLoadedDefinition();
  return true;
}

// The 保存 command. Past 254 queryable elements the stored-bill table cannot take a column for
// each; answering No writes nothing and keeps the changes pending (and Modified set).
bool Frm票据打印_票据设计::AcceptQueryableCount() {
  return QueryableCount() <= 254 ||
         ui::MsgBox(QStringLiteral("参与票据查询的控件数目已超过系统最大支持的254个，是否继续保存?"),
                    ui::vbQuestion | ui::vbYesNo) == ui::vbYes;
}

// A template changed since the window loaded it is refused before any question is asked: an
// answer could only be thrown away (SaveTemplate checks again inside its write).
bool Frm票据打印_票据设计::StillAsLoaded() {
  if (template_model::ReadElementDefinition(*connection_, templateName_) == loadedDefinition_) return true;
  ui::MsgBox(QStringLiteral("保存失败：") + template_model::ChangedSinceLoadedText(templateName_), ui::vbExclamation);
  return false;
}

// Every question a save asks, then the save; false when a question or the save stopped it.
bool Frm票据打印_票据设计::SaveWithQuestions() {
  return StillAsLoaded() && AcceptQueryableCount() && OfferSmartPosition() && OfferPrintFonts() && SaveTemplate();
}

void Frm票据打印_票据设计::SaveCommand() {
  PropertyPane->setFocus();  // an edit in the property sheet is taken before the rows are written
  if (!SaveWithQuestions()) return;
  Modified = false;
  ui::MsgBox(QStringLiteral("保存成功！"), ui::vbInformation);
}

void Frm票据打印_票据设计::closeEvent(QCloseEvent* event) {
  if (Modified) {
    const int answer = ui::MsgBox(QStringLiteral("是否保存对模板的更改？"), ui::vbQuestion | ui::vbYesNoCancel);
    if (answer == ui::vbYes) PropertyPane->setFocus();
    if (answer == ui::vbCancel || (answer == ui::vbYes && !SaveWithQuestions())) {
      event->ignore();
      return;
    }
  }
  event->accept();
}

}  // namespace designer
