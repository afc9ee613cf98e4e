#include "document/FileReader.h"

#include "document/DocumentStore.h"

#include <QFile>
#include <QFileInfo>

namespace tolvane {

void splitFileText(QStringView text, DocumentStore &store)
{
    constexpr char16_t CtrlZ = 0x1A;
    const qsizetype n = text.size();
    int count = 0;
    qsizetype k = 0;
    QString line;
    while (k < n && count < MaxEntries) {
        // One line: up to LF, lone CRs dropped, Ctrl-Z cuts the line.
        line.clear();
        bool cut = false;
        bool ended = false;
        qsizetype runStart = k;
        for (; k < n; ++k) {
            const char16_t c = text[k].unicode();
            if (c != u'\n' && c != u'\r' && c != CtrlZ)
                continue;
            line.append(text.sliced(runStart, k - runStart));
            runStart = k + 1;
            if (c == u'\n') {
                ++k;
                ended = true;
                break;
            }
            if (c == CtrlZ) {
                cut = true;
                break;
            }
        }
        if (!ended && !cut)
            line.append(text.sliced(runStart, k - runStart));
        if (cut) {
            if (line.isEmpty())
                break; // Ctrl-Z at the start of a line ends the text
            const qsizetype lf = text.indexOf(u'\n', k);
            k = lf < 0 ? n : lf + 1;
        }
        store.LineStore[++count] = line;
        if (!ended && !cut)
            break;
    }
    store.LineCount = count;
    while (store.LineCount > 0 && store.LineStore[store.LineCount].isEmpty())
        --store.LineCount;
}

ReadResult readLinesFromFile(const QString &path, DocumentStore &store)
{
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        return ReadResult::CannotOpen;
    if (file.size() > MaxFileBytes)
        return ReadResult::TooBig;
    const QByteArray bytes = file.read(MaxFileBytes + 1);
    if (bytes.size() > MaxFileBytes)
        return ReadResult::TooBig;
    const DecodedText decoded = decodeText(bytes);
    store.Encoding = decoded.encoding;
    splitFileText(decoded.text, store);
    return ReadResult::Read;
}

} // namespace tolvane
