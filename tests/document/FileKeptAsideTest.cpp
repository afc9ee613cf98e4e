// The previous content of a file kept beside it while it is replaced: the
// split's first file goes back when its second cannot be put in place.

#include "document/FileKeptAside.h"
#include "document/SafeFileWrite.h"

#include "support/TempFiles.h"

#include <QDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tolvane;
using tolvane::test::TempFolder;

namespace {

// Hidden files are listed too, so a kept copy or a temporary file under a dotted name would not go
// unnoticed.
QStringList entries(const TempFolder &dir)
{
    return QDir(dir.path(QString())).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The new content takes the file's place at the commit, which is not tried when the write has
// failed.
bool replace(const QString &path, const QByteArray &bytes)
{
    SafeFileWrite file(path);
    return file.write(bytes) && file.commit();
}

} // namespace

TEST(FileKeptAside, RestorePutsThePreviousContentBack)
{
    TempFolder dir;
    const QString path = dir.write("film CD1.sub", "old");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    {
        // Made before the replacement, while the old content is still there to keep. The inner
        // block ends its life before the folder is checked.
        FileKeptAside previous(path);
        ASSERT_TRUE(previous.kept());
        ASSERT_TRUE(replace(path, "new"));
        EXPECT_EQ(TempFolder::read(path), "new");
        EXPECT_TRUE(previous.restore());
    }
    EXPECT_EQ(TempFolder::read(path), "old");
    struct stat info { };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // The mask takes off the file type bits and leaves the permissions, which have to come back
    // along with the content.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(entries(dir), QStringList{"film CD1.sub"});
}

TEST(FileKeptAside, KeptContentGoesWhenTheReplacementStays)
{
    TempFolder dir;
    const QString path = dir.write("film CD1.sub", "old");
    {
        // This time restore is not called, so leaving the block has to discard the kept content
        // and leave the new one in place.
        FileKeptAside previous(path);
        ASSERT_TRUE(previous.kept());
        ASSERT_TRUE(replace(path, "new"));
    }
    EXPECT_EQ(TempFolder::read(path), "new");
    EXPECT_EQ(entries(dir), QStringList{"film CD1.sub"});

    // Nothing to keep: nothing is made.
    FileKeptAside missing(dir.path("missing.sub"));
    EXPECT_FALSE(missing.kept());
    // With nothing kept, restore reports failure and must not create a file of that name.
    EXPECT_FALSE(missing.restore());
    EXPECT_EQ(entries(dir), QStringList{"film CD1.sub"});
}
