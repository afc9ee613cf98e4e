#pragma once

#include <QString>

#include <vector>

namespace tolvane {

struct Engine;

// One thing the check of a whole subtitle finds.
struct Finding {
    enum class Kind { Error, Repair };
    Kind kind = Kind::Error;
    // Where verification stands when it meets it: in the text with the
    // repairs made before it (the text it shows when it stops there). Line
    // 0 is the whole text; column 0 names no column.
    int line = 0;
    int column = 0;
    // An error: the text of verification's box. A repair: what it changes.
    QString message;

    bool operator==(const Finding &other) const
    {
        return kind == other.kind && line == other.line && column == other.column && message == other.message;
    }
};

// How the check answers the question verification may ask on its way
// (counters out of order): as the user who chooses OK, or Cancel.
enum class CheckAnswers { Decline, Accept };

// Runs the rules of verification over the editor text of the loaded
// document without stopping at a fault, and returns every fault they
// cannot repair and every repair they would make, in the order verification
// meets them. After a fault the rules go on where they can start again (the
// next line, the next block); the faults of the times are looked for once
// the lines have none. Nothing of the document, the editor or the screen
// changes, and nothing is shown. The first error is the one verification
// stops at (line, column and message); without an error, verification
// passes, its question answered as given. Without listRepairs only the
// errors are returned.
std::vector<Finding> CheckSubtitle(const Engine &engine, CheckAnswers answers, bool listRepairs = true);

} // namespace tolvane
