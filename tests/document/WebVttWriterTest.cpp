#include "document/WebVttReader.h"
#include "document/WebVttWriter.h"

#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace tolvane;
using tolvane::test::EngineFixture;

namespace {

struct Record {
    qint32 start;
    qint32 end;
    QString text;
};

void putRecords(EngineFixture &f, const QList<Record> &records)
{
    f.store.RecordCount = int(records.size());
    for (int i = 0; i < records.size(); ++i) {
        f.store.RecordStart[i + 1] = records[i].start;
        f.store.RecordEnd[i + 1] = records[i].end;
        f.store.RecordText[i + 1] = records[i].text;
    }
}

QString lf(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

TEST(WebVttWriter, WritesTheHeaderAndOneCuePerRecord)
{
    EngineFixture f;
    putRecords(f, {{1000, 2500, "Hello|there"}, {3723004, 3724000, "Next"}});
    EXPECT_EQ(writeWebVtt(f.store), QStringLiteral("WEBVTT\r\n\r\n00:00:01.000 --> 00:00:02.500\r\nHello\r\nthere\r\n\r\n"
                                                   "01:02:03.004 --> 01:02:04.000\r\nNext\r\n"));
    EngineFixture none;
    EXPECT_EQ(writeWebVtt(none.store), QStringLiteral("WEBVTT\r\n"));
}

TEST(WebVttWriter, TimesPastTwoHourDigitsAndAbsentOnes)
{
    EngineFixture f;
    // NoValue is read unsigned, as the SubRip writer reads it: the largest
    // time, past any film, the cue and its text kept.
    putRecords(f, {{360000000, 360001000, "long"}, {NoValue, NoValue, "absent"}});
    EXPECT_EQ(lf(writeWebVtt(f.store)), QStringLiteral("WEBVTT\n\n100:00:00.000 --> 100:00:01.000\nlong\n\n"
                                                       "1193:02:47.295 --> 1193:02:47.295\nabsent\n"));
}

TEST(WebVttWriter, KeepsStyleTagsAndEscapesTheRest)
{
    const struct {
        QString record;
        QString cue;
    } cases[] = {
        {"<i>it</i> <B>bo</B> <u>un</u>", "<i>it</i> <b>bo</b> <u>un</u>"},
        {"<font color=\"#FF0000\">red</font> <s>gone</s>", "red gone"},
        {"Tom & Jerry: 1 < 2 > 0", "Tom &amp; Jerry: 1 &lt; 2 &gt; 0"},
        {"x --> y", "x --&gt; y"}, // an arrow in the text would make a time line of it
        {"x <3 <", "x &lt;3 &lt;"},
        {"&amp; stays text", "&amp;amp; stays text"},
        {"one||<font color=\"#00FF00\">|  |two", "one\ntwo"}, // blank lines would end the cue
    };
    for (const auto &c : cases) {
        EngineFixture f;
        putRecords(f, {{0, 1000, c.record}});
        EXPECT_EQ(lf(writeWebVtt(f.store)), QStringLiteral("WEBVTT\n\n00:00:00.000 --> 00:00:01.000\n") + c.cue
                                                + QLatin1Char('\n'))
            << c.record.toStdString();
    }
}

// Written and read back: the same times and texts, the escaped characters
// decoded again.
TEST(WebVttWriter, ReadsBackAsItWasWritten)
{
    EngineFixture f;
    putRecords(f, {{0, 999, "<i>Tom</i> & Jerry|a < b"}, {61000, 7322500, "x > y"}, {7400000, 7401000, "&lt;"}});
    const QString text = writeWebVtt(f.store);
    f.setLines(text.split(QStringLiteral("\r\n")));
    const SubtitleReading reading = readWebVtt(f.store);
    EXPECT_EQ(reading.dropped, 0);
    EXPECT_EQ(lf(reading.text), QStringLiteral("1\n00:00:00,000 --> 00:00:00,999\n<i>Tom</i> & Jerry\na < b\n\n"
                                               "2\n00:01:01,000 --> 02:02:02,500\nx > y\n\n"
                                               "3\n02:03:20,000 --> 02:03:21,000\n&lt;"));
}
