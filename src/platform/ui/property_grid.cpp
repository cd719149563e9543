#include "platform/ui/property_grid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QTimer>
#include <functional>
#include <utility>
#include <QTreeView>
#include <QVBoxLayout>

#include "platform/graphics/picture_cache.h"
#include "platform/ui/choice_dialogs.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/property_grid_model.h"

namespace ui {

PropertyGrid::PropertyGrid(QWidget* parent)
    : QWidget(parent),
      root_(new PropertyItem(this, nullptr, PropertyKind::Category, QString(), QVariant())),
      model_(new PropertyGridModel(root_.get(), this)),
      delegate_(new PropertyGridDelegate(this)),
      view_(new QTreeView(this)),
      help_(new QLabel(this))
{
    view_->setModel(model_);
    view_->setItemDelegate(delegate_);
    view_->header()->hide();
    view_->header()->setStretchLastSection(true);
    view_->setRootIsDecorated(true);
    view_->setIndentation(12);
    view_->setAllColumnsShowFocus(true);
    view_->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked |
                           QAbstractItemView::EditKeyPressed);
    view_->installEventFilter(this);
    view_->viewport()->installEventFilter(this);
    view_->viewport()->setMouseTracking(true);
    help_->setWordWrap(true);
    help_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    help_->setFrameShape(QFrame::StyledPanel);
    help_->setTextFormat(Qt::RichText);
    help_->setFixedHeight(helpHeight_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(view_, 1);
    layout->addWidget(help_);

    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        PropertyItem* item = current.isValid() ? PropertyGridModel::ItemOf(current) : nullptr;
        ShowDescription(item);
        emit SelectionChanged(item);
    });
    connect(view_, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() == 1)
            ValueCellClicked(PropertyGridModel::ItemOf(index));
    });
}

PropertyGrid::~PropertyGrid()
{
    view_->setModel(nullptr);
}

void PropertyGrid::Clear()
{
    model_->BeginReset();
    root_->children_.clear();
    model_->EndReset();
    ShowDescription(nullptr);
    LayOutColumns();
}

PropertyItem* PropertyGrid::AddCategory(const QString& caption)
{
    PropertyItem* category = root_->AddItem(PropertyKind::Category, caption);
    category->SetExpanded(true);
    return category;
}

int PropertyGrid::CategoryCount() const
{
    return root_->Count();
}

PropertyItem* PropertyGrid::Category(int number) const
{
    return root_->Item(number);
}

void PropertyGrid::SetSplitterPosition(double share)
{
    splitter_ = std::clamp(share, 0.0, 1.0);
    dividerPlaced_ = true;
    LayOutColumns();
}

void PropertyGrid::SetHelpHeight(int pixels)
{
    helpHeight_ = std::max(0, pixels);
    help_->setFixedHeight(helpHeight_);
    help_->setVisible(helpHeight_ > 0);
}

void PropertyGrid::LoadIcons(const QImage& strip, const QList<int>& ids, const QColor& transparent)
{
    icons_.clear();
    if (strip.isNull() || ids.isEmpty())
        return;
    const int width = strip.width() / int(ids.size());
    for (int i = 0; i < ids.size(); ++i) {
        QImage picture = strip.copy(i * width, 0, width, strip.height()).convertToFormat(QImage::Format_ARGB32);
        if (transparent.isValid()) {
            const QRgb key = transparent.rgb() & 0xFFFFFF;
            for (int y = 0; y < picture.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
                for (int x = 0; x < picture.width(); ++x)
                    if ((line[x] & 0xFFFFFF) == key)
                        line[x] = 0;
            }
        }
        icons_.append({ids[i], picture});
    }
}

QImage PropertyGrid::Icon(int id) const
{
    for (const auto& [number, picture] : icons_)
        if (number == id)
            return picture;
    return {};
}

PropertyItem* PropertyGrid::SelectedItem() const
{
    const QModelIndex current = view_->currentIndex();
    return current.isValid() ? PropertyGridModel::ItemOf(current) : nullptr;
}

void PropertyGrid::Select(PropertyItem* item)
{
    view_->setCurrentIndex(model_->IndexOf(item, 0));
}

