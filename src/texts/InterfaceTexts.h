#pragma once

#include "texts/TextKey.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace tolvane {

// The table of interface texts: every caption, hint and message the program
// shows, under the keys of TextKey. It starts with the built-in English
// texts; a language file may replace them later.
class InterfaceTexts {
public:
    InterfaceTexts(); // filled with the built-in English texts

    QString text(TextKey key) const { return m_texts.at(static_cast<int>(key)); }
    void setText(TextKey key, const QString &value) { m_texts[static_cast<int>(key)] = value; }

    // The key written as text, such as "E9" in a language file: a capital
    // group letter and a decimal without leading zeros. Nothing for any
    // other text.
    static std::optional<TextKey> keyOf(QStringView key);
    // Index of key in the fixed order of the table (B1 = 0, E63 = 196), or -1.
    static int indexOf(QStringView key);
    // The 197 texts a language file holds, plus our own messages after E63.
    static int size();

    void resetToBuiltInEnglish();

private:
    QStringList m_texts;
};

} // namespace tolvane
