/*
 * Enters the given folder or, failing that, cuts the path string shorter at each slash until some
 * ancestor can be entered.
 */
#include "commands/FolderEntry.h"

#include <QDir>

namespace tolvane {

namespace {

// The path without its last component; the root stays the root.
QString parentOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return QString();
    // For "/a" left(0) would be empty, which the caller takes as having no parent, and the root
    // would never be tried.
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

} // namespace

bool EnterFolderOrParent(const QString &path)
{
    if (path.isEmpty())
        return false;
    if (QDir::setCurrent(path))
        return true;
    QString candidate = path;
    // One attempt per slash reaches the top: "/a/b" has two, for "/a" and "/". A bare name has
    // none and fails.
    for (qsizetype attempts = path.count(u'/'); attempts > 0; --attempts) {
        const QString parent = parentOf(candidate);
        if (parent.isEmpty() || parent == candidate)
            return false;
        candidate = parent;
        if (QDir::setCurrent(candidate))
            return true;
    }
    return false;
}

} // namespace tolvane
