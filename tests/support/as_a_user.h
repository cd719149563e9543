#pragma once
// What a user does, for widget tests: real message boxes answered by a click from inside their
// own event loop, and an entry of a drop-down picked with the mouse. Whatever the box's loop
// lets happen meanwhile (an editor losing the focus and being closed, a deferred deletion)
// happens as it would for a user, which a responder that returns at once never shows.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QEventLoop>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/ui/dialog_responder.h"
#include "platform/ui/qt_dialogs.h"

namespace test_support {

class AnsweredInside : public ui::DialogResponder {
public:
    // Each box is answered with `button` (a QMessageBox::StandardButton).
    explicit AnsweredInside(QMessageBox::StandardButton button = QMessageBox::Ok)
        : button_(button), previous_(ui::InstallDialogResponder(this)) {}
    ~AnsweredInside() override { ui::InstallDialogResponder(previous_); }
    AnsweredInside(const AnsweredInside&) = delete;
    AnsweredInside& operator=(const AnsweredInside&) = delete;

    ui::DialogReply Answer(const ui::DialogRequest& request) override
    {
        prompts << request.prompt;
        // Looks for the box every 20 ms once its loop runs, for two seconds at most; a box
        // that never shows leaves the timer to die with the loop.
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer, tries = 0]() mutable {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box && box->isVisible() && box->button(button_)) {
                QTest::mouseClick(box->button(button_), Qt::LeftButton);
                timer->deleteLater();
            } else if (++tries > 100) {
                unanswered = true;
                if (box)
                    box->reject();
                timer->deleteLater();
            }
        });
        timer->start(20);
        return ui::ShowQtDialog(request);
    }

    QStringList prompts;
    bool unanswered = false;

private:
    QMessageBox::StandardButton button_;
    ui::DialogResponder* previous_;
};

// Runs `action` as the program's event loop delivers a user's input: from inside a running loop.
// What the action lets go with deleteLater then lives until that loop gets back to it, as in the
// program; an action run outside any loop would see it deleted in the first nested loop (a box's).
inline void InEventLoop(const std::function<void()>& action)
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        action();
        loop.quit();
    });
    loop.exec();
}

// Opens the drop-down's list and clicks its entry `row`; false when the list has no such entry.
inline bool PickWithMouse(QComboBox* combo, int row)
{
    combo->showPopup();
    QTest::qWait(QApplication::doubleClickInterval() + 50);  // a release sooner only closes the list
    QAbstractItemView* list = combo->view();
    const QModelIndex entry = list->model()->index(row, 0);
    if (!entry.isValid())
        return false;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
    return true;
}

}  // namespace test_support
