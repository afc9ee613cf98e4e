#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace tolvane {

// A desktop key file (mimeapps.list and the like) edited in place: every byte
// the program does not change, comments, other groups, the spaces around a
// value, a byte-order mark and CR LF line ends included, is written back as
// it was. Only files a desktop itself would read are taken: no NUL, and every
// line blank, a comment, a group header, or a key and value inside a group.
// Group names and keys are UTF-8; comments and values may hold any other
// bytes, which the desktops' readers pass over and which are kept.
class KeyFileLines {
public:
    static std::optional<KeyFileLines> parse(const QByteArray &bytes);

    // The values of every line of key in the groups of that name, in the
    // file's order.
    QList<QByteArray> values(const QString &group, const QString &key) const;
    // The value a desktop reads: the last of them. Nothing when no such
    // line exists.
    std::optional<QByteArray> value(const QString &group, const QString &key) const;
    // Gives every line of key in those groups the value, or adds one line at
    // the end of the last such group (a new group at the end when none).
    void setValue(const QString &group, const QString &key, const QByteArray &value);
    // Gives the n-th line of key the n-th value; lines beyond the values are
    // removed, values beyond the lines are added after the last line.
    void setValues(const QString &group, const QString &key, const QList<QByteArray> &values);
    // Removes every line of key in those groups.
    void remove(const QString &group, const QString &key);

    QByteArray bytes() const;

private:
    enum class Kind { Other, Group, Key };
    struct Line {
        QByteArray text;
        QByteArray ending; // "\n", "\r\n" or nothing for a last line without one
        Kind kind = Kind::Other;
        QString name; // the group's name, or the key
        // Where the value stands in text: the spaces around it are no part
        // of it.
        qsizetype valueStart = 0;
        qsizetype valueLength = 0;

        QByteArray value() const { return text.mid(valueStart, valueLength); }
    };
    QList<qsizetype> keyLines(const QString &group, const QString &key) const;
    qsizetype newKeyLineAt(const QString &group);
    void setLineValue(qsizetype index, const QByteArray &value);
    void insertLine(qsizetype at, const QByteArray &text, Kind kind, const QString &name);

    QByteArray m_bom;
    QList<Line> m_lines;
    QByteArray m_newLine = "\n";
};

} // namespace tolvane
