#pragma once

#include <QLibrary>

namespace tolvane {

// Sets function to the function of that name in a loaded library; false
// (and function null) when the library has none. The media libraries are
// loaded at run time rather than linked, and each of their functions is
// found this way.
template <typename Function>
bool resolveFunction(QLibrary &library, Function &function, const char *name)
{
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

} // namespace tolvane
