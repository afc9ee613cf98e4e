/*
 * Checks how a caret offset in the editor text turns into a line and column, both counted from 1,
 * and how jumps to a line or a record turn back into an offset. The texts break their lines with
 * CR LF, so each break adds two to the offsets expected here. Results are read from the store and
 * the editor, which the calls change together. A highlight set by one jump stays until the next
 * one, so the order of calls within a test matters.
 */
#include "document/LineLocation.h"

#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace tolvane;
using tolvane::test::EngineFixture;

TEST(LineLocation, GetLocNr)
{
    struct Case {
        int caret;
        int line;
        int column;
    } cases[] = {
        {0, 1, 1},  // very start
        {2, 1, 3},
        {4, 2, 1},  // right after a line break
        {5, 2, 2},
        {7, 3, 1},  // after an empty line
        {8, 3, 2},  // end of text
    };
    EngineFixture f;
    f.editor.setText(QStringLiteral("ab\r\nc\r\nd"));
    for (const Case &c : cases) {
        f.editor.setCaretPosition(c.caret);
        GetLocNr(f.store, f.editor);
        EXPECT_EQ(f.store.CaretLine, c.line) << c.caret;
        EXPECT_EQ(f.store.CaretColumn, c.column) << c.caret;
    }
}

TEST(LineLocation, GoToLocNrPlacesTheCaretAndHighlights)
{
    EngineFixture f;
    f.editor.setText(QStringLiteral("one\r\ntwo\r\nthree"));
    // Set beforehand so that the check below proves the jump itself clears the flag.
    f.store.ProgrammaticUpdate = true;
    GoToLocNr(f.engine, 2, 3, true);
    EXPECT_EQ(f.editor.caretPosition(), 5 + 2);
    ASSERT_EQ(f.editor.colouredRanges().size(), 1);
    EXPECT_EQ(f.editor.colouredRanges()[0].from, 5);
    // The end is exclusive: 5 to 8 covers "two" without its line break.
    EXPECT_EQ(f.editor.colouredRanges()[0].to, 8);
    EXPECT_EQ(f.editor.colouredRanges()[0].colour, 0x000080u); // maroon
    EXPECT_TRUE(f.store.LineHighlighted);
    EXPECT_FALSE(f.store.ProgrammaticUpdate);

    // The next call restores the text colour first.
    GoToLocNr(f.engine, 3, 1, false);
    EXPECT_TRUE(f.editor.colouredRanges().isEmpty());
    EXPECT_FALSE(f.store.LineHighlighted);
    EXPECT_EQ(f.editor.caretPosition(), 10);
}

TEST(LineLocation, GoToLocNrHighlightsInGreenOnMaroonText)
{
    EngineFixture f;
    // The text already has the usual highlight colour, so a maroon highlight would not stand out.
    f.settings.TextColour = 0x000080;
    f.editor.setText(QStringLiteral("one\r\ntwo"));
    GoToLocNr(f.engine, 1, 1, true);
    ASSERT_EQ(f.editor.colouredRanges().size(), 1);
    EXPECT_EQ(f.editor.colouredRanges()[0].colour, 0x008000u);
}

TEST(LineLocation, GoToLocNrPastTheEndOnlyClearsTheUpdateFlag)
{
    EngineFixture f;
    f.editor.setText(QStringLiteral("one\r\ntwo"));
    f.editor.setCaretPosition(2);
    // 0 and 3 lie just outside the two lines of the text.
    for (int line : {0, 3}) {
        f.store.ProgrammaticUpdate = true;
        GoToLocNr(f.engine, line, 1, true);
        EXPECT_FALSE(f.store.ProgrammaticUpdate);
        EXPECT_EQ(f.editor.caretPosition(), 2);
        EXPECT_FALSE(f.store.LineHighlighted);
    }
}

TEST(LineLocation, GoToLineInBothForms)
{
    EngineFixture f;
    f.store.RecordCount = 3;
    f.store.RecordText[1] = QStringLiteral("A");
    f.store.RecordText[2] = QStringLiteral("B|C");
    f.store.RecordText[3] = QStringLiteral("D");
    QString srt;
    for (int line = 1; line <= 14; ++line)
        srt += QStringLiteral("L%1\r\n").arg(line);
    f.editor.setText(srt);
    f.store.Base = TimingBase::Times;
    // Records 1 and 2 have one and two text lines: record 3 starts on line 3 + 4 + 5.
    EXPECT_TRUE(GoToLine(f.engine, 3));
    EXPECT_EQ(f.editor.caretPosition(), lineStartOffset(srt, 12));
    EXPECT_EQ(srt.mid(f.editor.caretPosition(), 3), QStringLiteral("L12"));

    f.store.Base = TimingBase::Frames;
    f.editor.setText(QStringLiteral("{1}{2}a\r\n{3}{4}b\r\nc"));
    EXPECT_TRUE(GoToLine(f.engine, 2));
    EXPECT_EQ(f.editor.caretPosition(), 9);
    // A last line of one character: the target is no longer inside the text.
    EXPECT_FALSE(GoToLine(f.engine, 3));
    EXPECT_FALSE(GoToLine(f.engine, 10)); // the walk stops at the start of the last line
    EXPECT_EQ(f.editor.caretPosition(), 18);
}
