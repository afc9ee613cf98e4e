// Arbitrary bytes as an interface-language file, read from disk as the
// Language menu reads it and from memory. Checked: a file that is read
// gives the same table both ways, no entry is longer than the limit, every
// line break of an entry is CR LF, and a refused file leaves the table as
// it was.

#include "FuzzCheck.h"
#include "document/TextEncoding.h"
#include "languages/LanguageFile.h"
#include "texts/InterfaceTexts.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace tolvane::fuzz {

namespace {

struct LanguageFuzz {
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("Fuzz.lng"));
    InterfaceTexts english;
};

LanguageFuzz &languageFuzz()
{
    static LanguageFuzz *fuzz = new LanguageFuzz;
    return *fuzz;
}

bool sameTexts(const InterfaceTexts &a, const InterfaceTexts &b)
{
    for (int k = 0; k < InterfaceTexts::size(); ++k)
        if (a.text(static_cast<TextKey>(k)) != b.text(static_cast<TextKey>(k)))
            return false;
    return true;
}

void checkEntries(const InterfaceTexts &texts)
{
    for (int k = 0; k < InterfaceTexts::size(); ++k) {
        const QString entry = texts.text(static_cast<TextKey>(k));
        check(entry.size() <= MaxLanguageEntryLength);
        for (qsizetype i = entry.indexOf(u'\n'); i >= 0; i = entry.indexOf(u'\n', i + 1))
            check(i > 0 && entry[i - 1] == u'\r');
    }
}

} // namespace

} // namespace tolvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tolvane;
    using namespace tolvane::fuzz;
    LanguageFuzz &f = languageFuzz();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    writeFuzzFile(f.path, bytes);

    InterfaceTexts fromFile;
    const LanguageFileResult result = readLanguageFile(f.path, fromFile);
    check(result != LanguageFileResult::Missing);
    if (result == LanguageFileResult::Refused) {
        check(sameTexts(fromFile, f.english));
        return 0;
    }
    checkEntries(fromFile);

    InterfaceTexts fromMemory;
    readLanguageText(decodeText(bytes).text, fromMemory);
    check(sameTexts(fromFile, fromMemory));
    // A second file over a table already read changes every entry it holds
    // and, for our own messages, the rest too: reading it again changes
    // nothing.
    readLanguageText(decodeText(bytes).text, fromMemory);
    check(sameTexts(fromFile, fromMemory));
    return 0;
}
