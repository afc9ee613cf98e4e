#pragma once

#include <QList>
#include <QString>

namespace tolvane {

struct Engine;

// What Search remembers for the whole run of the program; not stored in
// the configuration.
struct SearchState {
    QString text;          // the dialog's field, on every change
    QString confirmedText; // the text of the last search confirmed with Search
    bool fromBeginning = false;
    bool wholeWord = false;
    bool perfectMatch = false;
    bool confirmed = false; // the dialog was closed with its Search button
    bool again = false;     // this search runs without the dialog

    // What emptying the document resets; the texts and the two options stay.
    void Reinitialization()
    {
        again = false;
        confirmed = false;
        fromBeginning = false;
    }

    // The dialog is closing: a chosen "from the beginning" still holds for
    // the coming search, and an unconfirmed text gives way to the last
    // confirmed one.
    void dialogClosing()
    {
        if (confirmed)
            confirmedText = text;
        else
            text = confirmedText;
    }
};

// A match the search selected: its offset in the editor text (line breaks
// counting as CR LF) and its length.
struct SearchMatch {
    int position = -1;
    int length = 0;
};

// The search itself, after the dialog: from the start of the text or from
// selectionEnd, the next match is brought into view with the caret on it
// and returned for selecting; none tells "Text not found!" and leaves the
// caret where the search began. An empty search text does nothing.
SearchMatch searchFromSelection(Engine &engine, SearchState &state, int selectionEnd);

// Where "Search" from the beginning and then "Search again" until nothing
// is found would stop: the 1-based line and column of each match, the
// column counted in characters as a reader counts them (the caret's column
// counts UTF-16 units: a character outside the BMP takes two). The walk
// reads the text once.
struct MatchPlace {
    int line;
    int column;
    bool operator==(const MatchPlace &) const = default;
};
QList<MatchPlace> searchWalk(const QString &text, const SearchState &state);

} // namespace tolvane
