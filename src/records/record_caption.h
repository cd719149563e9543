#pragma once
// The stored-bill window's caption carries its mode and template: mode word (four characters)
// + " - " + template, or a lookup's or multi-template summary's mode word alone.

#include <QString>

namespace records {

inline const QString k票据查询 = QStringLiteral("票据查询");
inline const QString k批量套打 = QStringLiteral("批量套打");
inline const QString k票据管理 = QStringLiteral("票据管理");
inline const QString k单票汇总 = QStringLiteral("单票汇总");
inline const QString k多票汇总 = QStringLiteral("多票汇总");
inline const QString k多票联查 = QStringLiteral("多票联查");

// The first four characters.
inline QString ModeWord(const QString& caption) { return caption.left(4); }

// The text that follows the caption's first " -" and the blank after it; empty without one.
inline QString TemplateOf(const QString& caption) {
  const qsizetype at = caption.indexOf(QStringLiteral(" -"));
  return at < 0 ? QString() : caption.mid(at + 3);
}

// The modes that list one template's own table (and show its category tree).
inline bool IsTableMode(const QString& mode) { return mode == k票据查询 || mode == k批量套打 || mode == k票据管理; }
inline bool IsSummaryMode(const QString& mode) { return mode == k单票汇总 || mode == k多票汇总 || mode == k多票联查; }

}  // namespace records
