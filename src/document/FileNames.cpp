/*
 * Carries file names between the system's bytes and QString without loss, and does the program's
 * file queries and changes on names held that way. A byte that is not valid UTF-8 is held as a
 * lone low surrogate, which encodedFileName turns back into the same byte just before a system
 * call. Names that come back from the system pass through decodedFileName. Path resolution builds
 * on this: linkTarget relies on absoluteFileName, which asks isFolder and canonicalFileName when
 * it meets "..". Failures show as false or an empty value.
 */
#include "document/FileNames.h"

#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvane {

namespace {

// A held byte is this base plus its value, so 0xE9 becomes U+DCE9. Bytes below 0x80 are valid by
// themselves and are not held, which is why isEscapedByte starts at base + 0x80.
constexpr char16_t EscapeBase = 0xDC00;

bool isEscapedByte(QStringView name, qsizetype i)
{
    const char16_t c = name[i].unicode();
    // Half of a real surrogate pair is text, not a held byte.
    return c >= EscapeBase + 0x80 && c <= EscapeBase + 0xFF && (i == 0 || !name[i - 1].isHighSurrogate());
}

// The length of the valid UTF-8 sequence at bytes[i], or 0 when the byte
// there starts none (the well-formed sequences of the Unicode standard:
// no overlong forms, no surrogates, nothing above U+10FFFF).
int validSequenceLength(const QByteArray &bytes, qsizetype i)
{
    // Past the end this gives 0, which lies in no range tested below, so a sequence cut short by
    // the end of the name counts as invalid.
    const auto at = [&bytes](qsizetype k) { return k < bytes.size() ? uchar(bytes[k]) : 0; };
    const uchar b = at(i);
    const auto inRange = [](uchar c, uchar low, uchar high) { return c >= low && c <= high; };
    if (b < 0x80)
        return 1;
    if (inRange(b, 0xC2, 0xDF))
        return inRange(at(i + 1), 0x80, 0xBF) ? 2 : 0;
    if (inRange(b, 0xE0, 0xEF)) {
        // The second byte carries the limits: E0 80 80 would be an overlong form, and ED A0 80
        // would be the surrogate U+D800.
        const uchar low = b == 0xE0 ? 0xA0 : 0x80;
        const uchar high = b == 0xED ? 0x9F : 0xBF;
        return inRange(at(i + 1), low, high) && inRange(at(i + 2), 0x80, 0xBF) ? 3 : 0;
    }
    if (inRange(b, 0xF0, 0xF4)) {
        // F0 80 80 80 would be overlong, and F4 90 80 80 would be U+110000, just above the last
        // code point.
        const uchar low = b == 0xF0 ? 0x90 : 0x80;
        const uchar high = b == 0xF4 ? 0x8F : 0xBF;
        return inRange(at(i + 1), low, high) && inRange(at(i + 2), 0x80, 0xBF)
                && inRange(at(i + 3), 0x80, 0xBF)
            ? 4
            : 0;
    }
    // Left over are 0x80 to 0xC1 and 0xF5 to 0xFF, which start no sequence.
    return 0;
}

// The nine permission bits in both forms.
constexpr struct {
    // filePermissionBits reads the pairs one way and permissionMode the other, so a change here
    // alters both.
    QFileDevice::Permission bit;
    mode_t mode;
} PermissionTable[] = {
    {QFileDevice::ReadOwner, S_IRUSR}, {QFileDevice::WriteOwner, S_IWUSR}, {QFileDevice::ExeOwner, S_IXUSR},
    {QFileDevice::ReadGroup, S_IRGRP}, {QFileDevice::WriteGroup, S_IWGRP}, {QFileDevice::ExeGroup, S_IXGRP},
    {QFileDevice::ReadOther, S_IROTH}, {QFileDevice::WriteOther, S_IWOTH}, {QFileDevice::ExeOther, S_IXOTH}};

bool statOf(const QString &name, struct stat &info)
{
    return ::stat(encodedFileName(name).constData(), &info) == 0;
}

} // namespace

