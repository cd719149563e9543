#pragma once
// The property editor's tests: the sheet of the stand-in designer with the editor connected to
// its grid, and what the user commits there.

#include <QBuffer>

#include "designer/properties/property_editor.h"
#include "elements/font_object.h"
#include "platform/automation/byte_array.h"
#include "platform/automation/object.h"
#include "platform/ui/message_box.h"
#include "platform/ui/scripted_replies.h"
#include "sheet_test_support.h"

namespace designer::properties::testing {

using automation::Variant;

class EditorTest : public SheetTest {
protected:
  EditorTest() { editor.Connect(grid); }

  // What the user commits in the grid.
  void Commit(const QString& caption, const QVariant& value) {
    ui::PropertyItem* item = Item(caption);
    ASSERT_NE(item, nullptr) << caption.toStdString();
    grid.Commit(item, value);
  }
  QString Row(const char* column) { return TextOf(designer.Row(QString::fromUtf8(column))); }
  Variant Member(const char* member) { return designer.SelectedControl()->Get(QString::fromUtf8(member)); }

  PropertyEditor editor{sheet, designer};
  ui::ScriptedReplies unexpected_;  // a box no test asked for is a failure, not a wait
};

}  // namespace designer::properties::testing
