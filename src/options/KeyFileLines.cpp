/*
 * Holds a key file as lines that keep their raw text and ending, so that one value can change
 * while untouched lines are written back byte for byte. parse() classifies the lines and records
 * where each value sits, keyLines() finds them for reading and editing alike, and bytes() joins
 * them again. setValue() and remove() both work through setValues(). Line indices hold only until
 * a line is inserted or removed.
 */
#include "options/KeyFileLines.h"

#include <QStringDecoder>

namespace tolvane {

namespace {

const QByteArray Utf8Bom = "\xEF\xBB\xBF";

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// A group name or key: only valid UTF-8 is compared with ours.
std::optional<QString> utf8Name(const QByteArray &bytes)
{
    // Stateless makes a sequence cut off at the end count as an error. The conversion runs when
    // the result becomes a QString, so name has to exist before hasError() is asked.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString name = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return name;
}

} // namespace

// One line that cannot be classified refuses the whole file, which keeps callers from rewriting
// it. Empty input gives an object without lines that setValues() can fill.
std::optional<KeyFileLines> KeyFileLines::parse(const QByteArray &bytes)
{
    KeyFileLines file;
    QByteArray body = bytes;
    if (body.startsWith(Utf8Bom)) {
        file.m_bom = Utf8Bom;
        body.remove(0, Utf8Bom.size());
    }
    // The desktops' readers end a line at a NUL; what follows would be lost.
    if (body.contains('\0'))
        return std::nullopt;

    bool inGroup = false;
    qsizetype start = 0;
    while (start < body.size()) {
        qsizetype end = body.indexOf('\n', start);
        Line line;
        if (end < 0) {
            end = body.size();
            line.text = body.mid(start);
        } else {
            // The end > start test keeps at() from looking before the start of an empty line.
            const bool crlf = end > start && body.at(end - 1) == '\r';
            line.text = body.mid(start, end - start - (crlf ? 1 : 0));
            line.ending = crlf ? "\r\n" : "\n";
            // The first line alone decides whether inserted lines end in CR LF.
            if (file.m_lines.isEmpty() && crlf)
                file.m_newLine = "\r\n";
            ++end;
        }
        start = end;

        const QByteArray trimmed = line.text.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith('#')) {
            line.kind = Kind::Other;
        } else if (trimmed.startsWith('[')) {
            if (!trimmed.endsWith(']') || trimmed.size() < 3)
                return std::nullopt;
            const std::optional<QString> name = utf8Name(trimmed.mid(1, trimmed.size() - 2));
            if (!name || name->contains(u'[') || name->contains(u']'))
                return std::nullopt;
            line.kind = Kind::Group;
            line.name = *name;
            inGroup = true;
        } else {
            const qsizetype equals = line.text.indexOf('=');
            // A key before the first group is not a key file a desktop reads.
            if (equals < 0 || !inGroup)
                return std::nullopt;
            const std::optional<QString> key = utf8Name(line.text.left(equals).trimmed());
            if (!key || key->isEmpty())
                return std::nullopt;
            line.kind = Kind::Key;
            line.name = *key;
            // Offsets count in the untrimmed text: "k = v " has its '=' at 2, so valueStart moves
            // from 3 to 4, valueEnd from 6 to 5, and the length is 1.
            qsizetype valueStart = equals + 1;
            qsizetype valueEnd = line.text.size();
            while (valueStart < valueEnd && isSpace(line.text.at(valueStart)))
                ++valueStart;
            while (valueEnd > valueStart && isSpace(line.text.at(valueEnd - 1)))
                --valueEnd;
            line.valueStart = valueStart;
            line.valueLength = valueEnd - valueStart;
        }
        file.m_lines.append(line);
    }
    return file;
}

