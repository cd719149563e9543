#pragma once
// Printing needs a print scheme (where the printer's drawing origin lies on the paper). While the
// account set has none, each road that prints (bill entry's 打印 and 预览, the per-template print
// settings, continuous printing) offers to create one: the question is asked of a user who may
// create schemes (the right 打印方案), and 是 shows the scheme window; a user without the right is
// told which right she lacks and that an administrator must create one, and is not given the window.

#include <QString>

namespace data {
class Connection;
}

namespace printing {

enum class SchemeCheck {
  Present,  // the account set has a scheme
  Shown,    // it had none; the user answered 是 and the scheme window was shown (it may have one now)
  Stopped,  // it has none: the user answered 否, or may not create one
};

// `window`: the word the table of rights knows the asking window by.
SchemeCheck AskForPrintScheme(data::Connection& account, const QString& window);

// The question and the note that follows a refusal.
QString NoSchemeQuestion();
QString NoSchemeNote();

}  // namespace printing
