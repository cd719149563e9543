#pragma once
// A stand-in for the designer window behind the property sheet: element rows of every kind with
// their kind's defaults in a recordset of 模板明细表 (read from a first account set, never
// written back), the name list, and the live control of the selected row from the Template
// model's builder.

#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "designer/properties/designer_services.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "template/model/element_row.h"

namespace designer::properties::testing {

class StandInDesigner : public DesignerServices {
public:
  StandInDesigner();
  ~StandInDesigner() override;

  // Appends the row of a new element of `kind` drawn from `down` to `cur`, with its kind's
  // defaults changed by `columns`; returns its name.
  QString AddElement(const QString& kind, QPoint down = {100, 40}, QPoint cur = {300, 70},
                     const QList<std::pair<QString, automation::Variant>>& columns = {});
  // Picks the name list's entry (0 "<无>") and builds the live control of that row.
  void Pick(int index);
  // The current row's column, as the sheet left it.
  automation::Variant Row(const QString& column);

  data::Recordset& ElementRecordset() override { return *rows_; }
  int NameListIndex() const override { return index_; }
  QString NameListText() const override { return names_.value(index_); }
  int NameListFind(const QString& text) const override { return int(names_.indexOf(text)); }
  QStringList NameList() const override { return names_; }
  automation::Object* SelectedControl() override { return failing_ ? failing_.get() : control_; }
  void FrameElement(bool locked, int left, int top, int width, int height, bool line) override;
  void HideTaskPanel() override { taskPanelShown = false; }
  QSizeF BackgroundTwips() const override { return background; }

  void SetModified() override { modified = true; }
  bool Modified() const override { return modified; }
  void SetNameListEntry(int index, const QString& text) override { names_[index] = text; }
  void ShowNameWithoutSheet(const QString& text) override;
  bool RenameEntry(const QString& controlName, const QString& newControlName) override;
  bool SetEntryLocked(const QString& controlName, bool locked) override;
  bool SetEntryGeometry(const QString& controlName, Side side, int pixels) override;
  void DrawSelHandles() override { ++handlesDrawn; }
  void RemoveControl(const QString& controlName) override;
  void CreateElementControl() override;
  QString Caption() const override { return QStringLiteral("票据设计 - 测试票据"); }
  void HideMovePic() override { movePicShown = false; }
  QString ConStr() const override;
  bool CommandRefused(const QString& name) override {
    checkedRights << name;
    return deniedRights.contains(name);
  }
  std::optional<QString> EditCode(const QString& templateName, const QString& caption, const QString& script) override;
  void PrintPlaceSet() override { ++printPlacesSet; }

  // The element array: per control name the locked flag and left, top, width, height.
  struct Entry {
    QString name;
    bool locked = false;
    int left = 0, top = 0, width = 0, height = 0;
  };
  std::vector<Entry> entries;
  bool modified = false;
  int handlesDrawn = 0;
  int printPlacesSet = 0;  // how often a typed print place was reported
  // The code editor: gets (template, caption, script), gives the saved text or nothing.
  std::function<std::optional<QString>(const QString&, const QString&, const QString&)> codeEditor;
  QStringList codeEditorCalls;
  // The rights ("票据设计_" + name) the user lacks, and every right asked for.
  QStringList deniedRights;
  QStringList checkedRights;
  QWidget* ControlWidget() const { return controlWidget_; }
  // From now on the selected control raises an error when `member` is set or called, as a
  // control that cannot take a value does; its other members work. A control built anew works.
  void FailOn(const QString& member);

  QSizeF background{800 * 15, 600 * 15};
  bool taskPanelShown = true;
  bool movePicShown = true;
  QString frame;  // "locked,left,top,width,height,line" of the last FrameElement
  QWidget canvas;

private:
  std::shared_ptr<data::Connection> account_;
  std::shared_ptr<data::Recordset> rows_;
  QStringList names_{QStringLiteral("<无>")};
  int index_ = 0;
  automation::Object* control_ = nullptr;
  QWidget* controlWidget_ = nullptr;
  std::shared_ptr<automation::Object> failing_;
};

// A first account set made once per test program.
QString AccountSetPath();

}  // namespace designer::properties::testing
