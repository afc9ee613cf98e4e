#include "document/DocumentStore.h"
#include "document/FileReader.h"
#include "document/RecordWriter.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

namespace tolvane {
namespace {

bool viewsInto(const QString &line, const QString &text)
{
    return line.constData() >= text.constData() && line.constData() < text.constData() + text.size();
}

// The lines read character by character here, where the sanitizer sees
// every read (Qt's own comparisons are not instrumented).
QStringList linesOf(const DocumentStore &store, int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i) {
        QString copy;
        for (const QChar ch : store.LineStore[i])
            copy += ch;
        lines.append(copy);
    }
    return lines;
}

// Lines split from a text view it; once another text replaces it, the lines
// that still viewed it hold copies and read as before (the sanitizer build
// would catch a read of the released text).
TEST(LineViews, SplitLinesOutliveTheirText)
{
    auto store = std::make_unique<DocumentStore>();
    {
        // Built at run time: a literal would never be released.
        const QString text = QString::fromLatin1("{1}{2}one\r\n{3}{4}two\n\n{5}{6}th\rree\r\n");
        splitFileText(text, *store);
        ASSERT_EQ(store->LineCount, 4);
        EXPECT_TRUE(viewsInto(store->LineStore[1], text));
        EXPECT_TRUE(viewsInto(store->LineStore[2], text));
        EXPECT_FALSE(viewsInto(store->LineStore[4], text)); // its lone CR was taken out
    }
    store->setLineSource(QStringLiteral("something else"));
    EXPECT_EQ(linesOf(*store, 4), (QStringList{"{1}{2}one", "{3}{4}two", "", "{5}{6}three"}));
}

// Lines split from a text that itself only views the characters of another
// cannot be kept by keeping that text: they are copied, and outlive both.
TEST(LineViews, LinesOfAViewAreCopiedWhenTheSourceChanges)
{
    auto store = std::make_unique<DocumentStore>();
    {
        const QString owner = QString::fromLatin1("{1}{2}one\r\n{3}{4}two\r\n");
        splitFileText(QString::fromRawData(owner.constData(), owner.size()), *store);
        ASSERT_EQ(store->LineCount, 2);
        store->setLineSource(QString::fromLatin1("something else"));
    }
    EXPECT_EQ(linesOf(*store, 2), (QStringList{"{1}{2}one", "{3}{4}two"}));
}

// A view of the text the lines were split from, made the source, leaves
// that text where it is: the lines still read after the caller let it go.
TEST(LineViews, AViewOfTheSourceLeavesTheSourceHeld)
{
    auto store = std::make_unique<DocumentStore>();
    {
        const QString owner = QString::fromLatin1("{1}{2}one\r\n{3}{4}two\r\n");
        splitFileText(owner, *store);
        store->setLineSource(QString::fromRawData(owner.constData(), owner.size() - 2), 2);
    }
    EXPECT_EQ(linesOf(*store, 2), (QStringList{"{1}{2}one", "{3}{4}two"}));
}

// Written lines view the written text. Writing two records in MicroDVD form
// after eight SubRip lines leaves lines 3 to 8 of the SubRip text in the
// store; they keep their text when that text is gone.
TEST(LineViews, WrittenLinesLeftOverKeepTheirText)
{
    auto store = std::make_unique<DocumentStore>();
    store->RecordCount = 2;
    store->RecordStart[1] = 1000;
    store->RecordEnd[1] = 2000;
    store->RecordText[1] = QStringLiteral("First|line");
    store->RecordStart[2] = 3000;
    store->RecordEnd[2] = 4000;
    store->RecordText[2] = QStringLiteral("Second");
    store->Base = TimingBase::Times;
    {
        const QString times = writeRecords(*store, true);
        EXPECT_EQ(times, QStringLiteral("1\r\n00:00:01,000 --> 00:00:02,000\r\nFirst\r\nline\r\n\r\n"
                                        "2\r\n00:00:03,000 --> 00:00:04,000\r\nSecond\r\n"));
        EXPECT_TRUE(viewsInto(store->LineStore[2], times));
    }
    store->Base = TimingBase::Frames;
    const QString frames = writeRecords(*store, true);
    EXPECT_EQ(frames, QStringLiteral("{25}{50}First|line\r\n{75}{100}Second"));
    const QStringList expected{"{25}{50}First|line", "{75}{100}Second", "First", "line", "", "2",
                               "00:00:03,000 --> 00:00:04,000", "Second"};
    EXPECT_EQ(linesOf(*store, 8), expected);
    // The left-over lines keep the SubRip text alive; the next change of
    // source, with lines viewing both that text and the one it releases,
    // copies them together, and the one after leaves that copy be.
    for (const char *next : {"a third text", "a fourth"}) {
        store->setLineSource(QString::fromLatin1(next));
        EXPECT_EQ(linesOf(*store, 8), expected) << next;
    }
}

} // namespace
} // namespace tolvane
