/*
 * Opens a real subtitle file in a temporary folder, changes the document and drives auto-save with
 * made-up times, then checks the files on disk, the store's flags and the messages shown.
 * autoSaveDue decides from the store, the settings and a given time whether a save is needed.
 * performAutoSave then writes either the document itself or a .sav copy beside it, and stamps
 * LastAutoSaveTime with the time it was given. Tests count from the stamp set at load, so nothing
 * waits for a clock. The later tests follow who owns a .sav copy: one written here goes when the
 * document closes, one found on disk must survive.
 */
#include "commands/AutoSave.h"
#include "commands/FileCommands.h"
#include "commands/OpenFile.h"
#include "document/FormSwitch.h"

#include "document/FileNames.h"

#include "support/ByteNamedFiles.h"
#include "support/EngineFixture.h"
#include "support/ScriptedFileDialogs.h"
#include "support/TempFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

using namespace tolvane;
using tolvane::test::EngineFixture;
using tolvane::test::readByteNamed;
using tolvane::test::removeByteNamedContents;
using tolvane::test::writeByteNamed;
using tolvane::test::ScriptedFileDialogs;
using tolvane::test::TempFolder;

namespace {

// The file ends in a line break and SecondText does not. The editor holds the text without that
// last break, and a save adds none, so saved bytes are compared with SecondText exactly as it
// stands.
const QByteArray FirstFile = "{10}{20}Hello\r\n{30}{40}World\r\n";
const QString SecondText = QStringLiteral("{10}{20}Second\r\n{30}{40}World");

// The current folder is noted while the fixture is constructed, before SetUp opens anything.
// TearDown sets it back before the members are destroyed, so the process does not stand inside the
// temporary folder when that is removed. Members go in reverse order: the engine is gone before
// the folder that holds its files.
class AutoSaveTest : public ::testing::Test {
protected:
    const QString previousFolder = QDir::currentPath();
    void TearDown() override { QDir::setCurrent(previousFolder); }

    TempFolder dir;
    EngineFixture f;
    ScriptedFileDialogs files;
    QString path;
    // The stamp left by OpenFile in SetUp, from which tests work out their times. For example,
    // loadedAt plus 61 s is just past a one-minute interval.
    QDateTime loadedAt;

    // OpenFile takes its file name from the store, so the name must be set first. Messages from
    // the load are cleared at the end, so that a later check for an empty list speaks of auto-save
    // alone.
    void SetUp() override
    {
        path = dir.write("film.sub", FirstFile);
        f.store.OpenFileName = path;
        ASSERT_TRUE(OpenFile(f.engine));
        loadedAt = f.store.LastAutoSaveTime;
        ASSERT_TRUE(loadedAt.isValid()) << "loading stamps the document";
        f.dialogs.shown.clear();
    }

    // Sets the flags by hand after the text, so a test chooses whether the text counts as
    // verified. That matters for save type 0: a verified document is saved to its own file, an
    // unverified one to the .sav copy.
    void edit(const QString &text, bool verified)
    {
        f.editor.setText(text);
        f.store.TextEdited = true;
        f.store.Verified = verified;
    }

    // Hidden files are listed too, so a temporary file left over from a save would make the
    // comparison fail. Sorting by name gives the lists a fixed order.
    QStringList entries() const
    {
        return QDir(dir.path(QString())).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                                   QDir::Name);
    }
};

