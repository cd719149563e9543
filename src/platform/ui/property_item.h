#pragma once
// An entry of the property grid: a category (top level) or a property item inside one, with its
// caption, value, kind and settings. Categories, items and child items are reached by 1-based
// number and inserted at a 0-based place; a hidden item keeps its number. The grid owns every
// entry. A value set here is a value set by code: the grid signals only what the user commits.

#include <QList>
#include <QString>
#include <QVariant>
#include <climits>
#include <memory>
#include <vector>

namespace ui {

class PropertyGrid;

// The item type codes the windows pass when they add an item.
enum class PropertyKind {
    Category = -1,
    Text = 0,
    Number = 1,
    Colour = 3,     // a BGR long
    Font = 4,       // a QFont
    Decimal = 5,
    Picture = 7,    // a QImage; the chosen file in PicturePath
    Choice = 8,     // the stored value of an entry
    MultiLine = 11  // lines joined by CR LF
};

// Style flags of an item: how its value cell is edited.
enum PropertyFlags : int {
    kFlagsNoEdit = 0,        // neither edit box nor button (a check box through an item button)
    kFlagsEdit = 1,          // an edit box: what an item has when nothing else is set
    kFlagsEditButton = 3,    // an edit box with a "..." button
    kFlagsDropDown = 4,      // a drop-down button only
    kFlagsEditDropDown = 5,  // an edit box with a drop-down button
};

// An entry of a choice list; without a stored value the shown text is what is stored.
struct PropertyChoice {
    QString text;
    QVariant stored;
};

// A button drawn in the value cell of an item; IconIndex names a picture of the grid's icon list.
struct PropertyItemButton {
    int Id = 0;
    bool Hyperlink = false;
    bool ShowAlways = false;
    int Alignment = 0;  // 0: at the left of the value cell
    int Width = 0;      // pixels
    int IconIndex = -1;
};

class PropertyItem {
public:
    ~PropertyItem();
    PropertyItem(const PropertyItem&) = delete;
    PropertyItem& operator=(const PropertyItem&) = delete;

    PropertyKind Kind() const { return kind_; }
    bool IsCategory() const { return kind_ == PropertyKind::Category; }
    PropertyGrid* Grid() const { return grid_; }
    PropertyItem* Parent() const { return parent_; }  // a category's parent is the grid's unseen root
    int Number() const;                                // 1-based place among its siblings

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    QVariant Value() const { return value_; }
    void SetValue(const QVariant& value);
    QString Description() const { return description_; }
    void SetDescription(const QString& text) { description_ = text; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    bool Hidden() const { return hidden_; }
    void SetHidden(bool hidden);
    // The kind's own flags until set: a drop-down for a choice item, an edit box otherwise.
    int Flags() const;
    void SetFlags(int flags);
    bool FreeText() const { return freeText_; }  // typed text allowed beside the entries
    void SetFreeText(bool allowed) { freeText_ = allowed; }
    int RowHeight() const { return rowHeight_; }
    void SetRowHeight(int pixels);
    int EditorStyle() const { return editorStyle_; }
    void SetEditorStyle(int style) { editorStyle_ = style; }
    QString PicturePath() const { return picturePath_; }
    void SetPicturePath(const QString& path) { picturePath_ = path; }
    bool Expanded() const { return expanded_; }
    void SetExpanded(bool expanded);

    // The choice list (entries by 1-based number).
    const QList<PropertyChoice>& Choices() const { return choices_; }
    void AddChoice(const QString& text);
    void AddChoice(const QString& text, const QVariant& stored);
    void RemoveChoice(int number);
    void ClearChoices();
    // The entry the value selects: the first whose stored value (or text) equals the value;
    // 0 when none does.
    int ChoiceOfValue() const;

    // The up-down control; without limits of its own it spans the whole 32-bit range.
    bool HasUpDown() const { return upDown_; }
    void AddUpDown() { upDown_ = true; }
    int LowerLimit() const { return lower_; }
    int UpperLimit() const { return upper_; }
    void SetLowerLimit(int limit) { upDown_ = true; lower_ = limit; }
    void SetUpperLimit(int limit) { upDown_ = true; upper_ = limit; }

    PropertyItemButton& AddButton(int id);
    int ButtonCount() const { return int(buttons_.size()); }
    PropertyItemButton& Button(int number) { return buttons_[number - 1]; }
    const PropertyItemButton& Button(int number) const { return buttons_[number - 1]; }

    // The items of a category, or the child items of an item.
    int Count() const { return int(children_.size()); }
    PropertyItem* Item(int number) const;  // nullptr outside 1..Count()
    PropertyItem* AddItem(PropertyKind kind, const QString& caption, const QVariant& value = {});
    PropertyItem* InsertItem(int place, PropertyKind kind, const QString& caption, const QVariant& value = {});
    void RemoveItem(int number);

    // What the value cell shows: the text of the chosen entry, a value matching no entry as it
    // is, colours as "R,G,B", fonts by name and size.
    QString ShownText() const;

private:
    friend class PropertyGrid;
    friend class PropertyGridModel;
    PropertyItem(PropertyGrid* grid, PropertyItem* parent, PropertyKind kind, QString caption, QVariant value);
    void Changed();

    PropertyGrid* grid_;
    PropertyItem* parent_;
    PropertyKind kind_;
    QString caption_;
    QVariant value_;
    QString description_;
    QString picturePath_;
    bool readOnly_ = false;
    bool hidden_ = false;
    bool freeText_ = false;
    bool expanded_ = false;
    bool upDown_ = false;
    int flags_ = -1;
    int rowHeight_ = 0;
    int editorStyle_ = 0;
    int lower_ = INT_MIN;
    int upper_ = INT_MAX;
    QList<PropertyChoice> choices_;
    std::vector<PropertyItemButton> buttons_;
    std::vector<std::unique_ptr<PropertyItem>> children_;
};

// BGR long ↔ colour.
QColor ColourOfBgr(qint64 bgr);
qint64 BgrOfColour(const QColor& colour);

}  // namespace ui
