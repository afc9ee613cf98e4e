#pragma once

#include "texttools/TextMeasurer.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QTextLayout>

namespace tolvane {

// Lays text out with QTextLayout, as the screen draws it. One layout object
// and one font per family, size and style serve every call, so that the
// font metrics are looked up once.
class TextLayoutMeasurer : public TextMeasurer {
public:
    TextLayoutMeasurer();

    QStringList layoutLines(const std::vector<TextRun> &runs, int width) override;

private:
    const QFont &fontFor(const TextRun &run);

    QTextLayout m_layout;
    QHash<QString, QFont> m_fonts;
    QList<QTextLayout::FormatRange> m_formats;
    QString m_text;           // what is laid out
    QList<qsizetype> m_source; // for each character of m_text (and its end), the index in the runs' text
    QString m_runsText;       // the runs joined
};

} // namespace tolvane
