#include "platform/ui/qt_dialogs.h"

#include <algorithm>

#include <QApplication>
#include <QColorDialog>
#include <QElapsedTimer>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextOption>

#include "platform/ui/file_filter.h"
#include "platform/ui/font_dialog.h"
#include "platform/ui/listed_file_icons.h"
#include "platform/ui/message_box.h"

namespace ui {
namespace {

QMessageBox::StandardButton QtButton(int result)
{
    switch (result) {
    case vbOK: return QMessageBox::Ok;
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    case vbNo: return QMessageBox::No;
    default: return QMessageBox::NoButton;
    }
}

QMessageBox::Icon QtIcon(int icon)
{
    switch (icon) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// Keeps a box without Cancel (Yes/No, Abort/Retry/Ignore) open on Escape and on the
// close box: the user has to choose one of its buttons.
class NoEscape : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            return true;
        return QObject::eventFilter(watched, event);
    }
};

// The window manager writes the title across the box's top beside its own buttons: a box only as
// wide as a short prompt showed "TavrixVantrel" as "T… l". A row of no height makes room for it.
void WidenForTitle(QMessageBox& box)
{
    const QFontMetrics metrics(box.font());
    const int width = metrics.horizontalAdvance(box.windowTitle()) * 3 / 2 + 8 * metrics.height();
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

// A box leaves the window it came over as it was: in front, the focus where it was or, when that
// widget went meanwhile, on its nearest part still on show. Left to itself, the frame gives the
// focus back to its first window, which comes in front of (and restores) the one the user works in.
class FocusReturn {
public:
    FocusReturn()
    {
        for (QWidget* w = QApplication::focusWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget())
            chain_.append(w);
    }
    ~FocusReturn()
    {
        for (const QPointer<QWidget>& w : chain_) {
            if (!w || !w->isVisible() || !w->isEnabled() || (w->focusPolicy() == Qt::NoFocus && !w->isWindow()))
                continue;
            if (w->window()->focusWidget() != w)
                w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }

private:
    QList<QPointer<QWidget>> chain_;
};

// Keys the user was typing into the window beneath when a box came up (already on their way)
// answer nothing: the box takes keys only once it has been on show a moment.
class TypedAheadKeys : public QObject {
public:
    explicit TypedAheadKeys(QWidget* box) : box_(box)
    {
        shown_.start();
        qApp->installEventFilter(this);
    }
    ~TypedAheadKeys() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || (widget != box_ && !box_->isAncestorOf(widget)))
            return false;
        return shown_.elapsed() < kSettleMs;
    }

private:
    static constexpr qint64 kSettleMs = 500;
    QWidget* box_;
    QElapsedTimer shown_;
};

// The room on the screen a box comes up on (that of the active window); empty when there is no screen.
QRect ScreenRoom()
{
    const QWidget* over = QApplication::activeWindow();
    const QScreen* screen = over && over->screen() ? over->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// A message box with a long text to read under its prompt: the text in a read-only box that
// scrolls, the buttons, icon, default and Escape of a message box.
DialogReply ShowMessageBoxWithText(const DialogRequest& request)
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(request.title);
    auto* grid = new QGridLayout(&dialog);
    const QStyle::StandardPixmap icons[] = {QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxQuestion,
                                            QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxInformation};
    if (const int icon = request.icon / vbCritical; icon >= 1 && icon <= 4) {
        auto* iconLabel = new QLabel(&dialog);
        const int size = dialog.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &dialog);
        iconLabel->setPixmap(dialog.style()->standardIcon(icons[icon - 1], nullptr, &dialog).pixmap(size, size));
        grid->addWidget(iconLabel, 0, 0, Qt::AlignTop);
    }
    auto* prompt = new QLabel(request.prompt, &dialog);
    prompt->setTextFormat(Qt::PlainText);
    prompt->setWordWrap(true);
    prompt->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(prompt, 0, 1);
    auto* text = new QPlainTextEdit(&dialog);
    text->setReadOnly(true);
    // Code keeps its lines, the box scrolling sideways; prose wraps at the box's width.
    text->setLineWrapMode(request.wrapText ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    text->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    text->setPlainText(request.text);
    text->setAccessibleName(QStringLiteral("详细内容"));
    const QFontMetrics metrics(text->font());
    // Room for 20 lines of 90 characters, or what a small screen leaves of it.
    const QRect room = ScreenRoom();
    QSize least(metrics.horizontalAdvance(QLatin1Char('x')) * 90, metrics.lineSpacing() * 20);
    if (!room.isEmpty())
        least = least.boundedTo(QSize(room.width() * 3 / 4, room.height() / 3));
    text->setMinimumSize(least);
    grid->addWidget(text, 1, 0, 1, 2);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QDialogButtonBox(&dialog);
    const QList<int> results = MsgBoxResults(request.buttons);
    int chosen = 0;
    for (int result : results) {
        QPushButton* button = buttons->addButton(QDialogButtonBox::StandardButton(QtButton(result)));
        QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, &chosen, result] {
            chosen = result;
            dialog.accept();
        });
    }
    grid->addWidget(buttons, 2, 0, 1, 2);
    const int defaultResult = MsgBoxDefaultResult(request.buttons, request.defaultButton);
    if (QPushButton* button = buttons->button(QDialogButtonBox::StandardButton(QtButton(defaultResult)))) {
        button->setDefault(true);
        button->setFocus();
    }
    NoEscape noEscape;
    const int escape = MsgBoxEscapeResult(request.buttons);
    if (!escape)
        dialog.installEventFilter(&noEscape);
    // Such a box is a question to read (a template's scripts): it comes up while the user may be
    // typing.
    const TypedAheadKeys typedAhead(&dialog);
    dialog.exec();

    DialogReply reply;
    reply.button = chosen ? chosen : escape;
    reply.cancelled = reply.button == 0;
    return reply;
}

