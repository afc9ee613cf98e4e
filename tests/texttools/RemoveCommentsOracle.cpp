/*
 * Removes bracket groups and empty records one at a time, looking afresh after each removal, to
 * give results the faster code can be compared with. Both functions change what they are given and
 * return how many removals they made.
 */
#include "texttools/RemoveCommentsOracle.h"

#include "document/DocumentStore.h"

namespace tolvane::test {

int literalRemoveGroups(QString &text, QChar opener, QChar closer, bool colonOnly)
{
    int count = 0;
    int p = 1; // 1-based, as the rule counts
    // The last character is not tried as an opener, since no closer can follow it.
    while (p < text.size()) {
        if (text[p - 1] == opener) {
            int close = 0;
            for (int j = p + 1; j <= text.size(); ++j) {
                if (text[j - 1] == closer) {
                    close = j;
                    break;
                }
                if (text[j - 1] == opener)
                    break;
            }
            if (close > 0) {
                // For "{y:i}" p is 1 and close is 5, so mid(1, 3) gives "y:i", the text without
                // its brackets.
                const bool qualifies = !colonOnly || text.mid(p, close - p - 1).contains(u':');
                if (qualifies) {
                    text.remove(p - 1, close - p + 1);
                    ++count;
                    // An opener further left may reach a closer now: once "{b:c}" is gone from
                    // "{a{b:c}d}", the outer group is "{ad}".
                    p = 1;
                    continue;
                }
            }
        }
        ++p;
    }
    return count;
}

int literalDeleteEmptyRecords(DocumentStore &store)
{
    int count = 0;
    int k = 1;
    while (k <= store.RecordCount) {
        if (!store.RecordText[k].isEmpty()) {
            ++k;
            continue;
        }
        for (int i = k; i < store.RecordCount; ++i) {
            store.RecordStart[i] = store.RecordStart[i + 1];
            store.RecordEnd[i] = store.RecordEnd[i + 1];
            store.RecordText[i] = store.RecordText[i + 1];
        }
        // The last entry was copied down and is now free, so it is emptied before the count drops.
        // k stays put, as the next record has moved into its place.
        store.RecordStart[store.RecordCount] = 0;
        store.RecordEnd[store.RecordCount] = 0;
        store.RecordText[store.RecordCount].clear();
        --store.RecordCount;
        ++count;
    }
    return count;
}

} // namespace tolvane::test
