/*
 * Runs the commands that save, reload, close and open documents on real files in a temporary
 * folder, and checks the bytes on disk, the messages shown and the state of the document. A
 * typical test loads a file, changes the editor text, marks the change in the store by hand,
 * queues the dialogs' replies and then runs the command. The replies must be queued first, because
 * the dialogs take them while the command runs. Save and Save as return false for a failure but
 * true when the user declines or cancels, and closing relies on that difference. Failures are
 * provoked with means of the system: a folder in the backup's place, a limit on file size, a name
 * of full length.
 */
#include "commands/FileCommands.h"
#include "commands/AutoSave.h"
#include "commands/OpenFile.h"
#include "document/FormSwitch.h"
#include "document/SaveFile.h"

#include "support/EngineFixture.h"
#include "support/ScriptedFileDialogs.h"
#include "support/TempFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>

using namespace tolvane;
using tolvane::test::EngineFixture;
using tolvane::test::ScriptedFileDialogs;
using tolvane::test::TempFolder;

namespace {

// Ends with a line break, which the editor text and thus a saved file lack. A file that still
// equals FirstFile has therefore not been written again, not even with the same subtitles.
const QByteArray FirstFile = "{10}{20}Hello\r\n{30}{40}World\r\n";
// The editor text after loading FirstFile.
const QString FirstText = QStringLiteral("{10}{20}Hello\r\n{30}{40}World");
// SecondText and ThirdText stay well-formed subtitles of two records, so a file saved from them
// can be opened again by Reload.
const QString SecondText = QStringLiteral("{10}{20}Second\r\n{30}{40}World");
const QString ThirdText = QStringLiteral("{10}{20}Third\r\n{30}{40}World");

// QFile::permissions also reports flags for the current user, which depend on who runs the tests.
// The mask leaves the nine bits of owner, group and others, so that a mode can be compared with
// readOnly.
constexpr QFileDevice::Permissions modeBits = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
    | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
// Mode 0444 in octal.
constexpr QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup
    | QFileDevice::ReadOther;

QFileDevice::Permissions modeOf(const QString &path)
{
    return QFile::permissions(path) & modeBits;
}

// FirstText, SecondText and ThirdText are plain ASCII, so their bytes are the same in Latin-1,
// Windows-1250 and UTF-8, whichever the document is saved in.
QByteArray bytesOf(const QString &text)
{
    return text.toLatin1();
}

// Files written while it lives cannot grow past the given size; a write
// beyond it fails as on a full disk.
class FileSizeLimit {
public:
    // The limit holds for the whole process, not for one file, so an object of this class should
    // live only around the command under test.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // Has to come before the limit is lowered: by default SIGXFSZ ends the process at the
        // first write beyond the limit. Once it is ignored, the write returns an error that the
        // program can report.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        // Only the soft limit is lowered. The hard limit keeps its value, because a process
        // without privileges could not raise it again in the destructor.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit is lifted while the signal is still ignored; in the other order a write in
        // between could end the process.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    // A copy would put the saved limit and handler back a second time, perhaps in the middle of
    // another object's life.
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_saved{};
    void (*m_handler)(int) = SIG_DFL;
};

class FileCommandsTest : public ::testing::Test {
protected:
    // Opening a file enters its folder; the folder the tests ran in is
    // entered again afterwards.
    const QString previousFolder = QDir::currentPath();
    // Runs after the test body, also when an ASSERT ended it, and before the members are
    // destroyed, so the process has left the temporary folder by the time dir goes.
    void TearDown() override { QDir::setCurrent(previousFolder); }

    TempFolder dir;
    EngineFixture f;
    ScriptedFileDialogs files;

    // Loads a file of the temporary folder; what loading showed is dropped.
    void load(const QString &name, const QByteArray &bytes = FirstFile)
    {
        f.store.OpenFileName = dir.write(name, bytes);
        // A failed ASSERT leaves only this helper; the test that called it runs on.
        ASSERT_TRUE(OpenFile(f.engine)) << f.dialogs.texts().join(u'\n').toStdString();
        f.dialogs.shown.clear();
    }

    // A hand edit of the editor text that has been verified since.
    void edit(const QString &text)
    {
        // Verified stays as loading left it, so Save does not ask about unverified text. The
        // change is marked by hand, which makes isChanged() true.
        f.editor.setText(text);
        f.store.TextEdited = true;
    }

    // A hand edit not verified yet.
    void editUnverified(const QString &text)
    {
        edit(text);
        // This flag alone makes Save and Save as ask before they go on.
        f.store.Verified = false;
    }

    // Hidden files and folders are listed too, so that a temporary file with a leading dot would
    // be noticed. The order by name lets a test compare the whole list at once.
    QStringList entries() const
    {
        return QDir(dir.path(QString())).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                                   QDir::Name);
    }

    // All four signs must agree: an emptied document has no name and no text, and its editor takes
    // no typing.
    bool isEmptied() const
    {
        return !f.store.DocumentLoaded && f.store.OpenFileName.isEmpty() && f.editor.text().isEmpty()
            && f.editor.isReadOnly();
    }
};

// ---- Save ----