// Whether a message box with this prompt as its label fits the screen it comes up on: the label
// wraps its lines at half the screen's width (a line with no place to wrap stays as wide as it
// is), and the box adds its icon, buttons and frame.
bool PromptFitsScreen(const QString& prompt)
{
    const QRect room = ScreenRoom();
    if (room.isEmpty())
        return true;
    QLabel probe(prompt);
    probe.setTextFormat(Qt::PlainText);
    probe.setWordWrap(true);
    const int width = std::max(std::min(probe.sizeHint().width(), room.width() / 2), probe.minimumSizeHint().width());
    const QFontMetrics metrics(probe.font());
    const int chrome = metrics.height() * 8;
    return width + chrome <= room.width() && probe.heightForWidth(width) + chrome <= room.height();
}

DialogReply ShowMessageBox(const DialogRequest& request)
{
    const FocusReturn focusReturn;
    if (!request.text.isEmpty())
        return ShowMessageBoxWithText(request);
    if (!PromptFitsScreen(request.prompt)) {
        // A script quoted line by line, or code with no place to wrap: its first lines and its
        // last above, the whole prompt in a text that scrolls.
        DialogRequest scrolled = request;
        scrolled.prompt = PromptOverview(request.prompt, 4, 80);
        scrolled.text = request.prompt;
        return ShowMessageBoxWithText(scrolled);
    }
    QMessageBox box(QtIcon(request.icon), request.title, request.prompt, QMessageBox::NoButton,
                    QApplication::activeWindow());
    const QList<int> results = MsgBoxResults(request.buttons);
    for (int result : results)
        box.addButton(QtButton(result));
    box.setDefaultButton(QtButton(MsgBoxDefaultResult(request.buttons, request.defaultButton)));
    NoEscape noEscape;
    if (const int escape = MsgBoxEscapeResult(request.buttons))
        box.setEscapeButton(box.button(QtButton(escape)));
    else
        box.installEventFilter(&noEscape);
    WidenForTitle(box);
    box.exec();

    DialogReply reply;
    for (int result : results)
        if (box.clickedButton() == box.button(QtButton(result)))
            reply.button = result;
    reply.cancelled = reply.button == 0;
    return reply;
}

DialogReply ShowInputBox(const DialogRequest& request)
{
    bool ok = false;
    DialogReply reply;
    reply.text = QInputDialog::getText(QApplication::activeWindow(), request.title, request.prompt,
                                       QLineEdit::Normal, request.defaultText, &ok);
    reply.cancelled = !ok;
    return reply;
}

