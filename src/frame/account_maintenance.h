#pragma once
// What the main window does to the file of the open account set: backup into a .PIB file,
// restore from one, compaction through a copy of its own, and the backup reminder and exit question
// of its unload. Each works on the main window's command (its connection to the account set).

#include <QDate>
#include <QString>
#include <functional>

namespace data {
class Command;
}

namespace frame {

class MDIFrm;

// The proposed backup name: the account file's name without ".P16", then "(yyyy-mm-dd)".
QString ProposedBackupName(const QString& accountFile, const QDate& today);

// The target proposed for restoring `backup`: its path with ".P16" in place of the extension
// ".PIB" in any letter case (added when it has none), so never the backup itself.
QString ProposedRestoreTarget(const QString& backup);

// Backs the open account set up into a file the user chooses, after the right 账套备份; an
// account set chosen as the backup file is refused.
// True when the backup was written (最后备份日期 is then today).
bool BackUpAcc(MDIFrm& frame, data::Command& command, const QDate& today = QDate::currentDate());

// Restores a backup into a file the user chooses (asked before an existing file is replaced; the
// backup itself is refused) and shows the login window for it; then
// opens the account set the login left in the frame, reconnects `command` and calls `reload`
// (the main window reloads its folders). The target is written only once the backup has been
// decompressed and checked; the open account set is replaced only when no other window is open,
// and an existing account set only while no other program has it open.
bool RestoreAccount(MDIFrm& frame, data::Command& command, const std::function<void()>& reload);

// Compacts the open account set through a copy in a work folder of its own beside it (no file it
// did not make is removed or replaced); refused while other windows are open or another program
// has the set open. The account set takes the pages of a verified compacted copy in one
// transaction, and `command` is connected again whatever happens.
bool CompactAccount(MDIFrm& frame, data::Command& command);

// Clears what whole-file commands stopped half-way (the program killed, the machine off) left in
// their work folders directly in `folder`, as a finished run would have; a file of the user's
// found there (the original of a set being replaced) is kept, and the user is told, once per start,
// which set it belonged to, where it lies and how to put it back.
void ClearLeftWork(const QString& folder);

// The days a backup is overdue (counted from the due date, plus one), or 0 when no reminder
// is due: the reminder off, no date or period, or the due date not yet passed.
int OverdueBackupDays(data::Command& command, const QDate& today);

// The main window's unload: the backup reminder (Yes runs `backUp`), then the exit question.
// True when the user confirmed leaving the program.
bool ConfirmExit(data::Command& command, const std::function<void()>& backUp,
                 const QDate& today = QDate::currentDate());

// Leaving the program from its main window: every other window settles what it holds first (a
// bill typed and not saved asks), then ConfirmExit with 账套备份 as the backup. True when the
// user left nothing open and confirmed.
bool ConfirmLeaving(MDIFrm& frame, data::Command& command);

}  // namespace frame
