#pragma once

#include <QString>

namespace tolvane {

// A file name or line as messages show it: between double quotes.
inline QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace tolvane
