// Re-open with encoding, Save as in another encoding, the offer of UTF-8
// when the document's encoding cannot hold its text.
#include "commands/FileCommands.h"
#include "commands/OpenFile.h"
#include "document/SaveFile.h"

#include "support/EncodingSamples.h"
#include "support/EngineFixture.h"
#include "support/ScriptedFileDialogs.h"
#include "support/TempFiles.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace tolvane;
using tolvane::test::EncodingSample;
using tolvane::test::EngineFixture;
using tolvane::test::ScriptedFileDialogs;
using tolvane::test::TempFolder;

namespace {

// A MicroDVD subtitle of two records around the text, as the editor writes
// it: no line break after the last line.
QByteArray subtitleBytes(const QByteArray &text)
{
    // The text "X" gives {10}{20}X, CR LF, {30}{40}End. Leaving out a final line break makes the
    // bytes a test loads the same as those Save writes back, so files can be compared byte for
    // byte.
    return QByteArray("{10}{20}") + text + QByteArray("\r\n{30}{40}End");
}

// Has to stay in step with subtitleBytes: the tests load the bytes of one and expect the other in
// the editor.
QString subtitleText(const QString &text)
{
    return QStringLiteral("{10}{20}") + text + QStringLiteral("\r\n{30}{40}End");
}

// The replies of the dialogs are queued in f.dialogs and files before a command runs, and what was
// shown is read from them afterwards. Members are destroyed in reverse order, so the folder object
// outlives the engine.
class EncodingCommandsTest : public ::testing::Test {
protected:
    TempFolder dir;
    EngineFixture f;
    ScriptedFileDialogs files;

    // The check is an EXPECT because an ASSERT cannot stand in a function that returns a value;
    // after a failed load the test therefore runs on. Messages from loading are dropped so that a
    // test counts just its own.
    QString load(const QString &name, const QByteArray &bytes)
    {
        f.store.OpenFileName = dir.write(name, bytes);
        EXPECT_TRUE(OpenFile(f.engine)) << f.dialogs.texts().join(u'\n').toStdString();
        f.dialogs.shown.clear();
        return f.store.OpenFileName;
    }
};

} // namespace

// Each sample is first opened without a choice and comes up as Windows-1250, then re-opened in its
// own encoding. Saving must give back the very bytes of the file, which shows that reading and
// writing lose nothing.
TEST_F(EncodingCommandsTest, ReopenedInTheRightEncodingShowsTheLettersAndSavesTheSameBytes)
{
    for (const EncodingSample &sample : test::encodingSamples()) {
        SCOPED_TRACE(sample.language);
        const QByteArray bytes = subtitleBytes(sample.bytes);
        const QString path = load(QStringLiteral("film.sub"), bytes);
        const TextEncoding encoding{sample.kind, false};
        f.dialogs.choices = {encodingName(encoding)};
        ASSERT_TRUE(ReopenWithEncodingMenuClick(f.engine));
        // Taking the entry out of the list keeps the record of one sample from mixing with that of
        // the next.
        EXPECT_EQ(f.dialogs.choiceBoxes.takeLast(), QStringLiteral("Encoding:=Windows-1250"))
            << "the document's encoding preselected";
        EXPECT_TRUE(f.store.Verified) << f.dialogs.texts().join(u'\n').toStdString();
        EXPECT_EQ(f.editor.text(), subtitleText(sample.text));
        EXPECT_EQ(f.store.Encoding, encoding);

        // The text is still as it was read, so the flag is set by hand to make the document count
        // as changed before Save.
        f.store.TextEdited = true;
        ASSERT_TRUE(SaveFileMenuClick(f.engine, files));
        EXPECT_EQ(TempFolder::read(path), bytes);

        // The choice holds for the file for the rest of the run: Open reads
        // it so again, and so does Reload.
        reinitializeDocument(f.engine);
        // No choice is queued this time, so the right letters can come only from the encoding
        // remembered for this path.
        f.store.OpenFileName = path;
        ASSERT_TRUE(OpenFile(f.engine));
        EXPECT_EQ(f.editor.text(), subtitleText(sample.text));
        // The remembered choices outlive reinitializeDocument, and each sample is written to the
        // same film.sub. Without this line the next sample would be opened in the encoding of this
        // one, and Windows-1250 would not be preselected.
        f.store.ChosenEncodings.clear();
        reinitializeDocument(f.engine);
        f.dialogs.shown.clear();
    }
}

