// What a text tool leaves in the editor must survive the user's next steps:
// verifying, saving and opening the file again keep every display line that
// holds text, in both forms.

#include "commands/OpenFile.h"
#include "commands/VerificationCycle.h"
#include "document/SaveFile.h"
#include "texttools/DisplayTime.h"
#include "texttools/LoadSaveText.h"
#include "texttools/RemoveComments.h"
#include "texttools/SmartWrap.h"

#include "support/EngineFixture.h"
#include "support/TempFiles.h"
#include "texttools/FakeMeasurer.h"
#include "texttools/RecordsFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace tolvane;
using tolvane::test::EngineFixture;
using tolvane::test::TempFolder;

namespace {

// A subtitle as the user sees it: its start and the display lines that hold
// text, each as the verification trims it.
struct Shown {
    qint32 start;
    QStringList lines;

    bool operator==(const Shown &) const = default;
};

void PrintTo(const Shown &s, std::ostream *os)
{
    *os << '{' << s.start << ", \"" << s.lines.join(u'|').toStdString() << "\"}";
}

QString trimmedAsVerified(QString line)
{
    while (!line.isEmpty() && (line.back() == u' ' || line.back() == QChar(8)))
        line.chop(1);
    while (line.startsWith(u' '))
        line.remove(0, 1);
    return line;
}

std::vector<Shown> shown(const DocumentStore &store)
{
    std::vector<Shown> result;
    for (int i = 1; i <= store.RecordCount; ++i) {
        QStringList lines;
        for (const QString &line : store.RecordText[i].split(u'|')) {
            const QString trimmed = trimmedAsVerified(line);
            if (!trimmed.isEmpty())
                lines.append(trimmed);
        }
        if (!lines.isEmpty())
            result.push_back({store.RecordStart[i], lines});
    }
    return result;
}

// The file of the records in the given form; times on whole frames at 25
// frames a second.
QByteArray fileOf(const QStringList &texts, TimingBase base)
{
    QString text;
    for (int i = 0; i < texts.size(); ++i) {
        const int startFrame = 25 + 75 * i;
        if (base == TimingBase::Frames) {
            text += QStringLiteral("{%1}{%2}%3\r\n").arg(startFrame).arg(startFrame + 50).arg(texts[i]);
            continue;
        }
        const auto time = [](int frame) {
            const int ms = frame * 40;
            return QStringLiteral("00:%1:%2,%3")
                .arg(ms / 60000, 2, 10, QLatin1Char('0'))
                .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
                .arg(ms % 1000, 3, 10, QLatin1Char('0'));
        };
        text += QStringLiteral("%1\r\n%2 --> %3\r\n").arg(i + 1).arg(time(startFrame), time(startFrame + 50));
        text += QString(texts[i]).replace(u'|', QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n");
    }
    return text.toUtf8();
}

using Tool = std::function<void(Engine &, const TempFolder &)>;

void removeAllComments(Engine &engine, const TempFolder &)
{
    RemoveComments(engine, RemoveCommentsSettings{});
}

void loadText(Engine &engine, const TempFolder &dir)
{
    // As many lines as subtitles: an empty display line in the middle, at
    // the start and at the end, and one of spaces. (A line that is empty
    // as a whole is refused: see below.)
    const QString path = dir.write(QStringLiteral("texts.txt"), "One\r\nTwo\r\nA||B\r\n|C\r\nD|\r\nE|  |F\r\nG\r\n");
    ASSERT_EQ(loadTextFile(engine, path), LoadTextOutcome::Changed);
}

void wrapByCharacters(Engine &engine, const TempFolder &)
{
    SmartWrapSettings settings;
    settings.method = WrapMethod::ByCharacters;
    settings.characters = 20;
    SmartWrap(engine, settings, nullptr);
}

void wrapByWidth(Engine &engine, const TempFolder &)
{
    test::FakeMeasurer measurer;
    SmartWrapSettings settings;
    settings.resolutionWidth = 640;
    settings.zonePercent = 20;
    SmartWrap(engine, settings, &measurer);
}

void displayTime(Engine &engine, const TempFolder &)
{
    DisplayTime(engine, DisplayTimeSettings{});
}

void nothing(Engine &, const TempFolder &) {}

} // namespace

TEST(TextToolsRoundTrip, VerifySaveAndReopenKeepEveryLineWithText)
{
    // Seven subtitles; the last ones end the file, where a block's text ends
    // at its first empty line.
    const QStringList texts = {
        "- Hello!|[laughs]|- Bye.",
        "[MUSIC]",
        "A|{laughs}|B",
        "{laughs}|x",
        "Hi. - Yes. A much longer line of words to wrap",
        "<i>In</i>|[sighs]|out",
        "- Hello!|[laughs]|- Bye.",
    };
    const struct {
        const char *name;
        Tool tool;
    } tools[] = {
        {"opening alone", nothing},          {"remove comments", removeAllComments},
        {"load text", loadText},             {"smart wrap by characters", wrapByCharacters},
        {"smart wrap by width", wrapByWidth}, {"display time", displayTime},
    };
    for (const TimingBase base : {TimingBase::Frames, TimingBase::Times}) {
        for (const auto &t : tools) {
            SCOPED_TRACE(std::string(t.name) + (base == TimingBase::Frames ? " in MicroDVD form" : " in SubRip form"));
            TempFolder dir;
            EngineFixture f;
            f.store.OpenFileName = dir.write(base == TimingBase::Frames ? "film.sub" : "film.srt", fileOf(texts, base));
            ASSERT_TRUE(OpenFile(f.engine));
            t.tool(f.engine, dir);
            const std::vector<Shown> before = shown(f.store);
            ASSERT_FALSE(before.empty());

            TextInLines(f.engine);
            ASSERT_TRUE(f.store.Verified);
            EXPECT_EQ(shown(f.store), before);
            ASSERT_TRUE(writeDocumentFile(f.engine));

            EngineFixture reopened;
            reopened.store.OpenFileName = f.store.OpenFileName;
            ASSERT_TRUE(OpenFile(reopened.engine));
            EXPECT_EQ(shown(reopened.store), before);
        }
    }
}

// An emptied display line is taken out in SubRip form, as the change it is;
// MicroDVD form keeps it.
TEST(TextToolsRoundTrip, AnEmptiedLineGoesInSubRipFormAndCounts)
{
    struct Case {
        TimingBase base;
        QString text;
        int changes;
    } cases[] = {
        {TimingBase::Frames, "- Hello!||- Bye.", 1},
        {TimingBase::Times, "- Hello!|- Bye.", 2},
    };
    for (const Case &c : cases) {
        EngineFixture f;
        test::loadRecords(f, {{1000, 2000, "- Hello!|[laughs]|- Bye."}, {3000, 4000, "Next"}}, c.base);
        RemoveComments(f.engine, RemoveCommentsSettings{});
        EXPECT_EQ(f.store.RecordText[1], c.text);
        EXPECT_EQ(f.dialogs.texts(), QStringList{test::changesReport(f, c.changes)});
        EXPECT_EQ(f.store.ChangeCount, c.changes);
    }
}

// A SubRip line that held only a MicroDVD code is empty once the code is
// translated on opening; it goes, and the opening says so.
TEST(TextToolsRoundTrip, ALineOfOnlyAMicroDvdCodeGoesOnOpening)
{
    TempFolder dir;
    EngineFixture f;
    const QByteArray first = "1\r\n00:00:01,000 --> 00:00:02,000\r\nAlpha\r\n\r\n"
                             "2\r\n00:00:03,000 --> 00:00:04,000\r\nBeta\r\n\r\n";
    f.store.OpenFileName = dir.write("film.srt", first + "3\r\n00:00:05,000 --> 00:00:06,000\r\nA\r\n{laughs}\r\nB\r\n");
    ASSERT_TRUE(OpenFile(f.engine));
    EXPECT_EQ(f.store.RecordText[3], "A|B");
    EXPECT_EQ(f.editor.text(), first + "3\r\n00:00:05,000 --> 00:00:06,000\r\nA\r\nB\r\n");
    EXPECT_TRUE(f.store.isChanged());
    EXPECT_EQ(f.dialogs.texts(), QStringList{"Problems were detected - there were made 1 changes"});
}

// Loaded texts are taken only when every subtitle keeps its text: verifying,
// saving and opening again then keep every subtitle with its times, in both
// forms. A line empty as a subtitle (nothing but blanks and "|") is refused
// by its number, and nothing changes.

// Loaded texts are taken only when every subtitle keeps its text: verifying,
// saving and opening again then keep every subtitle with its times, in both
// forms. A line empty as a subtitle (nothing but blanks and "|") is refused
// by its number, and nothing changes.
TEST(TextToolsRoundTrip, LoadTextKeepsEverySubtitleWithItsTimesOrLoadsNothing)
{
    const QStringList texts = {"S1", "S2", "S3", "S4", "S5", "S6"};
    const QStringList pool = {"", " ", "|", " | ", "  ||  ", "One", "Two|lines", "A||B", "|C", "D|", "E|  |F", "S3"};
    const auto timesOf = [](const DocumentStore &store) {
        std::vector<std::pair<qint32, qint32>> result;
        for (int k = 1; k <= store.RecordCount; ++k)
            result.emplace_back(store.RecordStart[k], store.RecordEnd[k]);
        return result;
    };
    const auto isEmptyLine = [](const QString &line) {
        return std::all_of(line.begin(), line.end(), [](QChar ch) { return ch == u'|' || ch == u' '; });
    };
    std::mt19937 random(20261215);
    for (const TimingBase base : {TimingBase::Frames, TimingBase::Times}) {
        for (int round = 0; round < 40; ++round) {
            QStringList lines;
            for (int k = 0; k < texts.size(); ++k)
                lines.append(pool[int(random() % pool.size())]);
            SCOPED_TRACE(lines.join(u'/').toStdString() + (base == TimingBase::Frames ? " MicroDVD" : " SubRip"));
            TempFolder dir;
            EngineFixture f;
            f.store.OpenFileName = dir.write(base == TimingBase::Frames ? "film.sub" : "film.srt", fileOf(texts, base));
            ASSERT_TRUE(OpenFile(f.engine));
            f.dialogs.shown.clear();
            const QString before = f.editor.text();
            const std::vector<std::pair<qint32, qint32>> times = timesOf(f.store);
            ASSERT_EQ(times.size(), size_t(texts.size()));

            QStringList empty;
            for (int k = 0; k < lines.size(); ++k) {
                if (isEmptyLine(lines[k]))
                    empty.append(QString::number(k + 1));
            }
            const QString path = dir.write(QStringLiteral("texts.txt"), (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
            const LoadTextOutcome outcome = loadTextFile(f.engine, path);
            if (!empty.isEmpty()) {
                EXPECT_EQ(outcome, LoadTextOutcome::Refused);
                EXPECT_EQ(f.dialogs.texts(), QStringList{f.texts.text(TextKey::E86) + u' ' + empty.join(u", ")});
                EXPECT_EQ(f.dialogs.shown.value(0).icon, MessageIcon::Error);
                EXPECT_EQ(f.editor.text(), before);
                EXPECT_FALSE(f.store.isChanged());
                continue;
            }
            ASSERT_NE(outcome, LoadTextOutcome::Refused) << f.dialogs.texts().join(u'|').toStdString();
            TextInLines(f.engine);
            ASSERT_TRUE(f.store.Verified);
            EXPECT_EQ(timesOf(f.store), times);
            ASSERT_TRUE(writeDocumentFile(f.engine));

            EngineFixture reopened;
            reopened.store.OpenFileName = f.store.OpenFileName;
            ASSERT_TRUE(OpenFile(reopened.engine));
            EXPECT_EQ(timesOf(reopened.store), times);
        }
    }
}
