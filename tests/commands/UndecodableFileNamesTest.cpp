// Documents whose names are not valid UTF-8 (a Latin-1 "é", a cut-off
// sequence): each undecodable byte b is held in the name as U+DC00 + b, and
// every file call on the name reaches the very bytes it stands for.

#include "commands/AutoSave.h"
#include "commands/FileCommands.h"
#include "commands/OpenFile.h"
#include "document/SaveFile.h"

#include "support/ByteNamedFiles.h"
#include "support/EngineFixture.h"
#include "support/ScriptedFileDialogs.h"
#include "support/TempFiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace tolvane;
using namespace tolvane::test;

namespace {

// Opens, saves, auto-saves and closes documents whose names or folders hold bytes that are not
// UTF-8. The tests create their files through raw byte paths and compare the results through those
// same paths, while the engine works with the escaped QString form, so a wrong conversion shows up
// as a missing or differing file. The fixture keeps the temporary folder in both forms for this.
// The three texts differ, so a file's content tells which step wrote it.
const QByteArray FirstFile = "{10}{20}Hello\r\n{30}{40}World\r\n";
const QString SecondText = QStringLiteral("{10}{20}Second\r\n{30}{40}World");
const QString ThirdText = QStringLiteral("{10}{20}Third\r\n{30}{40}World");

// 0xE9 becomes U+DCE9, a lone low surrogate, which decoding valid UTF-8 cannot yield; an escaped
// byte is thus never confused with a real character.
QChar escapedByte(char16_t byte)
{
    return QChar(char16_t(0xDC00 + byte));
}

// A name as raw bytes and as the program holds it.
struct ByteName {
    const char *label;
    QByteArray bytes;
    QString name;
};

const QList<ByteName> &byteNames()
{
    // In the second name 0xC3 announces a two-byte sequence, but "(" is no continuation byte, so
    // 0xC3 alone is escaped. In the third, 0xFF and the first 0xE9 are escaped while C3 A9 is a
    // valid "é" and stays U+00E9. Other tests take the first and last entries, so the order
    // matters.
    static const QList<ByteName> names{
        {"Latin-1 e acute", "caf\xE9.sub",
         QStringLiteral("caf") + escapedByte(0xE9) + QStringLiteral(".sub")},
        {"cut-off sequence", "\xC3(.sub", QString(escapedByte(0xC3)) + QStringLiteral("(.sub")},
        {"mixed with valid UTF-8", "\xFF\xE9t\xC3\xA9.sub",
         QString(escapedByte(0xFF)) + escapedByte(0xE9) + QStringLiteral("t\u00E9.sub")},
    };
    return names;
}

class UndecodableFileNamesTest : public ::testing::Test {
protected:
    const QString previousFolder = QDir::currentPath();
    TempFolder dir;
    EngineFixture f;
    ScriptedFileDialogs files;
    // Built from dir, and folderBytes from this, so the three members must stay declared in this
    // order.
    const QString folder = dir.path(QString());
    const QByteArray folderBytes = QFile::encodeName(folder);

    void TearDown() override
    {
        // A test may still be standing in a folder that is about to be removed, so the working
        // folder is restored first.
        QDir::setCurrent(previousFolder);
        removeByteNamedContents(folderBytes);
    }

    QString shown() const { return f.dialogs.texts().join(u'\n'); }

    void edit(const QString &text)
    {
        f.editor.setText(text);
        f.store.TextEdited = true;
    }
};

} // namespace

