/*
 * Repairs the times and texts of the store's records by plain, repeated searching, as a yardstick
 * for the fast repair. literalRepairTimes runs up to two passes of repairRecords, followed by the
 * tag tidying in the Times base, and ends with either a fault box or a box giving the number of
 * changes. literalRepairTimesSilently makes a single pass without an engine, so it shows nothing
 * and answers only through its result. Records are counted from 1, and the order of the repair
 * steps matters, since later steps build on values filled in by earlier ones.
 */
#include "verify/RepairTimesOracle.h"

#include "document/Dialogs.h"
#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "document/LineLocation.h"
#include "document/RecordWriter.h"
#include "texts/InterfaceTexts.h"

#include <algorithm>
#include <limits>

namespace tolvane::test {

namespace {

// Three seconds in milliseconds, the length given to a record when only one of its ends can be
// used.
constexpr qint64 DefaultDuration = 3000;

// Sums are made in 64 bits and cut to the 32-bit range here, so a start near the largest value
// gets the largest end and does not wrap to a negative one.
qint32 clamped(qint64 value)
{
    return qint32(std::clamp<qint64>(value, std::numeric_limits<qint32>::min(),
                                     std::numeric_limits<qint32>::max()));
}

// Works directly on the caller's store and owns neither pointer nor reference. A null engine means
// silent work: the report methods then return at once, but timesFitSubRip and showChanges use the
// engine unchecked and must not be called without one.
class LiteralRepair {
public:
    LiteralRepair(DocumentStore &store, Engine *engine)
        : s(store)
        , engine(engine)
    {
    }

    // Everything but the tag tidying; false where a fault is reported.
    bool repairRecords();
    void removeRepeatedOpeningTags();
    void showChanges();
    // SubRip form writes hours with two digits: false, with the refusal,
    // when a start or end is 100 hours or more.
    bool timesFitSubRip();

private:
    void removeRecord(int k);
    void reportLine(int line, const QString &reason, bool withReason);
    void reportRecord(int k, TextKey reasonKey);
    void plusOne() { ++s.ChangeCount; }

    qint32 *Start() { return s.RecordStart.data(); }
    qint32 *End() { return s.RecordEnd.data(); }
    QString *Text() { return s.RecordText.data(); }

