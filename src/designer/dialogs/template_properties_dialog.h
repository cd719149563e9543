#pragma once
// Frm票据打印_模板属性, the template properties dialog: a template's page size, background (a
// picture embedded in the row or named by its path, or a blank page of one colour), zoom, icon
// and print-background setting. The caption says what it edits: "模板属性 - " + name edits the
// template's row, anything else ("新建票据 - " + name) makes a new row in `Folder`. The row is
// edited in a client-side copy and reaches the database only through Save; a new template's row
// and its stored-bill and batch tables are written in one transaction, and so are an existing
// template's row and its element rows laid at its new canvas (zoom, page or picture).

#include <QCheckBox>
#include "designer/dialogs/closing_question.h"
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <map>
#include <memory>

#include "designer/dialogs/spin_buttons.h"
#include "platform/automation/object.h"
#include "template/model/element_row.h"

namespace data {
class Connection;
class Recordset;
}  // namespace data
namespace elements {
class SImage;
}

namespace designer {

class Frm票据打印_模板属性 : public ClosingQuestionDialog, private automation::EventSink {
public:
  explicit Frm票据打印_模板属性(QWidget* parent = nullptr);
  ~Frm票据打印_模板属性() override;

  // True when Save made a new template during this showing.
  bool ResultDlg = false;
  // The folder (票据种类) of a new template: the library's current folder.
  QString Folder;
  // The element rows (by 模板明细ID) as the designer read them, for LayStoredElements.
  std::map<long, template_model::ElementRow> ElementsAsRead;

  // Checks and writes the row; false after a warning, with nothing written.
  bool Save();

  QGroupBox* GroupBox2;
  QLabel* Label3;
  QLineEdit* WidthEdit;
  SpinButtons* WidUpDown;
  QLabel* Label4;
  QLineEdit* HeightEdit;
  SpinButtons* HigUpDown;
  QGroupBox* GroupBox6;
  QRadioButton* RadioButton1[2];  // 0 picture, 1 blank page
  QLineEdit* FilePathEdit;
  QPushButton* btnEditBuddy;
  QCheckBox* CheckBox1;
  QPushButton* clrHexBackColor;
  QGroupBox* GroupBox7;
  QCheckBox* CheckPrtBack;
  QLabel* Label6;
  QLineEdit* RatioEdit;
  SpinButtons* UpDown1;
  QGroupBox* GroupBox5;
  QFrame* Picture2;
  elements::SImage* SImage1;  // the icon; in picture mode the background too
  QPushButton* BtnAddIcon;
  QPushButton* BtnDelIcon;
  QGroupBox* PreviewGroupBox;
  QFrame* Picture1;
  elements::SImage* SImage2;  // the background preview; a double-click exports the picture
  QPushButton* BtnOK;
  QPushButton* BtnCancel;

  // The edited row (the data control's recordset), for the callers' tests.
  data::Recordset& Row() { return *row_; }
  bool Changed() const { return modified_; }
  // Export of the embedded background picture (the preview's double-click).
  void ExportPicture();

protected:
  void showEvent(QShowEvent* event) override;

private:
  void OnEvent(automation::Object& source, const QString& event, std::span<automation::Variant> args) override;
  void Activate();
  void SwitchMode(int index);
  bool ChoosePicture();
  // A scan that states its resolution gives the bill's size on paper to 页宽 and 页高 while they
  // hold no size yet (0) or the size the picture before it gave, and the zoom that shows it at
  // that size to 缩放 while it holds what it opened with or the picture before it gave.
  void TakePageOfPicture(const QString& path, QSize pixels);
  void EmbedClicked();
  void Browse();
  void AddIcon();
  void DeleteIcon();
  void NumberChanged(QLineEdit* edit, const QString& column);
  void PickColour();
  bool ConfirmClose() override;
  bool NewMode() const;
  bool PictureMode() const { return RadioButton1[0]->isChecked(); }
  automation::Variant Get(const QString& column);
  void Set(const QString& column, const automation::Variant& value);
  QByteArray Bytes(const QString& column);
  void ShowColour(int32_t bgr);

  std::shared_ptr<data::Connection> connection_;
  std::shared_ptr<data::Recordset> row_;
  QString name_;
  bool modified_ = false;
  bool activated_ = false;
  std::pair<QString, QString> pageFromPicture_;  // the texts TakePageOfPicture put into the size boxes
  QString openedZoom_, zoomFromPicture_;         // the zoom box as it opened, and as a picture set it
};

// Shows the dialog modally with `caption` ("新建票据 - " + name or "模板属性 - " + name) and
// returns ResultDlg.
bool ShowTemplateProperties(QWidget* parent, const QString& caption, const QString& folder = {},
                            std::map<long, template_model::ElementRow> elementsAsRead = {});

// Sets the library's opener of the dialog for new templates.
void RegisterTemplateProperties();

}  // namespace designer
