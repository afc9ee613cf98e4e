/*
 * Prints a TagMark in GoogleTest messages, for instance as 7:"{y:b}".
 */
#pragma once

#include "texttools/TagMarks.h"

#include <ostream>

namespace tolvane {

// Found by argument-dependent lookup, so it must stay in the type's namespace.
inline void PrintTo(const TagMark &mark, std::ostream *os)
{
    *os << mark.position << ":\"" << mark.text.toStdString() << '"';
}

} // namespace tolvane
