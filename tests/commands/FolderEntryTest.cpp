/*
 * Checks EnterFolderOrParent with paths that exist wholly, partly or not at all, then reads back
 * which folder the process ended up in. The current folder is shared by the whole process, so the
 * fixture saves it and puts it back after each test. Relative paths start from it, so it is set
 * before they are tried.
 */
#include "commands/FolderEntry.h"

#include "support/TempFiles.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace tolvane;
using tolvane::test::TempFolder;

namespace {

// Resolves symbolic links so that two spellings of one folder compare equal; a path that doesn't
// exist gives an empty string.
QString canonical(const QString &path)
{
    return QFileInfo(path).canonicalFilePath();
}

class FolderEntryTest : public ::testing::Test {
protected:
    TempFolder dir;
    const QString previous = QDir::currentPath();
    // Runs before dir is destroyed, so the process has left the temporary folder by then.
    void TearDown() override { QDir::setCurrent(previous); }
};

TEST_F(FolderEntryTest, EntersTheNearestExistingFolder)
{
    ASSERT_TRUE(QDir().mkpath(dir.path("x/Deep/er")));
    const struct Case {
        QString path;
        QString expected;
    } cases[] = {
        {dir.path("x/gone/deeper"), dir.path("x")},
        {dir.path("x/gone/deeper/"), dir.path("x")},
        {dir.path("x/Deep/er"), dir.path("x/Deep/er")},
        // Names differ by case on Linux: "deep" is not "Deep".
        {dir.path("x/deep/er"), dir.path("x")},
        {dir.path("x/Deep/gone"), dir.path("x/Deep")},
    };
    for (const Case &c : cases) {
        // Going back to the top each time keeps one case's result from passing for the next one's.
        ASSERT_TRUE(QDir::setCurrent(dir.path(QString())));
        EXPECT_TRUE(EnterFolderOrParent(c.path)) << c.path.toStdString();
        EXPECT_EQ(canonical(QDir::currentPath()), canonical(c.expected)) << c.path.toStdString();
    }

    EXPECT_TRUE(EnterFolderOrParent(QStringLiteral("/no-such-folder-here/gone")));
    EXPECT_EQ(QDir::currentPath(), QStringLiteral("/"));
}

TEST_F(FolderEntryTest, FalseWhenNothingCanBeEntered)
{
    ASSERT_TRUE(QDir::setCurrent(dir.path(QString())));
    const QString before = QDir::currentPath();
    dir.write("file", "not a folder");
    // No named part of these paths exists, and the current folder doesn't count as a parent to
    // fall back to.
    for (const QString &path : {QString(), QStringLiteral("gone"), QStringLiteral("gone-too/deeper")}) {
        EXPECT_FALSE(EnterFolderOrParent(path)) << path.toStdString();
        EXPECT_EQ(QDir::currentPath(), before);
    }
    // A file is no folder to enter.
    EXPECT_FALSE(EnterFolderOrParent(QStringLiteral("file/deeper")));
    EXPECT_EQ(QDir::currentPath(), before);

    // A relative path falls back to its parent as well.
    ASSERT_TRUE(QDir().mkpath(dir.path("sub")));
    EXPECT_TRUE(EnterFolderOrParent(QStringLiteral("sub/gone")));
    EXPECT_EQ(canonical(QDir::currentPath()), canonical(dir.path("sub")));
}

} // namespace
