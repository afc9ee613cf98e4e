#pragma once

#include "document/EditorZone.h"

#include <QList>

namespace tolvane {

// An editor zone without a window, for the command-line tool and the tests.
// It keeps the last highlight so that tests can see where a fault points.
class MemoryEditorZone : public EditorZone {
public:
    struct ColouredRange {
        int from;
        int to;
        quint32 colour;
    };

    QString text() const override { return m_text; }
    void setText(const QString &text) override;
    int caretPosition() const override { return m_caret; }
    void setCaretPosition(int position) override;
    int lineCount() const override;
    bool hasLine(int line) const override;
    int contextMargin() const override { return ContextMargin; }
    void colourAll(quint32 colour) override;
    void colourRange(int from, int to, quint32 colour) override;
    void setReadOnly(bool readOnly) override { m_readOnly = readOnly; }

    bool isReadOnly() const { return m_readOnly; }
    // Ranges coloured since the whole text was last coloured.
    const QList<ColouredRange> &colouredRanges() const { return m_ranges; }
    int setTextCount() const { return m_setTextCount; }

private:
    static constexpr int ContextMargin = 5;

    QString m_text;
    // Counted when first asked: the command-line tool never asks, and a
    // large text takes milliseconds to count.
    mutable int m_lineCount = 1;
    mutable bool m_lineCountKnown = true;
    int m_caret = 0;
    bool m_readOnly = true;
    int m_setTextCount = 0;
    QList<ColouredRange> m_ranges;
};

} // namespace tolvane
