#pragma once

#include <QStringList>
#include <QStringView>

namespace tolvane {

// The Text field of one SubStation event in the SubRip form.
struct SubStationText {
    // Display lines, cut at \N and \n, trimmed of spaces and tabs; \h is a
    // no-break space. Tags opened in them are all closed on the last line.
    QStringList lines;
    // Override codes the SubRip form cannot hold, one each (see below).
    int dropped = 0;
    // The event shows something on screen: a character that is not a space,
    // outside override blocks and drawings.
    bool visible = false;
};

// Override blocks {...} carry \i, \b, \u, \s (1 on, 0 or nothing off; \b
// with any other weight is bold) and the primary colour \c or \1c
// (&HBBGGRR&, an empty one back to the style's), as <i>, <b>, <u>, <s> and
// <font color="#RRGGBB">; a colour lasts until the next one, a \r or the
// end of the event. \r closes every tag. Every other code (\pos, \fad, \k,
// \an, \fn, \fs, \bord, \alpha, \clip, \p, \t, \rStyle ...) is left out and
// counts 1, and so does a block holding a comment instead of codes. Text
// after \p with a scale above 0 is a drawing, left out up to \p0. A "{"
// without a "}" later in the text is kept as a character, and the text
// read on from there.
// A tag opens before the next character shown after its code, so codes
// that change nothing shown leave no empty pair, and closes right after
// the last character shown before its code; one closed while tags opened
// after it are still open is closed with them and those reopened: the tags
// stay nested.
SubStationText convertSubStationText(QStringView text);

} // namespace tolvane
