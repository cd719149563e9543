#pragma once

#include <QIcon>
#include <QObject>
#include <QSize>
#include <QString>

class QAction;
class QComboBox;
class QLineEdit;
class QWidget;

namespace ui {

class CommandBar;
class CommandBars;

enum class ControlType {
    Button,           // a command
    Popup,            // opens a drop-down of further controls
    SplitButtonPopup, // a command with a drop-down beside it
    Label,            // text only
    ComboBox,         // a list to choose from; a choice executes the control
    Edit,             // a one-line text box; its caption is its text
};

// One control of a menu bar, toolbar or popup. Windows tell controls apart by their
// caption; the id picks the icon from the command bars' icons.
class CommandBarControl : public QObject {
    Q_OBJECT
public:
    ControlType Type() const { return type_; }
    int Id() const { return id_; }
    CommandBar* Parent() const { return bar_; }

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    // A checked control shows its check mark; a click does not change it, the window's
    // command handler sets it.
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    // A control that begins a group has a separator before it.
    bool BeginGroup() const { return beginGroup_; }
    void SetBeginGroup(bool beginGroup);

    // Free text the window keeps with the control.
    QString Parameter() const { return parameter_; }
    void SetParameter(const QString& parameter) { parameter_ = parameter; }

    // Width and height in pixels of the control on a toolbar.
    void SetSize(int width, int height);

    // The drop-down of a Popup or SplitButtonPopup; nullptr for other types.
    CommandBar* CommandBarPopup() const { return popup_; }

    // Combo box: its list and the chosen entry (0-based, -1 for none). Text() is also an edit
    // box's text.
    void AddItem(const QString& text);
    void ClearItems();
    int ListCount() const;
    QString List(int index) const;
    int ListIndex() const;
    void SetListIndex(int index);
    QString Text() const;

    QAction* Action() const { return action_; }
    QAction* Separator() const { return separator_; }

private:
    friend class CommandBar;
    friend class CommandBars;
    CommandBarControl(CommandBar* bar, ControlType type, int id, const QString& caption);
    void SetIcon(const QIcon& icon);
    void UpdateSeparator();
    void Triggered();

    CommandBar* bar_;
    ControlType type_;
    int id_;
    QString caption_;
    QString parameter_;
    bool enabled_ = true;
    bool visible_ = true;
    bool checked_ = false;
    bool beginGroup_ = false;
    QSize size_;
    QAction* action_ = nullptr;
    QAction* separator_ = nullptr;
    CommandBar* popup_ = nullptr;
    QComboBox* combo_ = nullptr;
    QLineEdit* edit_ = nullptr;
};

} // namespace ui
