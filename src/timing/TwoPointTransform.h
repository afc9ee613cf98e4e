#pragma once

namespace tolvane {

struct Engine;

// Re-times every record linearly so that record FirstPointLine starts at
// FirstPointValue and record SecondPointLine at SecondPointValue (values
// and lines from the store). With applyToEntire off the map is cut in three
// pieces that keep the first and the last start in place. A result the
// silent time repair cannot accept is undone.
enum class TransformResult {
    NoDocument, // only the no-subtitle notice
    Refused,    // an error message; the records are as before
    NoChange,   // "No change"
    Changed,    // "I've made n changes"
};
TransformResult TwoPointTransform(Engine &engine, bool applyToEntire);

} // namespace tolvane