QList<qsizetype> KeyFileLines::keyLines(const QString &group, const QString &key) const
{
    QList<qsizetype> found;
    bool inside = false;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const Line &line = m_lines.at(i);
        // Each header sets the state anew, so a group that occurs twice is searched in both
        // places. The indices come out ascending, which setValues() relies on.
        if (line.kind == Kind::Group)
            inside = line.name == group;
        else if (inside && line.kind == Kind::Key && line.name == key)
            found.append(i);
    }
    return found;
}

QList<QByteArray> KeyFileLines::values(const QString &group, const QString &key) const
{
    QList<QByteArray> found;
    for (const qsizetype i : keyLines(group, key))
        found.append(m_lines.at(i).value());
    return found;
}

std::optional<QByteArray> KeyFileLines::value(const QString &group, const QString &key) const
{
    const QList<QByteArray> found = values(group, key);
    if (found.isEmpty())
        return std::nullopt;
    return found.last();
}

void KeyFileLines::insertLine(qsizetype at, const QByteArray &text, Kind kind, const QString &name)
{
    // The line before a new one ends, whatever the file did at its end.
    if (at > 0 && m_lines[at - 1].ending.isEmpty())
        m_lines[at - 1].ending = m_newLine;
    Line line{text, m_newLine, kind, name};
    if (kind == Kind::Key) {
        // Fits only text built as key, '=' and value without blanks between, as setValues() builds
        // it.
        line.valueStart = name.toUtf8().size() + 1;
        line.valueLength = text.size() - line.valueStart;
    }
    m_lines.insert(at, line);
}

qsizetype KeyFileLines::newKeyLineAt(const QString &group)
{
    // After the last key or header line of the last group of that name, so
    // that blank lines and comments before the next group stay where they are.
    qsizetype insertAt = -1;
    bool inside = false;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const Line &line = m_lines.at(i);
        if (line.kind == Kind::Group) {
            inside = line.name == group;
            if (inside)
                insertAt = i + 1;
        } else if (inside && line.kind == Kind::Key) {
            insertAt = i + 1;
        }
    }
    // A missing group is appended, so this lookup can change the lines; the size is read again to
    // point behind the new header.
    if (insertAt < 0) {
        insertLine(m_lines.size(), '[' + group.toUtf8() + ']', Kind::Group, group);
        insertAt = m_lines.size();
    }
    return insertAt;
}

void KeyFileLines::setLineValue(qsizetype index, const QByteArray &value)
{
    Line &line = m_lines[index];
    // Only the value's bytes are swapped: "k = v " given "xy" becomes "k = xy ". Without the new
    // length the next edit would replace the wrong span.
    line.text.replace(line.valueStart, line.valueLength, value);
    line.valueLength = value.size();
}

void KeyFileLines::setValue(const QString &group, const QString &key, const QByteArray &value)
{
    // Every line of a doubled key gets the value; a missing key counts as one line and is thereby
    // created.
    const qsizetype lines = keyLines(group, key).size();
    setValues(group, key, QList<QByteArray>(std::max<qsizetype>(lines, 1), value));
}

void KeyFileLines::setValues(const QString &group, const QString &key, const QList<QByteArray> &values)
{
    const QList<qsizetype> found = keyLines(group, key);
    const qsizetype kept = std::min(found.size(), values.size());
    for (qsizetype i = 0; i < kept; ++i)
        setLineValue(found[i], values[i]);
    if (values.size() > found.size()) {
        qsizetype at = found.isEmpty() ? newKeyLineAt(group) : found.last() + 1;
        for (qsizetype i = found.size(); i < values.size(); ++i)
            insertLine(at++, key.toUtf8() + '=' + values[i], Kind::Key, key);
    }
    for (qsizetype i = found.size() - 1; i >= values.size(); --i)
        m_lines.removeAt(found[i]);
}

void KeyFileLines::remove(const QString &group, const QString &key)
{
    setValues(group, key, {});
}

QByteArray KeyFileLines::bytes() const
{
    QByteArray out = m_bom;
    for (const Line &line : m_lines) {
        out += line.text;
        out += line.ending;
    }
    return out;
}

} // namespace tolvane
