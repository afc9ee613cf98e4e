// Real-world subtitle files written by other programs and people: each one
// either opens and verifies, or is refused with a message, and a verified
// one survives the trip through the other form with all its subtitles.

#include "commands/OpenFile.h"
#include "commands/VerificationCycle.h"
#include "document/FileReader.h"
#include "document/FormSwitch.h"

#include "support/EngineFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace tolvane;
using tolvane::test::EngineFixture;

namespace {

QStringList corpusFiles()
{
    QStringList files;
    QDirIterator it(QStringLiteral(TOLVANE_CORPUS), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).fileName() != QLatin1String("README.md"))
            files.append(path);
    }
    files.sort();
    return files;
}

// Subtitles in an editor text, counted by their time lines.
int subtitlesWritten(const QString &text, TimingBase form)
{
    int count = 0;
    for (const QString &line : text.split(QStringLiteral("\r\n")))
        count += form == TimingBase::Frames ? line.startsWith(u'{') : line.contains(QLatin1String(" --> "));
    return count;
}

} // namespace

TEST(Corpus, EveryFileVerifiesOrIsRefusedAndKeepsItsRecordsInTheOtherForm)
{
    if (!QFileInfo(QStringLiteral(TOLVANE_CORPUS)).isDir())
        GTEST_SKIP() << "no corpus at " << TOLVANE_CORPUS;
    const QStringList files = corpusFiles();
    ASSERT_FALSE(files.isEmpty());

    int verified = 0;
    for (const QString &path : files) {
        SCOPED_TRACE(path.toStdString());
        EngineFixture f;
        f.store.OpenFileName = path;
        const bool loaded = OpenFile(f.engine);
        if (!loaded || !f.store.VerificationPassed) {
            // Refused or stopped at a fault: the user was told why.
            EXPECT_FALSE(f.dialogs.shown.isEmpty());
            continue;
        }
        ++verified;
        const int records = f.store.RecordCount;
        const TimingBase other = f.store.Base == TimingBase::Frames ? TimingBase::Times : TimingBase::Frames;
        f.dialogs.formSwitchAnswers = {true};
        f.dialogs.shown.clear();
        formButtonClick(f.engine, other);
        if (f.store.Base != other) {
            // The switch refused (a time it cannot write): it said so.
            EXPECT_FALSE(f.dialogs.shown.isEmpty());
            continue;
        }
        EXPECT_EQ(subtitlesWritten(f.editor.text(), other), records);
        // Read back: the same subtitles, unless a subtitle shorter than a
        // frame now starts where it ends, which the check then names.
        f.dialogs.shown.clear();
        if (TextInLines(f.engine))
            EXPECT_EQ(f.store.RecordCount, records);
        else
            EXPECT_EQ(f.dialogs.shown.size(), 1);
    }
    // The corpus holds well-formed files of every kind.
    EXPECT_GT(verified, files.size() / 2);
}

TEST(Corpus, AutomaticGuessReadsRealCyrillicAndWesternFilesInTheirCodePages)
{
    if (!QFileInfo(QStringLiteral(TOLVANE_CORPUS)).isDir())
        GTEST_SKIP() << "no corpus at " << TOLVANE_CORPUS;
    struct Case {
        const char *file;
        TextEncoding::Kind kind;
    } cases[] = {
        {"srt/SubtitlesParser__jPod.S01E01.HDTV.XviD-2HD.srt", TextEncoding::Windows1251},
        {"srt/subtitleedit__auto_detect_windows-1251.srt", TextEncoding::Windows1251},
        {"ssa/SubtitlesParser__HP2.ssa", TextEncoding::Windows1252},
        {"microdvd/SubtitlesParser__20140117-235243_invalidSub", TextEncoding::Windows1252},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        EngineFixture f;
        const QString path = QStringLiteral(TOLVANE_CORPUS "/") + QLatin1String(c.file);
        ASSERT_EQ(readLinesFromFile(path, f.store, nullptr, nullptr, {{true, TextEncoding::Windows1250}, {}}),
                  ReadResult::Read);
        EXPECT_EQ(f.store.Encoding, (TextEncoding{c.kind, false}));
    }
}
