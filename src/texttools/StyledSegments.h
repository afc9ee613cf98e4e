#pragma once

#include "document/PlayerFont.h"
#include "document/SubtitleKind.h"
#include "texttools/TagMarks.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace tolvane {

// One style setting of a segment; Unset takes the previous segment's value.
enum class StyleFlag { Unset = 0, Off = 1, On = 2 };

// The piece of a tag-free record text that one tag opens (element 0: the
// start of the text), with the style it is measured in.
struct StyledSegment {
    QString text;
    StyleFlag bold = StyleFlag::Unset;
    StyleFlag italic = StyleFlag::Unset;
    QString fontName;  // empty: Unset
    int fontSize = 0;  // pixels; 0: Unset

    bool operator==(const StyledSegment &) const = default;
};

// What one tag sets, from its inner text; everything else stays Unset.
// Brace tags: {y:..} bold ("b") and italic ("i"), {f:name}, {s:points} (the
// first letter of the inner text in either case, the rest in lower case);
// a size is in points and becomes pixels. Angle-bracket tags: bold off with
// "/b", else on with "b"; italic likewise with "/i" and "i".
StyledSegment tagStyle(QStringView tag, TimingBase base);

// The segments of a record, parallel to its marks, each with its full style.
// Element 0 takes the player font; each tag's own settings follow, then the
// first tags holding "Y:", "F:" and "S:" set their values for the whole
// record (brace tags only), then every unset value is inherited from the
// segment before. The segment texts join to the text: a tag whose position
// lies before the previous tag's (an enclosing tag, taken out after the tag
// inside it) or beyond the text opens where the previous one does, or at
// the end.
std::vector<StyledSegment> StyledSegments(const QString &text, const TagMarks &marks, TimingBase base,
                                          const PlayerFont &font);

// Dialogue dashes of one segment's text, for the layout: a dialogue dash
// (see WrapByCharacters) gets a hard line break (CR LF) before it. Every
// "-" stays, and the layout ends no line at one.
void MarkDialogueDashes(QString &segment);

} // namespace tolvane
