#pragma once

#include "document/DocumentStore.h"
#include "support/EngineFixture.h"

#include <QStringList>

namespace tolvane::test {

// Which repair modes a line case holds for.
enum class Mode { Both, Advanced, Basic };

// One line under a kind's rules: what it becomes, the changes counted and,
// when it fails, the reason and the column the caret is put on.
struct LineCase {
    const char16_t *input;
    Mode mode;
    const char16_t *line; // after the pass, or as quoted by the report
    int changes;
    const char16_t *reason; // nullptr when the line passes
    int column;
};

// One fixture for the whole run: building a store of full capacity costs
// far more under the sanitizers than any rule run, and the tables run many.
// It comes back empty, with the default settings and English texts.
inline EngineFixture &freshFixture()
{
    static EngineFixture f;
    f.store.Reinitialization();
    f.store.VerificationPassed = false;
    f.settings = Settings{};
    f.texts.resetToBuiltInEnglish();
    f.dialogs.shown.clear();
    f.dialogs.answers.clear();
    f.editor.setText(QString());
    return f;
}

// Puts the lines into LineStore and, joined by CR LF, into the editor, as
// the verification cycle finds them after splitting the editor text.
inline void loadLines(EngineFixture &f, const QStringList &lines)
{
    f.setLines(lines);
    f.editor.setText(lines.join(QStringLiteral("\r\n")));
}

// Offset of column (1-based) on line (1-based) of a CR LF text, counted
// without help from the program's own line location.
inline int offsetOf(const QString &text, int line, int column)
{
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    int offset = 0;
    for (int i = 0; i < line - 1 && i < lines.size(); ++i)
        offset += int(lines[i].size()) + 2;
    return offset + column - 1;
}

} // namespace tolvane::test
