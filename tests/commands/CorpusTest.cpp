// Real-world subtitle files written by other programs and people: each one
// either opens and verifies, or is refused with a message, and a verified
// one survives the trip through the other form with all its subtitles.

#include "commands/OpenFile.h"
#include "commands/SubtitleCheck.h"
#include "commands/VerificationCycle.h"
#include "document/FileReader.h"
#include "document/FormSwitch.h"
#include "document/LineLocation.h"
#include "texts/InterfaceTexts.h"

#include "support/EngineFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <cstdio>
#include <map>

#include <gtest/gtest.h>

using namespace tolvane;
using tolvane::test::EngineFixture;

namespace {

// The folders of real files; a missing one is left out (the tests skip when
// neither is there).
QStringList corpusFolders()
{
    QStringList folders;
    for (const QString &folder : {QStringLiteral(TOLVANE_CORPUS), QStringLiteral(TOLVANE_CORPUS_MORE)}) {
        if (QFileInfo(folder).isDir())
            folders.append(folder);
    }
    return folders;
}

QStringList corpusFiles()
{
    QStringList files;
    for (const QString &folder : corpusFolders()) {
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (QFileInfo(path).fileName() != QLatin1String("README.md"))
                files.append(path);
        }
    }
    files.sort();
    return files;
}

// The files that are a subtitle of no kind the program reads: they must be
// refused as of unknown type, and every other file must open.
bool isNoSubtitle(const QString &path)
{
    static const char *const names[] = {
        // MPL2 ([start][end] in tenths of a second), named .srt.
        "SubtitlesParser__Game of Thrones - 03x05 - Kissed by Fire.2HD.English.HI.C.orig.Addic7ed.com.srt",
        // Letters where the frame numbers belong, on purpose.
        "pysub-parser__invalid_timestamps_test.sub",
        // A WebVTT header and no cue.
        "captioning__empty.vtt",
    };
    const QString name = QFileInfo(path).fileName();
    for (const char *n : names) {
        if (name == QLatin1String(n))
            return true;
    }
    return false;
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
    const QStringList files = corpusFiles();
    if (files.isEmpty())
        GTEST_SKIP() << "no corpus at " << TOLVANE_CORPUS;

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

// Each file that is a subtitle opens: verified, or loaded with the first
// fault it cannot repair named in an error. The outcome per kind (the
// folder a file is filed under) is printed for the record.
TEST(Corpus, EverySubtitleOpensAndOnlyFilesOfNoKindAreRefused)
{
    const QStringList files = corpusFiles();
    if (files.isEmpty())
        GTEST_SKIP() << "no corpus at " << TOLVANE_CORPUS;

    struct Outcome {
        int verified = 0;
        int fault = 0;
        int refused = 0;
    };
    std::map<std::string, Outcome> byKind;
    for (const QString &path : files) {
        SCOPED_TRACE(path.toStdString());
        EngineFixture f;
        f.store.OpenFileName = path;
        const bool loaded = OpenFile(f.engine);
        Outcome &outcome = byKind[QFileInfo(path).dir().dirName().toStdString()];
        if (isNoSubtitle(path)) {
            EXPECT_FALSE(loaded);
            EXPECT_EQ(f.dialogs.texts().value(0), f.texts.text(TextKey::E8));
            ++outcome.refused;
            continue;
        }
        EXPECT_TRUE(loaded) << f.dialogs.texts().join(QLatin1Char('\n')).toStdString();
        if (!loaded)
            ++outcome.refused;
        else if (f.store.VerificationPassed) {
            ++outcome.verified;
            EXPECT_GT(f.store.RecordCount, 0);
        } else {
            ++outcome.fault;
            EXPECT_TRUE(!f.dialogs.shown.isEmpty() && f.dialogs.shown.last().icon == MessageIcon::Error);
        }
    }
    for (const auto &[kind, outcome] : byKind) {
        std::printf("[ corpus   ] %-12s verified %3d, fault pointed at %3d, refused %3d\n", kind.c_str(),
                    outcome.verified, outcome.fault, outcome.refused);
    }
}

// On every file, in both repair modes, the check of the whole text and
// opening's verification agree: the check's first error is the fault
// verification stops at (line, column, message), and a file verification
// passes has no error in the check. Opening refuses the same files either
// way.
TEST(Corpus, TheCheckOfTheWholeTextStartsWithTheFaultVerificationStopsAt)
{
    const QStringList files = corpusFiles();
    if (files.isEmpty())
        GTEST_SKIP() << "no corpus at " << TOLVANE_CORPUS;

    int stopped = 0;
    for (const bool advanced : {true, false}) {
        for (const QString &path : files) {
            SCOPED_TRACE(path.toStdString() + (advanced ? " (advanced repair)" : " (basic repair)"));
            EngineFixture verified;
            verified.settings.AdvancedRepair = advanced;
            verified.store.OpenFileName = path;
            const bool loaded = OpenFile(verified.engine);
            EngineFixture checked;
            checked.settings.AdvancedRepair = advanced;
            checked.store.OpenFileName = path;
            ASSERT_EQ(OpenFileForCheck(checked.engine), loaded);
            if (!loaded)
                continue;

            std::vector<Finding> errors;
            for (const Finding &finding : CheckSubtitle(checked.engine, CheckAnswers::Decline)) {
                if (finding.kind == Finding::Kind::Error)
                    errors.push_back(finding);
            }
            if (verified.store.VerificationPassed) {
                EXPECT_TRUE(errors.empty()) << errors.front().message.toStdString();
                continue;
            }
            ++stopped;
            ASSERT_FALSE(errors.empty());
            QString shown;
            for (const auto &message : verified.dialogs.shown) {
                if (message.icon == MessageIcon::Error)
                    shown = message.text;
            }
            EXPECT_EQ(errors.front().message, shown);
            if (errors.front().line > 0) {
                GetLocNr(verified.store, verified.editor);
                EXPECT_EQ(errors.front().line, verified.store.CaretLine);
                EXPECT_EQ(errors.front().column, verified.store.CaretColumn);
            }
        }
    }
    // Real files hold faults of every stage of verification.
    EXPECT_GT(stopped, 10);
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
