/*
 * Checks SmartWrap on small documents: records are loaded, the command runs, and the record texts,
 * the message and the change counters are compared. Loading also clears the counters and the shown
 * messages, so what is compared comes from the command alone. Wrapping by characters gets no
 * measurer, while wrapping by display width gets a fake one.
 */
#include "texttools/SmartWrap.h"

#include "support/EngineFixture.h"
#include "support/QtPrinters.h"
#include "texttools/FakeMeasurer.h"

#include <gtest/gtest.h>

using namespace tolvane;
using tolvane::test::FakeMeasurer;

namespace {

class SmartWrapTest : public ::testing::Test {
protected:
    // A loaded document with one record per text, 25 fps, one second each.
    void load(const QStringList &texts, TimingBase base)
    {
        DocumentStore &store = fixture.store;
        store.clearUsedEntries();
        // Records are counted from 1. The second one runs from 3000 to 4000 ms, which is frame 75
        // to 100.
        for (int i = 0; i < texts.size(); ++i) {
            store.RecordStart[i + 1] = 2000 * i + 1000;
            store.RecordEnd[i + 1] = 2000 * i + 2000;
            store.RecordText[i + 1] = texts[i];
        }
        store.RecordCount = int(texts.size());
        store.Base = base;
        // The kind follows the base, so that a frame document is MicroDVD with {} tags and a time
        // document is SubRip with <> tags.
        store.Kind = base == TimingBase::Frames ? SubtitleKind::MicroDvd : SubtitleKind::SubRip;
        store.DocumentLoaded = true;
        store.Verified = true;
        store.ChangeCount = store.ReportedChangeCount = 0;
        fixture.dialogs.shown.clear();
    }

    QStringList texts() const
    {
        QStringList result;
        for (int i = 1; i <= fixture.store.RecordCount; ++i)
            result.append(fixture.store.RecordText[i]);
        return result;
    }

    // The message expected for a number of changes: E32 alone when there are none, otherwise E31,
    // the number and E12 with blanks between them.
    QString report(int changes) const
    {
        if (changes < 1)
            return fixture.texts.text(TextKey::E32);
        return fixture.texts.text(TextKey::E31) + QLatin1Char(' ') + QString::number(changes) + QLatin1Char(' ')
               + fixture.texts.text(TextKey::E12);
    }

    static SmartWrapSettings byCharacters(int n)
    {
        SmartWrapSettings settings;
        settings.method = WrapMethod::ByCharacters;
        settings.characters = n;
        return settings;
    }