TEST_F(AutoSaveTest, DueAfterTheIntervalOfAChangedDocument)
{
    // The auto-save minute is 0.00069498 day, about 60.046 s.
    struct Case {
        // The limit grows with the minutes and must be passed, not just reached. One minute is
        // 0.00069498 * 86400 s = 60.046272 s, so 60046 ms is too early and 60047 ms is due. Five
        // minutes give 300.23136 s, which falls between 300231 and 300232 ms.
        int minutes;
        qint64 elapsedMs;
        bool due;
    } cases[] = {
        {1, 0, false},        {1, 60000, false},  {1, 60046, false}, {1, 60047, true},
        {1, 3600000, true},   {5, 300000, false}, {5, 300231, false}, {5, 300232, true},
        {99, 5940000, false}, {99, 5945000, true},
    };
    edit(SecondText, true);
    for (const Case &c : cases) {
        const AutoSaveSettings settings{true, c.minutes, 1};
        EXPECT_EQ(autoSaveDue(f.store, settings, loadedAt.addMSecs(c.elapsedMs)), c.due)
            << c.minutes << " min after " << c.elapsedMs << " ms";
    }

    // An hour is far beyond the one-minute interval, so in these checks the outcome hangs on the
    // switch and the document's flags, not on the time.
    const QDateTime later = loadedAt.addSecs(3600);
    EXPECT_FALSE(autoSaveDue(f.store, AutoSaveSettings{false, 1, 1}, later)) << "auto-save off";
    f.store.TextEdited = false;
    EXPECT_FALSE(autoSaveDue(f.store, AutoSaveSettings{true, 1, 1}, later)) << "unchanged";
    // TextEdited is still false here: a change count above zero is enough to make the document
    // changed. The count stays at 2 for the next check, where the lack of a document outweighs it.
    f.store.ChangeCount = 2;
    EXPECT_TRUE(autoSaveDue(f.store, AutoSaveSettings{true, 1, 1}, later)) << "changed by a command";
    f.store.DocumentLoaded = false;
    EXPECT_FALSE(autoSaveDue(f.store, AutoSaveSettings{true, 1, 1}, later)) << "no document";
}

