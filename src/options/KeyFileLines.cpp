#include "options/KeyFileLines.h"

#include <QStringDecoder>

namespace tolvane {

namespace {

const QByteArray Utf8Bom = "\xEF\xBB\xBF";

} // namespace

std::optional<KeyFileLines> KeyFileLines::parse(const QByteArray &bytes)
{
    KeyFileLines file;
    QByteArray body = bytes;
    if (body.startsWith(Utf8Bom)) {
        file.m_bom = Utf8Bom;
        body.remove(0, Utf8Bom.size());
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(body);
    if (decoder.hasError() || text.contains(QChar(0)))
        return std::nullopt;

    bool inGroup = false;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        Line line;
        if (end < 0) {
            end = text.size();
            line.text = text.mid(start);
        } else {
            const bool crlf = end > start && text.at(end - 1) == u'\r';
            line.text = text.mid(start, end - start - (crlf ? 1 : 0));
            line.ending = crlf ? "\r\n" : "\n";
            if (file.m_lines.isEmpty() && crlf)
                file.m_newLine = "\r\n";
            ++end;
        }
        start = end;

        const QString trimmed = line.text.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#')) {
            line.kind = Kind::Other;
        } else if (trimmed.startsWith(u'[')) {
            if (!trimmed.endsWith(u']') || trimmed.size() < 3)
                return std::nullopt;
            const QString name = trimmed.mid(1, trimmed.size() - 2);
            if (name.contains(u'[') || name.contains(u']'))
                return std::nullopt;
            line.kind = Kind::Group;
            line.name = name;
            inGroup = true;
        } else {
            const qsizetype equals = trimmed.indexOf(u'=');
            // A key before the first group is not a key file a desktop reads.
            if (equals <= 0 || !inGroup)
                return std::nullopt;
            line.kind = Kind::Key;
            line.name = trimmed.left(equals).trimmed();
        }
        file.m_lines.append(line);
    }
    return file;
}

template <typename Visit>
void KeyFileLines::forKeyLines(const QString &group, const QString &key, Visit visit) const
{
    bool inside = false;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const Line &line = m_lines.at(i);
        if (line.kind == Kind::Group)
            inside = line.name == group;
        else if (inside && line.kind == Kind::Key && line.name == key)
            visit(i, line);
    }
}

std::optional<QString> KeyFileLines::value(const QString &group, const QString &key) const
{
    std::optional<QString> found;
    forKeyLines(group, key, [&](qsizetype, const Line &line) {
        const QString trimmed = line.text.trimmed();
        found = trimmed.mid(trimmed.indexOf(u'=') + 1).trimmed();
    });
    return found;
}

void KeyFileLines::insertLine(qsizetype at, const QString &text, Kind kind, const QString &name)
{
    // The line before a new one ends, whatever the file did at its end.
    if (at > 0 && m_lines[at - 1].ending.isEmpty())
        m_lines[at - 1].ending = m_newLine;
    m_lines.insert(at, Line{text, m_newLine, kind, name});
}

void KeyFileLines::setValue(const QString &group, const QString &key, const QString &value)
{
    const QString text = key + u'=' + value;
    QList<qsizetype> found;
    forKeyLines(group, key, [&](qsizetype i, const Line &) { found.append(i); });
    if (!found.isEmpty()) {
        for (const qsizetype i : found)
            m_lines[i].text = text;
        return;
    }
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
    if (insertAt < 0) {
        insertLine(m_lines.size(), u'[' + group + u']', Kind::Group, group);
        insertAt = m_lines.size();
    }
    insertLine(insertAt, text, Kind::Key, key);
}

void KeyFileLines::remove(const QString &group, const QString &key)
{
    QList<qsizetype> found;
    forKeyLines(group, key, [&](qsizetype i, const Line &) { found.append(i); });
    for (auto it = found.crbegin(); it != found.crend(); ++it)
        m_lines.removeAt(*it);
}

QByteArray KeyFileLines::bytes() const
{
    QByteArray out = m_bom;
    for (const Line &line : m_lines) {
        out += line.text.toUtf8();
        out += line.ending;
    }
    return out;
}

} // namespace tolvane