TEST_F(FileCommandsTest, SaveKeepsOnlyTheNewestBackup)
{
    // After the first save the file holds SecondText and the backup FirstFile. After the second
    // they hold ThirdText and SecondText, and the contents of FirstFile are gone.
    load("film.sub");
    const QString path = f.store.OpenFileName;

    edit(SecondText);
    EXPECT_TRUE(SaveFileMenuClick(f.engine, files));
    EXPECT_EQ(TempFolder::read(path), bytesOf(SecondText));
    EXPECT_EQ(TempFolder::read(path + ".bak"), FirstFile);
    EXPECT_FALSE(f.store.isChanged());

    edit(ThirdText);
    // Set by hand to show that a save clears both counters along with TextEdited.
    f.store.ChangeCount = 4;
    f.store.ReportedChangeCount = 4;
    EXPECT_TRUE(SaveFileMenuClick(f.engine, files));
    EXPECT_EQ(TempFolder::read(path), bytesOf(ThirdText));
    EXPECT_EQ(TempFolder::read(path + ".bak"), bytesOf(SecondText));
    EXPECT_EQ(f.store.ChangeCount, 0);
    EXPECT_EQ(f.store.ReportedChangeCount, 0);
    EXPECT_FALSE(f.store.TextEdited);
    // Just the two names: neither an older backup nor a temporary file is left in the folder.
    EXPECT_EQ(entries(), QStringList({"film.sub", "film.sub.bak"}));
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
    EXPECT_TRUE(files.shown.isEmpty());
}

TEST_F(FileCommandsTest, SaveWithoutBackupReplacesTheFileOnly)
{
    f.settings.BackupSave = false;
    load("film.sub");
    // An old backup is left alone when backups are off.
    dir.write("film.sub.bak", "old backup");
    edit(SecondText);
    EXPECT_TRUE(SaveFileMenuClick(f.engine, files));
    EXPECT_EQ(TempFolder::read(f.store.OpenFileName), bytesOf(SecondText));
    EXPECT_EQ(TempFolder::read(dir.path("film.sub.bak")), QByteArray("old backup"));
    EXPECT_EQ(entries(), QStringList({"film.sub", "film.sub.bak"}));
}

TEST_F(FileCommandsTest, SaveOfAReadOnlyFileSucceedsAndKeepsItReadOnly)
{
    // Each round has its own folder, engine and dialogs, so a read-only file or backup of the
    // first cannot disturb the second.
    for (const bool backup : {true, false}) {
        SCOPED_TRACE(backup ? "with backup" : "without backup");
        TempFolder folder;
        EngineFixture g;
        ScriptedFileDialogs noFiles;
        g.settings.BackupSave = backup;
        const QString path = folder.write("film.sub", FirstFile);
        // The mode is taken away before opening, so both reading and saving meet a read-only file.
        ASSERT_TRUE(QFile::setPermissions(path, readOnly));
        g.store.OpenFileName = path;
        ASSERT_TRUE(OpenFile(g.engine));
        EXPECT_EQ(modeOf(path), readOnly) << "reading gives the file its mode back";

        g.editor.setText(SecondText);
        g.store.TextEdited = true;
        EXPECT_TRUE(SaveFileMenuClick(g.engine, noFiles));
        // The mode of the old file does not stop the save and passes on to the new one; with
        // backups on, the backup keeps it as well.
        EXPECT_EQ(TempFolder::read(path), bytesOf(SecondText));
        EXPECT_EQ(modeOf(path), readOnly);
        if (backup) {
            EXPECT_EQ(TempFolder::read(path + ".bak"), FirstFile);
            EXPECT_EQ(modeOf(path + ".bak"), readOnly);
        }
        EXPECT_TRUE(g.dialogs.shown.isEmpty()) << g.dialogs.texts().join(u'\n').toStdString();
    }
}

