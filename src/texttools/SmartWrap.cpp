/*
 * Re-breaks the text of the records of the loaded document and reports how many changes that made.
 * Each record loses its old breaks and then its tags, is wrapped by characters or by measured
 * width, and gets its tags back from the same marks. The changes are summed over the records and
 * added to the store's count before the editor text and the report are brought up to date.
 */
#include "texttools/SmartWrap.h"

#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "document/NoSubtitleNotice.h"
#include "document/RecordWriter.h"
#include "texttools/TagMarks.h"
#include "texttools/TextMeasurer.h"
#include "texttools/WrapByCharacters.h"
#include "texttools/WrapByWidth.h"
#include "timing/ChangeReport.h"

#include <algorithm>
#include <limits>

namespace tolvane {

namespace {

// Old breaks become spaces; each one is a change.
int removeBreaks(QString &text)
{
    // The copy kept by SmartWrap shares this string's data, and walking it for writing would
    // duplicate it, so a text without breaks leaves early.
    if (!text.contains(u'|'))
        return 0;
    int count = 0;
    for (QChar &c : text) {
        if (c == u'|') {
            c = u' ';
            ++count;
        }
    }
    return count;
}

} // namespace

QStringList SmartWrapResolutions()
{
    return {QStringLiteral("640x480"),   QStringLiteral("800x600"),   QStringLiteral("1024x768"),
            QStringLiteral("1152x864"),  QStringLiteral("1280x720"),  QStringLiteral("1280x768"),
            QStringLiteral("1280x960"),  QStringLiteral("1280x1024"), QStringLiteral("1360x768"),
            QStringLiteral("1600x900"),  QStringLiteral("1600x1024"), QStringLiteral("1600x1200"),
            QStringLiteral("1920x1080"), QStringLiteral("1920x1200"), QStringLiteral("1920x1440"),
            QStringLiteral("2048x1536")};
}

// "1024x768" gives 1024; "x768" has nothing to convert in front of the "x" and gives 0.
int ResolutionWidth(QStringView resolution)
{
    const qsizetype x = resolution.indexOf(u'x');
    if (x < 0)
        return 0;
    bool ok = false;
    const int width = resolution.first(x).trimmed().toInt(&ok);
    return ok ? width : 0;
}

void SmartWrap(Engine &engine, const SmartWrapSettings &settings, TextMeasurer *measurer)
{
    DocumentStore &store = engine.store;
    if (!store.DocumentLoaded) {
        NoSubtitleNotice(engine);
        return;
    }
    const TagDelimiters delimiters = store.Base == TimingBase::Frames ? TagDelimiters{u'{', u'}'}
                                                                      : TagDelimiters{u'<', u'>'};
    const bool byWidth = settings.method == WrapMethod::ByDisplayWidth;
    Q_ASSERT(!byWidth || measurer);
    const int width = byWidth ? WrapWidth(settings.resolutionWidth, settings.zonePercent) : 0;

    qint64 changes = 0;
    for (int i = 1; i <= store.RecordCount; ++i) {
        QString &text = store.RecordText[i];
        // Taken before the breaks go, since the comparison after wrapping needs the stored text.
        const QString before = text;
        // Breaks are replaced before the tags are lifted out; the marks then belong to the text
        // being wrapped and must go back into that same text.
        int recordChanges = removeBreaks(text);
        TagMarks marks = ExtractTags(text, delimiters);
        if (!byWidth)
            recordChanges += WrapByCharacters(text, marks, settings.characters);
        else if (measurer)
            recordChanges += WrapByWidth(text, marks, store.Base, settings.font, width, *measurer);
        InsertTags(text, marks);
        // Dialogue-dash breaks count nothing of their own; a record they
        // alone changed still counts once, so that the document is changed.
        if (recordChanges == 0 && text != before)
            recordChanges = 1;
        changes += recordChanges;
    }
    // The sum is made in 64 bits and capped: 2147483640 and 10 more changes stay at 2147483647
    // instead of overflowing.
    store.ChangeCount = qint32(std::min<qint64>(qint64(store.ChangeCount) + changes, std::numeric_limits<qint32>::max()));

    ProgramLinesInText(engine);
    ChangeReport(engine);
}

} // namespace tolvane
