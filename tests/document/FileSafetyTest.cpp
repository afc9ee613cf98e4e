// Saving and opening at the edges of the file system: links, special files,
// bytes an encoding cannot read, auto-save copies.

#include "commands/FileCommands.h"
#include "commands/OpenFile.h"
#include "document/SaveFile.h"

#include "support/EngineFixture.h"
#include "support/ScriptedFileDialogs.h"
#include "support/TempFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>
#include <unistd.h>

using namespace tolvane;
using tolvane::test::EngineFixture;
using tolvane::test::ScriptedFileDialogs;
using tolvane::test::TempFolder;

namespace {

// Exercises opening and saving through links, onto pipes and devices, with undecodable content,
// with differing permissions and with an auto-saved copy left beside the file. The tests load a
// document through the engine, change it with edit(), save it by a menu command or saveDocumentAs,
// and then look at the disk as well as at the messages shown. Answers to questions are scripted
// before the call that may ask them. Loops over several cases reinitialize the document between
// rounds where one was loaded, because the fixture's engine and folder are shared by the whole
// test.
const QByteArray FirstFile = "{10}{20}Hello\r\n{30}{40}World\r\n";
const QString SecondText = QStringLiteral("{10}{20}Second\r\n{30}{40}World");

// One byte per character, which suits the ASCII texts used here. The saved files are compared with
// exactly these bytes, so a line break added at the end would fail the test.
QByteArray bytesOf(const QString &text)
{
    return text.toLatin1();
}

// The text in UTF-16LE with its byte-order mark.
QByteArray utf16le(const char *text)
{
    QByteArray bytes("\xFF\xFE");
    // Each character is followed by a zero high byte, so "Hi" gives FF FE 48 00 69 00. This holds
    // for ASCII input only.
    for (const char *p = text; *p; ++p)
        bytes.append(*p).append('\0');
    return bytes;
}

// lstat looks at the name itself, where stat would follow the link and report its target. A
// missing name gives false.
bool isLink(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

// The file type bits of what the name (not a link's target) is.
mode_t typeOf(const QString &path)
{
    // The result is 0 when the name does not exist, which matches none of the file types compared
    // with it.
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

bool makeFifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
}

// A character device like /dev/null; only the superuser may make one.
bool makeNullDevice(const QString &path)
{
    // Device 1, 3 is the null device on Linux. Without the right to make it the call returns
    // false, and the tests go on with the pipe alone.
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

// GoogleTest builds a new fixture for each test, so the folder, the document and the scripted
// dialogs start afresh there, but not between the rounds of a loop inside one test.
class FileSafetyTest : public ::testing::Test {
protected:
    const QString previousFolder = QDir::currentPath();
    void TearDown() override { QDir::setCurrent(previousFolder); }

    TempFolder dir;
    EngineFixture f;
    ScriptedFileDialogs files;

    // A failed ASSERT_TRUE returns from this helper only; the calling test carries on after it.
    void load(const QString &path)
    {
        f.store.OpenFileName = path;
        ASSERT_TRUE(OpenFile(f.engine)) << f.dialogs.texts().join(u'\n').toStdString();
        // Messages from opening are dropped, so that the tests see just those of the step they
        // check.
        f.dialogs.shown.clear();
    }

    void edit(const QString &text)
    {
        f.editor.setText(text);
        // The flag is set by hand along with the text, so the document counts as having unsaved
        // edits.
        f.store.TextEdited = true;
    }

    QStringList entries() const
    {
        // QDir leaves out pipes and devices unless System is given, and dot files unless Hidden is
        // given, so both are needed to notice a leftover of either sort. Sorting by name lets the
        // result be compared with a fixed list.
        return QDir(dir.path(QString())).entryList(QDir::AllEntries | QDir::System | QDir::Hidden
                                                       | QDir::NoDotAndDotDot,
                                                   QDir::Name);
    }
};

// ---- Links ----

TEST_F(FileSafetyTest, SaveThroughALinkBacksUpAndReplacesItsTarget)
{
    // A link to a link to the file, with a relative and an absolute target.
    const QString real = dir.write("real.sub", FirstFile);
    // A relative target is resolved from the link's own folder, not from the working folder. The
    // chain is outer.sub to link.sub to real.sub.
    ASSERT_TRUE(QFile::link(QStringLiteral("real.sub"), dir.path("link.sub")));
    ASSERT_TRUE(QFile::link(dir.path("link.sub"), dir.path("outer.sub")));
    for (const QString &name : {QStringLiteral("link.sub"), QStringLiteral("outer.sub")}) {
        const QString link = dir.path(name);
        // The round before left a backup and the second text in real.sub; both are reset so that
        // the backup checked below is this round's.
        QFile::remove(real + ".bak");
        dir.write("real.sub", FirstFile);
        load(link);
        edit(SecondText);
        EXPECT_TRUE(SaveFileMenuClick(f.engine, files)) << f.dialogs.texts().join(u'\n').toStdString();
        EXPECT_TRUE(f.dialogs.shown.isEmpty()) << f.dialogs.texts().join(u'\n').toStdString();
        // Renaming a new file over the link's name would turn the link into a regular file and
        // leave real.sub with its old text.
        EXPECT_TRUE(isLink(link)) << name.toStdString();
        EXPECT_FALSE(isLink(real));
        EXPECT_EQ(TempFolder::read(real), bytesOf(SecondText));
        EXPECT_EQ(TempFolder::read(real + ".bak"), FirstFile) << "the previous text is kept";
        // The backup is named after the final target. A link.sub.bak or outer.sub.bak would show
        // up in this list.
        EXPECT_EQ(entries(), QStringList({"link.sub", "outer.sub", "real.sub", "real.sub.bak"}));
        reinitializeDocument(f.engine);
    }

    // Save as onto a link, answering Yes to the overwrite question.
    dir.write("real.sub", FirstFile);
    QFile::remove(real + ".bak");
    // The document now comes from a third file, so the backup beside real.sub must hold the text
    // real.sub had, not anything of other.sub.
    load(dir.write("other.sub", FirstFile));
    edit(SecondText);
    f.dialogs.answers = {Answer::Yes};
    EXPECT_TRUE(saveDocumentAs(f.engine, dir.path("link.sub")));
    EXPECT_TRUE(isLink(dir.path("link.sub")));
    EXPECT_EQ(TempFolder::read(real), bytesOf(SecondText));
    EXPECT_EQ(TempFolder::read(real + ".bak"), FirstFile);
}

// film.sub.bak opened, Save as film.sub: film.sub.bak would be film.sub's
// backup, and is the only copy of what was opened.
TEST_F(FileSafetyTest, SaveAsNeverGivesUpTheOpenedFileForABackup)
{
    // A plain save to film.sub would first move "{1}{2}Newer" to film.sub.bak and so destroy the
    // text that was opened.
    const QString opened = dir.write("film.sub.bak", FirstFile);
    const QString film = dir.write("film.sub", "{1}{2}Newer");
    load(opened);
    edit(SecondText);
    files.choices = {film};
    // Yes agrees to overwriting film.sub only; the loss of the opened file is still refused, with
    // a second message.
    f.dialogs.answers = {Answer::Yes};
    EXPECT_FALSE(SaveFileAsMenuClick(f.engine, files));
    EXPECT_EQ(f.dialogs.texts(), QStringList({"This file already exists! Overwrite?",
                                              "\"" + opened + "\" is the file this subtitle was read from, and "
                                              "can't be replaced by the backup of \"" + film + "\"!"}));
    EXPECT_EQ(TempFolder::read(opened), FirstFile);
    EXPECT_EQ(TempFolder::read(film), "{1}{2}Newer");
    EXPECT_EQ(entries(), QStringList({"film.sub", "film.sub.bak"}));

    // Once saved under another name, the document stands for that file: its
    // backups follow the usual rules again.
    files.choices = {dir.path("new.sub")};
    ASSERT_TRUE(SaveFileAsMenuClick(f.engine, files));
    edit(QStringLiteral("{10}{20}Third"));
    ASSERT_TRUE(SaveFileMenuClick(f.engine, files));
    // Save as put the second text into new.sub, and the following save moved it to the backup when
    // the third text was written.
    EXPECT_EQ(TempFolder::read(dir.path("new.sub.bak")), bytesOf(SecondText));
    EXPECT_EQ(TempFolder::read(opened), FirstFile);
}

// ---- Special files ----

TEST_F(FileSafetyTest, SaveOntoAnythingButARegularFileIsRefused)
{
    const QString fifo = dir.path("pipe.sub");
    ASSERT_TRUE(makeFifo(fifo));
    ASSERT_TRUE(QFile::link(QStringLiteral("pipe.sub"), dir.path("to-pipe.sub")));
    QStringList targets = {fifo, dir.path("to-pipe.sub")};
    const QString device = dir.path("null.sub");
    // With the device there are four targets, without it two; the size check in the loop relies on
    // this.
    if (makeNullDevice(device)) {
        targets << device;
        ASSERT_TRUE(QFile::link(device, dir.path("to-null.sub")));
        targets << dir.path("to-null.sub");
    }
    const QString source = dir.write("film.sub", FirstFile);
    for (const QString &target : targets) {
        load(source);
        edit(SecondText);
        const QStringList before = entries();
        // With Yes scripted, a refusal cannot come from the answer to an overwrite question. Such
        // a question may precede the error, which is why the last message is examined.
        f.dialogs.answers = {Answer::Yes};
        EXPECT_FALSE(saveDocumentAs(f.engine, target)) << target.toStdString();
        ASSERT_FALSE(f.dialogs.shown.isEmpty());
        EXPECT_EQ(f.dialogs.shown.last().icon, MessageIcon::Error);
        // The message names the path the user chose, even when that is a link to the pipe.
        EXPECT_EQ(f.dialogs.shown.last().text, "Can't write in \"" + target + "\"!");
        EXPECT_EQ(entries(), before) << "nothing renamed, nothing left behind";
        // A save that replaced the pipe by a regular file of the same name would leave the list of
        // entries unchanged, so the type is checked as well.
        EXPECT_EQ(typeOf(fifo), mode_t(S_IFIFO));
        if (targets.size() > 2) {
            EXPECT_EQ(typeOf(device), mode_t(S_IFCHR));
        }
        // After a refused save the edits still count as unsaved.
        EXPECT_TRUE(f.store.TextEdited);
        reinitializeDocument(f.engine);
    }
}

TEST_F(FileSafetyTest, OpeningAnythingButARegularFileIsRefusedAtOnce)
{
    // A pipe nobody writes to would keep the open waiting for ever.
    const QString fifo = dir.path("pipe.sub");
    ASSERT_TRUE(makeFifo(fifo));
    // A mode without write permission makes it visible, in the check after the loop, if opening
    // had altered the permissions.
    ASSERT_TRUE(::chmod(QFile::encodeName(fifo).constData(), 0444) == 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("pipe.sub"), dir.path("to-pipe.sub")));
    QStringList names = {fifo, dir.path("to-pipe.sub")};
    const QString device = dir.path("null.sub");
    if (makeNullDevice(device))
        names << device;
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        f.dialogs.shown.clear();
        f.store.OpenFileName = name;
        EXPECT_FALSE(OpenFile(f.engine));
        ASSERT_EQ(f.dialogs.shown.size(), 1);
        EXPECT_EQ(f.dialogs.shown[0].icon, MessageIcon::Error);
        EXPECT_EQ(f.dialogs.shown[0].text, "Can't open \"" + name + "\" for reading!");
        EXPECT_FALSE(f.store.DocumentLoaded);
        EXPECT_TRUE(f.editor.isReadOnly());
    }
    // stat reads the pipe's data without opening it, so it does not wait for a writer.
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0444u) << "the pipe's permissions are left as they were";
    EXPECT_EQ(typeOf(fifo), mode_t(S_IFIFO));
}

