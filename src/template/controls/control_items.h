#pragma once
// The element event sink of a window that builds controls from element rows: every element
// control (kind 0) and push button (kind 1) registered with Add reports its events through the
// collection's thirteen signals, each carrying the item of the control that raised it. Signals
// are raised synchronously: the window's handler has run before the control's event returns.
// Lines and rectangles are never registered.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "platform/automation/object.h"

namespace template_controls {

class ControlItems;

// The registration of one control. Element events arrive by name from the control's
// automation events and are matched exactly (case-sensitive); names not in the sink's table
// are dropped.
class ControlItem : public automation::EventSink {
public:
  ControlItem(QWidget* control, int16_t kind, ControlItems* items);
  ~ControlItem() override;

  // The element control when the kind is 0, the push button when it is 1; nullptr otherwise
  // and once the control is gone.
  QWidget* Ctrl() const { return kind_ == 0 ? control_.data() : nullptr; }
  QWidget* CtlButton() const { return kind_ == 1 ? control_.data() : nullptr; }
  automation::Object* Object() const { return control_ ? object_ : nullptr; }
  int16_t Kind() const { return kind_; }

  void OnEvent(automation::Object& source, const QString& event, std::span<automation::Variant> args) override;

private:
  friend class ControlItems;
  void OnElementEvent(const QString& event, std::span<automation::Variant> args);
  void OnButtonEvent(const QString& event, std::span<automation::Variant> args);

  QPointer<QWidget> control_;
  automation::Object* object_ = nullptr;
  int16_t kind_;
  ControlItems* items_;
};

class ControlItems : public QObject {
  Q_OBJECT

public:
  explicit ControlItems(QObject* parent = nullptr);
  ~ControlItems() override;

  // Registers a control (an automation object) with kind 0 (element) or 1 (push button).
  ControlItem* Add(QWidget* control, int16_t kind);
  // The items whose control is still alive; an item whose control was deleted is dropped.
  int Count() const { return int(items_.size()); }

signals:
  void MouseDown(template_controls::ControlItem* item, int16_t button, int16_t shift, float x, float y, int16_t kind);
  void MouseMove(template_controls::ControlItem* item, int16_t button, int16_t shift, float x, float y, int16_t kind);
  void MouseUp(template_controls::ControlItem* item, int16_t button, int16_t shift, float x, float y, int16_t kind);
  void DropDownOpen(template_controls::ControlItem* item);
  void DropDownPicClick(template_controls::ControlItem* item);
  void SaveClick(template_controls::ControlItem* item);
  void CtlGotFocus(template_controls::ControlItem* item);
  void CtlLostFocus(template_controls::ControlItem* item);
  void DropDownClose(template_controls::ControlItem* item, int32_t id);
  void CtlClick(template_controls::ControlItem* item, int16_t kind);
  void DblClick(template_controls::ControlItem* item);
  void Change(template_controls::ControlItem* item, int16_t kind);
  void SelChange(template_controls::ControlItem* item);

private:
  friend class ControlItem;
  void Drop(ControlItem* item);

  std::vector<std::unique_ptr<ControlItem>> items_;
};

}  // namespace template_controls
