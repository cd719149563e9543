#pragma once

#include <optional>

#include <QColor>
#include <QFont>
#include <QString>

namespace ui {

// The folder-choice dialog; nullopt when the user cancels.
std::optional<QString> BrowseForFolder(const QString& title, const QString& initialDir = {});

// The colour dialog, starting from initial; nullopt when the user cancels.
std::optional<QColor> ChooseColor(const QColor& initial, const QString& title = {});

// The font dialog, starting from initial; nullopt when the user cancels.
std::optional<QFont> ChooseFont(const QFont& initial, const QString& title = {});

} // namespace ui