TEST_F(FileCommandsTest, BackupThatCannotBeDeletedStopsTheSaveAndLosesNothing)
{
    load("film.sub");
    const QString path = f.store.OpenFileName;
    // A folder with something in it cannot be deleted like a file.
    ASSERT_TRUE(QDir().mkpath(dir.path("film.sub.bak")));
    dir.write("film.sub.bak/inside", "x");

    edit(SecondText);
    EXPECT_FALSE(SaveFileMenuClick(f.engine, files));
    ASSERT_EQ(f.dialogs.shown.size(), 1);
    EXPECT_EQ(f.dialogs.shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(f.dialogs.shown[0].text, "Can't delete \"" + path + ".bak\"!");
    // The old backup has to be out of the way before the document's file is touched. Since that
    // step fails, the file still has its first contents.
    EXPECT_EQ(TempFolder::read(path), FirstFile);
    EXPECT_TRUE(QFileInfo(path + ".bak").isDir());
    EXPECT_EQ(entries(), QStringList({"film.sub", "film.sub.bak"})) << "no temporary file is left";
    EXPECT_TRUE(f.store.TextEdited) << "the document stays changed";
}

TEST_F(FileCommandsTest, FileThatCannotBeWrittenIsReportedAndTheOldOneStays)
{
    // A full disk, played by a limit on the size of written files: a short
    // text fails when the write buffer is flushed, a long one at once.
    load("film.sub");
    const QString path = f.store.OpenFileName;
    // With 29 and 40028 characters both texts exceed the limit of 8 bytes. The x's lengthen the
    // words of the last record, so the text stays a subtitle.
    const QString longText = FirstText + QString(40000, u'x');
    for (const QString &text : {SecondText, longText}) {
        f.dialogs.shown.clear();
        edit(text);
        bool saved = true;
        {
            // The inner block ends the limit before the files are checked and before the test
            // framework writes anything.
            FileSizeLimit limit(8);
            saved = SaveFileMenuClick(f.engine, files);
        }
        EXPECT_FALSE(saved) << text.size();
        EXPECT_EQ(f.dialogs.texts(), QStringList("Can't write in \"" + path + "\"!"));
        EXPECT_EQ(f.dialogs.shown.value(0).icon, MessageIcon::Error);
        EXPECT_EQ(TempFolder::read(path), FirstFile);
        EXPECT_EQ(entries(), QStringList("film.sub")) << "no backup, no temporary file is left";
        EXPECT_TRUE(f.store.TextEdited);
    }

    // The document's folder was replaced by a file.
    reinitializeDocument(f.engine);
    // load writes into the folder but the test makes it first, then removes it with the document
    // still open.
    ASSERT_TRUE(QDir().mkpath(dir.path("sub")));
    load("sub/film.sub");
    const QString inFolder = f.store.OpenFileName;
    ASSERT_TRUE(QDir(dir.path("sub")).removeRecursively());
    // A file now bears the folder's name, so not even creating missing folders would make the path
    // writable.
    dir.write("sub", "a file now");
    edit(SecondText);
    EXPECT_FALSE(SaveFileMenuClick(f.engine, files));
    EXPECT_EQ(f.dialogs.texts(), QStringList("Can't write in \"" + inFolder + "\"!"));
    EXPECT_EQ(TempFolder::read(dir.path("sub")), QByteArray("a file now"));
    EXPECT_TRUE(f.store.TextEdited);
}

TEST_F(FileCommandsTest, FileWithoutRoomForAnotherNameStaysAsItWas)
{
    // A name of 255 characters leaves no room for ".bak", nor for the name
    // under which the new file is put in place.
    const QString name = QString(251, u'a') + ".sub";
    load(name);
    const QString path = f.store.OpenFileName;
    // The setting decides which step fails first, and so the message: making the backup when
    // backups are on, writing the new file when they are off.
    struct Case {
        bool backup;
        QString message;
    } cases[] = {
        {true, "Can't rename \"" + path + "\" to \"" + path + ".bak\"!"},
        {false, "Can't write in \"" + path + "\"!"},
    };
    for (const Case &c : cases) {
        f.dialogs.shown.clear();
        f.settings.BackupSave = c.backup;
        edit(SecondText);
        EXPECT_FALSE(SaveFileMenuClick(f.engine, files));
        EXPECT_EQ(f.dialogs.texts(), QStringList(c.message));
        EXPECT_EQ(f.dialogs.shown.value(0).icon, MessageIcon::Error);
        EXPECT_EQ(TempFolder::read(path), FirstFile);
        EXPECT_EQ(entries(), QStringList(name)) << "no temporary file is left";
        EXPECT_TRUE(f.store.TextEdited);
    }
}

TEST_F(FileCommandsTest, UnverifiedTextIsSavedOnlyAfterYes)
{
    const QString question =
        QStringLiteral("You didn't yet verified what you wrote!\r\nAre you sure you want to save?");
    load("film.sub");
    const QString path = f.store.OpenFileName;

    editUnverified(SecondText);
    // No answer is queued, and a question without one counts as declined. The result is still
    // true, so a caller such as Close may go on.
    EXPECT_TRUE(SaveFileMenuClick(f.engine, files)) << "declining is no failure";
    ASSERT_EQ(f.dialogs.shown.size(), 1);
    EXPECT_EQ(f.dialogs.shown[0].icon, MessageIcon::Warning);
    EXPECT_EQ(f.dialogs.shown[0].text, question);
    EXPECT_EQ(TempFolder::read(path), FirstFile);
    EXPECT_EQ(entries(), QStringList("film.sub"));
    EXPECT_TRUE(f.store.TextEdited);

    // Save as asks the same before its dialog.
    f.dialogs.shown.clear();
    EXPECT_TRUE(SaveFileAsMenuClick(f.engine, files));
    EXPECT_EQ(f.dialogs.texts(), QStringList(question));
    // The unverified text is asked about first, so after declining no file dialog opens at all.
    EXPECT_TRUE(files.shown.isEmpty());

    f.dialogs.shown.clear();
    f.dialogs.answers = {Answer::Yes};
    EXPECT_TRUE(SaveFileMenuClick(f.engine, files));
    EXPECT_EQ(TempFolder::read(path), bytesOf(SecondText));
    EXPECT_FALSE(f.store.Verified) << "saving does not verify";
    EXPECT_FALSE(f.store.TextEdited);
}

// Without a document there is nothing that could fail, hence true from both; Close, in contrast,
// returns false when nothing is open.
TEST_F(FileCommandsTest, SaveWithoutDocumentDoesNothing)
{
    EXPECT_TRUE(SaveFileMenuClick(f.engine, files));
    EXPECT_TRUE(SaveFileAsMenuClick(f.engine, files));
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
    EXPECT_TRUE(files.shown.isEmpty());
    EXPECT_TRUE(entries().isEmpty());
}

// ---- Save as ----

TEST_F(FileCommandsTest, SaveAsOntoItselfAsksNothing)
{
    // The chosen file exists, yet no overwrite question comes, because it is the document's own.
    // The usual backup is made all the same.
    load("film.sub");
    const QString path = f.store.OpenFileName;
    edit(SecondText);
    files.choices = {path};
    EXPECT_TRUE(SaveFileAsMenuClick(f.engine, files));
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
    ASSERT_EQ(files.shown.size(), 1);
    EXPECT_EQ(files.shown[0].presetName, path);
    EXPECT_EQ(files.shown[0].base, TimingBase::Frames);
    EXPECT_EQ(TempFolder::read(path), bytesOf(SecondText));
    EXPECT_EQ(TempFolder::read(path + ".bak"), FirstFile);

    // A name that differs only in case is another file.
    const QString upper = dir.write("FILM.SUB", "another file");
    edit(ThirdText);
    // One name and no answer are queued: the question counts as declined, the dialog comes again,
    // and with no name left it ends as cancelled. Hence true, with both files untouched.
    files.choices = {upper};
    EXPECT_TRUE(SaveFileAsMenuClick(f.engine, files));
    EXPECT_EQ(f.dialogs.texts(), QStringList("This file already exists! Overwrite?"));
    EXPECT_EQ(TempFolder::read(upper), QByteArray("another file"));
    EXPECT_EQ(TempFolder::read(path), bytesOf(SecondText));
}

TEST_F(FileCommandsTest, SaveAsOntoAnotherFileAsksAndNoChoosesAgain)
{
    load("film.sub");
    const QString loaded = f.store.OpenFileName;
    const QString other = dir.write("other.sub", "other file");
    const QString third = dir.path("third.sub");
    edit(SecondText);

    // The first name meets an existing file and No, so the dialog comes a second time and takes
    // the next name, third.sub, which is free and needs no question.
    files.choices = {other, third};
    f.dialogs.answers = {Answer::No};
    EXPECT_TRUE(SaveFileAsMenuClick(f.engine, files));
    ASSERT_EQ(f.dialogs.shown.size(), 1);
    EXPECT_EQ(f.dialogs.shown[0].icon, MessageIcon::Question);
    EXPECT_EQ(f.dialogs.shown[0].text, QStringLiteral("This file already exists! Overwrite?"));
    EXPECT_EQ(files.shown.size(), 2);
    EXPECT_EQ(TempFolder::read(other), QByteArray("other file"));
    EXPECT_EQ(TempFolder::read(third), bytesOf(SecondText));
    // Nothing was overwritten, so there is nothing to back up.
    EXPECT_FALSE(QFileInfo::exists(third + ".bak"));
    // After the save the document's name, its backup and the file for Reload all follow the new
    // name, while LoadedFileName still tells which file was read.
    EXPECT_EQ(f.store.OpenFileName, third);
    EXPECT_EQ(f.store.BackupFileName, third + ".bak");
    EXPECT_EQ(f.store.ReloadFileName, third);
    EXPECT_EQ(f.store.LoadedFileName, loaded);
    EXPECT_FALSE(f.store.isChanged());

    // Yes overwrites, keeping the overwritten file as its backup.
    edit(ThirdText);
    files.choices = {other};
    f.dialogs.answers = {Answer::Yes};
    EXPECT_TRUE(SaveFileAsMenuClick(f.engine, files));
    // The dialog now starts from the name saved last, not from the one loaded.
    EXPECT_EQ(files.shown.last().presetName, third);
    EXPECT_EQ(TempFolder::read(other), bytesOf(ThirdText));
    EXPECT_EQ(TempFolder::read(other + ".bak"), QByteArray("other file"));
    EXPECT_EQ(f.store.ReloadFileName, other);
}

TEST_F(FileCommandsTest, SaveAsThatWritesNothingKeepsTheDocumentsName)
{
    // Each way Save as can fail after the name was chosen: the encoding's
    // refusal answered No, a backup that would replace the file the
    // document was read from, an old backup that cannot be deleted, a full
    // disk.
    const QString cyrillic = QString::fromUtf8("{10}{20}\u041F\u0440\u0438\u0432\u0435\u0442\r\n{30}{40}World");
    // Each case gives one way to fail. The size limit is RLIM_INFINITY where the disk is not the
    // cause.
    struct Case {
        const char *name;
        std::function<QString()> prepare; // the name chosen
        QString encoding;
        QString text;
        QList<Answer> answers;
        rlim_t sizeLimit;
    } cases[] = {
        {"encoding refused", [&] { return dir.path("out2.srt"); }, "Windows-1250", cyrillic, {Answer::No},
         RLIM_INFINITY},
        {"backup of the source",
         [&] {
             // The document is loaded.sub.bak, so saving as loaded.sub would make the document's
             // own source the backup name. The overwrite is confirmed, but the save must still
             // refuse.
             dir.write("loaded.sub", "old file");
             return dir.path("loaded.sub");
         },
         "Windows-1250", SecondText, {Answer::Yes}, RLIM_INFINITY},
        {"old backup kept",
         [&] {
             // Two obstacles in a row: the existing file asks for Yes, then its backup turns out
             // to be a folder with something inside, which cannot be deleted.
             dir.write("out3.sub", "old file");
             EXPECT_TRUE(QDir().mkpath(dir.path("out3.sub.bak/inside")));
             return dir.path("out3.sub");
         },
         "Windows-1250", SecondText, {Answer::Yes}, RLIM_INFINITY},
        {"disk full", [&] { return dir.path("out4.sub"); }, "Windows-1250", SecondText, {}, 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The name serves the second case, where it equals the backup name of the chosen file.
        load("loaded.sub.bak");
        const QString loaded = f.store.OpenFileName;
        // Run only now, after loading, so the files a case needs are in place just before its
        // command.
        const QString chosen = c.prepare();
        edit(c.text);
        files.choices = {chosen};
        f.dialogs.answers = c.answers;
        f.dialogs.choices = {c.encoding};
        bool proceed = true;
        {
            FileSizeLimit limit(c.sizeLimit);
            proceed = SaveFileAsMenuClick(f.engine, files);
        }
        EXPECT_FALSE(proceed);
        // Every queued answer was taken, so each expected question really came up.
        EXPECT_TRUE(f.dialogs.answers.isEmpty());
        // One message per answer plus one error, except where No itself ends the save. Encoding
        // refused: 1 + 0 = 1. The two with Yes: 1 + 1 = 2. Disk full, with no question: 0 + 1 = 1.
        EXPECT_EQ(f.dialogs.shown.size(), c.answers.size() + (c.answers == QList{Answer::No} ? 0 : 1))
            << f.dialogs.texts().join(u'|').toStdString();
        // The chosen name and encoding may take effect only once the file is written. Otherwise
        // the next Save or Reload would turn to a file that this document never reached.
        EXPECT_EQ(f.store.OpenFileName, loaded);
        EXPECT_EQ(f.store.BackupFileName, loaded + ".bak");
        EXPECT_EQ(f.store.ReloadFileName, loaded);
        EXPECT_EQ(f.store.SourceFileName, loaded);
        EXPECT_EQ(f.store.Encoding, (TextEncoding{TextEncoding::Windows1250, false}));
        EXPECT_TRUE(f.store.isChanged());
        EXPECT_NE(TempFolder::read(chosen), bytesOf(c.text));
        // Each round loads the same name afresh, so no change or message carries over into the
        // next.
        reinitializeDocument(f.engine);
        f.dialogs.shown.clear();
    }
}

TEST_F(FileCommandsTest, SaveAsCancelledWritesNothing)
{
    load("film.sub");
    edit(SecondText);
    // The dialog can end without a name in two ways, with no value and with an empty one; both
    // count as cancelled and not as a failure.
    files.choices = {std::nullopt};
    EXPECT_TRUE(SaveFileAsMenuClick(f.engine, files));
    files.choices = {QString()};
    EXPECT_TRUE(SaveFileAsMenuClick(f.engine, files));
    EXPECT_EQ(files.shown.size(), 2);
    EXPECT_EQ(entries(), QStringList("film.sub"));
    EXPECT_TRUE(f.store.TextEdited);
}

TEST_F(FileCommandsTest, SaveOfARenamedDocumentGoesThroughSaveAs)
{
    load("film.sub");
    // Switching the form renames the document from film.sub to film.srt and marks it changed. No
    // such file was read or written yet, so Save goes to the dialog instead of writing directly.
    checkFormButton(f.engine, TimingBase::Times);
    ASSERT_EQ(f.store.OpenFileName, dir.path("film.srt"));
    ASSERT_TRUE(f.store.TextEdited);

    // Cancelled: nothing written, and no failure.
    EXPECT_TRUE(SaveFileMenuClick(f.engine, files));
    ASSERT_EQ(files.shown.size(), 1);
    EXPECT_EQ(files.shown[0].presetName, dir.path("film.srt"));
    EXPECT_EQ(files.shown[0].base, TimingBase::Times);
    EXPECT_EQ(entries(), QStringList("film.sub"));

    // A write that fails there makes the save fail, so that closing keeps
    // the document.
    files.choices = {dir.path("gone/film.srt")};
    f.dialogs.answers = {Answer::Yes};
    EXPECT_FALSE(CloseFileMenuClick(f.engine, files));
    // The last message is looked at because the question about saving comes before it.
    EXPECT_EQ(f.dialogs.texts().last(), "Can't write in \"" + dir.path("gone/film.srt") + "\"!");
    EXPECT_TRUE(f.store.DocumentLoaded);

    files.choices = {dir.path("film.srt")};
    EXPECT_TRUE(SaveFileMenuClick(f.engine, files));
    EXPECT_EQ(TempFolder::read(dir.path("film.srt")), bytesOf(f.editor.text()));
    EXPECT_TRUE(f.editor.text().contains(QStringLiteral("-->")));
}

// ---- Reload ----

TEST_F(FileCommandsTest, ReloadAsksWithTheNumberOfChanges)
{
    // With a count of 0 the change is known only from TextEdited and the question names no number;
    // with 3 the number is put in, even though TextEdited is off.
    struct Case {
        qint32 changeCount;
        bool textEdited;
        QString question;
    } cases[] = {
        {0, true, "There are Changes to save!\r\nAre you sure you want to reload the file?"},
        {3, false, "There are 3 Changes to save!\r\nAre you sure you want to reload the file?"},
    };
    load("film.sub");
    for (const Case &c : cases) {
        f.dialogs.shown.clear();
        f.editor.setText(SecondText);
        f.store.ChangeCount = c.changeCount;
        f.store.TextEdited = c.textEdited;
        // No answer is queued, so the warning counts as declined and the result is false.
        EXPECT_FALSE(ReloadFileMenuClick(f.engine));
        ASSERT_EQ(f.dialogs.shown.size(), 1);
        EXPECT_EQ(f.dialogs.shown[0].icon, MessageIcon::Warning);
        EXPECT_EQ(f.dialogs.shown[0].text, c.question);
        EXPECT_EQ(f.editor.text(), SecondText) << "No keeps the document";
    }

    f.dialogs.shown.clear();
    f.store.ChangeCount = 0;
    f.store.TextEdited = false;
    // Nothing changed means nothing to reload: the result is false as after No, but without a
    // question.
    EXPECT_FALSE(ReloadFileMenuClick(f.engine));
    EXPECT_TRUE(f.dialogs.shown.isEmpty()) << "an unchanged document is not reloaded";
}

TEST_F(FileCommandsTest, ReloadAfterSaveAsReadsTheFileSavedLast)
{
    load("film.sub");
    edit(SecondText);
    files.choices = {dir.path("copy.sub")};
    ASSERT_TRUE(SaveFileAsMenuClick(f.engine, files));
    // Left unsaved, so three texts can be told apart: the first file's, the copy's and the
    // editor's. Reload must bring back the copy's.
    edit(ThirdText);

    f.dialogs.answers = {Answer::Yes};
    EXPECT_TRUE(ReloadFileMenuClick(f.engine));
    // Just the question about the changes; the reload itself shows nothing.
    EXPECT_EQ(f.dialogs.shown.size(), 1);
    EXPECT_TRUE(f.store.DocumentLoaded);
    EXPECT_EQ(f.store.OpenFileName, dir.path("copy.sub"));
    EXPECT_EQ(f.editor.text(), SecondText);
    EXPECT_FALSE(f.store.isChanged());
    EXPECT_FALSE(f.editor.isReadOnly());
}

TEST_F(FileCommandsTest, ReloadFallsBackToTheDocumentsFileThenReports)
{
    load("film.sub");
    const QString path = f.store.OpenFileName;
    // This file never exists, so Reload has to turn to the document's own name.
    f.store.ReloadFileName = dir.path("moved.sub");
    edit(SecondText);

    f.dialogs.answers = {Answer::Yes};
    EXPECT_TRUE(ReloadFileMenuClick(f.engine));
    EXPECT_EQ(f.store.OpenFileName, path);
    EXPECT_EQ(f.editor.text(), FirstText);

    f.dialogs.shown.clear();
    f.store.ReloadFileName = dir.path("moved.sub");
    // Now both names lead nowhere. The error names ReloadFileName, the file tried first, and not
    // the one fallen back to.
    ASSERT_TRUE(QFile::remove(path));
    edit(SecondText);
    f.dialogs.answers = {Answer::Yes};
    EXPECT_FALSE(ReloadFileMenuClick(f.engine));
    ASSERT_EQ(f.dialogs.shown.size(), 2);
    EXPECT_EQ(f.dialogs.shown[1].icon, MessageIcon::Error);
    EXPECT_EQ(f.dialogs.shown[1].text, '"' + dir.path("moved.sub") + "\" doesn't exist!");
    // The missing file has to be noticed before the document is emptied, or the unsaved text would
    // be lost.
    EXPECT_TRUE(f.store.DocumentLoaded);
    EXPECT_EQ(f.editor.text(), SecondText);
    EXPECT_TRUE(f.store.TextEdited);
}

TEST_F(FileCommandsTest, TimedTextFileIsReloadedAndSavedUnderItsSrtName)
{
    // Timed records in a .txt file: loading takes them as SubViewer and gives the document the
    // name film.srt, which is not on disk yet.
    const QByteArray subViewer = "00:00:01.00,00:00:02.00\r\nHello\r\n\r\n00:00:03.00,00:00:04.00\r\nWorld\r\n\r\n"
                                 "00:00:05.00,00:00:06.00\r\nAgain\r\n";
    load("film.txt", subViewer);
    ASSERT_EQ(f.store.Kind, SubtitleKind::SubViewer);
    const QString srt = dir.path("film.srt");
    ASSERT_EQ(f.store.OpenFileName, srt);
    edit(f.editor.text().replace(QStringLiteral("Hello"), QStringLiteral("Hi")));

    f.dialogs.answers = {Answer::Yes};
    // Until the first save neither name to reload from exists, so even after Yes the document is
    // kept and the .srt is reported.
    EXPECT_FALSE(ReloadFileMenuClick(f.engine));
    EXPECT_EQ(f.dialogs.texts().last(), '"' + srt + "\" doesn't exist!");
    EXPECT_TRUE(f.store.DocumentLoaded);

    f.dialogs.shown.clear();
    // A name changed by loading is written without the file dialog, unlike one changed by
    // switching the form.
    EXPECT_TRUE(SaveFileMenuClick(f.engine, files));
    EXPECT_TRUE(files.shown.isEmpty());
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
    EXPECT_EQ(TempFolder::read(srt), bytesOf(f.editor.text()));
    EXPECT_EQ(TempFolder::read(dir.path("film.txt")), subViewer);
    // No backup appears, as film.srt did not exist before, and the .txt that was read stays as it
    // was.
    EXPECT_EQ(entries(), QStringList({"film.srt", "film.txt"}));
}

// ---- Close ----

TEST_F(FileCommandsTest, CloseFollowsTheAnswer)
{
    // Yes and No both close, but only Yes writes the file; Cancel leaves the file, the editor and
    // the auto-save copy in place.
    struct Case {
        Answer answer;
        bool closed;
        QByteArray fileAfter;
    } cases[] = {
        {Answer::Yes, true, bytesOf(SecondText)},
        {Answer::No, true, FirstFile},
        {Answer::Cancel, false, FirstFile},
    };
    for (const Case &c : cases) {
        TempFolder folder;
        EngineFixture g;
        ScriptedFileDialogs noFiles;
        const QString path = folder.write("film.sub", FirstFile);
        g.store.OpenFileName = path;
        ASSERT_TRUE(OpenFile(g.engine));
        g.editor.setText(SecondText);
        g.store.TextEdited = true;
        // Makes the .sav copy, so that the checks below can see whether closing removes it.
        performAutoSave(g.engine, noFiles, 1);
        ASSERT_TRUE(QFileInfo::exists(path + ".sav"));

        g.dialogs.answers = {c.answer};
        EXPECT_EQ(CloseFileMenuClick(g.engine, noFiles), c.closed);
        ASSERT_EQ(g.dialogs.shown.size(), 1);
        EXPECT_EQ(g.dialogs.shown[0].icon, MessageIcon::Question);
        EXPECT_EQ(g.dialogs.shown[0].text, QStringLiteral("Save changes in \"film.sub\"?"));
        EXPECT_EQ(TempFolder::read(path), c.fileAfter);
        EXPECT_EQ(!g.store.DocumentLoaded, c.closed);
        EXPECT_EQ(g.editor.text().isEmpty(), c.closed);
        EXPECT_EQ(g.editor.isReadOnly(), c.closed);
        // The copy goes with the document: deleted after Yes and No alike, kept after Cancel.
        EXPECT_EQ(QFileInfo::exists(path + ".sav"), !c.closed);
        EXPECT_EQ(QFileInfo::exists(path + ".bak"), c.answer == Answer::Yes) << "the backup stays";
    }
}

TEST_F(FileCommandsTest, CloseSavesFirstOnlyWhenItCan)
{
    load("film.sub");
    const QString path = f.store.OpenFileName;

    // Unchanged: closed at once.
    EXPECT_TRUE(CloseFileMenuClick(f.engine, files));
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
    EXPECT_TRUE(isEmptied());
    // False here means that there was no document, whereas a successful close returns true.
    EXPECT_FALSE(CloseFileMenuClick(f.engine, files)) << "nothing to close";

    // A save that fails keeps the document open.
    load("film.sub");
    // The folder inside the backup's name keeps the backup from being deleted, so the save asked
    // for on closing fails.
    ASSERT_TRUE(QDir().mkpath(dir.path("film.sub.bak/inside")));
    edit(SecondText);
    f.dialogs.answers = {Answer::Yes};
    EXPECT_FALSE(CloseFileMenuClick(f.engine, files));
    EXPECT_TRUE(f.store.DocumentLoaded);
    EXPECT_EQ(f.editor.text(), SecondText);

    // No to the unverified-text question closes without saving.
    f.dialogs.shown.clear();
    f.store.Verified = false;
    // Yes is for saving the changes, No for saving unverified text. Declining is no failure, so
    // Close goes on and the edit is dropped. The save ends before it reaches the backup that
    // cannot be deleted.
    f.dialogs.answers = {Answer::Yes, Answer::No};
    EXPECT_TRUE(CloseFileMenuClick(f.engine, files));
    EXPECT_EQ(f.dialogs.shown.size(), 2);
    EXPECT_TRUE(isEmptied());
    EXPECT_EQ(TempFolder::read(path), FirstFile);
}

// ---- Dropped, handed-over and command-line files ----

TEST_F(FileCommandsTest, DroppedFileReplacesTheDocumentAfterTheQuestion)
{
    // Written before the first document is opened, so the later drop meets a file that is already
    // there.
    const QString second = dir.write("second.sub", "{50}{60}Other\r\n");
    load("film.sub");
    const QString first = f.store.OpenFileName;

    // Unchanged: replaced without a question.
    EXPECT_TRUE(openDroppedFile(f.engine, files, second));
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
    EXPECT_EQ(f.store.OpenFileName, second);
    EXPECT_EQ(f.editor.text(), QStringLiteral("{50}{60}Other"));

    // Changed and Cancel: kept.
    edit(SecondText);
    // Cancel has to stop the command before the dropped file is read; the document's name and its
    // edited text both remain.
    f.dialogs.answers = {Answer::Cancel};
    EXPECT_FALSE(openDroppedFile(f.engine, files, first));
    EXPECT_EQ(f.dialogs.texts(), QStringList("Save changes in \"second.sub\"?"));
    EXPECT_EQ(f.store.OpenFileName, second);
    EXPECT_EQ(f.editor.text(), SecondText);

    // Changed and No: replaced, nothing written.
    f.dialogs.answers = {Answer::No};
    // Handing a file over follows the same rules as dropping one: the changed document is asked
    // about, and after No it is replaced without being written.
    EXPECT_TRUE(openHandedOverFile(f.engine, files, first));
    EXPECT_EQ(f.store.OpenFileName, first);
    EXPECT_EQ(f.editor.text(), FirstText);
    EXPECT_EQ(TempFolder::read(second), QByteArray("{50}{60}Other\r\n"));
}

TEST_F(FileCommandsTest, ALongDroppedPathOpensItsOwnFile)
{
    QString relative;
    // Six folders of 50 letters and a slash give 306 characters, and film.sub makes 314, past the
    // 300 checked below even without the temporary folder. Each single name stays far under 255.
    for (int i = 0; i < 6; ++i)
        relative += QString(50, QChar(u'a' + i)) + QLatin1Char('/');
    relative += QStringLiteral("film.sub");
    const QString longPath = dir.path(relative);
    ASSERT_GT(longPath.size(), 300);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(longPath).path()));
    dir.write(relative, FirstFile);
    EXPECT_TRUE(openDroppedFile(f.engine, files, longPath));
    EXPECT_TRUE(f.dialogs.shown.isEmpty()) << f.dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(f.store.OpenFileName, longPath);
}

