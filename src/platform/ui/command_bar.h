#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>

class QWidget;
class QMenu;
class QMenuBar;
class QToolBar;

namespace ui {

class CommandBarControl;
class CommandBars;
enum class ControlType;

// A menu bar, a toolbar or a popup (a drop-down or a context menu), holding controls.
class CommandBar : public QObject {
    Q_OBJECT
public:
    enum class Kind { MenuBar, ToolBar, Popup };

    Kind BarKind() const { return kind_; }
    QString Name() const { return name_; }
    CommandBars* Host() const { return host_; }

    // Appends a control; with beginGroup a separator comes before it.
    CommandBarControl* Add(ControlType type, int id, const QString& caption, bool beginGroup = false);
    void Remove(CommandBarControl* control);
    void RemoveAll();

    int Count() const { return int(controls_.size()); }
    // Controls by position, 1-based as the windows count them; nullptr when out of range.
    CommandBarControl* Control(int index) const;
    // The first control with this caption, here or in the drop-downs below.
    CommandBarControl* FindControl(const QString& caption) const;
    CommandBarControl* FindControlById(int id) const;

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    // Toolbars: icon size and captions shown below the icons.
    void SetIconSize(QSize size);
    void SetCaptionsBelowIcons(bool below);

    // Popups: shows the drop-down at a screen position (a context menu).
    void ShowPopup(QPoint globalPos);

    // The bar's widget; a toolbar that goes on in a second strip (CommandBars::WrapToolBar)
    // shows its first controls here and the rest there.
    QWidget* Widget() const { return widget_; }
    QWidget* WidgetOf(const CommandBarControl* control) const;

private:
    friend class CommandBars;
    friend class CommandBarControl;
    CommandBar(CommandBars* host, Kind kind, const QString& name, QWidget* widget);
    void Place(CommandBarControl* control, QWidget* strip);
    void GoOnIn(QToolBar* strip, int position);

    CommandBars* host_;
    Kind kind_;
    QString name_;
    QWidget* widget_;
    QToolBar* rest_ = nullptr;  // the second strip of a wrapped toolbar
    bool visible_ = true;
    QList<CommandBarControl*> controls_;
};

} // namespace ui