// Valid stretches are converted whole and each invalid byte by itself. For the bytes 61 E9 62, the
// E9 lacks its continuation bytes, so "a" is added, then U+DCE9, and "b" follows after the loop.
QString decodedFileName(const QByteArray &bytes)
{
    QString name;
    name.reserve(bytes.size());
    qsizetype runStart = 0;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const int length = validSequenceLength(bytes, i);
        if (length > 0) {
            i += length;
            continue;
        }
        name += QString::fromUtf8(bytes.constData() + runStart, i - runStart);
        name += QChar(char16_t(EscapeBase + uchar(bytes[i])));
        runStart = ++i;
    }
    name += QString::fromUtf8(bytes.constData() + runStart, bytes.size() - runStart);
    return name;
}

QByteArray encodedFileName(const QString &name)
{
    QByteArray bytes;
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!isEscapedByte(name, i))
            continue;
        bytes += QStringView(name).sliced(runStart, i - runStart).toUtf8();
        bytes += char(name[i].unicode() - EscapeBase);
        runStart = i + 1;
    }
    // Each held byte sets runStart to at least 1, so 0 means there was none and the name is plain
    // text.
    if (runStart == 0)
        return name.toUtf8();
    return bytes + QStringView(name).sliced(runStart).toUtf8();
}

bool holdsUndecodableBytes(const QString &name)
{
    for (qsizetype i = 0; i < name.size(); ++i)
        if (isEscapedByte(name, i))
            return true;
    return false;
}

