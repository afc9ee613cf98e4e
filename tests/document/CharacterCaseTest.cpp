/*
 * Runs a table of characters through isUpperCaseLetter and lowerCaseLetter and checks both answers
 * for each.
 */
#include "document/CharacterClasses.h"

#include <gtest/gtest.h>

using namespace tolvane;

TEST(CharacterCase, CapitalsOfTheCodePageAndTheirSmallLetters)
{
    struct Case {
        char16_t ch;
        bool upper;
        // What is no capital must come back as it is, so such rows repeat the character here.
        char16_t lower;
    };
    // In Windows-1250 the sign × lies at D7 in the middle of the capitals, so a plain range test
    // would wrongly take it for one.
    const Case cases[] = {
        {u'A', true, u'a'},   {u'Z', true, u'z'},   {u'a', false, u'a'},  {u'1', false, u'1'},
        {u'\'', false, u'\''}, {u'Š', true, u'š'},   {u'Ś', true, u'ś'},   {u'Ť', true, u'ť'},
        {u'Ž', true, u'ž'},   {u'Ź', true, u'ź'},   {u'Ł', true, u'ł'},   {u'Ą', true, u'ą'},
        {u'Ş', true, u'ş'},   {u'Ż', true, u'ż'},   {u'Ľ', true, u'ľ'},   {u'Ŕ', true, u'ŕ'},
        {u'Č', true, u'č'},   {u'Ţ', true, u'ţ'},   {u'×', false, u'×'},  {u'ß', false, u'ß'},
        {u'š', false, u'š'},  {u'ł', false, u'ł'},
        // Outside the code page the letter's own case decides.
        {u'Ж', true, u'ж'},   {u'ж', false, u'ж'},  {u'Ω', true, u'ω'},
    };
    for (const Case &c : cases) {
        // Shown as a number, since a failing letter may not be printable in the test's output.
        SCOPED_TRACE(int(c.ch));
        EXPECT_EQ(isUpperCaseLetter(QChar(c.ch)), c.upper);
        EXPECT_EQ(lowerCaseLetter(QChar(c.ch)), QChar(c.lower));
    }
}
