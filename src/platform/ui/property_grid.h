#pragma once

// The property grid: categories of items in a tree with a caption column and a value column,
// a description pane below, and an icon list for the pictures of item buttons. What the user
// commits is signalled once per commit, also when the value did not change (picking the same
// entry again still counts); values set by code signal nothing. Colours, fonts and pictures
// are chosen through ui::ChooseColor, ui::ChooseFont and ui::CommonDialog.

#include <QImage>
#include <QList>
#include <QWidget>
#include <memory>
#include <optional>

#include "platform/ui/property_item.h"

class QLabel;
class QTreeView;

namespace ui {

class PropertyGridModel;
class PropertyGridDelegate;

class PropertyGrid : public QWidget {
    Q_OBJECT
public:
    explicit PropertyGrid(QWidget* parent = nullptr);
    ~PropertyGrid() override;

    // Removes every category with its items.
    void Clear();
    // Appends a category, expanded.
    PropertyItem* AddCategory(const QString& caption);
    int CategoryCount() const;
    PropertyItem* Category(int number) const;  // 1-based; nullptr outside the range

    // The share of the width given to the captions, 0 to 1. Until it is set (or the user drags
    // the divider between the columns) the captions' column is as wide as its widest caption.
    double SplitterPosition() const { return splitter_; }
    void SetSplitterPosition(double share);
    // The height of the description pane in pixels.
    int HelpHeight() const { return helpHeight_; }
    void SetHelpHeight(int pixels);
    // The control's height in twips (15 to a pixel).
    int HeightTwips() const { return height() * 15; }

    // Cuts a picture strip into square pictures numbered by `ids`, left to right, with
    // `transparent` made see-through (an invalid colour: none).
    void LoadIcons(const QImage& strip, const QList<int>& ids, const QColor& transparent);
    void SetIcons(const QList<std::pair<int, QImage>>& icons) { icons_ = icons; }
    const QList<std::pair<int, QImage>>& Icons() const { return icons_; }
    QImage Icon(int id) const;

    PropertyItem* SelectedItem() const;
    void Select(PropertyItem* item);

    // What the user does, as the grid's own controls do it (tests drive these as well):
    // opens the value's editor, or the chooser of a colour, font or picture item.
    void Edit(PropertyItem* item);
    // Opens a list item's editor with its list shown (one click on its value cell, F4 or
    // Alt+Down on its row); the keys then step through the entries and Enter takes one.
    void DropDown(PropertyItem* item);
    // Presses an item button (1-based); the drop-down of a choice item and the "..." of an
    // item with a button come as button 0.
    void PressButton(PropertyItem* item, int number = 1);
    // The editor open on the value cell, if any.
    QWidget* OpenEditor() const;

    QTreeView* View() const { return view_; }

    // The value the user committed: stores it and signals ValueChanged.
    void Commit(PropertyItem* item, const QVariant& value);
    // What the item of the commit being handled held before it (an empty value too), for a handler
    // that fails and puts it back; nothing for any other item.
    std::optional<QVariant> ValueBeforeCommit(const PropertyItem* item) const
    {
        return item == committed_ ? std::optional(beforeCommit_) : std::nullopt;
    }

    // The narrowest the value column gets while the captions' column fits its captions.
    static constexpr int kMinValueWidth = 60;
    static constexpr int kMinCaptionWidth = 20;

signals:
    void ValueChanged(ui::PropertyItem* item);
    void ItemButtonClicked(ui::PropertyItem* item, int buttonId);
    // A key pressed in the grid, as a Windows virtual-key code (Delete is 46) with the shift
    // state (1 Shift, 2 Ctrl, 4 Alt).
    void KeyDown(int keyCode, int shift);
    void SelectionChanged(ui::PropertyItem* item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class PropertyItem;
    void ItemInserted(PropertyItem* item);
    void ItemChanged(PropertyItem* item);
    void AboutToRemove(PropertyItem* item);
    void Removed();
    void AboutToInsert(PropertyItem* parent, int place);
    void ApplyRowState(PropertyItem* item);
    void ShowDescription(PropertyItem* item);
    void LayOutColumns();
    int CaptionsWidth() const;
    // Dragging the divider between the columns; true when the event was the divider's.
    bool DividerEvent(QEvent* event);
    void ChooseValue(PropertyItem* item);
    void ValueCellClicked(PropertyItem* item);
    bool ListCellPress(QEvent* event);

    std::unique_ptr<PropertyItem> root_;
    PropertyGridModel* model_;
    PropertyGridDelegate* delegate_;
    QTreeView* view_;
    QLabel* help_;
    QList<std::pair<int, QImage>> icons_;
    double splitter_ = 0.5;
    bool dividerPlaced_ = false;
    bool draggingDivider_ = false;
    bool swallowRelease_ = false;  // the release of a press that dropped a list down
    int helpHeight_ = 58;
    const PropertyItem* committed_ = nullptr;
    QVariant beforeCommit_;
};

// The Windows virtual-key code of a Qt key (0 when it has none).
int VirtualKeyOf(int qtKey);

}  // namespace ui
