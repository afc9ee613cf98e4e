#pragma once

#include "texts/InterfaceTexts.h"

#include <QString>

namespace tolvane {

// A file name or line as messages show it: between double quotes.
inline QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The refusal of a text that the file's encoding cannot hold, naming the
// file it was meant for.
inline QString unencodableMessage(const InterfaceTexts &texts, const QString &path)
{
    return texts.text(TextKey::E64) + QLatin1Char(' ') + quoted(path);
}

// The offer of UTF-8 when the document's encoding cannot hold its text:
// the file, its encoding, the characters it lacks, the question.
inline QString utf8OfferMessage(const InterfaceTexts &texts, const QString &path, const QString &encoding,
                                const QString &characters)
{
    return quoted(path) + QStringLiteral(" (") + encoding + QStringLiteral(") ") + texts.text(TextKey::E78)
        + QLatin1Char(' ') + characters + QStringLiteral("\r\n") + texts.text(TextKey::E79);
}

} // namespace tolvane
