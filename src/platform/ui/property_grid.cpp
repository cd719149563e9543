#include "platform/ui/property_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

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
            Commit(item, QImage(*path));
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

void PropertyGrid::AboutToInsert(PropertyItem* parent, int place)
{
    model_->BeginInsert(parent, place);
}

void PropertyGrid::ItemInserted(PropertyItem* item)
{
    model_->EndInsert();
    ApplyRowState(item);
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
    if (item != root_.get())
        model_->Refresh(item);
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

void PropertyGrid::LayOutColumns()
{
    view_->header()->resizeSection(0, int(view_->viewport()->width() * splitter_));
}

void PropertyGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOutColumns();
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
    }
    if (watched == view_ && event->type() == QEvent::Resize)
        LayOutColumns();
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
