#pragma once

#include <QString>

namespace tolvane {

// Whether the text holds its characters (alone or shared with other
// QStrings) rather than viewing characters held elsewhere, as the store's
// lines made with QString::fromRawData do. A view lives only as long as
// what it views, so only a text that holds its characters may be kept.
inline bool holdsItsCharacters(const QString &text)
{
    return text.isSharedWith(text);
}

// The text itself when it holds its characters (no copy), else a copy that
// does.
inline QString heldText(const QString &text)
{
    if (text.isEmpty() || holdsItsCharacters(text))
        return text;
    return QString(text.constData(), text.size());
}

} // namespace tolvane
