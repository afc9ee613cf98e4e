/*
 * Checks the built-in English texts, their keys and the numbering behind them. A key such as "M13"
 * is a group letter and a number counted from 1; keyOf turns it into a TextKey, indexOf into a
 * position in one sequence that runs through all groups, and text reads the entry. The tests
 * compare sample texts and positions, walk each group to its end and try malformed keys. The last
 * one replaces texts and then resets them.
 */
#include "texts/InterfaceTexts.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

struct KeyText {
    const char16_t *key;
    const char16_t *text;
};

// First and last entry of every group, plus entries with line breaks, tabs,
// backslashes and the odd characters the messages carry.
// The text under a key written as a language file writes it.
QString textOf(const InterfaceTexts &texts, const QString &key)
{
    // A failed EXPECT does not leave the function, so the optional is tested again before it is
    // dereferenced. An unknown key fails the test and yields an empty text.
    const std::optional<TextKey> k = InterfaceTexts::keyOf(key);
    EXPECT_TRUE(k.has_value()) << key.toStdString();
    return k ? texts.text(*k) : QString();
}

constexpr KeyText Samples[] = {
    {u"B1", u"Verify\r\nwritings"},
    {u"B13", u"Remove\r\ncomments"},
    {u"B20", u"Reset to default"},
    {u"L1", u"Manual modifications"},
    {u"L26", u"Segment text:"},
    {u"R1", u"Frames"},
    {u"R4", u"from begining"},
    {u"R12", u"with dot"},
    {u"M1", u"File"},
    {u"M13", u"Load\\Save text"},
    {u"M21", u"Video preview"},
    {u"T1", u"Tolvane"},
    {u"T5", u"Display time"},
    {u"H1", u"Opens a file (Ctrl-O)"},
    {u"H25", u"Mark the time/frame value for the second point"},
    {u"A1", u"Tolvane - subtitle editor"},
    {u"A6", u"Translation: built-in English"},
    {u"C1", u"Hole word only"},
    {u"C11", u"apply to entire subtitle"},
    {u"P1", u"Cut\t\t\tCtrl-X"},
    {u"P5", u"Select all\t\tCtrl-A"},
    {u"P8", u"for the second point\tCtrl-Shift-2"},
    {u"E1", u"Can't open"},
    {u"E18", u"I can't determin the length of this video file.."},
    {u"E28", u"You didn't yet verified what you wrote!\r\nAre you sure you want to save?"},
    {u"E46", u"Please load a subtitle!"},
    {u"E60", u"The line number for the first point should be smaller#\r\nthan the line number for the second point!"},
    {u"E63", u"The frames are too high.\r\nPlease try different values..."},
    {u"E64", u"This file holds characters that its encoding cannot store:"},
    {u"E65", u"A time of 100 hours or more cannot be written in SubRip form - record nr."},
    {u"E66", u"Lines after the last subtitle belong to no subtitle and were left out:"},
};

TEST(InterfaceTexts, BuiltInEnglishAtGroupBoundaries)
{
    const InterfaceTexts texts;
    for (const KeyText &s : Samples) {
        const QString key = QString::fromUtf16(s.key);
        EXPECT_EQ(textOf(texts, key), QString::fromUtf16(s.text)) << key.toStdString();
    }
}

TEST(InterfaceTexts, IndexFollowsFixedGroupOrder)
{
    struct KeyIndex {
        const char16_t *key;
        int index;
    };
    // Positions run on from group to group: B has 20 entries, so B20 is 19 and L1 is 20; L has 26,
    // so R1 is 46. E starts at 134, which puts E86 at 134 + 85 = 219. A new entry in an earlier
    // group shifts all rows of the groups behind it.
    constexpr KeyIndex cases[] = {
        {u"B1", 0},    {u"B20", 19},  {u"L1", 20},   {u"L26", 45},  {u"R1", 46},
        {u"R12", 57},  {u"M1", 58},   {u"M21", 78},  {u"T1", 79},   {u"T5", 83},
        {u"H1", 84},   {u"H25", 108}, {u"A1", 109},  {u"A6", 114},  {u"C1", 115},
        {u"C11", 125}, {u"P1", 126},  {u"P8", 133},  {u"E1", 134},  {u"E63", 196},
        {u"E64", 197}, {u"E65", 198}, {u"E66", 199}, {u"E67", 200}, {u"E68", 201},
        {u"E69", 202}, {u"E70", 203}, {u"E71", 204}, {u"E72", 205}, {u"E73", 206}, {u"E74", 207},
        {u"E75", 208}, {u"E76", 209}, {u"E77", 210}, {u"E78", 211}, {u"E82", 215}, {u"E83", 216}, {u"E85", 218}, {u"E86", 219},
    };
    for (const KeyIndex &c : cases)
        EXPECT_EQ(InterfaceTexts::indexOf(QString::fromUtf16(c.key)), c.index)
            << QString::fromUtf16(c.key).toStdString();
    EXPECT_EQ(InterfaceTexts::keyOf(u"E64"), TextKey::E64);
    // M starts at 58, so M13 is 58 + 12 = 70: the enumerator's value equals the position.
    EXPECT_EQ(static_cast<int>(*InterfaceTexts::keyOf(u"M13")), 70);
    // E starts at 134 and ends with E130, hence 134 + 130. A new entry at a group's end changes
    // this total and also makes a key valid that UnknownKeysAreNoKeys may list as unknown, such as
    // B21 or E131.
    EXPECT_EQ(InterfaceTexts::size(), 264);
}

