#pragma once

#include <QChar>
#include <QString>

#include <vector>

namespace tolvane {

// A formatting tag lifted out of a record text: where it goes back (1-based,
// before this character of the text as it was when the tag was removed) and
// the whole tag, its opening and closing character included.
struct TagMark {
    int position = 1;
    QString text;

    bool operator==(const TagMark &) const = default;
};

// Element 0 stands for the start of the text (position 1, no text); the
// tags follow in the order they were removed.
using TagMarks = std::vector<TagMark>;

// The characters that enclose a tag: braces in MicroDVD form, angle brackets
// in SubRip form.
struct TagDelimiters {
    QChar opener;
    QChar closer;
};

// Removes the tags from text and returns them. A tag runs from an opener to
// the first closer after it when no other opener comes first; an opener
// followed by another opener, or by no closer, is ordinary text. The tags
// come out as repeated removal of the first such tag from the start of the
// text would take them: inner tags before the ones enclosing them.
TagMarks ExtractTags(QString &text, TagDelimiters delimiters);

// Puts the tags back, from the last to element 1, each at its position;
// the inverse of ExtractTags when the text did not change in between.
void InsertTags(QString &text, const TagMarks &marks);

} // namespace tolvane
