#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace tolvane {

// A desktop key file (mimeapps.list and the like) edited in place: every line
// the program does not change, comments, other groups, a byte-order mark and
// CR LF line ends included, is written back byte for byte. Only files a
// desktop itself would read are taken: valid UTF-8 whose every line is blank,
// a comment, a group header, or a key and value inside a group.
class KeyFileLines {
public:
    static std::optional<KeyFileLines> parse(const QByteArray &bytes);

    // The value of key in the groups of that name; a later line wins, as
    // desktops read it. Nothing when no such line exists.
    std::optional<QString> value(const QString &group, const QString &key) const;
    // Gives every line of key in those groups the value, or adds one line at
    // the end of the last such group (a new group at the end when none).
    void setValue(const QString &group, const QString &key, const QString &value);
    // Removes every line of key in those groups.
    void remove(const QString &group, const QString &key);

    QByteArray bytes() const;

private:
    enum class Kind { Other, Group, Key };
    struct Line {
        QString text;
        QByteArray ending; // "\n", "\r\n" or nothing for a last line without one
        Kind kind = Kind::Other;
        QString name; // the group's name, or the key
    };
    // Calls visit(index, line) for every key line of key in the groups.
    template <typename Visit> void forKeyLines(const QString &group, const QString &key, Visit visit) const;
    void insertLine(qsizetype at, const QString &text, Kind kind, const QString &name);

    QByteArray m_bom;
    QList<Line> m_lines;
    QByteArray m_newLine = "\n";
};

} // namespace tolvane