TEST(InterfaceTexts, ReservedEntriesAreEmptyButValidKeys)
{
    const InterfaceTexts texts;
    for (const char16_t *key : {u"H6", u"E10", u"E23", u"E27", u"E43"}) {
        const QString k = QString::fromUtf16(key);
        // textOf gives an empty text for an unknown key too, so the position is what tells a
        // reserved entry from a missing one.
        EXPECT_GE(InterfaceTexts::indexOf(k), 0) << k.toStdString();
        EXPECT_TRUE(textOf(texts, k).isEmpty()) << k.toStdString();
    }
}

TEST(InterfaceTexts, EveryOtherEntryHasText)
{
    const InterfaceTexts texts;
    // Has to name every group: a letter left out here leaves found below size().
    const QString groups = QStringLiteral("BLRMTHACPE");
    int found = 0;
    for (QChar g : groups) {
        // Has no upper limit; the first number without a position ends the group. A gap in the
        // numbering would therefore also leave found too small.
        for (int i = 1;; ++i) {
            const QString key = QString(g) + QString::number(i);
            if (InterfaceTexts::indexOf(key) < 0)
                break;
            ++found;
            const bool reserved = key == u"H6" || key == u"E10" || key == u"E23"
                || key == u"E27" || key == u"E43";
            EXPECT_EQ(textOf(texts, key).isEmpty(), reserved) << key.toStdString();
        }
    }
    EXPECT_EQ(found, InterfaceTexts::size());
}

TEST(InterfaceTexts, UnknownKeysAreNoKeys)
{
    // Numbers just past a group's end, zero, an unknown letter, lower case, a leading zero, and
    // stray characters before or after the key.
    for (const char16_t *key : {u"", u"E", u"E0", u"E131", u"B21", u"L27", u"T6", u"A7", u"X1",
                                u"b1", u"B01", u"B1x", u" B1", u"E99999"}) {
        const QString k = QString::fromUtf16(key);
        EXPECT_EQ(InterfaceTexts::indexOf(k), -1) << k.toStdString();
        EXPECT_FALSE(InterfaceTexts::keyOf(k).has_value()) << k.toStdString();
    }
}

TEST(InterfaceTexts, SetTextThenResetRestoresEnglish)
{
    InterfaceTexts texts;
    texts.setText(TextKey::E9, QStringLiteral("Probleme in Zeile"));
    texts.setText(TextKey::H6, QStringLiteral("now filled"));
    EXPECT_EQ(texts.text(TextKey::E9), QStringLiteral("Probleme in Zeile"));
    EXPECT_EQ(texts.text(TextKey::H6), QStringLiteral("now filled"));
    // E8 and E11 stand around the changed E9 (E10 is reserved) and must keep their English text.
    EXPECT_EQ(texts.text(TextKey::E8), QStringLiteral("Unknown subtitle type!"));
    EXPECT_EQ(texts.text(TextKey::E11), QStringLiteral("Problems were detected - there were made"));

    texts.resetToBuiltInEnglish();
    EXPECT_EQ(texts.text(TextKey::E9), QStringLiteral("Problems with line nr."));
    // The built-in text of H6 is empty, so the reset has to clear an entry as well as restore one.
    EXPECT_TRUE(texts.text(TextKey::H6).isEmpty());
}

} // namespace
} // namespace tolvane
