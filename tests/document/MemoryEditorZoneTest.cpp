#include "document/MemoryEditorZone.h"

#include <gtest/gtest.h>

#include <QString>

namespace tolvane {
namespace {

// The zone answers whether a line exists without counting the whole text;
// its answer must agree with the count it gives when asked for it.
TEST(MemoryEditorZone, HasLineAgreesWithTheLineCount)
{
    for (const char *text : {"", "a", "a\r\nb", "a\r\nb\r\n", "\r\n\r\n\r\n", "a\rb\rc"}) {
        MemoryEditorZone counted;
        counted.setText(QString::fromLatin1(text));
        const int lines = counted.lineCount();
        for (int line = -1; line <= lines + 2; ++line) {
            MemoryEditorZone fresh;
            fresh.setText(QString::fromLatin1(text));
            EXPECT_EQ(fresh.hasLine(line), line >= 1 && line <= lines) << text << " line " << line;
            EXPECT_EQ(counted.hasLine(line), line >= 1 && line <= lines) << text << " line " << line;
        }
    }
}

} // namespace
} // namespace tolvane