// Starts the dialog where Qt's own constructor would on `start`: a folder as it is, a file's folder
// with the file selected. Done after the dialog has its icons: typing the selected file with
// Qt's provider would open it.
void StartOn(QFileDialog& dialog, const QString& start)
{
    if (start.isEmpty())
        return;
    const QFileInfo info(start);
    if (info.isDir()) {
        dialog.setDirectory(start);
        return;
    }
    if (!QFileInfo(info.absolutePath()).isDir())
        return;
    dialog.setDirectory(info.absolutePath());
    dialog.selectFile(info.fileName());
}

DialogReply ShowFileDialog(const DialogRequest& request)
{
    const bool save = request.kind == DialogKind::SaveFile;
    const auto dialog = MakeQtDialog<QFileDialog>(QApplication::activeWindow());
    if (!request.title.isEmpty())  // else Qt's own caption for the kind (打开, 另存为 …)
        dialog->setWindowTitle(request.title);
    // The list shows each filter's description as given, as the common dialog does; the
    // patterns Qt needs after it ("模板文件(*.T16) (*.T16)") stay out of sight.
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (save)
        dialog->setFileMode(QFileDialog::AnyFile);
    else
        dialog->setFileMode(request.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    dialog->setDefaultSuffix(request.defaultExt);
    StartOn(*dialog, request.initialDir);

    const QStringList filters = QtNameFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog->setNameFilters(filters);
        dialog->selectNameFilter(filters.value(request.filterIndex - 1, filters.first()));
    }
    if (!request.fileName.isEmpty())
        dialog->selectFile(request.fileName);

    if (dialog->exec() != QDialog::Accepted)
        return DialogReply::Cancel();
    DialogReply reply;
    reply.files = dialog->selectedFiles();
    reply.filterIndex = int(filters.indexOf(dialog->selectedNameFilter())) + 1;
    return reply;
}

DialogReply ShowFolderDialog(const DialogRequest& request)
{
    const auto dialog = MakeQtDialog<QFileDialog>(QApplication::activeWindow());
    if (!request.title.isEmpty())  // else Qt's own caption for the kind (打开, 另存为 …)
        dialog->setWindowTitle(request.title);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    dialog->setFileMode(QFileDialog::Directory);
    StartOn(*dialog, request.initialDir);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().value(0).isEmpty())
        return DialogReply::Cancel();
    DialogReply reply;
    reply.files << dialog->selectedFiles().value(0);
    return reply;
}

DialogReply ShowColorDialog(const DialogRequest& request)
{
    const QColor color = QColorDialog::getColor(request.color, QApplication::activeWindow(), request.title,
                                                QColorDialog::DontUseNativeDialog);
    if (!color.isValid())
        return DialogReply::Cancel();
    DialogReply reply;
    reply.color = color;
    return reply;
}

DialogReply ShowFontDialog(const DialogRequest& request)
{
    FontChoiceDialog dialog(request.font, QApplication::activeWindow());
    if (!request.title.isEmpty())
        dialog.setWindowTitle(request.title);
    DialogReply reply;
    reply.cancelled = dialog.exec() != QDialog::Accepted;
    reply.font = reply.cancelled ? request.font : dialog.ChosenFont();
    return reply;
}

PrinterDialogs g_printerDialogs = nullptr;

} // namespace

void SetPrinterDialogs(PrinterDialogs show)
{
    g_printerDialogs = show;
}

DialogReply ShowQtDialog(const DialogRequest& request)
{
    switch (request.kind) {
    case DialogKind::MessageBox: return ShowMessageBox(request);
    case DialogKind::InputBox: return ShowInputBox(request);
    case DialogKind::OpenFile:
    case DialogKind::SaveFile: return ShowFileDialog(request);
    case DialogKind::Folder: return ShowFolderDialog(request);
    case DialogKind::Color: return ShowColorDialog(request);
    case DialogKind::Font: return ShowFontDialog(request);
    case DialogKind::PageSetup:
    case DialogKind::Print: return g_printerDialogs ? g_printerDialogs(request) : DialogReply::Cancel();
    }
    return DialogReply::Cancel();
}

} // namespace ui
