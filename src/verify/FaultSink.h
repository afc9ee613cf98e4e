#pragma once

#include <QString>

namespace tolvane {

struct Engine;

// The kinds of repair the verification rules make, each told by one text.
enum class Repair {
    LineEnds,          // spaces and backspaces at the ends of a line
    EmptyLine,         // an empty MicroDVD line taken out
    FrameBraces,       // a brace or a frame number put into a MicroDVD line
    BlockLines,        // a counter line or an empty line put into the SubRip blocks
    Renumbered,        // a counter out of order, numbered again
    TimeLine,          // a time line written in its proper shape
    RecordWithoutText, // a subtitle without text taken out
    Times,             // a missing or impossible start or end set
    Overlap,           // an end or the next start moved apart
    Merged,            // a subtitle joined to the same text just before it
    DisplayLines,      // empty display lines taken out
    RepeatedTag,       // an opening tag repeated inside its span taken out
    LinesLeftOut,      // lines after the last SubRip block left out
};

// Where the rules of each kind send what they meet on their way. Line and
// column are those of the text as it stands at that point, with the
// repairs made before it: the text verification shows when it stops there.
class FaultSink {
public:
    virtual ~FaultSink() = default;

    // Whether the rules go on after a fault, from the next place where they
    // can start again (the next line, the next block), or stop at it.
    virtual bool goesOn() const = 0;
    // A fault of the line rules: lineText is the line, reason what the box
    // says after it (empty: nothing).
    virtual void lineFault(int line, int column, const QString &lineText, const QString &reason) = 0;
    // A fault of the times, found once the records are repaired; the line
    // is that of the text written from them.
    virtual void timeFault(int line, const QString &lineText, const QString &reason) = 0;
    // A repair made on a line.
    virtual void repaired(int line, Repair what) = 0;
};

// Verification's sink: the first fault shows its box, the repairs made so
// far are shown and the caret goes to the fault; the rules stop there.
class StoppingSink final : public FaultSink {
public:
    explicit StoppingSink(Engine &engine) : m_engine(engine) {}

    bool goesOn() const override { return false; }
    void lineFault(int line, int column, const QString &lineText, const QString &reason) override;
    void timeFault(int line, const QString &lineText, const QString &reason) override;
    void repaired(int, Repair) override {}

private:
    Engine &m_engine;
};

} // namespace tolvane
