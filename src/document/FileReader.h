#pragma once

#include "document/SubtitleKind.h"
#include "document/TextEncoding.h"

#include <QString>

namespace tolvane {

class DocumentStore;

// Files larger than this are refused before they are read: the checked text
// may hold at most 10 MB, and no real subtitle comes near this size.
constexpr qint64 MaxFileBytes = 64LL * 1024 * 1024;

enum class ReadResult { Read, CannotOpen, TooBig };

// The bytes of a regular file of at most MaxFileBytes; anything else is
// refused unread.
ReadResult readRegularFileBytes(const QString &path, QByteArray &bytes);

// Reads the file into LineStore 1, 2, ... (LineCount set, trailing empty
// lines not counted) and its encoding into the store. A line ends at LF or
// CR LF; a lone CR is dropped; Ctrl-Z at the start of a line ends the text
// and inside a line ends that line; reading stops after MaxEntries lines
// (notes, when given, then tell whether more followed). In a text without
// any LF (an old Mac file), and in one whose lines so read are of no kind,
// every CR ends a line instead. A text that its reading converts (see
// ReadSubtitleKind) is stored as the converted lines.
// editorText, when given, receives LineStore 1..LineCount joined with CR LF,
// and the CR LF that follows the last line in the file when the lines are a
// kind whose written form ends with one (SubRip form does, MicroDVD form
// does not): a file already in its written form is then that form as read,
// which the verification can keep instead of writing it again.
// What reading found that the user should hear about, and the kind of the
// lines.
struct ReadNotes {
    // The line (1-based) holding the first bytes the file's declared
    // encoding could not read; 0 when all were read, or when that line was
    // not loaded.
    int invalidBytesLine = 0;
    // The file holds more lines than the store takes.
    bool linesLeftOut = false;
    // ReadSubtitleKind of the lines read: the kind whose rules verify the
    // lines (after a conversion, the lines are the converted ones), the
    // kind the file is written in, what the conversion left out and a frame
    // rate the file gives.
    SubtitleKind kind = SubtitleKind::Unknown;
    SubtitleKind fileKind = SubtitleKind::Unknown;
    int dropped = 0;
    double frameRate = 0.0;
};

// How the bytes are decoded: in the encoding chosen for the file, or else
// by the detection rule with the given fallback.
struct ReadEncoding {
    FallbackEncoding fallback;
    std::optional<TextEncoding> chosen;
};

ReadResult readLinesFromFile(const QString &path, DocumentStore &store, QString *editorText = nullptr,
                             ReadNotes *notes = nullptr, const ReadEncoding &how = {});

// The same line rules over text already decoded; the lines view the text.
void splitFileText(const QString &text, DocumentStore &store);

} // namespace tolvane
