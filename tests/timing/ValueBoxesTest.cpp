/*
 * Checks the helpers behind the number boxes: keys are filtered, pasted text is cleaned, and the
 * text in a box sets a value in the store. The changed-text functions must cope with unfinished
 * input, so an empty box stores -1 as a marker. Amounts are kept in milliseconds whether the box
 * shows frames or time.
 */
#include "timing/ValueBoxes.h"

#include "document/DocumentStore.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <memory>

using namespace tolvane;

namespace {

TEST(ValueBoxes, KeyFilterPassesDigitsItsPunctuationAndTheEditingKeys)
{
    struct Case {
        char16_t key;
        QStringView punctuation;
        qsizetype length;
        bool selection;
        qsizetype digitLimit;
        BoxKeyAction expected;
    };
    // A digit is dropped when the limit is above 0, the length has reached it and no selection
    // would be replaced. A limit of 0 means none, as the row with length 40 shows. Editing keys
    // pass even in a full box, or its text could not be corrected.
    const Case cases[] = {
        {u'7', u"", 0, false, 0, BoxKeyAction::Pass},
        {u'a', u",.", 0, false, 0, BoxKeyAction::Drop},
        {u'-', u",.", 0, false, 0, BoxKeyAction::Drop},
        {u',', u",.", 0, false, 0, BoxKeyAction::Pass},
        {u',', u"", 0, false, 0, BoxKeyAction::Drop},
        {u':', u",.:", 12, false, 12, BoxKeyAction::Pass}, // the limit holds for digits only
        {BoxKeyCode::Copy, u"", 6, false, 6, BoxKeyAction::Pass},
        {BoxKeyCode::Backspace, u"", 6, false, 6, BoxKeyAction::Pass},
        {BoxKeyCode::Tab, u"", 6, false, 6, BoxKeyAction::Pass},
        {BoxKeyCode::Paste, u"", 6, false, 6, BoxKeyAction::Pass},
        {BoxKeyCode::Cut, u"", 6, false, 6, BoxKeyAction::Pass},
        {1, u"", 0, false, 0, BoxKeyAction::Drop}, // Ctrl+A
        {26, u"", 0, false, 0, BoxKeyAction::Drop}, // Ctrl+Z
        {BoxKeyCode::Enter, u"", 0, false, 0, BoxKeyAction::ExitCheck},
        {BoxKeyCode::Escape, u"", 0, false, 0, BoxKeyAction::Restore},
        {u'5', u"", 5, false, 6, BoxKeyAction::Pass},
        {u'5', u"", 6, false, 6, BoxKeyAction::Drop},
        {u'5', u"", 6, true, 6, BoxKeyAction::Pass}, // it replaces the selection
        {u'5', u"", 40, false, 0, BoxKeyAction::Pass},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << int(c.key) << " length " << c.length);
        EXPECT_EQ(filterBoxKey(c.key, c.punctuation, c.length, c.selection, c.digitLimit), c.expected);
    }
}

TEST(ValueBoxes, CleaningKeepsTheBoxCharactersAndCutsAtTheLimit)
{
    // The two flags are told apart: the space and the x are foreign characters, so removed is set,
    // while the three characters left stay far below 32.
    const CleanedText pasted = cleanBoxText(u" 1,5x", u",.", 32);
    EXPECT_EQ(pasted.text, QStringLiteral("1,5"));
    EXPECT_TRUE(pasted.removed);
    EXPECT_FALSE(pasted.cut);

    const CleanedText longText = cleanBoxText(u"12345678", u"", 6);
    EXPECT_EQ(longText.text, QStringLiteral("123456"));
    EXPECT_TRUE(longText.cut);
    EXPECT_FALSE(longText.removed);

    EXPECT_FALSE(cleanBoxText(u"00:01:02,500", u",.:", 12).rewritten());
    // A limit of 0 cuts nothing here either; the minus sign goes because it is not in the
    // punctuation passed in.
    EXPECT_EQ(cleanBoxText(u"-3", u"", 0).text, QStringLiteral("3"));
}