    DocumentStore &s;
    Engine *engine;
};

// Closes the gap by moving later entries down one place. The last step of the loop reads entry N +
// 1, so the arrays need one entry beyond the last record. The freed entry is then emptied, and the
// removal counts as one change.
void LiteralRepair::removeRecord(int k)
{
    int &N = s.RecordCount;
    for (int i = k; i < N; ++i) {
        Start()[i] = Start()[i + 1];
        End()[i] = End()[i + 1];
        Text()[i] = Text()[i + 1];
    }
    Start()[N] = 0;
    End()[N] = 0;
    Text()[N] = QString();
    --N;
    plusOne();
}

void LiteralRepair::reportLine(int line, const QString &reason, bool withReason)
{
    // In silent work VerificationPassed is left alone as well; the caller learns of the fault only
    // from the false that repairRecords returns.
    if (!engine)
        return;
    QString box = engine->texts.text(TextKey::E9) + QStringLiteral(" ") + QString::number(line)
        + QStringLiteral(":\r\n\"") + s.LineStore[line] + QStringLiteral("\"");
    if (withReason)
        box += QStringLiteral("\r\n") + reason;
    engine->dialogs.error(box);
    s.VerificationPassed = false;
    GoToLocNr(*engine, line, 1, true);
}

bool LiteralRepair::timesFitSubRip()
{
    if (s.Base != TimingBase::Times)
        return true;
    for (int k = 1; k <= s.RecordCount; ++k) {
        // 100 hours are 360000000 ms. The unsigned comparison also refuses negative values, since
        // -1 becomes 4294967295.
        if (quint32(Start()[k]) >= 360000000u || quint32(End()[k]) >= 360000000u) {
            engine->dialogs.error(engine->texts.text(TextKey::E65) + QStringLiteral(" ") + QString::number(k));
            s.VerificationPassed = false;
            return false;
        }
    }
    return true;
}

void LiteralRepair::reportRecord(int k, TextKey reasonKey)
{
    if (!engine)
        return;
    // When the times cannot be written in SubRip form, that refusal takes the place of the fault,
    // because the lines below could not be rewritten.
    if (!timesFitSubRip())
        return;
    // Writes the records out again first, so that the line quoted in the box shows the values
    // repaired so far.
    LinesInText(*engine);
    int n = k;
    if (s.Base != TimingBase::Frames) {
        n = 2;
        for (int i = 1; i <= k - 1; ++i)
            n += 4 + int(Text()[i].count(u'|'));
    }
    reportLine(n, engine->texts.text(reasonKey), true);
}

bool LiteralRepair::repairRecords()
{
    int &N = s.RecordCount;
    // These pointers stay valid through removals, which move entries within the arrays and do not
    // resize them.
    qint32 *S = Start();
    qint32 *E = End();
    QString *T = Text();

    // The line of the last record with a text: where a record without values
    // at the end stands once the records without text are gone.
    int lastLine = N;
    while (lastLine > 1 && T[lastLine].isEmpty())
        --lastLine;
    // Empty texts.
    for (;;) {
        int found = 0;
        for (int k = 1; k <= N && !found; ++k) {
            if (T[k].isEmpty())
                found = k;
        }
        if (!found)
            break;
        removeRecord(found);
    }
    // First start (nothing to fill without records).
    if (N >= 1 && S[1] == NoValue) {
        S[1] = 0;
        plusOne();
    }
    // Last end.
    if (N >= 1 && E[N] == NoValue) {
        // With neither value there is nothing to reckon from. The lines have not been rewritten
        // yet, so the report uses the line number found before the removals.
        if (S[N] == NoValue) {
            reportLine(lastLine, QString(), false);
            return false;
        }
        E[N] = clamped(qint64(S[N]) + DefaultDuration);
        plusOne();
    }
    // Equal start and end.
    for (int k = 1; k <= N - 1; ++k) {
        if (S[k] == E[k] && S[k] != NoValue) {
            // 4000 to 4000 before a start of 4400 gives min(7000, 4400) = 4400.
            E[k] = clamped(std::min(qint64(S[k]) + DefaultDuration, qint64(S[k + 1])));
            plusOne();
        }
    }
    // Missing starts.
    for (int k = 2; k <= N; ++k) {
        if (S[k] == NoValue && E[k - 1] != NoValue) {
            // After an end of 2000, a record ending at 9000 starts at max(2000, 6000) = 6000.
            S[k] = clamped(std::max(qint64(E[k - 1]), qint64(E[k]) - DefaultDuration));
            plusOne();
        }
    }
    // Missing ends.
    for (int k = 1; k <= N - 1; ++k) {
        if (E[k] == NoValue && S[k + 1] != NoValue) {
            E[k] = S[k + 1];
            plusOne();
        }
    }
    // Undeterminable start.
    for (int k = 1; k <= N; ++k) {
        if (S[k] == NoValue) {
            reportRecord(k, TextKey::E54);
            return false;
        }
    }
    // Undeterminable end.
    for (int k = 1; k <= N; ++k) {
        if (E[k] == NoValue) {
            reportRecord(k, TextKey::E55);
            return false;
        }
    }
    // Overlaps.
    for (int k = 1; k <= N - 1; ++k) {
        if (S[k] >= E[k]) {
            E[k] = clamped(std::min(qint64(S[k]) + DefaultDuration, qint64(S[k + 1])));
            plusOne();
            // If the new end still does not lie after the start, the start is pulled back, but
            // only when the previous record ends early enough to leave room.
            if (S[k] >= E[k] && k > 1 && E[k - 1] < E[k]) {
                S[k] = clamped(std::max(qint64(E[k]) - DefaultDuration, qint64(E[k - 1])));
                plusOne();
            }
        }
        if (S[k + 1] < E[k]) {
            // 1000-5000 before 3000-6000 is cut to end at 3000. When the starts are equal or
            // reversed, the next start moves instead: 10000-12000 twice gives the second a start
            // of max(12000, 9000) = 12000. The next round of the loop sees the moved start.
            if (S[k] < S[k + 1])
                E[k] = S[k + 1];
            else
                S[k + 1] = clamped(std::max(qint64(E[k]), qint64(E[k + 1]) - DefaultDuration));
            plusOne();
        }
    }
    // Repeats.
    for (;;) {
        int found = 0;
        for (int k = 1; k <= N - 1 && !found; ++k) {
            if (T[k] == T[k + 1] && E[k] == S[k + 1])
                found = k;
        }
        if (!found)
            break;
        // The end must be taken over before the removal overwrites that entry. Searching again
        // from the first record lets the merged one absorb the next repeat.
        E[found] = E[found + 1];
        removeRecord(found + 1);
    }
    // Separators.
    for (int k = 1; k <= N; ++k) {
        // One change for each separator deleted. A text made only of separators ends up empty, and
        // its record is removed by the next pass, if there is one.
        while (T[k].startsWith(u'|')) {
            T[k].remove(0, 1);
            plusOne();
        }
        while (T[k].endsWith(u'|')) {
            T[k].chop(1);
            plusOne();
        }
        for (qsizetype p = T[k].indexOf(u"||"); p >= 0; p = T[k].indexOf(u"||")) {
            T[k].remove(p, 1);
            plusOne();
        }
    }
    // First record.
    if (N >= 1 && S[1] >= E[1]) {
        S[1] = clamped(std::max<qint64>(0, qint64(E[1]) - DefaultDuration));
        plusOne();
    }
    // Last record.
    if (N >= 1 && S[N] >= E[N]) {
        E[N] = clamped(qint64(S[N]) + DefaultDuration);
        plusOne();
    }
    // Start not before end.
    for (int k = 1; k <= N; ++k) {
        if (S[k] >= E[k]) {
            reportRecord(k, TextKey::E52);
            return false;
        }
    }
    // End after the next start.
    for (int k = 1; k <= N - 1; ++k) {
        if (S[k + 1] < E[k]) {
            reportRecord(k, TextKey::E53);
            return false;
        }
    }
    return true;
}

void LiteralRepair::removeRepeatedOpeningTags()
{
    const char16_t *const pairs[][2] = {
        {u"<b>", u"</b>"}, {u"<i>", u"</i>"}, {u"<u>", u"</u>"}, {u"<s>", u"</s>"}};
    for (int k = 1; k <= s.RecordCount; ++k) {
        QString &T = Text()[k];
        for (const auto &pair : pairs) {
            const QString open = QString::fromUtf16(pair[0]);
            const QString close = QString::fromUtf16(pair[1]);
            // 1-based positions throughout, as described.
            qsizetype pos = 1;
            for (;;) {
                const qsizetype o = T.indexOf(open, pos - 1) + 1;
                if (o == 0)
                    break;
                const qsizetype closing = T.indexOf(close, o + 3 - 1) + 1;
                // Without a closing tag the span reaches the end of the text.
                qsizetype e = closing == 0 ? T.size() + 1 : closing;
                for (;;) {
                    // Searching again from just behind the first tag finds one that a deletion has
                    // joined: "<i>x<<i>i>y" becomes "<i>x<i>y" and then "<i>xy".
                    const qsizetype p = T.indexOf(open, o + 3 - 1) + 1;
                    if (p == 0 || p + 2 >= e)
                        break;
                    T.remove(p - 1, 3);
                    // The closing tag has moved left by the three characters removed.
                    e -= 3;
                    plusOne();
                }
                pos = e + 4;
            }
        }
    }
}

void LiteralRepair::showChanges()
{
    if (s.ChangeCount - s.ReportedChangeCount >= 1) {
        engine->dialogs.information(engine->texts.text(TextKey::E11) + QStringLiteral(" ")
                                    + QString::number(s.ChangeCount - s.ReportedChangeCount)
                                    + QStringLiteral(" ") + engine->texts.text(TextKey::E12));
    }
}

} // namespace

void literalRepairTimes(Engine &engine)
{
    DocumentStore &s = engine.store;
    LiteralRepair repair(s, &engine);
    s.VerificationPassed = true;
    for (int pass = 1;; ++pass) {
        const qint32 before = s.ChangeCount;
        if (!repair.repairRecords())
            return;
        if (s.Base == TimingBase::Times)
            repair.removeRepeatedOpeningTags();
        // The second pass picks up what the first one produced, such as emptied texts; whatever
        // the second produces is left as it is.
        if (s.ChangeCount == before || pass == 2) {
            if (repair.timesFitSubRip())
                repair.showChanges();
            return;
        }
    }
}

bool literalRepairTimesSilently(DocumentStore &store)
{
    LiteralRepair repair(store, nullptr);
    return repair.repairRecords();
}

} // namespace tolvane::test
