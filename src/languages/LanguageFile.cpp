#include "languages/LanguageFile.h"

#include "document/RegularFiles.h"
#include "document/TextEncoding.h"
#include "texts/MessageText.h"

#include <QFile>

#include <unistd.h>

namespace tolvane {

namespace {

// Our own messages follow the list every language file of the program's
// first versions holds.
constexpr int FirstOwnMessage = static_cast<int>(TextKey::E64);

QString entryOf(QStringView line)
{
    QString entry = line.first(std::min<qsizetype>(line.size(), MaxLanguageEntryLength)).toString();
    // In this order: a doubled backslash before n thus gives a backslash
    // and a line break.
    entry.replace(QLatin1String("\\n"), QLatin1String("\r\n"));
    entry.replace(QLatin1String("\\t"), QLatin1String("\t"));
    return entry;
}

// The bytes of a regular file no larger than the limit; nothing otherwise.
bool readSmallRegularFile(const QString &path, QByteArray &bytes)
{
    const int fd = openRegularFileForReading(path);
    if (fd < 0)
        return false;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    if (file.size() > MaxLanguageFileBytes)
        return false;
    bytes = file.read(MaxLanguageFileBytes + 1);
    return bytes.size() <= MaxLanguageFileBytes;
}

struct Group {
    const char *first;
    const char *last;
    const char *holds;
};

// The comments of the English file: where each group starts.
constexpr Group Groups[] = {
    {"B1", "B20", "button captions"},
    {"L1", "L26", "label captions"},
    {"R1", "R12", "radio-button captions"},
    {"M1", "M21", "menu items, dialog titles and option tabs"},
    {"T1", "T1", "program title"},
    {"T2", "T2", "search title"},
    {"T3", "T3", "split title"},
    {"T4", "T4", "smart-wrap title"},
    {"T5", "T5", "display-time title"},
    {"H1", "H25", "hints"},
    {"A1", "A6", "about box"},
    {"C1", "C11", "check-box captions"},
    {"P1", "P8", "editor popup menu"},
    {"E1", "E63", "messages"},
    {"E64", nullptr, "the program's own messages, added later; a file that stops before them shows them in "
                     "English"},
};

} // namespace

void readLanguageText(QStringView text, InterfaceTexts &texts)
{
    const InterfaceTexts english;
    for (int k = FirstOwnMessage; k < InterfaceTexts::size(); ++k)
        texts.setText(static_cast<TextKey>(k), english.text(static_cast<TextKey>(k)));

    int next = 0;
    qsizetype start = 0;
    while (start < text.size() && next < InterfaceTexts::size()) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        QStringView line = text.sliced(start, end - start);
        start = end + 1;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1String("//")))
            continue;
        texts.setText(static_cast<TextKey>(next++), entryOf(line));
    }
}

LanguageFileResult readLanguageFile(const QString &path, InterfaceTexts &texts)
{
    if (fileNameKind(path) == FileNameKind::Missing)
        return LanguageFileResult::Missing;
    QByteArray bytes;
    if (!readSmallRegularFile(path, bytes))
        return LanguageFileResult::Refused;
    const DecodedText decoded = decodeText(bytes);
    // A NUL never stands in a text file: these are the bytes of something
    // else, and would make empty captions.
    if (decoded.text.contains(QChar(u'\0')))
        return LanguageFileResult::Refused;
    readLanguageText(decoded.text, texts);
    return LanguageFileResult::Read;
}

QString languageFileError(const InterfaceTexts &texts, const QString &path)
{
    return texts.text(TextKey::E83) + QLatin1Char(' ') + quoted(path) + QLatin1Char('!');
}

QByteArray englishLanguageFile()
{
    const InterfaceTexts english;
    QString file = QStringLiteral(
        "// Tolvane language file: built-in English.\r\n"
        "// Made from the program's own table by the english_lng target; do not edit by hand.\r\n"
        "//\r\n"
        "// One entry per line, in this fixed order, each group taking exactly its\r\n"
        "// number of entries: B1-B20, L1-L26, R1-R12, M1-M21, T1-T5, H1-H25, A1-A6,\r\n"
        "// C1-C11, P1-P8, E1-E63, then the program's own messages from E64 on.\r\n"
        "// A line starting with // is a comment and an empty line is skipped;\r\n"
        "// neither counts as an entry. In an entry \\n stands for a line break and\r\n"
        "// then \\t for a tab. A file that ends early keeps the texts of the\r\n"
        "// language before it for the rest (English for E64 on).\r\n"
        "// Reserved entries are read but never shown; they still need a line.\r\n"
        "// Save a translation as UTF-8 or Windows-1250 in the lang folder beside\r\n"
        "// the program, named <Language>.lng.\r\n");
    for (const Group &group : Groups) {
        const int first = InterfaceTexts::indexOf(QString::fromLatin1(group.first));
        const int last = group.last ? InterfaceTexts::indexOf(QString::fromLatin1(group.last)) : InterfaceTexts::size() - 1;
        const QString lastKey = group.last ? QLatin1String(group.last) : QStringLiteral("E%1").arg(last - first + 64);
        file += QStringLiteral("\r\n// %1").arg(QLatin1String(group.first));
        if (last != first)
            file += QLatin1Char('-') + lastKey;
        file += QStringLiteral(": %1\r\n").arg(QLatin1String(group.holds));
        for (int k = first; k <= last; ++k) {
            QString entry = english.text(static_cast<TextKey>(k));
            if (entry.isEmpty())
                entry = QStringLiteral("(reserved)");
            entry.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
            entry.replace(QLatin1Char('\t'), QLatin1String("\\t"));
            file += entry + QLatin1String("\r\n");
        }
    }
    return file.toUtf8();
}

} // namespace tolvane
