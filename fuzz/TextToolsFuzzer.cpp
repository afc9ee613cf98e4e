// The text tools on a document opened from arbitrary bytes: smart wrap by
// characters, remove comments, search and load text. After each the store
// keeps its promises (counts inside it, records in order, each ending after
// it starts), the editor text it wrote verifies again without fault in the
// store, and a search finds a match where it says, never before the start.
//
// Input layout: byte 0 chooses the tool (bits 0-1) and its options (bits
// 2-7), byte 1 answers the questions, byte 2 is the length of the tool's
// own part that follows (the search pattern or the text file to load), the
// rest is the subtitle file.

#include "BitDialogs.h"
#include "FuzzCheck.h"
#include "commands/OpenFile.h"
#include "commands/VerificationCycle.h"
#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "document/MemoryEditorZone.h"
#include "document/Settings.h"
#include "document/TextEncoding.h"
#include "texts/InterfaceTexts.h"
#include "texttools/LoadSaveText.h"
#include "texttools/RemoveComments.h"
#include "texttools/SearchText.h"
#include "texttools/SmartWrap.h"
#include "texttools/WrapByCharacters.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace tolvane::fuzz {

namespace {

struct FuzzEngine {
    DocumentStore store;
    Settings settings;
    InterfaceTexts texts;
    BitDialogs dialogs;
    MemoryEditorZone editor;
    Engine engine{store, settings, texts, dialogs, editor};
    QTemporaryDir folder;
    QString documentPath = folder.filePath(QStringLiteral("input.srt"));
    QString textPath = folder.filePath(QStringLiteral("input text.txt"));
    // Opening a file makes its folder the current one; libFuzzer's own
    // relative paths must keep working.
    QString startFolder = QDir::currentPath();
};

FuzzEngine &fuzzEngine()
{
    static FuzzEngine *engine = new FuzzEngine;
    return *engine;
}

void smartWrap(FuzzEngine &f, std::uint8_t options)
{
    SmartWrapSettings settings;
    settings.method = WrapMethod::ByCharacters;
    settings.characters = MinWrapCharacters + (options >> 2) * (MaxWrapCharacters - MinWrapCharacters) / 63;
    SmartWrap(f.engine, settings, nullptr);
}

void removeComments(FuzzEngine &f, std::uint8_t options)
{
    RemoveCommentsSettings settings;
    settings.braces = options & 0x04;
    settings.bracesWithColon = options & 0x08;
    settings.angleBrackets = options & 0x10;
    settings.squareBrackets = options & 0x20;
    RemoveComments(f.engine, settings);
}

// A match lies inside the text at or after the start, the prepared search
// finds the same, and searching on from the match finds it again.
void search(FuzzEngine &f, std::uint8_t options, const QByteArray &part)
{
    const QString text = f.editor.text();
    const QString pattern = decodeText(part).text;
    const bool caseSensitive = options & 0x04;
    const bool wholeWord = options & 0x08;
    const int start = 1 + int(qint64(options >> 4) * text.size() / 16);
    const int found = SearchText(text, pattern, start, caseSensitive, wholeWord);
    check(found == SearchPrepared(text, searchableText(text, caseSensitive), searchableText(pattern, caseSensitive),
                                  start, wholeWord));
    if (found < 0 || pattern.isEmpty())
        return;
    check(found >= start - 1 && found + pattern.size() <= text.size());
    if (caseSensitive)
        check(text.mid(found, pattern.size()) == pattern);
    check(SearchText(text, pattern, found + 1, caseSensitive, wholeWord) == found);
}

void loadText(FuzzEngine &f, const QByteArray &part)
{
    writeFuzzFile(f.textPath, part);
    const int before = f.store.RecordCount;
    const LoadTextOutcome outcome = loadTextFile(f.engine, f.textPath);
    if (outcome != LoadTextOutcome::Changed)
        check(f.store.RecordCount == before);
    check(f.store.RecordCount <= before);
}

} // namespace

} // namespace tolvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tolvane;
    using namespace tolvane::fuzz;
    if (size < 3)
        return 0;
    const std::uint8_t options = data[0];
    const std::size_t partLength = std::min<std::size_t>(data[2], size - 3);
    const QByteArray part(reinterpret_cast<const char *>(data + 3), qsizetype(partLength));
    const QByteArray document(reinterpret_cast<const char *>(data + 3 + partLength),
                              qsizetype(size - 3 - partLength));

    FuzzEngine &f = fuzzEngine();
    f.store.Reinitialization();
    f.editor.setText(QString());
    f.dialogs.reset(data[1]);
    writeFuzzFile(f.documentPath, document);
    f.store.OpenFileName = f.documentPath;
    const bool opened = OpenFile(f.engine);
    QDir::setCurrent(f.startFolder);
    if (!opened || !f.store.DocumentLoaded)
        return 0;
    // The tools run on a document whose verification found faults too.
    const bool verified = f.store.Verified;
    verified ? checkRecords(f.store) : checkCounts(f.store);

    switch (options & 3) {
    case 0:
        smartWrap(f, options);
        break;
    case 1:
        removeComments(f, options);
        break;
    case 2:
        search(f, options, part);
        break;
    default:
        loadText(f, part);
        break;
    }
    verified ? checkRecords(f.store) : checkCounts(f.store);
    // What the tool wrote into the editor is a document the verification
    // takes again.
    if (TextInLines(f.engine))
        checkRecords(f.store);
    return 0;
}