TEST(ValueBoxes, FactorFollowsTheTextAsItIsTyped)
{
    auto store = std::make_unique<DocumentStore>();
    store->LastMultiplier = 1.25;
    struct Case {
        const char16_t *text;
        double factor;
    };
    // A text that is no number falls back to LastMultiplier. That is still 1.25 after 1,5 was
    // taken, so typing a valid factor does not update it.
    const Case cases[] = {
        {u"1,5", 1.5}, {u"1.5", 1.5}, {u"", -1.0}, {u"1.5.2", 1.25}, {u".5", 0.5}, {u"2", 2.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        MultiplierTextChanged(*store, QStringView(c.text));
        EXPECT_EQ(store->Multiplier, c.factor);
    }
}

TEST(ValueBoxes, DecimalTextHasFifteenSignificantDigitsAndTheGivenSeparator)
{
    // Trailing zeros are left out, so 1.0 gives a bare 1 without separator.
    EXPECT_EQ(decimalText(1.0, u'.'), QStringLiteral("1"));
    EXPECT_EQ(decimalText(1.5, u','), QStringLiteral("1,5"));
    EXPECT_EQ(decimalText(23.976, u'.'), QStringLiteral("23.976"));
    EXPECT_EQ(decimalText(1.0 / 3.0, u'.'), QStringLiteral("0.333333333333333"));
}

TEST(ValueBoxes, AmountTakesMaxDigitsOfTheCurrentUnit)
{
    auto store = std::make_unique<DocumentStore>();
    struct Case {
        double rate;
        ValueUnit units;
        int maxDigits;
    };
    // One frame lasts 40 ms at 25 fps (2 digits), 1000 ms at 1 fps, 17 ms at 60 fps.
    constexpr ValueUnit F = ValueUnit::Frames, T = ValueUnit::Time;
    // The frame limits equal 8 less the digits of one frame's milliseconds: 8 - 2 = 6 at 25 fps, 8
    // - 4 = 4 at 1 fps. In time units the 8 stays whole.
    const Case cases[] = {{25.0, F, 6}, {25.0, T, 8}, {1.0, F, 4}, {60.0, F, 6}, {23.976, F, 6}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " fps, units " << int(c.units));
        store->FrameRate = c.rate;
        store->ValueUnits = c.units;
        EXPECT_EQ(MaxDigits(*store), c.maxDigits);
    }
}

TEST(ValueBoxes, AmountTextSetsTheShiftInMilliseconds)
{
    auto store = std::make_unique<DocumentStore>();
    store->FrameRate = 25.0;
    store->ValueUnits = ValueUnit::Frames;
    // 50 frames of 40 ms each make 2000 ms, and the text made from the store divides them back.
    ShiftValueTextChanged(*store, u"50");
    EXPECT_EQ(store->ShiftValue, 2000);
    EXPECT_EQ(shiftValueText(*store), QStringLiteral("50"));
    ShiftValueTextChanged(*store, u"");
    // -1 keeps an empty box apart from a typed 0.
    EXPECT_EQ(store->ShiftValue, -1);

    store->ShiftValue = 2000;
    store->ValueUnits = ValueUnit::Time;
    EXPECT_EQ(shiftValueText(*store), QStringLiteral("2000"));
    ShiftValueTextChanged(*store, u"12345678");
    // The typed number itself is not stored; 10000001 takes its place, which still reads as too
    // large.
    EXPECT_EQ(store->ShiftValue, 10000001); // above the limit: refused when the box is left

    // 23.976 fps: 1 frame is 41.708 ms, 3 frames 125.125 ms.
    store->FrameRate = 23.976;
    store->ValueUnits = ValueUnit::Frames;
    // Rounding comes after the multiplication: 125.125 gives 125, whereas a frame rounded to 42 ms
    // first would give 126.
    ShiftValueTextChanged(*store, u"3");
    EXPECT_EQ(store->ShiftValue, 125);
}

} // namespace
