// The editors of the property grid's value cells and the one commit per edit.

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QToolButton>
#include <QWheelEvent>
#include <utility>

#include "platform/ui/message_box.h"
#include "platform/ui/property_grid.h"
#include "platform/ui/property_grid_model.h"
#include "platform/ui/property_grid_numbers.h"

namespace ui {
namespace {

const char* const kItemProperty = "vdPropertyItem";
const char* const kCommittedProperty = "vdCommitted";

PropertyItem* EditedItem(const QWidget* editor)
{
    return reinterpret_cast<PropertyItem*>(editor->property(kItemProperty).value<quintptr>());
}

// A spin box that keeps what the user typed, also text it cannot hold ("1e12", a number past
// its range, more decimals than it shows): the commit reads the text and refuses it, where
// QAbstractSpinBox would drop the keys it rejects and put its last value back on Enter.
template <class Spin>
class TypedSpinBox : public Spin {
public:
    TypedSpinBox(const PropertyItem& item, QWidget* parent) : Spin(parent), item_(item) {}

protected:
    QValidator::State validate(QString& text, int&) const override
    {
        return ReadTypedNumber(item_, text).value.isValid() ? QValidator::Acceptable : QValidator::Intermediate;
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->ignore();  // the view commits the text as it stands
            return;
        }
        Spin::keyPressEvent(event);
    }

private:
    const PropertyItem& item_;
};

using WholeSpinBox = TypedSpinBox<QSpinBox>;

// Decimals without trailing zeros (12.5, not 12.5000).
class DecimalSpinBox : public TypedSpinBox<QDoubleSpinBox> {
public:
    using TypedSpinBox::TypedSpinBox;
    QString textFromValue(double value) const override { return QString::number(value, 'g', 15); }
};

// An edit box with a "..." button beside it.
class ButtonEdit : public QWidget {
public:
    explicit ButtonEdit(QWidget* parent) : QWidget(parent), edit(new QLineEdit(this)), button(new QToolButton(this))
    {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        button->setText(QStringLiteral("..."));
        layout->addWidget(edit, 1);
        layout->addWidget(button);
        setFocusProxy(edit);
    }
    QLineEdit* edit;
    QToolButton* button;
};

bool IsList(const PropertyItem* item)
{
    return item->Kind() == PropertyKind::Choice || item->Flags() == kFlagsDropDown ||
           item->Flags() == kFlagsEditDropDown;
}

// The editor of a list item. Its list picks and commits; the keys and the wheel over the closed
// box step its entry in place (QComboBox would take each step as a pick, which commits and closes
// the editor, so every further step needed the editor opened again), and Enter, Tab or leaving
// the editor commits the entry it shows.
class ChoiceBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Whether the box's own keys or wheel changed its entry just now (no pick from the list).
    bool Stepping() const { return stepping_; }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool was = std::exchange(stepping_, true);
        QComboBox::keyPressEvent(event);
        stepping_ = was;
    }
    void wheelEvent(QWheelEvent* event) override
    {
        const bool was = std::exchange(stepping_, true);
        QComboBox::wheelEvent(event);
        stepping_ = was;
    }

private:
    bool stepping_ = false;
};

}  // namespace

bool PropertyGridDelegate::PicksFromList(const PropertyItem* item)
{
    return IsList(item) && item->Flags() != kFlagsEditDropDown && !item->FreeText();
}

