#pragma once

#include <QString>

namespace tolvane {

// The 0-based offset of the first match of pattern in text at or after the
// 1-based position start, or -1. Without caseSensitive both are compared in
// the system locale's lower case. With wholeWord the match may not touch a
// letter or "-" on either side: digits, blanks, punctuation and line ends
// bound a word, "-" joins words.
int SearchText(const QString &text, const QString &pattern, int start, bool caseSensitive, bool wholeWord);

// The text as the search compares it: in the system locale's lower case
// unless caseSensitive, every character kept at its offset.
QString searchableText(const QString &text, bool caseSensitive);

// SearchText over texts already made searchable: text is the original (its
// letters bound whole words), searchable and pattern as searchableText made
// them. Searching a long text again and again prepares it once.
int SearchPrepared(const QString &text, const QString &searchable, const QString &pattern, int start,
                   bool wholeWord);

// A character is a letter when its upper and lower case differ.
bool isCasedLetter(char32_t character);

} // namespace tolvane
