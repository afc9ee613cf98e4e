#pragma once

#include <QString>

namespace tolvane {

// Documents and settings are read from and written to regular files only: a
// pipe would hang the program, and replacing a device node or a pipe with a
// regular file breaks whatever used it.

// The file a chain of links ends at; the path itself when it is no link.
// Saving replaces that file, so that the links stay links.
QString finalLinkTarget(const QString &path);

// Whether two names lead to one file: the same file on disk (links and hard
// links followed), or, where nothing is there yet, the same place once links
// are followed (a link that leads nowhere stands for the name it leads to).
bool namesLeadToOneFile(const QString &a, const QString &b);

enum class FileNameKind { Missing, Regular, Other };

// What the name stands for, links followed: nothing, a regular file, or
// something else (a folder, a pipe, a device, a socket, a link that loops).
FileNameKind fileNameKind(const QString &path);

// Opens a regular file for reading without ever blocking: a pipe or device
// put in its place after fileNameKind looked is refused too. Returns the
// descriptor, or -1.
int openRegularFileForReading(const QString &path);

} // namespace tolvane
