#include "texttools/RemoveComments.h"

#include "document/Dialogs.h"
#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "document/NoSubtitleNotice.h"
#include "document/RecordWriter.h"
#include "timing/ChangeReport.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace tolvane {

namespace {

// An opener still waiting for its closer, and whether a ":" stands between
// it and the next such opener (or the end of what was kept).
struct OpenGroup {
    qsizetype position;
    bool colon;
};

} // namespace

int removeGroups(QString &text, QChar opener, QChar closer, bool colonOnly)
{
    // The kept text grows character by character. Only the openers after
    // the last group that stays can still start a group: a group that stays
    // is never removed later, so every opener before it stays blocked. Of
    // the waiting openers only the last can close; removing its group lets
    // the one before it reach on.
    QString kept;
    kept.reserve(text.size());
    std::vector<OpenGroup> waiting;
    int removed = 0;
    for (const QChar c : text) {
        if (c == opener) {
            waiting.push_back({kept.size(), false});
            kept += c;
        } else if (c == closer && !waiting.empty()) {
            const OpenGroup group = waiting.back();
            waiting.pop_back();
            if (!colonOnly || group.colon) {
                kept.truncate(group.position);
                ++removed;
            } else {
                kept += c;
                waiting.clear();
            }
        } else {
            if (c == u':' && !waiting.empty())
                waiting.back().colon = true;
            kept += c;
        }
    }
    if (removed > 0)
        text = kept;
    return removed;
}

int removeComments(QString &text, const RemoveCommentsSettings &settings)
{
    int removed = 0;
    if (settings.braces)
        removed += removeGroups(text, u'{', u'}', settings.bracesWithColon);
    if (settings.angleBrackets)
        removed += removeGroups(text, u'<', u'>', false);
    if (settings.squareBrackets)
        removed += removeGroups(text, u'[', u']', false);
    return removed;
}

int deleteEmptyRecords(DocumentStore &store)
{
    const int count = store.RecordCount;
    int kept = 0;
    for (int k = 1; k <= count; ++k) {
        if (store.RecordText[k].isEmpty())
            continue;
        ++kept;
        if (kept != k) {
            store.RecordStart[kept] = store.RecordStart[k];
            store.RecordEnd[kept] = store.RecordEnd[k];
            store.RecordText[kept] = std::move(store.RecordText[k]);
        }
    }
    // The places left over are cleared as deleting one record at a time
    // clears the last place.
    for (int k = kept + 1; k <= count; ++k) {
        store.RecordStart[k] = 0;
        store.RecordEnd[k] = 0;
        store.RecordText[k].clear();
    }
    store.RecordCount = kept;
    return count - kept;
}

void RemoveComments(Engine &engine, const RemoveCommentsSettings &settings)
{
    DocumentStore &store = engine.store;
    if (!store.DocumentLoaded) {
        NoSubtitleNotice(engine);
        return;
    }
    qint64 count = 0;
    for (int k = 1; k <= store.RecordCount; ++k)
        count += removeComments(store.RecordText[k], settings);
    if (count == 0) {
        engine.dialogs.information(changesMadeText(engine, 0));
        return;
    }
    count += deleteEmptyRecords(store);
    // Writing in SubRip form takes out the display lines left without text
    // and counts them itself.
    const qint32 beforeWriting = store.ChangeCount;
    ProgramLinesInText(engine);
    count += qint64(store.ChangeCount) - beforeWriting;
    store.ChangeCount = qint32(std::min<qint64>(qint64(beforeWriting) + count, std::numeric_limits<qint32>::max()));
    engine.dialogs.information(changesMadeText(engine, count));
    store.ReportedChangeCount = store.ChangeCount;
}

} // namespace tolvane
