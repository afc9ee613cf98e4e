#pragma once

#include "options/AppSettings.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace tolvane {

// The configuration file holds one "key=value" line per row of the settings
// schema (options/SettingsSchema.h), in the rows' order; the value lists
// below hold one value per row in that order.

// The configuration file is a few hundred bytes; anything bigger is not ours
// and is treated as missing.
constexpr qint64 MaxConfigFileBytes = 1024 * 1024;

// One value per row (empty for keys the file does not hold), or an empty
// list when the file gives no values: missing, unreadable, too big, or its
// first line is not exactly "[Configuration]". A line belongs to the first
// key, in row order, whose name followed by "=" occurs anywhere in it; its
// value starts at 0-based index length(key) + 1, i.e. just after the "=" when
// the key starts the line. A later line for a key replaces an earlier one.
QStringList ReadConfigFile(const QString &path);

// Writes "[Configuration]" and one "key=value" line per row, CR LF line ends,
// through a temporary file; the folder is created when missing. The bytes are
// Windows-1250 when that code page holds every value and reads back the same,
// otherwise UTF-8. Returns false when the file could not be written; the
// caller does not report it.
bool WriteConfigFile(const QString &path, const QStringList &values);

// Applies read values to the settings with each row's checks; values that
// cannot be read keep the setting. An empty list changes nothing.
// fontInstalled tells whether a font of the given name exists (the caller
// compares without regard to case). Returns the file types the list of
// types to register at load names ("txt", "sub", "srt", "ssa"), in order:
// registering those not yet associated is the caller's part.
QStringList applyConfigValues(const QStringList &values, AppSettings &settings,
                              const std::function<bool(const QString &)> &fontInstalled);

// The values to write for the settings, one per row.
QStringList configValuesFrom(const AppSettings &settings);

// <program path without extension>.ini when the program's folder is
// writable, else tolvane/tolvane.ini in the user's configuration folder.
QString configFileNameFor(const QString &programPath);

} // namespace tolvane