// ---- Encodings ----

TEST_F(FileSafetyTest, BytesTheDeclaredEncodingCannotReadAreReported)
{
    const QString warning = QStringLiteral(
        "Some bytes of this file are not valid in its encoding and were replaced by \uFFFD; saving "
        "will write that replacement character in their place. The first invalid byte is in line nr. ");
    struct Case {
        const char *what;
        QByteArray bytes;
        int line; // 0: no warning
    } cases[] = {
        {"UTF-8 mark, bad bytes", QByteArray("\xEF\xBB\xBF{1}{2}Hi\n{3}{4}Caf\xE9 \xFF\n"), 2},
        {"UTF-8 mark, cut sequence at the end", QByteArray("\xEF\xBB\xBF{1}{2}Hi\n{3}{4}\xC5"), 2},
        {"UTF-8 mark, encoded surrogate", QByteArray("\xEF\xBB\xBF{1}{2}\xED\xA0\x80Hi\n"), 1},
        {"UTF-8 mark, clean", QByteArray("\xEF\xBB\xBF{1}{2}\xC5\xBElu\n{3}{4}x\n"), 0},
        {"UTF-16LE, odd length", utf16le("{1}{2}Hi\n{3}{4}Ho\n{5}{6}Hu\n") + 'x', 4},
        {"UTF-16BE, lone surrogate", QByteArray("\xFE\xFF\0{\0" "1\0}\0{\0" "2\0}\xD8\x01\0H\0\n", 20), 1},
        {"UTF-16LE, clean", utf16le("{1}{2}Hi\n"), 0},
        {"no mark, not UTF-8: Windows-1250", QByteArray("{1}{2}Caf\xE9\n"), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        f.dialogs.shown.clear();
        f.store.OpenFileName = dir.write("film.sub", c.bytes);
        EXPECT_TRUE(OpenFile(f.engine)) << f.dialogs.texts().join(u'\n').toStdString();
        QStringList warnings;
        // Only warnings are compared, so a message with another icon does not disturb the check.
        for (const auto &shown : f.dialogs.shown) {
            if (shown.icon == MessageIcon::Warning)
                warnings << shown.text;
        }
        if (c.line == 0)
            EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
        else
            EXPECT_EQ(warnings, QStringList(warning + QString::number(c.line) + u'.'));
        reinitializeDocument(f.engine);
    }

    // The first save keeps the original bytes in the backup.
    const QByteArray bad("\xEF\xBB\xBF{1}{2}Caf\xE9 \xFF\n");
    load(dir.write("bad.sub", bad));
    edit(QStringLiteral("{1}{2}Cafe"));
    EXPECT_TRUE(SaveFileMenuClick(f.engine, files));
    // The backup must hold E9 and FF themselves. Written from the decoded text, it would hold
    // replacement characters instead.
    EXPECT_EQ(TempFolder::read(dir.path("bad.sub.bak")), bad);
}

// ---- Permissions ----

TEST_F(FileSafetyTest, SaveAsOverAFileKeepsThatFilesPermissions)
{
    const auto modeOf = [](const QString &file) {
        struct stat info {};
        // A file that cannot be examined yields 07777, which equals none of the expected modes, so
        // the comparison fails.
        return ::stat(QFile::encodeName(file).constData(), &info) == 0 ? (info.st_mode & 07777) : 07777u;
    };
    const QString source = dir.write("film.sub", FirstFile);
    ASSERT_EQ(::chmod(QFile::encodeName(source).constData(), 0644), 0);
    const QString target = dir.write("other.sub", FirstFile);
    // The two modes differ so that the result shows whose permissions were taken.
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    load(source);
    edit(SecondText);
    f.dialogs.answers = {Answer::Yes};
    ASSERT_TRUE(saveDocumentAs(f.engine, target));
    EXPECT_EQ(modeOf(target), 0640u);
    EXPECT_EQ(modeOf(target + ".bak"), 0640u) << "the backup is the target's previous text";
    EXPECT_EQ(modeOf(source), 0644u);

    // Later saves keep them too; a new file takes the document's own.
    edit(QStringLiteral("{10}{20}Third\r\n{30}{40}World"));
    ASSERT_TRUE(SaveFileMenuClick(f.engine, files));
    EXPECT_EQ(modeOf(target), 0640u);
    ASSERT_TRUE(saveDocumentAs(f.engine, dir.path("new.sub")));
    // The document has stood for other.sub since the first Save as, so the new file gets 0640 and
    // not the 0644 of film.sub.
    EXPECT_EQ(modeOf(dir.path("new.sub")), 0640u);
}

// ---- A copy a crash left behind ----

TEST_F(FileSafetyTest, ANewerAutoSavedCopyIsOfferedWhenTheWindowOpens)
{
    const QString question = QStringLiteral(
        "is an auto-saved copy of this file, newer than the file and left behind by an earlier run.\r\n"
        "Do you want to open the auto-saved copy instead?");
    const QByteArray copyText = "{10}{20}Recovered\r\n{30}{40}World";
    const QString path = dir.write("film.sub", FirstFile);
    const QString sav = path + ".sav";
    const auto age = [](const QString &file, int secondsAgo) {
        // ReadWrite opens the file without truncating it, and the file has to be open for its time
        // to be set.
        QFile handle(file);
        return handle.open(QIODevice::ReadWrite)
            && handle.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo),
                                  QFileDevice::FileModificationTime);
    };
    struct Case {
        const char *what;
        bool offer;       // the window asks; the command-line tool never does
        // With the file 100 s old, a copy aged 10 s is newer and one aged 200 s is older.
        int copyAge;      // seconds; the file is 100 s old
        Answer answer;
        bool asked;
        bool fromCopy;
    } cases[] = {
        {"newer copy, Yes", true, 10, Answer::Yes, true, true},
        {"newer copy, No", true, 10, Answer::No, true, false},
        {"older copy", true, 200, Answer::Yes, false, false},
        {"not offered", false, 10, Answer::Yes, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("film.sub", FirstFile);
        // With the name from the round before still taken, the copy could not be expected under
        // ".1" again.
        QFile::remove(sav + ".1");
        dir.write("film.sub.sav", copyText);
        // The times are set after both files are written, since writing would renew them.
        ASSERT_TRUE(age(path, 100));
        ASSERT_TRUE(age(sav, c.copyAge));
        f.settings.OfferAutoSavedCopy = c.offer;
        f.dialogs.shown.clear();
        f.dialogs.answers = {c.answer};
        f.store.OpenFileName = path;
        ASSERT_TRUE(OpenFile(f.engine)) << f.dialogs.texts().join(u'\n').toStdString();
        // Asked about, the copy goes aside at once, and the answer says where.
        const QString copy = c.asked ? sav + ".1" : sav;
        if (c.asked) {
            ASSERT_EQ(f.dialogs.shown.size(), 2);
            EXPECT_EQ(f.dialogs.shown[0].icon, MessageIcon::Question);
            EXPECT_EQ(f.dialogs.shown[0].text, "\"" + sav + "\" " + question);
            EXPECT_EQ(f.dialogs.shown[1].icon, MessageIcon::Information);
            EXPECT_EQ(f.dialogs.shown[1].text, "The auto-saved copy of the earlier run was kept as \"" + copy + "\"");
            EXPECT_FALSE(QFile::exists(sav));
        } else {
            EXPECT_TRUE(f.dialogs.shown.isEmpty()) << f.dialogs.texts().join(u'\n').toStdString();
        }
        // Even with the copy's text in the editor the document keeps the name of the file, so Save
        // goes to film.sub and not to the copy.
        EXPECT_EQ(f.store.OpenFileName, path);
        EXPECT_EQ(f.editor.text(), c.fromCopy ? QString::fromLatin1(copyText) : QString::fromLatin1(FirstFile).trimmed());
        // Text taken from the copy differs from the file on disk, so the document counts as
        // changed, and as not yet verified, before anything is typed.
        EXPECT_EQ(f.store.isChanged(), c.fromCopy);
        EXPECT_EQ(f.store.Verified, !c.fromCopy);
        EXPECT_EQ(TempFolder::read(path), FirstFile) << "opening writes nothing";
        EXPECT_EQ(TempFolder::read(copy), copyText) << "the copy stays";
        if (c.fromCopy) {
            // Save writes the copy's text over the file, with the usual backup.
            f.dialogs.answers = {Answer::Yes};
            EXPECT_TRUE(SaveFileMenuClick(f.engine, files));
            EXPECT_EQ(TempFolder::read(path), copyText);
            EXPECT_EQ(TempFolder::read(path + ".bak"), FirstFile);
            // The next round starts without a backup, as this one did.
            QFile::remove(path + ".bak");
        }
        reinitializeDocument(f.engine);
        EXPECT_EQ(TempFolder::read(copy), copyText) << "a copy this run did not write stays";
    }
}

} // namespace
