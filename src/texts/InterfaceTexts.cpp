/*
 * Keeps the built-in English texts in one flat table and turns written keys such as "E9" into
 * positions in that table. The group list, the table and the TextKey enum describe the same order,
 * and compile-time checks stop the build when their sizes or a few fixed positions disagree. From
 * the group list a letter index is computed at compile time; indexOf reads it and keyOf builds on
 * indexOf. The object's own list is a copy of the table, filled by the constructor, so texts
 * replaced through setText leave the built-in ones untouched.
 */
#include "texts/InterfaceTexts.h"

#include <array>
#include <cstddef>

namespace tolvane {

namespace {

// One run of neighbouring entries that share a key letter. The runs carry no start position of
// their own: it follows from the counts of the runs before, so the order of the groups matters as
// much as their sizes.
struct Group {
    // A capital from A to Z, used once in the list: it selects one of 26 slots, and a second group
    // with the same letter would overwrite the slot of the first.
    char16_t letter;
    // How many entries the run has, reserved ones included, since these take up a number too. It
    // is also the highest number a key of this letter may carry.
    int count;
};

// The fixed order of the table. The five single titles share the letter T, so
// they form one run of five here; group E carries our own messages after E63.
constexpr std::array<Group, 10> Groups{{
    {u'B', 20},
    {u'L', 26},
    {u'R', 12},
    {u'M', 21},
    {u'T', 5},
    {u'H', 25},
    {u'A', 6},
    {u'C', 11},
    {u'P', 8},
    {u'E', 63 + 67},
}};

// Built-in English texts, in table order. Reserved entries stay empty so the
// entries after them keep their positions.
constexpr const char16_t *BuiltInEnglish[] = {
    // B1..B20
    u"Verify\r\nwritings",
    u"Transform",
    u"Do it",
    u"Load from\r\nvideo file",
    u"Search",
    u"Cancel",
    u"Load from video file part",
    u"OK",
    u"Cancel",
    u"Display time",
    u"Split subtitle",
    u"Smart wrap",
    u"Remove\r\ncomments",
    u"Load text",
    u"Save text",
    u"Choose Font...",
    u"Apply",
    u"Default",
    u"Close",
    u"Reset to default",
    // L1..L26
    u"Manual modifications",
    u"Save as type:",
    u"Automatic modifications",
    u"The moment in which the",
    u"first line should appear:",
    u"last line should appear:",
    u"Change framerate to:",
    u"Framerate",
    u"frames",
    u"ms",
    u"At",
    u"character(s)",
    u"display",
    u"sec.",
    u"if ':'",
    u"Display resolution",
    u"Display zone",
    u"Are you sure that you want to switch to another subtitle format? You could lose some formatting elements...",
    u"Registered types",
    u"Minutes",
    u"Time format",
    u"Time",
    u"Frame",
    u"Brightness",
    u"Contrast",
    u"Segment text:",
    // R1..R12
    u"Frames",
    u"Time (ms)",
    u"from cursor",
    u"from begining",
    u"At frame:",
    u"At time (ms):",
    u"By display resolution and player font",
    u"By numbers of characters:",
    u"Save *.sav file",
    u"Common save",
    u"with comma",
    u"with dot",
    // M1..M21
    u"File",
    u"Open",
    u"Save",
    u"Save as...",
    u"Reload",
    u"Close file",
    u"Exit",
    u"Help",
    u"About",
    u"Edit",
    u"Search",
    u"Search again",
    u"Load\\Save text",
    u"Goto line...",
    u"Goto time...",
    u"Goto frame...",
    u"Options",
    u"General",
    u"Save",
    u"SubRip",
    u"Video preview",
    // T1..T5
    u"Tolvane",
    u"Search",
    u"Split subtitle",
    u"Smart wrap",
    u"Display time",
    // H1..H25
    u"Opens a file (Ctrl-O)",
    u"Save file (Ctrl-S)",
    u"Save as... (Ctrl-Shift-S)",
    u"Reload file (Ctrl-R)",
    u"Close file (Ctrl-I)",
    u"", // H6 reserved
    u"Multiply the start/end values",
    u"Increases the start/end values",
    u"Decreases the start/end values",
    u"Movie's framerate",
    u"Verifies if the edited text is written correctly",
    u"Loads the movie's framerate directly from avi file",
    u"Limits the difference between the start and the end values",
    u"Changes the framerate from the left value to this value",
    u"Play",
    u"Pause",
    u"Stop",
    u"Rewind",
    u"Forward",
    u"Opens a video file",
    u"Select the font for displayed subtitles in video player",
    u"Volume",
    u"Mute",
    u"Mark the time/frame value for the first point",
    u"Mark the time/frame value for the second point",
    // A1..A6
    u"Tolvane - subtitle editor",
    u"Version",
    u"Made by",
    u"Mail",
    u"Web",
    u"Translation: built-in English",
    // C1..C11
    u"Hole word only",
    u"Perfect match",
    u"Remove",
    u"exists",
    u"Disable this message",
    u"Word wrap to window",
    u"Automatically register these types on program load",
    u"Automatic save the subtitle in:",
    u"Save the original file in backup (*.bak)",
    u"Advanced Automatic Repair",
    u"apply to entire subtitle",
    // P1..P8
    u"Cut\t\t\tCtrl-X",
    u"Copy\t\t\tCtrl-C",
    u"Paste\t\t\tCtrl-V",
    u"Delete",
    u"Select all\t\tCtrl-A",
    u"Mark the line number",
    u"for the first point\tCtrl-Shift-1",
    u"for the second point\tCtrl-Shift-2",
    // E1..E63
    u"Can't open",
    u"for reading!",
    u"This file is empty!",
    u"This text file is too big - over 10MB!",
    u"This is not a text!",
    u"Invalid video file or codec not found!",
    u"changes\r\nAre you sure you want to close the file?",
    u"Unknown subtitle type!",
    u"Problems with line nr.",
    u"", // E10 reserved
    u"Problems were detected - there were made",
    u"changes",
    u"The multiplying value should be between 0.5 and 2 !",
    u"The maximum value which can be used so that\r\nthe frames couldn't become negative is",
    u"Please try again",
    u"The time/frame value for the first point should be smaller than the time/frame value for the second point!",
    u"There are",
    u"I can't determin the length of this video file..",
    u"Can't delete",
    u"Can't rename",
    u"to",
    u"Changes to save!\r\nAre you sure you want to reload the file?",
    u"", // E23 reserved
    u"The increase/decrease value is not in",
    u"The subtitle was properly modified!",
    u"doesn't exist!",
    u"", // E27 reserved
    u"You didn't yet verified what you wrote!\r\nAre you sure you want to save?",
    u"This file already exists! Overwrite?",
    u"Save changes in",
    u"I've made",
    u"No change",
    u"is a folder!",
    u"The counter index is not in raising order!\r\nDo you wish to disable this notification and continue anyway?",
    u"Too few lines for the counted text lines!",
    u"Text not found!",
    u"Can't write in",
    u"was split into",
    u"and",
    u"Please choose a value in",
    u"The divide point is in a line",
    u"Should I divide this line?",
    u"", // E43 reserved
    u"Please input a integer value!",
    u"The value should be between 20 and 100!",
    u"Please load a subtitle!",
    u"Line is shorter than 4 characters!",
    u"'{' is missing!",
    u"'}' is missing!",
    u"is not a number!",
    u"Line too short!",
    u"The start value is equal or bigger than the end value!",
    u"The end value is bigger than the next start value!",
    u"I can't determine the start value!",
    u"I can't determine the end value!",
    u"This video file is too long!",
    u"The number of loaded lines is greater than the\r\nnumber of lines from subtitle. Are you sure?",
    u"The number of loaded lines is lower than the\r\nnumber of lines from subtitle. Are you sure?",
    u"The framerate couldn't be determined automatically!\r\nPlease set it manually...",
    u"The line number for the first point should be smaller#\r\nthan the line number for the second point!",
    u"Too many errors - please try different values..",
    u"In these conditions the frames would become negative.\r\nPlease try different values...",
    u"The frames are too high.\r\nPlease try different values...",
    // Our own messages, E64 on
    u"This file holds characters that its encoding cannot store:",
    u"A time of 100 hours or more cannot be written in SubRip form - record nr.",
    u"Lines after the last subtitle belong to no subtitle and were left out:",
    u"Some bytes of this file are not valid in its encoding and were replaced by \uFFFD; saving will "
    u"write that replacement character in their place. The first invalid byte is in line nr.",
    u"This file holds more lines than can be loaded: only the first 250000 lines were loaded, and saving "
    u"it will leave out the rest!",
    u"is an auto-saved copy of this file, newer than the file and left behind by an earlier run.\r\n"
    u"Do you want to open the auto-saved copy instead?",
    u"is the file this subtitle was read from, and can't be replaced by the backup of",
    u"lead to the same file!",
    u"This text file holds characters that the subtitle's encoding cannot store, so nothing was loaded. The "
    u"first one is in line nr.",
    u"With these lines the subtitle would be too big to be opened again (over 10MB or over 250000 lines), so "
    u"nothing was loaded!",
    u"The auto-saved copy of the earlier run was kept as",
    u"This moment is past the end of the video file!",
    u"The program's menu entry and icon could not be written to the desktop's folders.",
    u"Not every subtitle file type could be given back to the program it was taken from.",
    u"cannot store these characters:",
    u"Save as UTF-8 instead?",
    u"Re-open with encoding...",
    u"Encoding:",
    u"The first one is in subtitle nr.",
    u"Error while loading",
    u"Files that are not Unicode are read as:",
    u"automatic (guessed from the bytes)",
    u"This text file holds empty lines, and their subtitles would be removed with their times, so nothing "
    u"was loaded. Lines nr.",
    u"The auto-save copy could not be written:",
    u"The desktop cannot start a program whose path holds \"%\": move the program to another folder to "
    u"register it.",
    u"The picture of this video file is wider or taller than 8192 pixels, or it can't be read!",
    u"The still can't be made at this size; each side must be from 1 to 10000 pixels:",
    u"Formatting and blocks that the SubRip form cannot hold (styles, positions, cue settings, notes) were "
    u"left out while reading; pieces left out:",
    u"The frame rate given in the first line of the file was taken:",
    // The history of changes: the commands, the names of steps that no
    // command caption names, the bound in the options.
    u"Undo",
    u"Redo",
    u"Typing",
    u"Multiply",
    u"Shift",
    u"Retiming",
    u"Format switch",
    u"Framerate change",
    u"steps of undo at most,",
    u"MB of memory at most",
    u"Line",
    u"Column",
    u"Subtitle",
    u"of",
    u"Verified",
    u"Edited \u2014 verify with",
    u"Not verified \u2014 verify with",
    // Check all: its command, its list and the repairs it names.
    u"Check all",
    u"Problems",
    u"Line",
    u"Kind",
    u"Message",
    u"Error",
    u"Repair",
    u"No fault found and nothing to repair.",
    u"removes spaces at the ends of the line",
    u"removes the empty line",
    u"puts in a missing brace or frame number",
    u"puts in a missing counter line or empty line",
    u"numbers the subtitle in order",
    u"writes the time line in its proper shape",
    u"removes the subtitle without text",
    u"sets a missing or impossible start or end",
    u"separates the subtitle from the next one, which it overlaps",
    u"joins the subtitle to the same text just before it",
    u"removes empty display lines",
    u"removes a repeated formatting tag",
    u"leaves out the lines after the last subtitle, which belong to no subtitle",
};

// Adds up the group sizes so that the check below can compare them with the real table: 20 + 26 +
// 12 + 21 + 5 + 25 + 6 + 11 + 8 + 130 = 264.
constexpr int totalCount()
{
    int sum = 0;
    for (const Group &g : Groups)
        sum += g.count;
    return sum;
}

// Taken from the array itself rather than written as a number, so a text added or dropped changes
// it at once and the checks below notice it.
constexpr int TableSize = static_cast<int>(std::size(BuiltInEnglish));
// A new message of our own goes at the end of the table, with the second number of group E raised
// by one. E is the last group, so its growth moves no other entry.
static_assert(totalCount() == TableSize, "group counts must cover the whole table");
// Count follows the last key, E130, and therefore equals the number of keys. A new key has to
// stand directly before Count, or it would get a value beyond the table.
static_assert(static_cast<int>(TextKey::Count) == TableSize, "every entry needs its key");
// Equal totals would not reveal two groups that trade places, so some positions are pinned as
// well: 20 entries of B put L1 at 20, and E63 is 134 + 62 = 196. Texts swapped within a group
// still pass, so their order has to be kept by hand.
static_assert(static_cast<int>(TextKey::L1) == 20 && static_cast<int>(TextKey::T1) == 79
                  && static_cast<int>(TextKey::E1) == 134 && static_cast<int>(TextKey::E63) == 196,
              "keys follow the table's order");

// Offset of each letter's first entry, or -1; built once so a lookup costs a
// single array access after parsing the key.
struct LetterIndex {
    std::array<int, 26> offset{};
    // Stays 0 for a letter without a group, so no number could be in range for it.
    std::array<int, 26> count{};
};

// Walks the groups once and gives each the sum of the counts before it. As the result initializes
// a constexpr object, a group letter outside A to Z would index past the arrays and fail to
// compile.
constexpr LetterIndex makeLetterIndex()
{
    LetterIndex index;
    for (int i = 0; i < 26; ++i) {
        // The arrays start zeroed, but 0 is a real offset, that of B1; without the -1 an unused
        // letter such as D would look like a group at the start of the table.
        index.offset[i] = -1;
        index.count[i] = 0;
    }
    int offset = 0;
    for (const Group &g : Groups) {
        const int slot = g.letter - u'A';
        index.offset[slot] = offset;
        index.count[slot] = g.count;
        // Advanced after the slot is stored, so each group gets its start and not its end: B gets
        // 0, L 20, R 46, M 58, T 79, and so on up to E at 134.
        offset += g.count;
    }
    return index;
}

constexpr LetterIndex Letters = makeLetterIndex();

// The 1-based number after the group letter; 0 for anything that is not a
// plain decimal without a leading zero (keys are written exactly as "E9").
int parseEntryNumber(QStringView digits)
{
    // Four digits at most keep the value at 9999 or below, so the sum in the loop cannot overflow
    // however long the key is. Refusing a leading zero gives each entry a single spelling: "E09"
    // is not taken for "E9".
    if (digits.isEmpty() || digits.size() > 4 || digits.front() == u'0')
        return 0;
    int value = 0;
    for (QChar c : digits) {
        // Compares with the ASCII digits alone, so signs, spaces and the decimal digits of other
        // scripts make the whole key invalid instead of ending the number early.
        if (c < u'0' || c > u'9')
            return 0;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

// Fills the list at once because text() and setText() index it directly and need every entry to be
// there.
InterfaceTexts::InterfaceTexts()
{
    resetToBuiltInEnglish();
}

// Works out the position from the letter's offset and the number: "E9" gives 134 + 9 - 1 = 142.
// Any key that names no entry gives -1.
int InterfaceTexts::indexOf(QStringView key)
{
    // Must come first: front() needs a character, and a letter alone has no number to read.
    if (key.size() < 2)
        return -1;
    const char16_t letter = key.front().unicode();
    // Keeps the slot within the 26 elements of the index; small letters are refused too, so "e9"
    // is no key.
    if (letter < u'A' || letter > u'Z')
        return -1;
    const int slot = letter - u'A';
    if (Letters.offset[slot] < 0)
        return -1;
    const int number = parseEntryNumber(key.sliced(1));
    // The upper bound keeps a key from running into the next group: "B21" would otherwise land on
    // 20, the place of L1. A number that could not be parsed arrives as 0 and fails the lower
    // bound.
    if (number < 1 || number > Letters.count[slot])
        return -1;
    return Letters.offset[slot] + number - 1;
}

int InterfaceTexts::size()
{
    return TableSize;
}

std::optional<TextKey> InterfaceTexts::keyOf(QStringView key)
{
    const int index = indexOf(key);
    if (index < 0)
        return std::nullopt;
    // The cast is valid because the enum counts in table order and the index stays below Count. A
    // key with a second name is the same value, so "T1" yields ProgramTitle.
    return static_cast<TextKey>(index);
}

// Discards all texts set since and rebuilds the list at its full length, so every TextKey below
// Count is a valid index again afterwards.
void InterfaceTexts::resetToBuiltInEnglish()
{
    m_texts.clear();
    m_texts.reserve(TableSize);
    // Reserved entries are appended as empty strings rather than skipped, since leaving one out
    // would shift each later text by one key. fromUtf16 gets no length and reads up to the
    // terminating zero.
    for (const char16_t *entry : BuiltInEnglish)
        m_texts.append(QString::fromUtf16(entry));
}

} // namespace tolvane
