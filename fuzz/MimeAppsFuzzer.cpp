// Arbitrary bytes as the desktop's mimeapps.list, edited as the file-type
// options edit it. Checked: a file that parses is written back byte for
// byte; after a change the key holds the values given, and every line the
// change did not concern is kept as it was, in order; taking a type and
// releasing it again gives the file back as it was when no line of the
// type named the program.
//
// Input layout: byte 0 chooses the change (bits 0-1 the group, bits 2-3
// the key, bits 4-5 set, set each line, remove, or take and release a type
// through the desktop's associations), byte 1 the values (bits 0-3 pick
// them, bits 4-5 how many for a set of each line), the rest is the file.

#include "FuzzCheck.h"
#include "options/DesktopFileTypes.h"
#include "options/KeyFileLines.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tolvane::fuzz {

namespace {

const QString Groups[] = {
    QStringLiteral("Default Applications"),
    QStringLiteral("Added Associations"),
    QStringLiteral("Removed Associations"),
    QStringLiteral("Replaced Handlers"),
};
const QString Keys[] = {
    QStringLiteral("application/x-subrip"),
    QStringLiteral("text/x-microdvd"),
    QStringLiteral("text/plain"),
    QStringLiteral("text/x-ssa"),
};
const QString Extensions[] = {
    QStringLiteral("srt"),
    QStringLiteral("sub"),
    QStringLiteral("txt"),
    QStringLiteral("ssa"),
};
const QByteArray Values[] = {
    "tolvane-file.desktop;",
    "org.example.Player.desktop;",
    "",
    "a.desktop;b.desktop;",
};
const QByteArray Utf8Bom = "\xEF\xBB\xBF";

struct MimeAppsFuzz {
    QTemporaryDir folder;
    DesktopFolders folders{folder.path(), folder.filePath(QStringLiteral("data")),
                           folder.filePath(QStringLiteral("config"))};
    DesktopFileTypes types{folders, QStringLiteral("/usr/bin/tolvane")};
};

MimeAppsFuzz &mimeAppsFuzz()
{
    static MimeAppsFuzz *fuzz = [] {
        auto *f = new MimeAppsFuzz;
        if (!QDir().mkpath(f->folders.configHome))
            std::abort();
        return f;
    }();
    return *fuzz;
}

// The lines of a file after its byte-order mark, each with its ending.
std::vector<QByteArray> linesOf(QByteArray bytes)
{
    if (bytes.startsWith(Utf8Bom))
        bytes.remove(0, Utf8Bom.size());
    std::vector<QByteArray> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        end = end < 0 ? bytes.size() : end + 1;
        lines.push_back(bytes.mid(start, end - start));
        start = end;
    }
    return lines;
}

// The same line, or the last line of the file, that had no ending, with
// one added before a line written after it.
bool sameLine(const QByteArray &before, const QByteArray &after)
{
    return before == after
        || (!before.endsWith('\n') && (after == before + '\n' || after == before + "\r\n"));
}

// How many lines of before stand unchanged and in order in after.
std::size_t keptLines(const std::vector<QByteArray> &before, const std::vector<QByteArray> &after)
{
    std::vector<std::size_t> row(after.size() + 1, 0), next(after.size() + 1, 0);
    for (std::size_t i = before.size(); i-- > 0;) {
        for (std::size_t j = after.size(); j-- > 0;) {
            next[j] = sameLine(before[i], after[j]) ? row[j + 1] + 1 : std::max(row[j], next[j + 1]);
        }
        std::swap(row, next);
    }
    return row[0];
}

bool namesProgramFirst(const QByteArray &value)
{
    const qsizetype end = value.indexOf(';');
    return value.left(end < 0 ? value.size() : end).trimmed() == "tolvane-file.desktop";
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    return file.readAll();
}

void takeAndRelease(MimeAppsFuzz &f, const QByteArray &bytes, const KeyFileLines &file, int type)
{
    const QString mimeAppsPath = f.types.mimeAppsPath();
    writeFuzzFile(mimeAppsPath, bytes);
    QFile::remove(f.types.replacedHandlersPath());
    const QString mimeType = DesktopFileTypes::mimeTypeOf(Extensions[type]);
    const QList<QByteArray> before = file.values(QStringLiteral("Default Applications"), mimeType);

    check(f.types.SetRegExt(Extensions[type]));
    check(f.types.GetRegExt(Extensions[type]));
    const QByteArray taken = readFile(mimeAppsPath);
    const std::size_t changed = std::max<std::size_t>(before.size(), 1);
    check(keptLines(linesOf(bytes), linesOf(taken)) + changed >= linesOf(bytes).size());

    check(f.types.RemRegExt(Extensions[type]));
    check(!f.types.GetRegExt(Extensions[type]));
    if (!before.isEmpty() && std::none_of(before.cbegin(), before.cend(), namesProgramFirst))
        check(readFile(mimeAppsPath) == bytes);
}

} // namespace

} // namespace tolvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tolvane;
    using namespace tolvane::fuzz;
    if (size < 2)
        return 0;
    const QString &group = Groups[data[0] & 3];
    const QString &key = Keys[(data[0] >> 2) & 3];
    const int change = (data[0] >> 4) & 3;
    const QByteArray &value = Values[data[1] & 3];
    QList<QByteArray> values;
    for (int n = 0; n < ((data[1] >> 4) & 3); ++n)
        values.append(Values[(data[1] >> (n % 2 ? 2 : 0)) & 3]);
    const QByteArray bytes(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));

    std::optional<KeyFileLines> file = KeyFileLines::parse(bytes);
    if (!file)
        return 0;
    check(file->bytes() == bytes);
    if (change == 3) {
        takeAndRelease(mimeAppsFuzz(), bytes, *file, (data[0] >> 6) & 3);
        return 0;
    }

    const std::size_t before = std::size_t(file->values(group, key).size());
    switch (change) {
    case 0:
        file->setValue(group, key, value);
        break;
    case 1:
        file->setValues(group, key, values);
        break;
    default:
        file->remove(group, key);
        break;
    }
    const QByteArray written = file->bytes();
    check(written.startsWith(Utf8Bom) == bytes.startsWith(Utf8Bom));
    const std::vector<QByteArray> oldLines = linesOf(bytes);
    const std::vector<QByteArray> newLines = linesOf(written);
    // Only the lines of the key may go or change.
    check(keptLines(oldLines, newLines) + before >= oldLines.size());

    const std::optional<KeyFileLines> again = KeyFileLines::parse(written);
    check(again.has_value());
    check(again->bytes() == written);
    const QList<QByteArray> now = again->values(group, key);
    switch (change) {
    case 0:
        check(now == QList<QByteArray>(qsizetype(std::max<std::size_t>(before, 1)), value));
        // Existing lines change in place; a new one (and its group) is added.
        if (before > 0)
            check(newLines.size() == oldLines.size());
        else
            check(newLines.size() == oldLines.size() + 1 || newLines.size() == oldLines.size() + 2);
        break;
    case 1:
        check(now == values);
        break;
    default:
        check(now.isEmpty());
        check(newLines.size() + before == oldLines.size());
        break;
    }
    return 0;
}
