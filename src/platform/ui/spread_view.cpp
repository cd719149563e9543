#include "platform/ui/spread_view.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleValidator>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>

#include "platform/ui/spread_grid.h"
#include "platform/ui/spread_grid_state.h"
#include "platform/ui/spread_header.h"

namespace ui {

SpreadView::SpreadView(SpreadGrid* grid, QWidget* parent) : QTableView(parent), grid_(grid) {
  setMouseTracking(true);
  setItemDelegate(new SpreadDelegate(grid));
  setHorizontalHeader(new SpreadHeaderView(this));
  horizontalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setMinimumSectionSize(1);
  setWordWrap(false);
}

QPoint SpreadView::CellAt(const QPoint& pos) const {
  const QModelIndex at = indexAt(pos);
  return at.isValid() ? QPoint(at.column() + 1, at.row() + 1) : QPoint();
}

QPoint SpreadView::TopLeft() const {
  return QPoint(columnAt(0) + 1, rowAt(0) + 1);
}

void SpreadView::mouseReleaseEvent(QMouseEvent* event) {
  QTableView::mouseReleaseEvent(event);
  const QPoint cell = CellAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && cell.x() > 0) emit grid_->Click(cell.x(), cell.y());
}

void SpreadView::mouseDoubleClickEvent(QMouseEvent* event) {
  QTableView::mouseDoubleClickEvent(event);
  const QPoint cell = CellAt(event->position().toPoint());
  if (cell.x() > 0) emit grid_->DblClick(cell.x(), cell.y());
}

void SpreadView::mouseMoveEvent(QMouseEvent* event) {
  QTableView::mouseMoveEvent(event);
  const QPoint pos = event->position().toPoint();
  const int shift = (event->modifiers() & Qt::ShiftModifier ? 1 : 0) | (event->modifiers() & Qt::ControlModifier ? 2 : 0) |
                    (event->modifiers() & Qt::AltModifier ? 4 : 0);
  emit grid_->MouseMove(int(event->buttons() & 0x7), shift, pos.x() * 15, pos.y() * 15);
}

void SpreadView::scrollContentsBy(int dx, int dy) {
  // The frozen view scrolls along with the main view; only the main view reports it.
  if (this != grid_->View()) return QTableView::scrollContentsBy(dx, dy);
  const QPoint before = TopLeft();
  QTableView::scrollContentsBy(dx, dy);
  const QPoint after = TopLeft();
  if (after != before) emit grid_->TopLeftChange(before.x(), before.y(), after.x(), after.y());
}

SpreadDelegate::SpreadDelegate(SpreadGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

QWidget* SpreadDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
  const int col = index.column() + 1, row = index.row() + 1;
  const SpreadCellFormat format = grid_->State(grid_->shown_).model.Format(col, row);
  // Each change keeps the editor's text for EditText before it tells the grid's owner.
  auto changed = [this, col, row](const QString& text) {
    grid_->editText_ = text;
    emit grid_->EditChange(col, row);
  };
  switch (format.type) {
    case SpreadCellType::ComboBox: {
      auto* box = new QComboBox(parent);
      box->addItems(format.comboItems);
      connect(box, &QComboBox::currentIndexChanged, this, [box, changed] { changed(box->currentText()); });
      return box;
    }
    case SpreadCellType::MultiLine: {
      auto* edit = new QPlainTextEdit(parent);
      connect(edit, &QPlainTextEdit::textChanged, this, [edit, changed] { changed(edit->toPlainText()); });
      return edit;
    }
    case SpreadCellType::Date: {
      auto* edit = new QDateEdit(parent);
      edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
      edit->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
      connect(edit, &QDateEdit::dateChanged, this,
              [changed](const QDate& day) { changed(day.toString(QStringLiteral("yyyy-MM-dd"))); });
      return edit;
    }
    case SpreadCellType::Number: {
      auto* edit = new QLineEdit(parent);
      auto* validator = new QDoubleValidator(edit);
      validator->setLocale(QLocale::c());
      edit->setValidator(validator);
      connect(edit, &QLineEdit::textEdited, this, changed);
      return edit;
    }
    default: {
      QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
      if (auto* edit = qobject_cast<QLineEdit*>(editor)) connect(edit, &QLineEdit::textEdited, this, changed);
      return editor;
    }
  }
}

void SpreadDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  const QString text = index.data(Qt::EditRole).toString();
  if (auto* box = qobject_cast<QComboBox*>(editor)) {
    QSignalBlocker quiet(box);
    box->setCurrentIndex(box->findText(text));
  } else if (auto* edit = qobject_cast<QPlainTextEdit*>(editor)) {
    QSignalBlocker quiet(edit);
    edit->setPlainText(text);
  } else if (auto* date = qobject_cast<QDateEdit*>(editor)) {
    QSignalBlocker quiet(date);
    const QDate day = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    date->setDate(day.isValid() ? day : QDate::currentDate());
  } else {
    QStyledItemDelegate::setEditorData(editor, index);
  }
}

void SpreadDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  if (auto* box = qobject_cast<QComboBox*>(editor)) {
    model->setData(index, box->currentText(), Qt::EditRole);
  } else if (auto* edit = qobject_cast<QPlainTextEdit*>(editor)) {
    model->setData(index, edit->toPlainText(), Qt::EditRole);
  } else if (auto* date = qobject_cast<QDateEdit*>(editor)) {
    model->setData(index, date->date().toString(QStringLiteral("yyyy-MM-dd")), Qt::EditRole);
  } else {
    QStyledItemDelegate::setModelData(editor, model, index);
  }
}

void SpreadDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QVariant decoration = index.data(Qt::DecorationRole);
  if (!decoration.canConvert<QPixmap>() || decoration.value<QPixmap>().isNull())
    return QStyledItemDelegate::paint(painter, option, index);
  const QVariant back = index.data(Qt::BackgroundRole);
  if (back.canConvert<QColor>()) painter->fillRect(option.rect, back.value<QColor>());
  const QPixmap picture = decoration.value<QPixmap>();
  const QSize size = picture.size().scaled(option.rect.size(), Qt::KeepAspectRatio);
  QRect target(QPoint(), size);
  target.moveCenter(option.rect.center());
  painter->drawPixmap(target, picture);
}

}  // namespace ui