TEST_F(FileCommandsTest, CommandLineFile)
{
    const QString folder = dir.path("folder");
    ASSERT_TRUE(QDir().mkpath(folder));
    // A folder and a missing file are each refused with a message of their own, while an empty
    // name is passed over in silence.
    EXPECT_FALSE(openCommandLineFile(f.engine, folder));
    EXPECT_EQ(f.dialogs.texts(), QStringList('"' + folder + "\" is a folder!"));

    f.dialogs.shown.clear();
    EXPECT_FALSE(openCommandLineFile(f.engine, dir.path("missing.sub")));
    EXPECT_EQ(f.dialogs.texts(), QStringList('"' + dir.path("missing.sub") + "\" doesn't exist!"));

    f.dialogs.shown.clear();
    EXPECT_FALSE(openCommandLineFile(f.engine, QString()));
    EXPECT_TRUE(f.dialogs.shown.isEmpty());

    // A relative name still names the same file once opening has changed
    // the current folder.
    dir.write("folder/film.sub", FirstFile);
    // The relative name below is resolved against this folder. Opening then moves on into
    // "folder", where the same name would mean folder/folder/film.sub.
    ASSERT_TRUE(QDir::setCurrent(dir.path(QString())));
    EXPECT_TRUE(openCommandLineFile(f.engine, QStringLiteral("folder/film.sub")));
    EXPECT_TRUE(f.store.DocumentLoaded);
    // Canonical paths are compared because the temporary folder may be reached through a symbolic
    // link, and the current folder is reported with links resolved.
    EXPECT_EQ(QFileInfo(f.store.OpenFileName).canonicalFilePath(),
              QFileInfo(dir.path("folder/film.sub")).canonicalFilePath());
    EXPECT_TRUE(QFileInfo(f.store.OpenFileName).isAbsolute());
    edit(SecondText);
    // The save comes after the change of folder, so it reaches the right file only because the
    // stored name is absolute.
    EXPECT_TRUE(SaveFileMenuClick(f.engine, files));
    EXPECT_EQ(TempFolder::read(dir.path("folder/film.sub")), bytesOf(SecondText));
}

