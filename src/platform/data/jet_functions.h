#pragma once
// The functions and the collation that translated statements call, registered on each connection.

#include <QString>
#include <sqlite3.h>

namespace data {

// jet_add, jet_concat, jet_like … for Jet's operators, vb_<name> for every VB
// built-in function, and the JETTEXT collation.
void RegisterJetFunctions(sqlite3* db);

// Jet's LIKE: * or % any run, ? or _ one character, # one digit, [a-z] and [!a-z]
// character lists; case is ignored.
bool JetLikeMatch(const QString& text, const QString& pattern);

// The order of the JETTEXT collation: Chinese (pinyin) order, case ignored.
int CompareJetText(const QString& a, const QString& b);

}  // namespace data
