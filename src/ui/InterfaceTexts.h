#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace tolvane {

// The table of interface texts: every caption, hint and message the program
// shows, under keys made of a group letter and a 1-based index (B1..B20,
// L1..L26, R1..R12, M1..M21, T1..T5, H1..H25, A1..A6, C1..C11, P1..P8,
// E1..E63, then our own messages from E64 on). It starts with the built-in
// English texts; a language file may replace them later.
class InterfaceTexts {
public:
    InterfaceTexts(); // filled with the built-in English texts

    // The text under key, such as "E9". An unknown key is a programming
    // error; it yields an empty (null) text, and setText ignores it.
    QString text(QStringView key) const;
    void setText(QStringView key, const QString &value);

    // Index of key in the fixed order of the table (B1 = 0, E63 = 196), or -1.
    // Keys are a capital group letter and a decimal without leading zeros.
    static int indexOf(QStringView key);
    // The 197 texts a language file holds, plus our own messages after E63.
    static int size();

    void resetToBuiltInEnglish();

private:
    QStringList m_texts;
};

} // namespace tolvane
