// tolvane-cli at the edges of the file system: links, special files,
// undecodable bytes, failing output, auto-save copies.

#include "support/CliRunner.h"
#include "support/TempFiles.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/stat.h>

using tolvane::test::CliRun;
using tolvane::test::TempFolder;
using tolvane::test::runCli;

namespace {

// LF line ends, one of them after the last line. The tool writes CRLF and no final line end, so a
// file it has rewritten differs from an untouched one even where the subtitles are equal.
const QByteArray microDvd = "{25}{50}Hello\n{75}{100}World\n";

} // namespace

TEST(CliFileSafety, SavingOntoItsOwnLinkKeepsTheLinkAndBacksUpTheTarget)
{
    TempFolder dir;
    const QString real = dir.write("real.sub", microDvd);
    const QString link = dir.path("link.sub");
    // The target is a relative name, which the system resolves in the link's own folder.
    ASSERT_TRUE(QFile::link(QStringLiteral("real.sub"), link));
    const CliRun run = runCli({"shift", "--by", "25", "--yes", "-o", link, link});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    // Read through the link: the new content is in the target, each frame 25 later, so {25}{50} is
    // now {50}{75}.
    EXPECT_EQ(TempFolder::read(real), QByteArray("{50}{75}Hello\r\n{100}{125}World"));
    EXPECT_EQ(TempFolder::read(real + ".bak"), microDvd);
    // The backup is named after the file that was really replaced, not after the link that led to
    // it.
    EXPECT_FALSE(QFileInfo::exists(link + ".bak"));
}

// Opening a pipe for reading waits for a writer, and none comes here. The tool has to turn it down
// as an unreadable file instead of hanging.
TEST(CliFileSafety, APipeIsRefusedAsUnreadable)
{
    TempFolder dir;
    const QString fifo = dir.path("fifo.srt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const CliRun run = runCli({"verify", fifo});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(run.err, "error: Can't open \"" + fifo + "\" for reading!\n");
}

TEST(CliFileSafety, BytesTheEncodingCannotReadAreAWarning)
{
    TempFolder dir;
    // The byte order mark settles the encoding as UTF-8, in which neither of the two escaped bytes
    // in the text is valid where it stands.
    const QString file = dir.write("bad.sub", QByteArray("\xEF\xBB\xBF{1}{2}Caf\xE9 \xFF\n"));
    const CliRun run = runCli({"verify", file});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("warning: Some bytes of this file are not valid in its "
                                                  "encoding")))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.endsWith(QStringLiteral("line nr. 1.\n"))) << run.err.toStdString();
}

namespace {

// A run whose standard output goes to /dev/full, or is closed.
CliRun runCliWithBrokenOutput(const QStringList &arguments, bool closed)
{
    QProcess process;
    if (closed) {
        // The shell takes the program's path as $0 and the arguments as "$@", so no name needs
        // quoting. >&- closes standard output, and exec puts the tool in the shell's place: exit
        // code and error text are the tool's own.
        process.start(QStringLiteral("/bin/sh"),
                      QStringList{"-c", "exec \"$0\" \"$@\" >&-", QStringLiteral(TOLVANE_CLI_PATH)} + arguments);
    } else {
        // /dev/full can be opened like a normal file, but every write to it fails as if the disk
        // were full.
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.start(QStringLiteral(TOLVANE_CLI_PATH), arguments);
    }
    // The tool sees the end of its standard input at once and can't wait for an answer there.
    process.closeWriteChannel();
    process.waitForFinished(60000);
    return {process.exitCode(), QByteArray(), QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

TEST(CliFileSafety, AFailedWriteToStandardOutputIsAnError)
{
    TempFolder dir;
    QByteArray large;
    // More than 90,000 bytes of subtitles. A short output may sit in a buffer until the program
    // ends and fail only when flushed, while a long one can fail in the middle of writing; both
    // have to be reported.
    for (int i = 1; i <= 5000; ++i)
        large += "{" + QByteArray::number(i * 10) + "}{" + QByteArray::number(i * 10 + 5) + "}line\n";
    const QString small = dir.write("small.sub", microDvd);
    const QString big = dir.write("big.sub", large);
    for (const bool closed : {false, true}) {
        for (const QString &file : {small, big}) {
            SCOPED_TRACE((closed ? "closed " : "/dev/full ") + file.toStdString());
            const CliRun run = runCliWithBrokenOutput({"verify", file}, closed);
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err, QStringLiteral("error: Can't write in standard output!\n"));
        }
    }
}

TEST(CliFileSafety, NeverDeletesAnAutoSaveCopy)
{
    TempFolder dir;
    const QByteArray left = "{10}{20}Edited before the crash";
    struct Case {
        const char *name;
        QByteArray bytes; // null: no file
    } cases[] = {
        {"gone.sub", QByteArray()},
        {"empty.sub", QByteArray("")},
        {"unknown.sub", QByteArray("just some words\r\nand more\r\n")},
        {"good.sub", microDvd},
    };
    // The exit status is left unchecked, since the cases differ in whether the file can be read at
    // all; what counts is that the copy keeps its bytes.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        // QByteArray("") is empty but not null, so empty.sub is created and gone.sub is not.
        if (!c.bytes.isNull())
            dir.write(name, c.bytes);
        const QString copy = dir.write(name + ".sav", left);
        runCli({"verify", dir.path(name)});
        EXPECT_EQ(TempFolder::read(copy), left);
    }
}

TEST(CliFileSafety, NeverReadsAnAutoSavedCopy)
{
    TempFolder dir;
    const QString file = dir.write("film.sub", microDvd);
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::ReadWrite));
    // The film is dated 100 seconds back, which makes the copy written below the newer of the two.
    ASSERT_TRUE(old.setFileTime(QDateTime::currentDateTime().addSecs(-100), QFileDevice::FileModificationTime));
    old.close();
    dir.write("film.sub.sav", "{25}{50}Recovered\r\n{75}{100}World");
    const CliRun run = runCli({"verify", "--yes", file});
    EXPECT_EQ(run.status, 0);
    // Hello and not Recovered: even a newer copy and --yes don't bring the copy in, and no message
    // mentions it.
    EXPECT_EQ(run.out, QByteArray("{25}{50}Hello\r\n{75}{100}World"));
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
}