PropertyGridDelegate::PropertyGridDelegate(PropertyGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

QWidget* PropertyGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    PropertyItem* item = PropertyGridModel::ItemOf(index);
    QWidget* editor = nullptr;
    if (IsList(item)) {
        // The drop-down button is an item button too: its handler may fill the list first.
        emit grid_->ItemButtonClicked(item, 0);
        auto* combo = new ChoiceBox(parent);
        combo->setEditable(item->Flags() == kFlagsEditDropDown || item->FreeText());
        combo->setInsertPolicy(QComboBox::NoInsert);
        for (const PropertyChoice& choice : item->Choices())
            combo->addItem(choice.text);
        connect(combo, &QComboBox::activated, this, [this, combo](int) {
            if (!combo->Stepping())
                CommitAndClose(combo);
        });
        if (combo->lineEdit())
            connect(combo->lineEdit(), &QLineEdit::returnPressed, this, [this, combo] { CommitAndClose(combo); });
        editor = combo;
    } else if (item->Kind() == PropertyKind::MultiLine) {
        auto* text = new QPlainTextEdit(parent);
        text->installEventFilter(const_cast<PropertyGridDelegate*>(this));
        text->setMinimumHeight(80);
        editor = text;
    } else if (item->Kind() == PropertyKind::Number) {
        auto* spin = new WholeSpinBox(*item, parent);
        spin->setRange(item->LowerLimit(), item->UpperLimit());
        editor = spin;
    } else if (item->Kind() == PropertyKind::Decimal) {
        auto* spin = new DecimalSpinBox(*item, parent);
        spin->setDecimals(kDecimalPlaces);
        spin->setRange(DecimalLower(*item), DecimalUpper(*item));
        editor = spin;
    } else if (item->Flags() == kFlagsEditButton) {
        auto* edit = new ButtonEdit(parent);
        connect(edit->button, &QToolButton::clicked, this, [this, edit, item] {
            edit->setProperty(kCommittedProperty, true);  // the button's handler sets the value
            Finish(edit);
            emit grid_->ItemButtonClicked(item, 0);
        });
        editor = edit;
    } else {
        // Enter closes the editor before the commit, as the lists do: a refusal's box then opens
        // over the window with nothing of the editor left to take the focus back to, and the
        // window stays in front once the box is answered.
        auto* line = new QLineEdit(parent);
        connect(line, &QLineEdit::returnPressed, this, [this, line] { CommitAndClose(line); });
        editor = line;
    }
    editor->setProperty(kItemProperty, QVariant::fromValue(quintptr(item)));
    editor_ = editor;
    return editor;
}

void PropertyGridDelegate::setEditorData(QWidget* editor, const QModelIndex&) const
{
    if (editor->property(kCommittedProperty).toBool())
        return;
    const PropertyItem* item = EditedItem(editor);
    const QVariant value = item->Value();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        combo->setCurrentIndex(item->ChoiceOfValue() - 1);
        if (combo->isEditable())
            combo->setEditText(combo->currentIndex() >= 0 ? combo->currentText() : value.toString());
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(editor)) {
        text->setPlainText(value.toString().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    } else if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
        spin->setValue(int(value.toString().toDouble()));
    } else if (auto* spin = qobject_cast<QDoubleSpinBox*>(editor)) {
        spin->setValue(value.toString().toDouble());
    } else if (auto* edit = dynamic_cast<ButtonEdit*>(editor)) {
        edit->edit->setText(value.toString());
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(value.toString());
    }
}

void PropertyGridDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex&) const
{
    // The view holds the editor while this runs and keeps the delegate's filter off it, so a
    // box the commit opens cannot close it.
    if (const auto taken = TakeValue(editor))
        grid_->Commit(taken->item, taken->value);
}

void PropertyGridDelegate::CommitAndClose(QWidget* editor) const
{
    // The editor is closed before the commit is handled: a handler that opens a modal box runs
    // a nested event loop, in which an editor still open would lose the focus, be closed and be
    // deleted under the caller.
    const QPointer<QWidget> guard(editor);
    const auto taken = TakeValue(editor);
    Finish(guard);
    if (taken)
        grid_->Commit(taken->item, taken->value);
}

std::optional<PropertyGridDelegate::Taken> PropertyGridDelegate::TakeValue(QWidget* editor) const
{
    if (!editor || editor->property(kCommittedProperty).toBool())
        return std::nullopt;
    PropertyItem* item = EditedItem(editor);
    QVariant value;
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const int index = combo->currentIndex();
        if (combo->isEditable() && (index < 0 || combo->currentText() != combo->itemText(index))) {
            value = combo->currentText();  // typed text
        } else if (index >= 0 && index < item->Choices().size()) {
            const PropertyChoice& choice = item->Choices()[index];
            value = choice.stored.isValid() ? choice.stored : QVariant(choice.text);
        } else {
            return std::nullopt;  // nothing picked
        }
        if (item->Kind() == PropertyKind::Number && !value.toString().isEmpty()) {
            bool ok = false;
            const int number = value.toString().toInt(&ok);
            if (ok)
                value = number;
        }
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(editor)) {
        value = text->toPlainText().replace('\n', QStringLiteral("\r\n"));
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(editor)) {
        const TypedNumber number = ReadTypedNumber(*item, spin->text());
        if (!number.value.isValid()) {
            editor->setProperty(kCommittedProperty, true);
            // The item keeps its value; the warning comes once the editor has gone.
            QMetaObject::invokeMethod(
                grid_, [refusal = number.refusal] { MsgBox(refusal, vbOKOnly | vbExclamation); }, Qt::QueuedConnection);
            return std::nullopt;
        }
        value = number.value;
    } else if (auto* edit = dynamic_cast<ButtonEdit*>(editor)) {
        value = edit->edit->text();
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        value = line->text();
    }
    editor->setProperty(kCommittedProperty, true);
    return Taken{item, value};
}