TEST_F(UndecodableFileNamesTest, OpenedSavedWithBackupAndAutoSavedUnderTheirOwnBytes)
{
    for (const ByteName &n : byteNames()) {
        SCOPED_TRACE(n.label);
        const QByteArray path = folderBytes + '/' + n.bytes;
        ASSERT_TRUE(writeByteNamed(path, FirstFile));
        ASSERT_EQ(::chmod(path.constData(), 0640), 0);

        f.store.OpenFileName = folder + u'/' + n.name;
        ASSERT_TRUE(OpenFile(f.engine)) << shown().toStdString();
        // The 30 bytes of the file give 28 characters, since the final CR LF is not part of the
        // editor text.
        EXPECT_EQ(f.editor.text(), QString::fromLatin1(FirstFile.chopped(2)));
        f.dialogs.shown.clear();

        edit(SecondText);
        // A time one hour past the last auto-save makes a copy due without waiting.
        performAutoSave(f.engine, files, 1, f.store.LastAutoSaveTime.addSecs(3600));
        EXPECT_EQ(readByteNamed(path + ".sav"), SecondText.toLatin1());
        EXPECT_EQ(modeOfByteNamed(path + ".sav"), 0640) << "the copy takes the document's permissions";

        edit(ThirdText);
        EXPECT_TRUE(SaveFileMenuClick(f.engine, files));
        EXPECT_TRUE(f.dialogs.shown.isEmpty()) << shown().toStdString();
        EXPECT_EQ(readByteNamed(path), ThirdText.toLatin1());
        EXPECT_EQ(readByteNamed(path + ".bak"), FirstFile) << "the previous text is kept";
        EXPECT_EQ(modeOfByteNamed(path), 0640);
        // The comparison covers order and count, so a leftover from an earlier round would fail
        // it.
        EXPECT_EQ(byteNamedEntries(folderBytes),
                  QList<QByteArray>({n.bytes, n.bytes + ".bak", n.bytes + ".sav"}))
            << "no file under a mangled name";

        // A normal close removes the copy this run wrote.
        EXPECT_TRUE(closeQuery(f.engine, files));
        EXPECT_EQ(modeOfByteNamed(path + ".sav"), -1);

        // A second save replaces the backup.
        reinitializeDocument(f.engine);
        f.store.OpenFileName = folder + u'/' + n.name;
        ASSERT_TRUE(OpenFile(f.engine)) << shown().toStdString();
        edit(SecondText);
        EXPECT_TRUE(SaveFileMenuClick(f.engine, files)) << shown().toStdString();
        EXPECT_EQ(readByteNamed(path), SecondText.toLatin1());
        EXPECT_EQ(readByteNamed(path + ".bak"), ThirdText.toLatin1());

        reinitializeDocument(f.engine);
        // The auto-saved copy is already gone, so removing these two empties the folder for the
        // next name.
        ASSERT_EQ(::unlink(path.constData()), 0);
        ASSERT_EQ(::unlink((path + ".bak").constData()), 0);
    }
}

TEST_F(UndecodableFileNamesTest, SaveAsWritesTheChosenBytes)
{
    const QByteArray plain = folderBytes + "/film.sub";
    ASSERT_TRUE(writeByteNamed(plain, FirstFile));
    f.store.OpenFileName = folder + QStringLiteral("/film.sub");
    ASSERT_TRUE(OpenFile(f.engine)) << shown().toStdString();
    edit(SecondText);

    const ByteName &n = byteNames().first();
    const QByteArray target = folderBytes + '/' + n.bytes;
    EXPECT_TRUE(saveDocumentAs(f.engine, folder + u'/' + n.name)) << shown().toStdString();
    EXPECT_EQ(readByteNamed(target), SecondText.toLatin1());
    EXPECT_EQ(readByteNamed(plain), FirstFile);

    // Over an existing file of that name only after the question.
    f.dialogs.answers = {Answer::No};
    const ByteName &other = byteNames().last();
    ASSERT_TRUE(writeByteNamed(folderBytes + '/' + other.bytes, FirstFile));
    EXPECT_FALSE(saveDocumentAs(f.engine, folder + u'/' + other.name));
    // The list is not cleared in this test, so a message from opening or from the first Save as
    // would count here too.
    EXPECT_EQ(f.dialogs.shown.size(), 1);
    EXPECT_EQ(readByteNamed(folderBytes + '/' + other.bytes), FirstFile);
}

TEST_F(UndecodableFileNamesTest, CommandLineNameRelativeToAFolderOfSuchBytes)
{
    // The folder's name is the undecodable one; the file is given relative
    // to it, as typed in a shell standing there.
    const ByteName &n = byteNames().first();
    const QByteArray sub = folderBytes + '/' + n.bytes;
    ASSERT_EQ(::mkdir(sub.constData(), 0755), 0);
    ASSERT_TRUE(writeByteNamed(sub + "/film.sub", FirstFile));
    ASSERT_EQ(::chdir(sub.constData()), 0);

    EXPECT_TRUE(openCommandLineFile(f.engine, QStringLiteral("film.sub")));
    EXPECT_TRUE(f.store.DocumentLoaded) << shown().toStdString();
    // The relative name is made absolute through the working folder, whose 0xE9 byte must come
    // back as U+DCE9.
    EXPECT_EQ(f.store.OpenFileName, folder + u'/' + n.name + QStringLiteral("/film.sub"));

    edit(SecondText);
    EXPECT_TRUE(SaveFileMenuClick(f.engine, files)) << shown().toStdString();
    EXPECT_EQ(readByteNamed(sub + "/film.sub"), SecondText.toLatin1());
    EXPECT_EQ(readByteNamed(sub + "/film.sub.bak"), FirstFile);
}
