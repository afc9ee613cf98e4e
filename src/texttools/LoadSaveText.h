#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tolvane {

class DocumentStore;
struct Engine;

// The name both file dialogs of "Load\Save text" propose: the document's
// name without a lower-case ".sub" or ".srt" ending, then " text.txt".
QString defaultTextFileName(const QString &openFileName);

// The text file of the records: each record text on its own line, ended
// by CR LF.
QString recordTextsFileText(const DocumentStore &store);

// The lines of a text file's text: a line ends at CR LF, LF or a lone CR;
// a last line without an ending counts when it is not empty. At most the
// first `most` lines are made.
QStringList textFileLines(QStringView text, qsizetype most = -1);

// A text file's lines counted as textFileLines makes them, without making
// them, and its size as a subtitle's text is counted (each line end two
// characters).
struct TextFileMeasure {
    qsizetype lines = 0;
    qint64 size = 0;
};
TextFileMeasure measureTextFile(QStringView text);

// Writes the record texts into path in the document's encoding, replacing
// the file only when the whole text was written. False after an error
// shown to the user.
bool saveTextFile(Engine &engine, const QString &path);

enum class LoadTextOutcome { Refused, NoChange, Changed };

// Reads path (encoding as a subtitle file) and gives line k to record k,
// asking first when the line count differs from the record count; changes
// are reported and written into the editor text. Refused unchanged: a file
// over the subtitle's size limit, a line the document's encoding cannot
// hold, lines that would leave their subtitles without text (the next
// verification would remove them with their times), and a result that Open
// would refuse or cut.
LoadTextOutcome loadTextFile(Engine &engine, const QString &path);

// The part of loadTextFile after its checks: the line-count questions and
// the new texts. lines holds the first min(fileLines, RecordCount) lines of
// a file of fileLines lines. Returns nothing when the user refused,
// otherwise the number of changes not yet reported.
std::optional<qint64> takeTextLines(Engine &engine, const QStringList &lines, qsizetype fileLines);

} // namespace tolvane