void PropertyGridDelegate::Finish(QWidget* editor) const
{
    if (!editor || editor->property("vdClosed").toBool())
        return;
    editor->setProperty("vdClosed", true);
    if (editor_ == editor)
        editor_ = nullptr;  // closed: no longer the open editor, though it is deleted later
    emit const_cast<PropertyGridDelegate*>(this)->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool PropertyGridDelegate::eventFilter(QObject* object, QEvent* event)
{
    // Tab and Shift+Tab leave the editor as Enter does: closed before the commit, so that a
    // refusal's box opens with no editor left to lose the focus, and the window that shows the
    // grid stays in front once the box is answered.
    if (event->type() == QEvent::KeyPress && object == editor_) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            CommitAndClose(static_cast<QWidget*>(object));
            return true;
        }
        // Enter over a list's closed box takes the entry its keys stepped to, as Tab does.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && qobject_cast<QComboBox*>(object)) {
            CommitAndClose(static_cast<QWidget*>(object));
            return true;
        }
    }
    // A multi-line editor takes Enter as a new line; Ctrl+Enter accepts.
    if (auto* text = qobject_cast<QPlainTextEdit*>(object); text && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ControlModifier)) {
            CommitAndClose(text);
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return false;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

void PropertyGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const PropertyItem* item = PropertyGridModel::ItemOf(index);
    if (index.column() != 1 || item->IsCategory()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    if (item->ButtonCount() > 0 && item->Button(1).IconIndex >= 0) {
        // A check box: only its picture shows, over the button's width.
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        plain.text.clear();
        QStyledItemDelegate::paint(painter, plain, index);
        const QImage icon = grid_->Icon(item->Button(1).IconIndex);
        if (!icon.isNull()) {
            const int width = item->Button(1).Width > 0 ? std::min(item->Button(1).Width, option.rect.width()) : option.rect.width();
            const QRect area(option.rect.left(), option.rect.top(), width, option.rect.height());
            QRect target(QPoint(0, 0), icon.size());
            target.moveCenter(area.center());
            painter->drawImage(target, icon);
        }
        return;
    }
    QStyleOptionViewItem shifted = option;
    QRect swatch(option.rect.left() + 2, option.rect.top() + 3, 0, option.rect.height() - 6);
    if (item->Kind() == PropertyKind::Colour && !item->Value().toString().isEmpty())
        swatch.setWidth(20);
    const QImage picture = item->Kind() == PropertyKind::Picture ? item->Value().value<QImage>() : QImage();
    if (!picture.isNull())
        swatch.setWidth(swatch.height());
    if (swatch.width() > 0)
        shifted.rect.setLeft(swatch.right() + 4);
    QStyledItemDelegate::paint(painter, shifted, index);
    if (item->Kind() == PropertyKind::Colour && swatch.width() > 0) {
        painter->fillRect(swatch, ColourOfBgr(item->Value().toLongLong()));
        painter->setPen(Qt::black);
        painter->drawRect(swatch.adjusted(0, 0, -1, -1));
    } else if (!picture.isNull()) {
        painter->drawImage(swatch, picture.scaled(swatch.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

QSize PropertyGridDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const PropertyItem* item = PropertyGridModel::ItemOf(index);
    size.setHeight(item->RowHeight() > 0 ? item->RowHeight() : std::max(size.height(), 20));
    return size;
}

}  // namespace ui
