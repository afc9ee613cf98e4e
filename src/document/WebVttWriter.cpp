#include "document/WebVttWriter.h"

#include "document/DocumentStore.h"

namespace tolvane {

QString writeWebVtt(const DocumentStore &)
{
    return QString();
}

} // namespace tolvane
