#include "commands/VerificationCycle.h"
#include "document/FileReader.h"
#include "texts/InterfaceTexts.h"

#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace tolvane;
using tolvane::test::EngineFixture;

// A SubRip text through the whole cycle as on opening: no subtitle is lost
// without a word, and lines that belong to no block are named.
TEST(VerificationCycle, SubRipTextKeepsOrNamesEveryLine)
{
    const QString t1 = QStringLiteral("00:00:01,000 --> 00:00:02,000");
    const QString t2 = QStringLiteral("00:00:03,000 --> 00:00:04,000");
    const QString leftOut = QStringLiteral("Lines after the last subtitle belong to no subtitle and were left out:");
    struct Case {
        const char *name;
        QStringList input;
        QStringList output;
        QStringList shown;
    } cases[] = {
        {"well formed", {"1", t1, "A", "", "2", t2, "B"}, {"1", t1, "A", "", "2", t2, "B", ""}, {}},
        {"counter missing on the first line", {t1, "First", "", "2", t2, "B"}, {"1", t1, "First", "", "2", t2, "B", ""},
         {"Problems were detected - there were made 1 changes"}},
        {"a line after the last block", {"1", t1, "A", "", "2", t2, "B", "", "C"}, {"1", t1, "A", "", "2", t2, "B", ""},
         {leftOut + " 1\r\n\"C\""}},
        {"lines after the last block", {"1", t1, "A", "", "2", t2, "B", "", "", "C", "D", "", "E"},
         {"1", t1, "A", "", "2", t2, "B", ""}, {leftOut + " 3\r\n\"C\""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EngineFixture f;
        f.store.DocumentLoaded = true;
        f.store.JustLoaded = true;
        f.store.Kind = SubtitleKind::SubRip;
        f.store.Base = TimingBase::Times;
        f.editor.setText(c.input.join(QStringLiteral("\r\n")));
        EXPECT_TRUE(TextInLines(f.engine));
        EXPECT_EQ(f.editor.text(), c.output.join(QStringLiteral("\r\n")));
        EXPECT_EQ(f.dialogs.texts(), c.shown);
    }
}

// Verifying a text already in its written form hands the editor that same
// text back: a large subtitle is not held twice, and its lines stay views
// into it. A text that differs by a single unit, even at its very end, gets
// the written text.
TEST(VerificationCycle, AnUnchangedTextIsKeptAsItIs)
{
    // Built at run time: a literal's characters are not held by the text.
    const QString written = QString::fromLatin1("1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\nline\r\n\r\n"
                                                "2\r\n00:00:03,000 --> 00:00:04,000\r\nB\r\n");
    struct Case {
        const char *name;
        QString text;
        bool kept;
    } cases[] = {
        {"written form", written, true},
        {"no line break at the end", written.chopped(2), false},
        {"a point for the comma", QString(written).replace(11, 1, u'.'), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EngineFixture f;
        f.store.DocumentLoaded = true;
        f.editor.setText(c.text);
        EXPECT_TRUE(TextInLines(f.engine));
        EXPECT_EQ(f.editor.text(), written);
        EXPECT_EQ(f.editor.text().constData() == c.text.constData(), c.kept);
        EXPECT_EQ(f.store.LineSource.constData(), f.editor.text().constData());
    }
}

// The characters of a text read one by one here, where the sanitizer
// watches every read (Qt's own comparison is not watched).
std::u16string readHere(const QString &text)
{
    std::u16string units;
    for (qsizetype i = 0; i < text.size(); ++i)
        units.push_back(text[i].unicode());
    return units;
}

// An editor given a text that views the characters of another (a line of a
// one-line file, joined to nothing) keeps the text when that other text is
// released, and so does the verified document: the unchanged text the
// verification keeps must not be that view.
TEST(VerificationCycle, AnEditorTextThatViewsAnotherTextOutlivesIt)
{
    EngineFixture f;
    f.store.DocumentLoaded = true;
    {
        // Built at run time, so that it is really released.
        const QString owner = QString::fromLatin1("{1}{2}Hello\r\n");
        splitFileText(owner, f.store);
        f.editor.setText(QString::fromRawData(owner.constData(), owner.size() - 2));
        ASSERT_TRUE(TextInLines(f.engine));
    }
    EXPECT_EQ(readHere(f.editor.text()), u"{1}{2}Hello");
    EXPECT_EQ(readHere(f.store.LineSource), u"{1}{2}Hello");
    EXPECT_EQ(readHere(f.store.LineStore[1]), u"{1}{2}Hello");
}

// A text of a kind that is read by converting it (pasted over the document,
// say) is shown converted before it is checked, so that a fault is named in
// the very lines the user then sees.
TEST(VerificationCycle, APastedTextOfAConvertedKindIsShownConvertedAndItsFaultNamedThere)
{
    EngineFixture f;
    f.store.DocumentLoaded = true;
    f.store.Kind = SubtitleKind::SubRip;
    f.store.Base = TimingBase::Times;
    f.store.CheckedFormButton = TimingBase::Times;
    f.settings.AdvancedRepair = false;
    const QString leftOut = f.texts.text(TextKey::E91);

    f.editor.setText(QStringLiteral("WEBVTT\r\n\r\nNOTE from the web\r\n\r\n00:01.000 --> 00:02.000 align:start\r\n"
                                    "One &amp; <i>two</i>\r\n\r\n00:03.000 --> 00:04.000\r\nThree"));
    EXPECT_TRUE(TextInLines(f.engine));
    EXPECT_EQ(f.editor.text(), QStringLiteral("1\r\n00:00:01,000 --> 00:00:02,000\r\nOne & <i>two</i>\r\n\r\n"
                                              "2\r\n00:00:03,000 --> 00:00:04,000\r\nThree\r\n"));
    EXPECT_EQ(f.dialogs.texts(), (QStringList{leftOut + QStringLiteral(" 2"), f.texts.text(TextKey::E25)}));

    f.dialogs.shown.clear();
    f.editor.setText(QStringLiteral("WEBVTT\r\n\r\n00:01.000 --> 00:02.000\r\nOne\r\n\r\n00:0x.000 --> 00:04.000\r\nTwo"));
    EXPECT_FALSE(TextInLines(f.engine));
    EXPECT_EQ(f.editor.text(),
              QStringLiteral("1\r\n00:00:01,000 --> 00:00:02,000\r\nOne\r\n\r\n2\r\n00:0x.000 --> 00:04.000\r\nTwo"));
    ASSERT_EQ(f.dialogs.shown.size(), 1);
    EXPECT_EQ(f.dialogs.shown[0].icon, MessageIcon::Error);
    // The fault is in line 6 of the converted text.
    EXPECT_TRUE(f.dialogs.shown[0].text.contains(QStringLiteral(" 6:"))) << f.dialogs.shown[0].text.toStdString();
}