void PropertyGrid::Edit(PropertyItem* item)
{
    if (!item || item->IsCategory() || item->ReadOnly())
        return;
    Select(item);
    const PropertyKind kind = item->Kind();
    if (kind == PropertyKind::Colour || kind == PropertyKind::Font || kind == PropertyKind::Picture) {
        ChooseValue(item);
        return;
    }
    const QModelIndex value = model_->IndexOf(item, 1);
    view_->setCurrentIndex(value);
    view_->edit(value);
}

void PropertyGrid::PressButton(PropertyItem* item, int number)
{
    if (!item)
        return;
    if (number >= 1 && number <= item->ButtonCount())
        emit ItemButtonClicked(item, item->Button(number).Id);
    else if (number == 0)
        emit ItemButtonClicked(item, 0);
}

QWidget* PropertyGrid::OpenEditor() const
{
    return delegate_->Editor();
}

void PropertyGrid::Commit(PropertyItem* item, const QVariant& value)
{
    committed_ = item;
    beforeCommit_ = item->Value();
    item->SetValue(value);
    emit ValueChanged(item);
    committed_ = nullptr;
    beforeCommit_.clear();
}

void PropertyGrid::ChooseValue(PropertyItem* item)
{
    switch (item->Kind()) {
    case PropertyKind::Colour:
        if (const auto colour = ChooseColor(ColourOfBgr(item->Value().toLongLong())))
            Commit(item, BgrOfColour(*colour));
        break;
    case PropertyKind::Font:
        if (const auto font = ChooseFont(item->Value().value<QFont>()))
            Commit(item, *font);
        break;
    case PropertyKind::Picture:
        if (const auto path = OpenPictureFile({.moreFlags = cdlOFNFileMustExist})) {
            item->SetPicturePath(*path);
            Commit(item, graphics::ReadPicture(*path));
        }
        break;
    default:
        break;
    }
}

void PropertyGrid::ValueCellClicked(PropertyItem* item)
{
    if (item->IsCategory())
        return;
    if (item->ButtonCount() > 0)
        PressButton(item, 1);
    else if (item->Kind() == PropertyKind::Colour || item->Kind() == PropertyKind::Font ||
             item->Kind() == PropertyKind::Picture)
        Edit(item);
}

// A press on the value cell of a list item drops its list down, whether its row was picked or
// not: the press is the grid's alone (the view would start an edit of its own once the
// double-click time passed), and so are the release and a double-click that follow it.
bool PropertyGrid::ListCellPress(QEvent* event)
{
    const auto type = event->type();
    if (type == QEvent::MouseButtonRelease && std::exchange(swallowRelease_, false))
        return true;
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QModelIndex index = view_->indexAt(mouse->position().toPoint());
    if (mouse->button() != Qt::LeftButton || index.column() != 1)
        return false;
    PropertyItem* item = PropertyGridModel::ItemOf(index);
    if (!item || item->IsCategory() || item->ReadOnly() || !PropertyGridDelegate::PicksFromList(item))
        return false;
    swallowRelease_ = true;
    if (type == QEvent::MouseButtonPress)
        DropDown(item);  // one click shows the entries, a second picks one
    return true;
}

void PropertyGrid::DropDown(PropertyItem* item)
{
    if (!item || item->ReadOnly() || !PropertyGridDelegate::PicksFromList(item))
        return;
    Edit(item);
    // The list drops down once the view has placed its editor over the cell.
    if (auto* combo = qobject_cast<QComboBox*>(OpenEditor()))
        QTimer::singleShot(0, combo, [combo] {
            if (combo->isVisible() && !combo->view()->isVisible())
                combo->showPopup();
        });
}

void PropertyGrid::AboutToInsert(PropertyItem* parent, int place)
{
    model_->BeginInsert(parent, place);
}

void PropertyGrid::ItemInserted(PropertyItem* item)
{
    model_->EndInsert();
    ApplyRowState(item);
    LayOutColumns();
}

void PropertyGrid::AboutToRemove(PropertyItem* item)
{
    model_->BeginRemove(item);
}

void PropertyGrid::Removed()
{
    model_->EndRemove();
}

void PropertyGrid::ItemChanged(PropertyItem* item)
{
    if (item == root_.get())
        return;
    model_->Refresh(item);
    LayOutColumns();
}