QString fileNameOfUrl(const QUrl &url)
{
    if (!url.isLocalFile() || !url.host().isEmpty())
        return url.toLocalFile();
    // The percent signs are decoded to bytes first, so that %E9 standing alone reaches
    // decodedFileName as the byte E9 and is held as U+DCE9.
    return decodedFileName(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

QString currentFolder()
{
    // Given no buffer, getcwd allocates one of the needed size, which has to be freed here.
    char *folder = ::getcwd(nullptr, 0);
    if (!folder)
        return {};
    const QString name = decodedFileName(QByteArray(folder));
    std::free(folder);
    return name;
}

bool enterFolder(const QString &folder)
{
    return !folder.isEmpty() && ::chdir(encodedFileName(folder).constData()) == 0;
}

// Makes a name absolute and removes ".", ".." and doubled slashes; links are followed only where
// ".." comes after them. If /a/link leads to /x/y, "/a/link/../b" becomes "/x/b", while
// "/a/link/b" stays as it is. An empty name stays empty.
QString absoluteFileName(const QString &name)
{
    if (name.isEmpty())
        return name;
    const QString absolute = name.startsWith(u'/') ? name : currentFolder() + u'/' + name;
    const QStringList parts = absolute.split(u'/', Qt::SkipEmptyParts);
    // The path so far, without its leading "/" ("" is the root).
    QString resolved;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        if (part == QLatin1String("."))
            continue;
        if (part != QLatin1String("..")) {
            resolved += u'/' + part;
            continue;
        }
        // ".." leaves the folder the path has reached, which is not the one
        // its text names when a linked folder lies on the way.
        // Where nothing is there, the text is all there is to go by.
        const QString folder = resolved.isEmpty() ? QStringLiteral("/") : resolved;
        const QString real = isFolder(folder) ? canonicalFileName(folder) : QString();
        const QString &left = real.isEmpty() ? resolved : real;
        // Cutting at the last slash turns "/x/y" into "/x" and "/x" into "", the root; ".." at the
        // root stays there.
        resolved = left.left(qMax<qsizetype>(left.lastIndexOf(u'/'), 0));
    }
    return resolved.isEmpty() ? QStringLiteral("/") : resolved;
}

bool fileExists(const QString &name)
{
    struct stat info { };
    return !name.isEmpty() && statOf(name, info);
}

bool isFolder(const QString &name)
{
    struct stat info { };
    return !name.isEmpty() && statOf(name, info) && S_ISDIR(info.st_mode);
}

// Follows one link only, so the result may be a link itself. It is empty when the name is no link
// or cannot be read.
QString linkTarget(const QString &name)
{
    const QByteArray path = encodedFileName(name);
    struct stat info { };
    if (::lstat(path.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
        return {};
    // The size a link reports may be 0 (some file systems) or stale.
    QByteArray target(qMax<qsizetype>(info.st_size, 255) + 1, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::readlink(path.constData(), target.data(), size_t(target.size()));
        if (n < 0)
            return {};
        // readlink does not say when it cut the target short, so a full buffer counts as too small
        // and is doubled until a byte is left over.
        if (n < target.size()) {
            target.truncate(n);
            break;
        }
        target.resize(target.size() * 2);
    }
    if (target.isEmpty())
        return {};
    const QString decoded = decodedFileName(target);
    if (decoded.startsWith(u'/'))
        return absoluteFileName(decoded);
    // Relative to the folder the link is in, as the system reads it.
    const QString link = absoluteFileName(name);
    // For a link /a/l that holds "../b", this resolves "/a/../b", which gives "/b" when /a is a
    // real folder.
    return absoluteFileName(link.left(link.lastIndexOf(u'/') + 1) + decoded);
}

// lstat looks at the name itself, so a link that leads nowhere is taken here although fileExists
// denies it.
bool nameTaken(const QString &name)
{
    struct stat info { };
    return !name.isEmpty() && ::lstat(encodedFileName(name).constData(), &info) == 0;
}

// realpath resolves every link and needs the whole path to exist; otherwise the result is empty.
QString canonicalFileName(const QString &name)
{
    if (name.isEmpty())
        return {};
    char *resolved = ::realpath(encodedFileName(name).constData(), nullptr);
    if (!resolved)
        return {};
    const QString canonical = decodedFileName(QByteArray(resolved));
    std::free(resolved);
    return canonical;
}

// No bits can mean that stat failed or that the mode grants nothing. Mode 0644 gives ReadOwner,
// WriteOwner, ReadGroup and ReadOther; the User bits are not set.
QFileDevice::Permissions filePermissionBits(const QString &name)
{
    struct stat info { };
    if (name.isEmpty() || !statOf(name, info))
        return {};
    QFileDevice::Permissions bits;
    for (const auto &entry : PermissionTable)
        bits.setFlag(entry.bit, (info.st_mode & entry.mode) != 0);
    return bits;
}

unsigned permissionMode(QFileDevice::Permissions bits)
{
    // Qt's User bits stand for the owner's here, as in Qt's own calls.
    if (bits & QFileDevice::ReadUser)
        bits |= QFileDevice::ReadOwner;
    if (bits & QFileDevice::WriteUser)
        bits |= QFileDevice::WriteOwner;
    if (bits & QFileDevice::ExeUser)
        bits |= QFileDevice::ExeOwner;
    mode_t mode = 0;
    for (const auto &entry : PermissionTable)
        if (bits & entry.bit)
            mode |= entry.mode;
    return mode;
}

bool setFilePermissionBits(const QString &name, QFileDevice::Permissions bits)
{
    return !name.isEmpty() && ::chmod(encodedFileName(name).constData(), permissionMode(bits)) == 0;
}

QDateTime fileModifiedTime(const QString &name)
{
    struct stat info { };
    if (name.isEmpty() || !statOf(name, info))
        return {};
    // Nanoseconds are cut, not rounded, to milliseconds: 1999999 ns count as 1 ms.
    return QDateTime::fromMSecsSinceEpoch(qint64(info.st_mtim.tv_sec) * 1000
                                          + info.st_mtim.tv_nsec / 1000000);
}

// unlink takes away a link itself and not the file it leads to, and it refuses folders.
bool removeFile(const QString &name)
{
    return !name.isEmpty() && ::unlink(encodedFileName(name).constData()) == 0;
}

bool renameFile(const QString &from, const QString &to)
{
    if (from.isEmpty() || to.isEmpty())
        return false;
    const QByteArray source = encodedFileName(from);
    const QByteArray target = encodedFileName(to);
    // The system checks and renames in one step here; a taken target ends in false, since its
    // error is not among those that lead to the fallback.
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return false;
    // A file system that cannot refuse by itself: look first.
    struct stat info { };
    // Only ENOENT shows that the name is free; with any other error it stays unknown, and the
    // rename is not tried.
    if (::lstat(target.constData(), &info) == 0 || errno != ENOENT)
        return false;
    return ::rename(source.constData(), target.constData()) == 0;
}

} // namespace tolvane
