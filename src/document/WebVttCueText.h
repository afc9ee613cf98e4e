#pragma once

#include <QStringList>
#include <QStringView>

namespace tolvane {

// The text of a WebVTT cue as SubRip text lines.
//
// Carried: <i>, <b> and <u> and their ends, as SubRip tags (a class on them,
// "<i.foreign>", is left out); <rt> text in parentheses after the text it
// annotates, "<ruby>漢<rt>kan</rt></ruby>" giving "漢(kan)"; the entities
// &amp; &lt; &gt; &quot; &apos; &nbsp; &lrm; &rlm; and the numeric ones
// (&#233; &#xE9;), decoded.
// Left out, their text kept: <c>, <lang>, <ruby> and <v> spans (a voice's
// name too), timestamps ("<00:00:01.000>") and tags of any other name.
// Each such opening tag or timestamp counts one in `dropped`, as does a
// class on a carried tag; ends of spans count nothing.
// A "<" that opens no tag (followed by a blank, say, or with no ">" after
// it) and an "&" that starts no known entity stay as they are, so that no
// text of a sloppy file is lost.
struct WebVttCueText {
    QStringList lines;
    int dropped = 0;
};

// text: the cue's text lines joined by LF (a tag may run over a line end).
// One pass over the text.
WebVttCueText convertWebVttCueText(QStringView text);

} // namespace tolvane
