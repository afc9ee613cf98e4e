/*
 * Checks the two number boxes of the smart wrap settings: the filter for single typed characters,
 * and the correction of the whole text when a box is left. A number out of range is moved to the
 * nearest limit, and a text that is not a number gives way to a default. The correction answers
 * the text to show, its value and an optional message.
 */
#include "texttools/SmartWrapBoxes.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

TEST(SmartWrapBoxes, DigitsAndTheEditingKeysOnly)
{
    struct Case {
        char16_t code;
        SmartWrapBoxKey action;
    };
    const Case cases[] = {
        {u'0', SmartWrapBoxKey::Pass}, {u'9', SmartWrapBoxKey::Pass},      {3, SmartWrapBoxKey::Pass},
        {8, SmartWrapBoxKey::Pass},    {22, SmartWrapBoxKey::Pass},        {24, SmartWrapBoxKey::Pass},
        {13, SmartWrapBoxKey::ExitCheck}, {u'-', SmartWrapBoxKey::Drop},   {u'.', SmartWrapBoxKey::Drop},
        {u'a', SmartWrapBoxKey::Drop}, {9, SmartWrapBoxKey::Drop},         {27, SmartWrapBoxKey::Drop},
        {u'٣', SmartWrapBoxKey::Drop}, // a digit of another script
    };
    // The code is printed as a number because several cases are control characters.
    for (const Case &c : cases)
        EXPECT_EQ(filterSmartWrapBoxKey(c.code), c.action) << int(c.code);
}

TEST(SmartWrapBoxes, LeavingTheBoxesCorrectsTheirValues)
{
    struct Case {
        const char *name;
        // Chooses CheckZoneBox when true and CheckCharactersBox when false.
        bool zone;
        QString text;
        QString shown;
        int value;
        std::optional<TextKey> error;
    };
    // The characters box keeps 20 to 100 and falls back to 40; the zone box keeps 1 to 100, falls
    // back to 99 and corrects a number out of range without a message. The twenty-digit number is
    // too large for 64 bits and must still count as above the range, not as unreadable.
    const Case cases[] = {
        {"characters in range", false, "40", "40", 40, std::nullopt},
        {"characters, lowest", false, "20", "20", 20, std::nullopt},
        {"characters, highest", false, "100", "100", 100, std::nullopt},
        {"characters below", false, "19", "20", 20, TextKey::E45},
        {"characters zero", false, "0", "20", 20, TextKey::E45},
        {"characters above", false, "101", "100", 100, TextKey::E45},
        {"characters far above", false, "99999999999999999999", "100", 100, TextKey::E45},
        {"characters empty", false, "", "40", 40, TextKey::E44},
        {"characters not digits", false, "4a", "40", 40, TextKey::E44},
        {"zone in range", true, "50", "50", 50, std::nullopt},
        {"zone with a leading zero is written back", true, "050", "50", 50, std::nullopt},
        {"zone zero", true, "0", "1", 1, std::nullopt},
        {"zone above", true, "250", "100", 100, std::nullopt},
        {"zone empty", true, "", "99", 99, TextKey::E44},
        {"zone not digits", true, "5 ", "99", 99, TextKey::E44},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const SmartWrapBoxCheck check = c.zone ? CheckZoneBox(c.text) : CheckCharactersBox(c.text);
        EXPECT_EQ(check.text, c.shown);
        EXPECT_EQ(check.value, c.value);
        EXPECT_EQ(check.error, c.error);
    }
}

} // namespace