void PropertyGrid::ApplyRowState(PropertyItem* item)
{
    if (item == root_.get())
        return;
    const QModelIndex index = model_->IndexOf(item);
    view_->setRowHidden(index.row(), index.parent(), item->Hidden());
    if (item->IsCategory())
        view_->setFirstColumnSpanned(index.row(), index.parent(), true);
    if (item->Count() > 0 || item->IsCategory())
        view_->setExpanded(index, item->Expanded());
}

void PropertyGrid::ShowDescription(PropertyItem* item)
{
    if (!item || item->IsCategory()) {
        help_->clear();
        return;
    }
    help_->setText(QStringLiteral("<b>%1</b><br>%2").arg(item->Caption().trimmed().toHtmlEscaped(),
                                                         item->Description().toHtmlEscaped()));
}

int PropertyGrid::CaptionsWidth() const
{
    // A row's caption starts one indentation in per level (the categories' level included);
    // the item's text has a small margin on either side.
    const QFontMetrics metrics(view_->font());
    const int margin = 2 * (view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1) + 4;
    int widest = 0;
    std::function<void(const PropertyItem*, int)> visit = [&](const PropertyItem* parent, int level) {
        for (const auto& child : parent->children_) {
            if (child->Hidden())
                continue;
            if (!child->IsCategory())
                widest = std::max(widest, view_->indentation() * level + metrics.horizontalAdvance(child->Caption()) + margin);
            visit(child.get(), level + 1);
        }
    };
    visit(root_.get(), 1);
    return widest;
}

// The captions' column is as wide as its widest caption, until the divider is placed by the
// user (or by SetSplitterPosition); the values keep kMinValueWidth pixels at least.
void PropertyGrid::LayOutColumns()
{
    const int room = view_->viewport()->width();
    const int wanted = dividerPlaced_ ? int(room * splitter_) : CaptionsWidth();
    view_->header()->resizeSection(0, std::max(std::min(wanted, room - kMinValueWidth), std::min(kMinCaptionWidth, room)));
}

bool PropertyGrid::DividerEvent(QEvent* event)
{
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const int x = int(mouse->position().x());
    const int divider = view_->header()->sectionViewportPosition(1);
    const bool near = std::abs(x - divider) <= 3;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton || !near)
            return false;
        draggingDivider_ = true;
        return true;
    case QEvent::MouseMove:
        if (draggingDivider_) {
            const int room = std::max(1, view_->viewport()->width());
            splitter_ = std::clamp(double(x) / room, 0.0, 1.0);
            dividerPlaced_ = true;
            LayOutColumns();
            return true;
        }
        if (near)
            view_->viewport()->setCursor(Qt::SplitHCursor);
        else
            view_->viewport()->unsetCursor();
        return false;
    case QEvent::MouseButtonRelease:
        if (!draggingDivider_)
            return false;
        draggingDivider_ = false;
        return true;
    default:
        return false;
    }
}

bool PropertyGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        int shift = 0;
        if (key->modifiers() & Qt::ShiftModifier)
            shift |= 1;
        if (key->modifiers() & Qt::ControlModifier)
            shift |= 2;
        if (key->modifiers() & Qt::AltModifier)
            shift |= 4;
        if (const int code = VirtualKeyOf(key->key()))
            emit KeyDown(code, shift);
        // F4 or Alt+Down on a list item's row drops its list down, as over a combo box.
        const bool dropKey = key->key() == Qt::Key_F4 ||
                             ((key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) && (key->modifiers() & Qt::AltModifier));
        if (dropKey && !OpenEditor() && SelectedItem() && PropertyGridDelegate::PicksFromList(SelectedItem())) {
            DropDown(SelectedItem());
            return true;
        }
    }
    if (watched == view_->viewport()) {
        // The viewport's own resize: the view has laid it out by now.
        if (event->type() == QEvent::Resize)
            LayOutColumns();
        if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove ||
             event->type() == QEvent::MouseButtonRelease) && DividerEvent(event))
            return true;
        if (ListCellPress(event))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

int VirtualKeyOf(int qtKey)
{
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;  // the same codes
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

}  // namespace ui
