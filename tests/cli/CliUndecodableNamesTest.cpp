// tolvane-cli with file names that are not valid UTF-8, given as the raw
// bytes a shell passes.

#include "support/ByteNamedFiles.h"
#include "support/CliRunner.h"
#include "support/TempFiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace tolvane::test;

namespace {

const QByteArray microDvd = "{25}{50}Hello\n{75}{100}World\n";
// The text above moved by 25 frames: 25 becomes 50 and 100 becomes 125. Breaks are CR LF with none
// after the last record, as the tool writes them.
const QByteArray shifted = "{50}{75}Hello\r\n{100}{125}World";

} // namespace

// One file goes through reading, saving over itself and saving under another name. A conversion to
// text and back that loses a byte would miss the file or create a second one.
TEST(CliUndecodableNames, VerifiesAndSavesWithBackupUnderTheGivenBytes)
{
    TempFolder dir;
    const QByteArray folder = QFile::encodeName(dir.path(QString()));
    // The first name has a lone E9 byte. The second mixes such bytes with a valid two-byte UTF-8
    // sequence, so a name that decodes only in part is covered too.
    for (const QByteArray &name : {QByteArray("caf\xE9.sub"), QByteArray("\xFF\xE9t\xC3\xA9.sub")}) {
        // The raw bytes may not print, so a failure is labelled with their hexadecimal form.
        SCOPED_TRACE(name.toHex().toStdString());
        const QByteArray path = folder + '/' + name;
        ASSERT_TRUE(writeByteNamed(path, microDvd));

        const CliRun verified = runCliWithByteArguments({"verify", path});
        EXPECT_EQ(verified.status, 0) << verified.err.toStdString();
        EXPECT_EQ(verified.out, "{25}{50}Hello\r\n{75}{100}World");

        // Saved over itself: the previous file becomes the backup.
        const CliRun saved = runCliWithByteArguments({"shift", "--by", "25", "--yes", "-o", path, path});
        EXPECT_EQ(saved.status, 0) << saved.err.toStdString();
        EXPECT_EQ(readByteNamed(path), shifted);
        EXPECT_EQ(readByteNamed(path + ".bak"), microDvd);

        // Saved as another such name, over a file already there.
        const QByteArray other = folder + "/\xE9t\xE9-" + name;
        ASSERT_TRUE(writeByteNamed(other, "old"));
        const CliRun savedAs = runCliWithByteArguments({"verify", "--yes", "-o", other, path});
        EXPECT_EQ(savedAs.status, 0) << savedAs.err.toStdString();
        // The source was already shifted by the previous step, so a plain verify writes the
        // shifted text here.
        EXPECT_EQ(readByteNamed(other), shifted);
        EXPECT_EQ(readByteNamed(other + ".bak"), "old");
    }
    // Each of the two names leaves four files: the file, its backup, the other name and that one's
    // backup.
    EXPECT_EQ(byteNamedEntries(folder).size(), 8) << "nothing under a mangled name";
    removeByteNamedContents(folder);
}

TEST(CliUndecodableNames, RelativeNameInAFolderOfSuchBytes)
{
    TempFolder dir;
    const QByteArray folder = QFile::encodeName(dir.path(QString())) + "/d\xE9j\xE0";
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    ASSERT_TRUE(writeByteNamed(folder + "/film.sub", microDvd));
    // Remembered before the change and restored right after the run, ahead of the checks, so that
    // a failure cannot leave later tests in a folder that is about to be removed.
    const QByteArray previous = QFile::encodeName(QDir::currentPath());
    ASSERT_EQ(::chdir(folder.constData()), 0);
    const CliRun run = runCliWithByteArguments({"shift", "--by", "25", "--yes", "-o", "out.sub", "film.sub"});
    ::chdir(previous.constData());
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // The current folder is restored by now, so the result is looked up by its full path.
    EXPECT_EQ(readByteNamed(folder + "/out.sub"), shifted);
    removeByteNamedContents(QFile::encodeName(dir.path(QString())));
}
