// tolvane-cli writing its outputs: the question before a file is replaced,
// the backup, links followed as the system follows them, and the split's
// two files.

#include "support/ByteNamedFiles.h"
#include "support/CliRunner.h"
#include "support/TempFiles.h"

#include <QDir>
#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace tolvane::test;

namespace {

// 25 fps: 1000-2000 ms and 3000-4000 ms.
const QByteArray microDvd = "{25}{50}Hello\n{75}{100}World\n";
// The subtitles of microDvd 25 frames later, in the form the tool writes: CRLF between the lines
// and none after the last.
const QByteArray shifted = "{50}{75}Hello\r\n{100}{125}World";
const QString overwrite = QStringLiteral("question: This file already exists! Overwrite?\n");

// lstat looks at the link itself; stat would follow it and report the file behind it.
bool isLink(const QByteArray &path)
{
    struct stat info { };
    return ::lstat(path.constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Every name in the folder and what it holds (a link: where it leads).
QMap<QString, QByteArray> snapshot(const TempFolder &dir)
{
    QMap<QString, QByteArray> state;
    const QDir folder(dir.path(QString()));
    // System is needed for links that lead nowhere, which QDir otherwise leaves out. Tests compare
    // two snapshots to show that a refused command changed nothing, so such links have to be seen
    // as well.
    for (const QString &name : folder.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString path = folder.filePath(name);
        const QString target = QFile::symLinkTarget(path);
        // A link is recorded by its target, not its content, so a link replaced by a copy of its
        // file still shows as a change.
        state[name] = QFileInfo(path).isSymLink() ? "-> " + target.toUtf8() : TempFolder::read(path);
    }
    return state;
}

} // namespace

TEST(CliOutputSafety, TextExportAsksBeforeReplacingAFileAndBacksItUp)
{
    TempFolder dir;
    const QString film = dir.write("film.sub", microDvd);
    const QString notes = dir.write("notes.txt", "keep");
    // The first target is the very file being exported; it gets the same question as a stranger's
    // file.
    for (const QString &target : {film, notes}) {
        SCOPED_TRACE(target.toStdString());
        const CliRun run = runCli({"text-export", "-o", target, film});
        // Without --yes the question is printed and counts as No: status 1, nothing written, no
        // backup.
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, overwrite);
    }
    EXPECT_EQ(TempFolder::read(film), microDvd);
    EXPECT_EQ(TempFolder::read(notes), "keep");
    EXPECT_FALSE(QFile::exists(film + ".bak"));

    // Written onto the file it read, after Yes: the subtitle is the backup.
    CliRun run = runCli({"text-export", "--yes", "-o", film, film});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(TempFolder::read(film), "Hello\r\nWorld\r\n");
    EXPECT_EQ(TempFolder::read(film + ".bak"), microDvd);

    // A new name needs no question.
    run = runCli({"text-export", "-o", dir.path("new.txt"), film + ".bak"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    EXPECT_EQ(TempFolder::read(dir.path("new.txt")), "Hello\r\nWorld\r\n");
}

// alias -> real/dir, and real/dir/film.sub -> ../other.sub: the system reads
// and writes real/other.sub, never the other.sub beside alias.
TEST(CliOutputSafety, LinksAndDotDotAreFollowedAsTheSystemFollowsThem)
{
    // The second pass adds a byte to the folder names that is not valid UTF-8 on its own. Such a
    // name may not survive a trip through QString, so this test builds its paths, runs the tool
    // and reads the files with raw bytes.
    for (const QByteArray &accent : {QByteArray(), QByteArray("\xE9")}) {
        SCOPED_TRACE(accent.toHex().toStdString());
        TempFolder dir;
        const QByteArray base = QFile::encodeName(dir.path(QString())) + "/";
        const QByteArray real = base + "real" + accent;
        const QByteArray inner = real + "/dir" + accent;
        ASSERT_EQ(::mkdir(real.constData(), 0755), 0);
        ASSERT_EQ(::mkdir(inner.constData(), 0755), 0);
        ASSERT_EQ(::symlink(("real" + accent + "/dir" + accent).constData(), (base + "alias").constData()), 0);
        // Seen from real/dir, ../other.sub is real/other.sub.
        ASSERT_EQ(::symlink("../other.sub", (inner + "/film.sub").constData()), 0);
        ASSERT_TRUE(writeByteNamed(real + "/other.sub", microDvd));
        // The decoy: resolving the link's ../ against alias as written would end at this file.
        ASSERT_TRUE(writeByteNamed(base + "other.sub", "keep me"));
        const QByteArray viaAlias = base + "alias/film.sub";

        const CliRun saved = runCliWithByteArguments({"shift", "--by", "25", "--yes", "-o", viaAlias, viaAlias});
        EXPECT_EQ(saved.status, 0) << saved.err.toStdString();
        // The decoy is untouched and has no backup, while the file in real has both the new
        // content and the backup.
        EXPECT_EQ(readByteNamed(base + "other.sub"), "keep me");
        EXPECT_TRUE(readByteNamed(base + "other.sub.bak").isNull());
        EXPECT_EQ(readByteNamed(real + "/other.sub"), shifted);
        EXPECT_EQ(readByteNamed(real + "/other.sub.bak"), microDvd);
        EXPECT_TRUE(isLink(inner + "/film.sub"));

        // ".." after the linked folder steps out of real/dir, not out of alias.
        const CliRun read = runCliWithByteArguments({"verify", base + "alias/../other.sub"});
        EXPECT_EQ(read.status, 0) << read.err.toStdString();
        // Shortening the path as text, by striking out alias/.., would have read "keep me"
        // instead.
        EXPECT_EQ(read.out, shifted);
        const CliRun written =
            runCliWithByteArguments({"verify", "-o", base + "alias/../out.sub", real + "/other.sub"});
        EXPECT_EQ(written.status, 0) << written.err.toStdString();
        // real/other.sub is already in the tool's own form, so verify writes it out unchanged.
        EXPECT_EQ(readByteNamed(real + "/out.sub"), shifted);
        EXPECT_TRUE(readByteNamed(base + "out.sub").isNull());
        removeByteNamedContents(base);
    }
}

// A split handles three files: the input, film CD1.sub and film CD2.sub. In each case two of them
// are one file, so writing one part would destroy the other part or the input. --yes doesn't lift
// the refusal, and the message names the two in a fixed order.
TEST(CliOutputSafety, SplitRefusesTwoNamesForOneFile)
{
    struct Case {
        const char *name;
        void (*prepare)(const TempFolder &);
        const char *first; // the two names the message gives
        const char *second;
    };
    // The cases go from a link to a file that doesn't exist yet to a hard link. The first can be
    // found only by following the path, the last only by comparing the files' identity, as a hard
    // link has no target to follow.
    const Case cases[] = {
        {"second links to the missing first",
         [](const TempFolder &d) { QFile::link("film CD1.sub", d.path("film CD2.sub")); }, "film CD1.sub",
         "film CD2.sub"},
        {"second links to the first",
         [](const TempFolder &d) {
             // Here the first part exists already, whereas the link of the case before leads to
             // nothing.
             d.write("film CD1.sub", "old");
             QFile::link("film CD1.sub", d.path("film CD2.sub"));
         },
         "film CD1.sub", "film CD2.sub"},
        {"first links to the input", [](const TempFolder &d) { QFile::link("film.sub", d.path("film CD1.sub")); },
         "film.sub", "film CD1.sub"},
        {"second is a hard link of the input",
         [](const TempFolder &d) {
             ::link(QFile::encodeName(d.path("film.sub")).constData(),
                    QFile::encodeName(d.path("film CD2.sub")).constData());
         },
         "film.sub", "film CD2.sub"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const QString film = dir.write("film.sub", microDvd);
        c.prepare(dir);
        const QMap<QString, QByteArray> before = snapshot(dir);
        const CliRun run = runCli({"split", "--yes", "--at-frame", "60", film});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "error: \"" + dir.path(c.first) + "\" and \"" + dir.path(c.second)
                      + "\" lead to the same file!\n");
        // The whole folder is compared, so a half-made part, a backup or a changed link would
        // show.
        EXPECT_EQ(snapshot(dir), before);
    }
}

TEST(CliOutputSafety, SplitAsksBeforeCreatingWhereADanglingLinkLeads)
{
    TempFolder dir;
    ASSERT_TRUE(QDir(dir.path(QString())).mkdir("films"));
    const QString film = dir.write("films/film.sub", microDvd);
    // The target is relative to films, so it means outside.sub in the folder above, which doesn't
    // exist yet.
    ASSERT_TRUE(QFile::link("../outside.sub", dir.path("films/film CD1.sub")));
    // The link itself counts as an existing file although it leads nowhere. The unanswered
    // question stops the whole split, so the second part isn't written either.
    CliRun run = runCli({"split", "--at-frame", "60", film});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "question: \"" + dir.path("films/film CD1.sub") + "\"\\nThis file already exists! Overwrite?\n");
    EXPECT_FALSE(QFile::exists(dir.path("outside.sub")));
    EXPECT_FALSE(QFile::exists(dir.path("films/film CD2.sub")));

    run = runCli({"split", "--yes", "--at-frame", "60", film});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // Written through the link, which creates its target. Hello ends at frame 50, before the cut,
    // and keeps its frames.
    EXPECT_EQ(TempFolder::read(dir.path("outside.sub")), "{25}{50}Hello\r\n");
    // The second part counts from the cut at frame 60: 75 - 60 = 15 and 100 - 60 = 40.
    EXPECT_EQ(TempFolder::read(dir.path("films/film CD2.sub")), "{15}{40}World\r\n");
}

// film.sub.bak is read; saving to film.sub would make film.sub.bak the backup.
TEST(CliOutputSafety, TheBackupNeverReplacesTheFileTheSubtitleWasReadFrom)
{
    TempFolder dir;
    const QString input = dir.write("film.sub.bak", microDvd);
    const QString film = dir.path("film.sub");

    // Nothing to back up: film.sub is written, its backup name left alone.
    CliRun run = runCli({"shift", "--by", "25", "--yes", "-o", film, input});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(TempFolder::read(film), shifted);
    EXPECT_EQ(TempFolder::read(input), microDvd);

    // film.sub to back up: refused, nothing changes.
    for (const char *command : {"shift", "text-export"}) {
        // film.sub exists now, made by the run above, so saving over it needs a backup, and that
        // backup's name is the input's. --yes doesn't allow this, for either command.
        SCOPED_TRACE(command);
        const QMap<QString, QByteArray> before = snapshot(dir);
        QStringList args{command, "--yes", "-o", film, input};
        // Only shift takes --by; the option and its value go in right after the command.
        if (QLatin1String(command) == QLatin1String("shift"))
            args.insert(1, "--by"), args.insert(2, "25");
        run = runCli(args);
        EXPECT_EQ(run.status, 1);
        // Only the end is compared, so the check holds whatever is printed before the error.
        EXPECT_TRUE(run.err.endsWith("error: \"" + input
                                     + "\" is the file this subtitle was read from, and can't be replaced by the "
                                       "backup of \""
                                     + film + "\"!\n"))
            << run.err.toStdString();
        EXPECT_EQ(snapshot(dir), before);
    }
}

TEST(CliOutputSafety, ALinkLoopCannotBeOpened)
{
    TempFolder dir;
    const QString loop = dir.path("loop.sub");
    // The link leads to itself. The system gives up following it with an error, and the tool
    // reports that like any other file it can't read.
    ASSERT_TRUE(QFile::link("loop.sub", loop));
    const CliRun run = runCli({"verify", loop});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "error: Can't open \"" + loop + "\" for reading!\n");
}
