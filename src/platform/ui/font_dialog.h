#pragma once
// The font dialog of the common dialogs: a face, a style, a size and two effects, with a sample.
// The size box takes what the user types; 确定 refuses, with one message, a size (whole points
// only: see font_sizes.h) or face it cannot take, leaving the dialog open with the typing as it
// was. A font's own size, left as shown, stays as it is (a half point of an older template).

#include <QDialog>
#include <QFont>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace ui {

class FontChoiceDialog : public QDialog {
public:
    explicit FontChoiceDialog(const QFont& initial, QWidget* parent = nullptr);

    // The font chosen, once the dialog was accepted.
    QFont ChosenFont() const { return chosen_; }

    void accept() override;

private:
    void FamilyTyped(const QString& text);
    void SizeTyped(const QString& text);
    void ShowSample();
    // The font the boxes name now; nullopt with a message for the user when they name none.
    std::optional<QFont> FontOfBoxes(QString* refusal, QLineEdit** refusedBox) const;

    QFont initial_;
    QFont chosen_;
    QLineEdit* familyEdit_ = nullptr;
    QLineEdit* styleEdit_ = nullptr;
    QLineEdit* sizeEdit_ = nullptr;
    QListWidget* familyList_ = nullptr;
    QListWidget* styleList_ = nullptr;
    QListWidget* sizeList_ = nullptr;
    QCheckBox* strikeOut_ = nullptr;
    QCheckBox* underline_ = nullptr;
    QLabel* sample_ = nullptr;
};

} // namespace ui
