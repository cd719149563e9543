/*
 * Keeps the tree of grid entries and tells the grid, when there is one, about changes it has to
 * show. A setter stores first and notifies afterwards, through Changed() or ApplyRowState(), so
 * the entry already holds its new state when the grid is called. Adding or removing a child takes
 * one call to the grid before the list changes and one after. ShownText() formats by kind and
 * otherwise asks ChoiceOfValue() for the matching entry.
 */
#include "platform/ui/property_item.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <algorithm>

#include "platform/ui/property_grid.h"

namespace ui {

PropertyItem::PropertyItem(PropertyGrid* grid, PropertyItem* parent, PropertyKind kind, QString caption, QVariant value)
    : grid_(grid), parent_(parent), kind_(kind), caption_(std::move(caption)), value_(std::move(value))
{
}

PropertyItem::~PropertyItem() = default;

int PropertyItem::Number() const
{
    if (!parent_)
        return 0;
    // Searched afresh on each call, because a sibling inserted or removed earlier in the list
    // shifts the number.
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this)
            return int(i) + 1;
    return 0;
}

void PropertyItem::Changed()
{
    if (grid_)
        grid_->ItemChanged(this);
}

void PropertyItem::SetCaption(const QString& caption)
{
    caption_ = caption;
    Changed();
}

void PropertyItem::SetValue(const QVariant& value)
{
    value_ = value;
    Changed();
}

void PropertyItem::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    Changed();
}

void PropertyItem::SetHidden(bool hidden)
{
    if (hidden_ == hidden)
        return;
    hidden_ = hidden;
    if (grid_)
        grid_->ApplyRowState(this);
}

int PropertyItem::Flags() const
{
    // Zero is a real setting (kFlagsNoEdit), so only a negative value means unset; passing one to
    // SetFlags() brings back the kind's default.
    if (flags_ >= 0)
        return flags_;
    return kind_ == PropertyKind::Choice ? kFlagsDropDown : kFlagsEdit;
}

void PropertyItem::SetFlags(int flags)
{
    flags_ = flags;
    Changed();
}

void PropertyItem::SetRowHeight(int pixels)
{
    rowHeight_ = pixels;
    Changed();
}

void PropertyItem::SetExpanded(bool expanded)
{
    expanded_ = expanded;
    if (grid_)
        grid_->ApplyRowState(this);
}

void PropertyItem::AddChoice(const QString& text)
{
    choices_.append({text, QVariant()});
}

void PropertyItem::AddChoice(const QString& text, const QVariant& stored)
{
    choices_.append({text, stored});
}

void PropertyItem::RemoveChoice(int number)
{
    if (number >= 1 && number <= choices_.size())
        choices_.removeAt(number - 1);
    Changed();
}

void PropertyItem::ClearChoices()
{
    choices_.clear();
    Changed();
}

namespace {

// A value and a stored value are equal as numbers when both read as numbers, else as texts.
bool SameStored(const QVariant& value, const QVariant& stored)
{
    // An unset value selects nothing, not even an entry whose stored text is empty.
    if (!value.isValid() || value.isNull())
        return false;
    bool a = false, b = false;
    const double x = value.toString().trimmed().toDouble(&a);
    const double y = stored.toString().trimmed().toDouble(&b);
    // "01" and " 1 " both match a stored 1; an empty text is no number, so it falls to the text
    // comparison.
    if (a && b)
        return x == y;
    return value.toString() == stored.toString();
}

QString NumberText(double value)
{
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 reads 0.3.
    return QString::number(value, 'g', 15);
}

}  // namespace

int PropertyItem::ChoiceOfValue() const
{
    for (int i = 0; i < choices_.size(); ++i) {
        const PropertyChoice& choice = choices_[i];
        // An entry with a stored value is matched by that alone, never by its text.
        if (choice.stored.isValid() ? SameStored(value_, choice.stored) : value_.toString() == choice.text)
            return i + 1;
    }
    return 0;
}

PropertyItemButton& PropertyItem::AddButton(int id)
{
    buttons_.push_back(PropertyItemButton{});
    buttons_.back().Id = id;
    Changed();
    // The reference points into a vector, so adding another button may invalidate it.
    return buttons_.back();
}

PropertyItem* PropertyItem::Item(int number) const
{
    if (number < 1 || number > Count())
        return nullptr;
    return children_[number - 1].get();
}

PropertyItem* PropertyItem::AddItem(PropertyKind kind, const QString& caption, const QVariant& value)
{
    return InsertItem(Count(), kind, caption, value);
}

PropertyItem* PropertyItem::InsertItem(int place, PropertyKind kind, const QString& caption, const QVariant& value)
{
    // With three children, place -1 becomes 0 and 99 becomes 3; the grid is told the clamped
    // place.
    place = std::clamp(place, 0, Count());
    if (grid_)
        grid_->AboutToInsert(this, place);
    auto* item = new PropertyItem(grid_, this, kind, caption, value);
    children_.insert(children_.begin() + place, std::unique_ptr<PropertyItem>(item));
    if (grid_)
        grid_->ItemInserted(item);
    return item;
}

void PropertyItem::RemoveItem(int number)
{
    PropertyItem* item = Item(number);
    if (!item)
        return;
    // Must precede the erase, which destroys the item together with its children.
    if (grid_)
        grid_->AboutToRemove(item);
    children_.erase(children_.begin() + (number - 1));
    if (grid_)
        grid_->Removed();
}

QString PropertyItem::ShownText() const
{
    switch (kind_) {
    case PropertyKind::Category:
        return {};
    case PropertyKind::Colour: {
        // Without this an empty value would convert to 0 and show as "0,0,0".
        if (!value_.isValid() || value_.toString().isEmpty())
            return {};
        const QColor colour = ColourOfBgr(value_.toLongLong());
        return QStringLiteral("%1,%2,%3").arg(colour.red()).arg(colour.green()).arg(colour.blue());
    }
    case PropertyKind::Font: {
        const QFont font = value_.value<QFont>();
        return QStringLiteral("%1, %2pt").arg(font.family(), NumberText(font.pointSizeF()));
    }
    case PropertyKind::Picture:
        return value_.value<QImage>().isNull() ? QString() : QStringLiteral("(图片)");
    case PropertyKind::MultiLine:
        // CR LF goes first, so that a pair becomes one space and leaves no stray CR.
        return value_.toString().replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace('\n', ' ');
    case PropertyKind::Decimal:
    case PropertyKind::Number: {
        bool ok = false;
        const double number = value_.toString().toDouble(&ok);
        // Only a value held as a double is reformatted; a text such as "1.50" goes on to the
        // choice lookup.
        if (value_.typeId() == QMetaType::Double && ok)
            return NumberText(number);
        break;
    }
    default:
        break;
    }
    if (const int choice = ChoiceOfValue(); choice > 0 && choices_[choice - 1].stored.isValid())
        return choices_[choice - 1].text;
    return value_.toString();
}

QColor ColourOfBgr(qint64 bgr)
{
    // Red sits in the lowest byte: 33023 (0x0080FF) gives 255,128,0. Bits above the third byte are
    // ignored.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

qint64 BgrOfColour(const QColor& colour)
{
    return qint64(colour.red()) | (qint64(colour.green()) << 8) | (qint64(colour.blue()) << 16);
}

}  // namespace ui