// Three tries on one changed document: No to the warning, Yes with the choice cancelled, and Yes
// with a choice. Only the last may replace the edited text.
TEST_F(EncodingCommandsTest, ReopenAsksFirstWhenTheDocumentIsChanged)
{
    const EncodingSample &sample = test::encodingSamples().first();
    const QString path = load(QStringLiteral("film.sub"), subtitleBytes(sample.bytes));
    const QString edited = subtitleText(QStringLiteral("Edited"));
    f.editor.setText(edited);
    f.store.TextEdited = true;

    // No: nothing is asked further and nothing changes.
    f.dialogs.answers = {Answer::No};
    // Queued although it must stay unused: the empty list of choice boxes below proves that No
    // ends the command before the encoding is asked for.
    f.dialogs.choices = {QStringLiteral("Windows-1252")};
    EXPECT_FALSE(ReopenWithEncodingMenuClick(f.engine));
    ASSERT_EQ(f.dialogs.shown.size(), 1);
    EXPECT_EQ(f.dialogs.shown[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(f.dialogs.choiceBoxes.isEmpty());
    EXPECT_EQ(f.editor.text(), edited);

    // Yes, then the choice box cancelled: still nothing changes.
    f.dialogs.answers = {Answer::Yes};
    f.dialogs.choices = {QString()};
    EXPECT_FALSE(ReopenWithEncodingMenuClick(f.engine));
    EXPECT_EQ(f.editor.text(), edited);
    // A cancelled choice must not be remembered, or a later Open of this path would follow it.
    EXPECT_TRUE(f.store.ChosenEncodings.isEmpty());

    f.dialogs.answers = {Answer::Yes};
    f.dialogs.choices = {QStringLiteral("Windows-1252")};
    EXPECT_TRUE(ReopenWithEncodingMenuClick(f.engine));
    EXPECT_EQ(f.editor.text(), subtitleText(sample.text));
    EXPECT_EQ(TempFolder::read(path), subtitleBytes(sample.bytes)) << "re-opening writes nothing";
}

TEST_F(EncodingCommandsTest, AChoiceThatCannotOpenTheFileIsForgotten)
{
    // The escaped bytes are the UTF-8 form of the three letters after K in "Kříž", the word looked
    // for at the end. Read as UTF-16BE the same bytes form no subtitle.
    const QByteArray bytes = "1\r\n00:00:01,000 --> 00:00:02,000\r\nK\xC5\x99\xC3\xAD\xC5\xBE\r\n\r\n"
                        "2\r\n00:00:03,000 --> 00:00:04,000\r\nKone\r\n";
    const QString path = load(QStringLiteral("film.srt"), bytes);
    f.dialogs.choices = {QStringLiteral("UTF-16BE")};
    // The command returns true even though the file did not open, so the outcome is read from
    // DocumentLoaded and the one message shown.
    EXPECT_TRUE(ReopenWithEncodingMenuClick(f.engine));
    EXPECT_FALSE(f.store.DocumentLoaded);
    EXPECT_EQ(f.dialogs.shown.size(), 1);
    EXPECT_TRUE(f.store.ChosenEncodings.isEmpty());

    // A hand-over and a drop of the file read it as before the choice.
    f.dialogs.shown.clear();
    // The second opener runs while the first one's document is still loaded; that document is
    // unchanged, so it is replaced without a question.
    for (const auto &openAgain : {openHandedOverFile, openDroppedFile}) {
        ASSERT_TRUE(openAgain(f.engine, files, path));
        EXPECT_TRUE(f.store.DocumentLoaded) << f.dialogs.texts().join(u'\n').toStdString();
        EXPECT_EQ(f.store.Encoding, (TextEncoding{TextEncoding::Utf8, false}));
        EXPECT_TRUE(f.editor.text().contains(QString::fromUtf8("Kříž"))) << f.editor.text().toStdString();
    }
}

// Both answers start from the same Windows-1250 file. No must leave the file and the changed state
// alone; Yes must write UTF-8 and make it the document's encoding.
TEST_F(EncodingCommandsTest, TextTheEncodingCannotHoldIsOfferedUtf8AtSave)
{
    const QString cyrillic = QString::fromUtf8("Привет");
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(answer == Answer::Yes ? "Yes" : "No");
        // In UTF-8 the byte E8 has to be followed by a continuation byte, and "l" is none. The
        // file therefore cannot pass as UTF-8 and is read in the fallback, Windows-1250.
        const QByteArray original = subtitleBytes("Ahoj \xE8lov\xECku");
        const QString path = load(QStringLiteral("film.sub"), original);
        ASSERT_EQ(f.store.Encoding, (TextEncoding{TextEncoding::Windows1250, false}));
        f.editor.setText(subtitleText(cyrillic));
        f.store.TextEdited = true;

        f.dialogs.answers = {answer};
        SaveFileMenuClick(f.engine, files);
        ASSERT_EQ(f.dialogs.shown.size(), 1);
        // The word has six different letters, so the sixth, "т", is missing from the list in the
        // message.
        EXPECT_EQ(f.dialogs.shown[0].icon, MessageIcon::Question);
        // At most five different characters are named.
        EXPECT_EQ(f.dialogs.shown[0].text,
                  QStringLiteral("\"") + path + QString::fromUtf8("\" (Windows-1250) cannot store these characters: "
                                                                   "П р и в е\r\nSave as UTF-8 instead?"));
        if (answer == Answer::No) {
            EXPECT_EQ(TempFolder::read(path), original) << "nothing written";
            EXPECT_FALSE(QFileInfo::exists(path + ".bak"));
            EXPECT_TRUE(f.store.isChanged());
        } else {
            // UTF-8 without a mark, with the usual backup; it reads back as
            // UTF-8 by the rule, with the same text.
            EXPECT_EQ(TempFolder::read(path), subtitleBytes(cyrillic.toUtf8()));
            EXPECT_EQ(TempFolder::read(path + ".bak"), original);
            EXPECT_EQ(f.store.Encoding, (TextEncoding{TextEncoding::Utf8, false}));
            EXPECT_FALSE(f.store.isChanged());
            reinitializeDocument(f.engine);
            f.store.OpenFileName = path;
            ASSERT_TRUE(OpenFile(f.engine));
            EXPECT_EQ(f.editor.text(), subtitleText(cyrillic));
        }
        // Both rounds use the same path. A backup left behind would break the check after No that
        // none exists, so the cleanup lets the answers come in either order.
        reinitializeDocument(f.engine);
        QFile::remove(path + ".bak");
        f.dialogs.shown.clear();
    }
}

TEST_F(EncodingCommandsTest, SaveAsOffersTheEncodingPreselectingTheDocuments)
{
    // Has to be the text of the sample at index 4, since the saved file is compared with that
    // sample's KOI8-R bytes.
    const QString russian = QString::fromUtf8("Привет, как дела? Всё хорошо.");
    load(QStringLiteral("film.sub"), subtitleBytes(russian.toUtf8()));
    const QString target = dir.path(QStringLiteral("koi.sub"));

    // Cancelling the encoding writes nothing.
    files.choices = {target};
    f.dialogs.choices = {QString()};
    // A cancelled encoding counts as no failure, hence true; that nothing was written shows in the
    // absent target.
    EXPECT_TRUE(SaveFileAsMenuClick(f.engine, files));
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(f.dialogs.choiceBoxes, QStringList{QStringLiteral("Encoding:=UTF-8")});

    files.choices = {target};
    f.dialogs.choices = {QStringLiteral("KOI8-R")};
    EXPECT_TRUE(SaveFileAsMenuClick(f.engine, files));
    EXPECT_EQ(TempFolder::read(target), subtitleBytes(test::encodingSamples()[4].bytes));
    // The document takes over the encoding it was saved in, not only the new name.
    EXPECT_EQ(f.store.Encoding, (TextEncoding{TextEncoding::Koi8R, false}));
}

TEST_F(EncodingCommandsTest, FallbackSettingReadsFilesWithoutMarkOrUtf8)
{
    const EncodingSample &greek = test::encodingSamples()[5];
    // Set before loading, because the setting decides how the bytes are read at opening. The
    // sample at index 5 has to be the Greek one.
    f.settings.EncodingFallback = {false, TextEncoding::Windows1253};
    load(QStringLiteral("film.sub"), subtitleBytes(greek.bytes));
    EXPECT_EQ(f.editor.text(), subtitleText(greek.text));
    EXPECT_EQ(f.store.Encoding, (TextEncoding{TextEncoding::Windows1253, false}));
}