    test::EngineFixture fixture;
};

TEST_F(SmartWrapTest, ByCharactersInBothFormsKeepsTheTagsInPlace)
{
    struct Case {
        const char *name;
        TimingBase base;
        QStringList before;
        QStringList after;
        int changes;
    };
    // At a limit of 20, "Hello there my friend," would be 22 characters, so the break comes after
    // "my". "friend, how are you" has 19 and stays whole although a tag stands inside it. In the
    // last case the removed break counts 1 and the second record 1, together 2.
    const Case cases[] = {
        {"tags do not count in MicroDVD form", TimingBase::Frames,
         {"{y:i}Hello there my friend, {y:b}how are you today?"},
         {"{y:i}Hello there my|friend, {y:b}how are you|today?"}, 2},
        {"angle tags do not count in SubRip form", TimingBase::Times,
         {"<i>Hello there my friend, how are you today?</i>"},
         {"<i>Hello there my|friend, how are you|today?</i>"}, 2},
        {"an opener that is only text counts", TimingBase::Times, {"1 <2 and more words here to wrap"},
         {"1 <2 and more words|here to wrap"}, 1},
        {"an opener that is only text", TimingBase::Frames, {"a{b"}, {"a{b"}, 0},
        {"old breaks count, and so does a record changed by a dash break", TimingBase::Frames,
         {"Hello|there", "Hi. - Yes."}, {"Hello there", "Hi.|- Yes."}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        load(c.before, c.base);
        SmartWrap(fixture.engine, byCharacters(20), nullptr);
        EXPECT_EQ(texts(), c.after);
        EXPECT_EQ(fixture.dialogs.texts(), QStringList{report(c.changes)});
        EXPECT_EQ(fixture.store.ChangeCount, c.changes);
        EXPECT_EQ(fixture.store.ReportedChangeCount, c.changes);
    }
}

// A record whose text changed counts even when only dialogue-dash breaks
// changed it, so the document is changed and can be saved.
TEST_F(SmartWrapTest, ARecordChangedOnlyByDashBreaksCounts)
{
    struct Case {
        const char *name;
        QString before;
        QString after;
        int changes;
    };
    // Dash breaks count as one change for a record that has no other. Two of them still give 1,
    // and beside an ordinary break they add nothing.
    const Case cases[] = {
        {"one dash break", "Hi. - Yes.", "Hi.|- Yes.", 1},
        {"two dash breaks in one record", "Hi. - Yes. - No!", "Hi.|- Yes.|- No!", 1},
        {"a counted break besides", "Hello there my good friend. - Yes.", "Hello there my good|friend.|- Yes.", 1},
        {"unchanged", "Hi there", "Hi there", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        load({c.before}, TimingBase::Frames);
        SmartWrap(fixture.engine, byCharacters(20), nullptr);
        EXPECT_EQ(texts(), QStringList{c.after});
        EXPECT_EQ(fixture.dialogs.texts(), QStringList{report(c.changes)});
        EXPECT_EQ(fixture.store.isChanged(), c.changes > 0);
    }
}

TEST_F(SmartWrapTest, WrappingAgainStillReportsChanges)
{
    load({"one two three four five six seven eight nine ten eleven"}, TimingBase::Frames);
    SmartWrap(fixture.engine, byCharacters(20), nullptr);
    // "five six seven eight" has exactly 20 characters, so a line may fill the limit.
    EXPECT_EQ(texts(), QStringList{"one two three four|five six seven eight|nine ten eleven"});
    EXPECT_EQ(fixture.dialogs.texts(), QStringList{report(2)});

    fixture.dialogs.shown.clear();
    SmartWrap(fixture.engine, byCharacters(20), nullptr);
    EXPECT_EQ(texts(), QStringList{"one two three four|five six seven eight|nine ten eleven"});
    // Two old breaks removed, two placed again.
    EXPECT_EQ(fixture.dialogs.texts(), QStringList{report(4)});
    // The counter adds up over both runs, 2 + 4, while each message tells only its own run.
    EXPECT_EQ(fixture.store.ChangeCount, 6);
}

TEST_F(SmartWrapTest, WritesTheEditorTextOnce)
{
    load({"Hello there my friend, how are you", "Hi"}, TimingBase::Frames);
    SmartWrap(fixture.engine, byCharacters(20), nullptr);
    EXPECT_EQ(fixture.editor.text(), "{25}{50}Hello there my|friend, how are you\r\n{75}{100}Hi");
    // The flag must be down again once the command is done.
    EXPECT_FALSE(fixture.store.ProgrammaticUpdate);
}

TEST_F(SmartWrapTest, ByDisplayWidthUsesTheMeasurerForEveryRecord)
{
    load({"Where? - Here.", "{y:i}Hello there|friend", "well-known"}, TimingBase::Frames);
    FakeMeasurer measurer;
    SmartWrapSettings settings;
    settings.resolutionWidth = 640;
    settings.zonePercent = 20; // 128 pixels: twelve characters of the fake
    SmartWrap(fixture.engine, settings, &measurer);
    // One call for each record, also for "well-known", which stays as it is.
    EXPECT_EQ(measurer.calls, 3);
    // "Hello there" has 11 characters and fits into twelve; with " friend" it would have 18. The
    // second text ends as it began, and its changes are counted all the same.
    EXPECT_EQ(texts(), (QStringList{"Where?|- Here.", "{y:i}Hello there|friend", "well-known"}));
    // 2 for the first record; the old break, a new one and a space for the
    // second.
    EXPECT_EQ(fixture.dialogs.texts(), QStringList{report(5)});
}

TEST_F(SmartWrapTest, WithoutADocumentOnlyTheNoticeRuns)
{
    fixture.store.DocumentLoaded = false;
    // The outcome depends on how long ago the last notice was. With a day in between, the first
    // run is silent; the second follows at once and shows the message.
    fixture.store.LastNoSubtitleNotice = QDateTime::currentDateTimeUtc().addDays(-1);
    fixture.editor.setText(QStringLiteral("unchanged"));
    SmartWrap(fixture.engine, byCharacters(20), nullptr);
    EXPECT_TRUE(fixture.dialogs.shown.isEmpty());
    EXPECT_EQ(fixture.editor.text(), "unchanged");
    // A second command at once shows the notice.
    SmartWrap(fixture.engine, byCharacters(20), nullptr);
    EXPECT_EQ(fixture.dialogs.texts(), QStringList{fixture.texts.text(TextKey::E46)});
}

TEST(SmartWrapSettingsTest, ResolutionsAndTheirWidths)
{
    const QStringList resolutions = SmartWrapResolutions();
    ASSERT_EQ(resolutions.size(), 16);
    EXPECT_EQ(resolutions.first(), "640x480");
    EXPECT_EQ(resolutions.last(), "2048x1536");
    // The width is the number before the first "x". What follows it does not matter, and without
    // such a number the width is 0.
    EXPECT_EQ(ResolutionWidth(u"1920x1080"), 1920);
    EXPECT_EQ(ResolutionWidth(u"1280x720x3"), 1280);
    EXPECT_EQ(ResolutionWidth(u"wide"), 0);
    EXPECT_EQ(ResolutionWidth(u"ax1"), 0);
}

} // namespace