TEST_F(AutoSaveTest, SavCopyEveryIntervalWhileTheDocumentStaysChanged)
{
    const AutoSaveSettings settings{true, 1, 1};
    edit(SecondText, true);
    QDateTime now = loadedAt.addSecs(61);
    // The second pass shows that the copy does not clear the changed state: 61 s after the first
    // copy another is due, and it replaces the first under the same name. At 59 s it is still too
    // early.
    for (int tick = 1; tick <= 2; ++tick) {
        ASSERT_TRUE(autoSaveDue(f.store, settings, now)) << "tick " << tick;
        performAutoSave(f.engine, files, settings.SaveType, now);
        EXPECT_EQ(f.store.LastAutoSaveTime, now);
        EXPECT_FALSE(autoSaveDue(f.store, settings, now.addSecs(59)));
        now = now.addSecs(61);
    }
    EXPECT_EQ(TempFolder::read(path + ".sav"), SecondText.toLatin1());
    EXPECT_EQ(TempFolder::read(path), FirstFile) << "the document's file is not touched";
    EXPECT_EQ(entries(), QStringList({"film.sub", "film.sub.sav"}));
    EXPECT_TRUE(f.store.TextEdited) << "the copy does not count as a save";
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

// With save type 0 and verified text the document's own file is written, the previous content goes
// to .bak and no .sav appears. This counts as a real save: the document is unchanged afterwards,
// so even an hour later nothing is due.
TEST_F(AutoSaveTest, NormalSaveTypeSavesAVerifiedDocumentWithItsBackup)
{
    edit(SecondText, true);
    const QDateTime now = loadedAt.addSecs(61);
    performAutoSave(f.engine, files, 0, now);
    EXPECT_EQ(TempFolder::read(path), SecondText.toLatin1());
    EXPECT_EQ(TempFolder::read(path + ".bak"), FirstFile);
    EXPECT_EQ(entries(), QStringList({"film.sub", "film.sub.bak"}));
    EXPECT_FALSE(f.store.isChanged());
    EXPECT_FALSE(autoSaveDue(f.store, AutoSaveSettings{true, 1, 0}, now.addSecs(3600)));
}

// Save type 0 would write the document itself, but unverified text normally needs an answer from
// the user. Auto-save must not interrupt, so it falls back to the .sav copy and leaves the file
// alone.
TEST_F(AutoSaveTest, NormalSaveTypeCopiesAnUnverifiedDocumentWithoutAsking)
{
    edit(SecondText, false);
    performAutoSave(f.engine, files, 0, loadedAt.addSecs(61));
    EXPECT_TRUE(f.dialogs.shown.isEmpty()) << "no unverified-text question";
    EXPECT_EQ(TempFolder::read(path + ".sav"), SecondText.toLatin1());
    EXPECT_EQ(TempFolder::read(path), FirstFile);
}

TEST_F(AutoSaveTest, SavCopyIsWrittenInTheDocumentsEncodingOrElseSilentlyInUtf8)
{
    // The file was read as Windows-1250: "č" is the byte E8 there.
    edit(QStringLiteral("{10}{20}Ko\u010D\r\n{30}{40}World"), false);
    performAutoSave(f.engine, files, 1, loadedAt.addSecs(61));
    EXPECT_EQ(TempFolder::read(path + ".sav"), QByteArray("{10}{20}Ko\xE8\r\n{30}{40}World"));

    // A character the encoding cannot hold: the copy is UTF-8 (no mark, so
    // it reads back as UTF-8), never dropped, and nothing is said.
    edit(QStringLiteral("{10}{20}\u4E2D\r\n{30}{40}World"), false);
    // A time later than the first copy's, so the stamp checked below can only come from this
    // second call.
    const QDateTime now = loadedAt.addSecs(122);
    performAutoSave(f.engine, files, 1, now);
    EXPECT_EQ(TempFolder::read(path + ".sav"), QByteArray("{10}{20}\xE4\xB8\xAD\r\n{30}{40}World"));
    EXPECT_EQ(f.store.Encoding, (TextEncoding{TextEncoding::Windows1250, false})) << "the document keeps its own";
    EXPECT_EQ(f.store.LastAutoSaveTime, now);
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

TEST_F(AutoSaveTest, UnwritableCopyIsSilent)
{
    // The .sav name is taken by a folder.
    ASSERT_TRUE(QDir().mkpath(path + ".sav/inside"));
    edit(SecondText, false);
    const QDateTime now = loadedAt.addSecs(61);
    performAutoSave(f.engine, files, 1, now);
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
    EXPECT_TRUE(QFileInfo(path + ".sav").isDir());
    // The stamp moves on after a failure too. Otherwise the save would stay due and be tried again
    // at every check.
    EXPECT_EQ(f.store.LastAutoSaveTime, now) << "the next try waits a whole interval";
    EXPECT_EQ(entries(), QStringList({"film.sub", "film.sub.sav"}));
}


// performAutoSave shows nothing itself and returns false when the copy fails;
// reportUnwrittenSavCopy does the telling. Two failures in a row give one message, and a copy that
// succeeds in between makes the next failure worth telling again.
TEST_F(AutoSaveTest, UnwrittenCopyIsToldOnceUntilACopyIsWrittenAgain)
{
    ASSERT_TRUE(QDir().mkpath(path + ".sav/inside"));
    edit(SecondText, false);
    const QString told = "The auto-save copy could not be written: \"" + path + ".sav\"";
    for (int interval = 1; interval <= 2; ++interval) {
        EXPECT_FALSE(performAutoSave(f.engine, files, 1, loadedAt.addSecs(61 * interval)));
        reportUnwrittenSavCopy(f.engine);
    }
    EXPECT_EQ(f.dialogs.texts(), QStringList{told});
    EXPECT_EQ(f.dialogs.shown.value(0).icon, MessageIcon::Warning);

    // Written again, a later failure is told again.
    ASSERT_TRUE(QDir(path + ".sav").removeRecursively());
    EXPECT_TRUE(performAutoSave(f.engine, files, 1, loadedAt.addSecs(183)));
    // The good copy has to go before a folder can take its name and make the next write fail.
    ASSERT_TRUE(QFile::remove(path + ".sav"));
    ASSERT_TRUE(QDir().mkpath(path + ".sav/inside"));
    EXPECT_FALSE(performAutoSave(f.engine, files, 1, loadedAt.addSecs(244)));
    reportUnwrittenSavCopy(f.engine);
    EXPECT_EQ(f.dialogs.texts(), (QStringList{told, told}));
}

// ---- Whose copy it is ----

TEST_F(AutoSaveTest, OnlyTheCopyThisRunWroteIsDiscarded)
{
    // The copy this run wrote goes with a normal close of the document, and
    // with the close of the window.
    edit(SecondText, false);
    performAutoSave(f.engine, files, 1, loadedAt.addSecs(61));
    ASSERT_TRUE(QFileInfo::exists(path + ".sav"));
    reinitializeDocument(f.engine);
    EXPECT_FALSE(QFileInfo::exists(path + ".sav"));

    f.store.OpenFileName = path;
    ASSERT_TRUE(OpenFile(f.engine));
    edit(SecondText, false);
    performAutoSave(f.engine, files, 1, loadedAt.addSecs(61));
    ASSERT_TRUE(QFileInfo::exists(path + ".sav"));
    // The document still has unsaved edits, so closing raises a question. No gives up the edits
    // and lets the window close, and the copy goes with them.
    f.dialogs.answers = {Answer::No};
    EXPECT_TRUE(closeQuery(f.engine, files));
    EXPECT_FALSE(QFileInfo::exists(path + ".sav"));
    reinitializeDocument(f.engine);

    // A copy left behind by another run is the only copy of its edits: no
    // close, no refused open touches it.
    const QByteArray left = "{10}{20}Edited before the crash";
    // Written straight to disk and not by performAutoSave, so the engine has no record of it as
    // its own.
    const QString sav = dir.write("film.sub.sav", left);
    f.store.OpenFileName = path;
    ASSERT_TRUE(OpenFile(f.engine));
    reinitializeDocument(f.engine);
    EXPECT_EQ(TempFolder::read(sav), left) << "closed";
    f.store.OpenFileName = path;
    ASSERT_TRUE(OpenFile(f.engine));
    EXPECT_TRUE(closeQuery(f.engine, files));
    EXPECT_EQ(TempFolder::read(sav), left) << "window closed";
    reinitializeDocument(f.engine);

    struct Refused {
        const char *name;
        // Null and empty differ here: QByteArray() is null and leaves the file out, while
        // QByteArray("") is empty but not null and creates a file of zero bytes.
        QByteArray bytes; // null: no file
    } refused[] = {
        {"gone.sub", QByteArray()},
        {"empty.sub", QByteArray("")},
        {"unknown.sub", QByteArray("just some words\r\nand more\r\n")},
        {"binary.sub", QByteArray("\x01\x02\x03\x04+++===", 10)},
    };
    for (const Refused &r : refused) {
        SCOPED_TRACE(r.name);
        const QString file = dir.path(QString::fromLatin1(r.name));
        if (!r.bytes.isNull())
            dir.write(QString::fromLatin1(r.name), r.bytes);
        // The copy is put there even for gone.sub, which has no document file beside it: a failed
        // open must leave that one alone as well.
        const QString copy = dir.write(QString::fromLatin1(r.name) + ".sav", left);
        f.store.OpenFileName = file;
        EXPECT_FALSE(OpenFile(f.engine));
        EXPECT_EQ(TempFolder::read(copy), left);
    }
}

// A copy another run left is the only copy of its edits: whatever the
// answer to the offer, it is moved to the next free numbered name before
// this run writes a copy of its own, and the answer says where it went.
TEST_F(AutoSaveTest, ACopyAnotherRunLeftIsMovedAsideAndNeverReplaced)
{
    // Closes the document that SetUp opened, because its file is deleted when the folder is
    // emptied for the first case.
    reinitializeDocument(f.engine);
    const QByteArray left = "{10}{20}Edited before the crash\r\n{30}{40}World";
    // Sets the access and modification times to whole seconds in the past. The name is passed as
    // raw bytes because one case uses the single byte E9, which is not valid UTF-8.
    const auto age = [](const QByteArray &name, int secondsAgo) {
        const QDateTime when = QDateTime::currentDateTime().addSecs(-secondsAgo);
        const timespec times[2] = {{when.toSecsSinceEpoch(), 0}, {when.toSecsSinceEpoch(), 0}};
        return ::utimensat(AT_FDCWD, name.constData(), times, 0) == 0;
    };
    // A copy is offered when offering is on and the copy is newer than the file: 10 s old against
    // 100 s is offered, 200 s is not. The two rows without an offer carry the answer Yes on
    // purpose: if the question came up after all, the copy's text would be loaded and the text
    // check would fail.
    struct Case {
        const char *what;
        QByteArray name;  // the document's name in the folder, raw bytes
        bool offer;       // the window offers the copy; the tool never does
        int copyAge;      // seconds; the file is 100 s old
        Answer answer;
        const char *takenAside; // an earlier copy already moved aside, or null
        bool fromCopy;
        const char *movedTo; // where the copy is afterwards, null: after the first auto-save
    } cases[] = {
        {"No", "film.sub", true, 10, Answer::No, nullptr, false, ".sav.1"},
        {"Yes", "film.sub", true, 10, Answer::Yes, nullptr, true, ".sav.1"},
        {"No, .sav.1 taken", "film.sub", true, 10, Answer::No, ".sav.1", false, ".sav.2"},
        {"No, a name of other bytes", "film\xE9.sub", true, 10, Answer::No, nullptr, false, ".sav.1"},
        {"older copy, not offered", "film.sub", true, 200, Answer::Yes, nullptr, false, nullptr},
        {"the tool", "film.sub", false, 10, Answer::Yes, nullptr, false, nullptr},
    };
    const QByteArray folderBytes = encodedFileName(dir.path(QString()));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        removeByteNamedContents(folderBytes);
        const QByteArray file = folderBytes + "/" + c.name;
        const QByteArray sav = file + ".sav";
        ASSERT_TRUE(writeByteNamed(file, FirstFile));
        ASSERT_TRUE(writeByteNamed(sav, left));
        ASSERT_TRUE(age(file, 100));
        ASSERT_TRUE(age(sav, c.copyAge));
        const QByteArray earlier = "{1}{2}An older crash";
        if (c.takenAside) {
            ASSERT_TRUE(writeByteNamed(file + c.takenAside, earlier));
        }

        f.settings.OfferAutoSavedCopy = c.offer;
        f.dialogs.shown.clear();
        f.dialogs.answers = {c.answer};
        f.store.OpenFileName = decodedFileName(file);
        ASSERT_TRUE(OpenFile(f.engine)) << f.dialogs.texts().join(u'\n').toStdString();
        // The answer decides which text is loaded, not whether the copy is moved: Yes loads the
        // copy's text and No the file's, and both leave the copy under a numbered name.
        EXPECT_EQ(f.editor.text(), QString::fromLatin1(c.fromCopy ? left : FirstFile.trimmed()));
        QStringList expected;
        // The messages must come in this order: first the offer, then the note that names the new
        // place. Rows without an offer expect no message at all.
        if (c.offer && c.copyAge < 100)
            expected.append("\"" + decodedFileName(sav) + "\" " + f.texts.text(TextKey::E69));
        if (c.movedTo) {
            expected.append(f.texts.text(TextKey::E74) + " \"" + decodedFileName(file + c.movedTo) + "\"");
            EXPECT_EQ(readByteNamed(file + c.movedTo), left);
            EXPECT_TRUE(readByteNamed(sav).isNull()) << "nothing under the old name";
        }
        EXPECT_EQ(f.dialogs.texts(), expected);

        // This run's copy goes under the plain name; the other run's stays.
        f.editor.setText(SecondText);
        f.store.TextEdited = true;
        f.store.Verified = false;
        performAutoSave(f.engine, files, 1, QDateTime::currentDateTime());
        EXPECT_EQ(readByteNamed(sav), SecondText.toLatin1());
        // Where the open did not move the copy, the first auto-save has to do so before it writes,
        // and .sav.1 is free in those rows. So both ways end with the other run's bytes under a
        // numbered name.
        const QByteArray aside = file + (c.movedTo ? c.movedTo : ".sav.1");
        EXPECT_EQ(readByteNamed(aside), left);
        // This time the plain name holds the copy this run has just written. The moved copy must
        // come through this second write and the close unchanged.
        performAutoSave(f.engine, files, 1, QDateTime::currentDateTime());
        reinitializeDocument(f.engine);
        EXPECT_TRUE(readByteNamed(sav).isNull()) << "this run's copy goes with the document";
        EXPECT_EQ(readByteNamed(aside), left);
        if (c.takenAside) {
            EXPECT_EQ(readByteNamed(file + c.takenAside), earlier);
        }
        EXPECT_EQ(readByteNamed(file), FirstFile) << "the file itself is never written";
    }
    removeByteNamedContents(folderBytes);
}

TEST_F(AutoSaveTest, ACopyWrittenUnderAnEarlierNameIsStillDiscarded)
{
    // The form switch renames the document; the copy written before it is
    // still this run's.
    edit(SecondText, false);
    performAutoSave(f.engine, files, 1, loadedAt.addSecs(61));
    ASSERT_TRUE(QFileInfo::exists(path + ".sav"));
    f.dialogs.formSwitchAnswers = {true};
    checkFormButton(f.engine, TimingBase::Times);
    ASSERT_TRUE(f.store.OpenFileName.endsWith(".srt"));
    edit(QStringLiteral("1\r\n00:00:01,000 --> 00:00:02,000\r\nHi"), false);
    performAutoSave(f.engine, files, 1, loadedAt.addSecs(122));
    EXPECT_FALSE(QFileInfo::exists(path + ".sav")) << "replaced by the copy under the new name";
    EXPECT_TRUE(QFileInfo::exists(dir.path("film.srt.sav")));
    reinitializeDocument(f.engine);
    // The switch to film.srt changed the name in the store but wrote no such file, so once the
    // copies are gone the folder holds the original alone.
    EXPECT_EQ(entries(), QStringList("film.sub"));
}

TEST_F(AutoSaveTest, CopyIsNoMoreReadableThanTheDocument)
{
    // QFile::permissions also reports bits for the current user, which setPermissions was not
    // given. The mask keeps owner, group and others, so the two values can be compared.
    constexpr QFileDevice::Permissions mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner
        | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const auto modeOf = [&](const QString &file) { return QFile::permissions(file) & mode; };
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QFileDevice::Permissions groupToo = ownerOnly | QFileDevice::ReadGroup;
    QDateTime now = loadedAt;
    for (const QFileDevice::Permissions p : {ownerOnly, groupToo, groupToo | QFileDevice::ReadOther}) {
        ASSERT_TRUE(QFile::setPermissions(path, p));
        // Removes the copy of the previous pass, so that each mode is tested on a newly created
        // file.
        QFile::remove(path + ".sav");
        edit(SecondText, false);
        now = now.addSecs(61);
        performAutoSave(f.engine, files, 1, now);
        ASSERT_TRUE(QFileInfo::exists(path + ".sav"));
        EXPECT_EQ(modeOf(path + ".sav"), p) << p.toInt();
    }

    // Without a file to take the bits from (a renamed document), owner only.
    f.store.OpenFileName = dir.path("renamed.sub");
    edit(SecondText, false);
    performAutoSave(f.engine, files, 1, now.addSecs(61));
    ASSERT_TRUE(QFileInfo::exists(dir.path("renamed.sub.sav")));
    EXPECT_EQ(modeOf(dir.path("renamed.sub.sav")), ownerOnly);
}

} // namespace
