#pragma once

#include <QString>
#include <QStringList>

namespace tolvane::cli {

// The texts installed beside tolvane-cli that describe its command line,
// written from its command table so that they cannot drift from --help.

// The encoding names as bash completes them: each a name --encoding takes,
// written without a space.
QStringList completedEncodingNames();

// A bash completion script for tolvane-cli: its commands, each command's
// options and the shared ones, the encoding names after --encoding and
// --output-encoding, file names elsewhere.
QString bashCompletion();

// The manual page made from template: @VERSION@ becomes version, @USAGE@
// the usage text that --help prints, set as roff without filling.
QString manualPage(const QString &manualTemplate, const QString &version);

} // namespace tolvane::cli