// ---- Closing the window ----

TEST_F(FileCommandsTest, CloseQueryAsksAndDeletesTheAutoSaveCopy)
{
    load("film.sub");
    // Taken while a document is open, because the name is derived from the document's.
    const QString sav = f.store.savFileName();
    edit(SecondText);
    performAutoSave(f.engine, files, 1);
    ASSERT_TRUE(QFileInfo::exists(sav));

    f.dialogs.answers = {Answer::Cancel};
    EXPECT_FALSE(closeQuery(f.engine, files));
    EXPECT_TRUE(QFileInfo::exists(sav));

    f.dialogs.answers = {Answer::No};
    // The file keeps its first contents and the copy is deleted. The query does not empty the
    // document, so the part below can go on with it.
    EXPECT_TRUE(closeQuery(f.engine, files));
    EXPECT_FALSE(QFileInfo::exists(sav));
    EXPECT_EQ(f.dialogs.shown.size(), 2);
    EXPECT_EQ(TempFolder::read(f.store.OpenFileName), FirstFile);

    f.dialogs.shown.clear();
    performAutoSave(f.engine, files, 1);
    ASSERT_TRUE(QFileInfo::exists(sav));
    // Cleared only after the copy is written: an unchanged document closes without a question, and
    // the copy still on disk has to go all the same.
    f.store.TextEdited = false;
    EXPECT_TRUE(closeQuery(f.engine, files));
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(sav));
}

TEST_F(FileCommandsTest, ClosingWithoutDocumentDeletesNoStrayCopy)
{
    // Without a document the auto-save name would be ".sav" in the current
    // folder, which belongs to nobody.
    ASSERT_TRUE(QDir::setCurrent(dir.path(QString())));
    const QString stray = dir.write(".sav", "not ours");
    // Closing the window and emptying the document both delete the auto-save copy, so each has to
    // check first that there is a document.
    EXPECT_TRUE(closeQuery(f.engine, files));
    reinitializeDocument(f.engine);
    EXPECT_TRUE(QFileInfo::exists(stray));
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

} // namespace
