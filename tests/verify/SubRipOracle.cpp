/*
 * Checks the counter, time and empty lines of a SubRip text in the document store, repairs what it
 * can and stops at the first fault it must report. A block is a digits-only line with a time line
 * under it, and its time line is checked when the next block or the end of the text is reached.
 * Line and column numbers count from 1, QString indexes from 0. Repairs add to ChangeCount along
 * the way, while RecordCount is written at the end of a passing run.
 */
#include "verify/SubRipOracle.h"

#include "document/Dialogs.h"
#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "document/KindDetection.h"
#include "document/Settings.h"
#include "texts/InterfaceTexts.h"
#include "verify/FaultReport.h"

#include <algorithm>

namespace tolvane::test {

namespace {

const QString Zero = QStringLiteral("00:00:00.000");
const QString SpacedArrow = QStringLiteral(" --> ");

QString lineOf(const DocumentStore &store, int i)
{
    return i >= 1 && i <= store.LineCount ? store.LineStore[i] : QString();
}

bool timeLine(const DocumentStore &store, int i)
{
    return IsSubRipTimeLine(lineOf(store, i));
}

bool digitsOnly(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (QChar ch : s)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

// Puts text in as line `at`; the lines from `at` on move down one place.
bool insertLine(DocumentStore &store, int at, const QString &text)
{
    if (store.LineCount >= MaxEntries)
        return false;
    // Moves from the back because source and target overlap. The last line goes to LineCount + 1,
    // which the check above keeps at MaxEntries or less, so the store needs an element with that
    // index.
    std::move_backward(store.LineStore.begin() + at, store.LineStore.begin() + store.LineCount + 1,
                       store.LineStore.begin() + store.LineCount + 2);
    store.LineStore[at] = text;
    ++store.LineCount;
    return true;
}

// Expected character of position k (1..12) of a time: 'd' for a digit.
char expectedAt(int k)
{
    return k == 3 || k == 6 ? ':' : k == 9 ? '.' : 'd';
}

bool fits(QChar ch, int k)
{
    const char e = expectedAt(k);
    if (e == 'd')
        return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
    if (e == '.')
        return ch == QLatin1Char('.') || ch == QLatin1Char(',');
    return ch == QLatin1Char(e);
}

bool timeFieldAt(const QString &t, int from)
{
    if (from < 1 || t.size() < from + 11)
        return false;
    // Position k of a field starting at column `from` is index from + k - 2: for from = 18 these
    // are the indexes 17 to 28, so the line needs 29 characters.
    for (int k = 1; k <= 12; ++k)
        if (!fits(t[from + k - 2], k))
            return false;
    return true;
}

int pos(const QString &pattern, const QString &t)
{
    return int(t.indexOf(pattern)) + 1;
}

struct Check {
    bool faulty = false;
    QString reason;
    int column = 0;
};

// Reports the first position from 13 to 17 that differs from " --> ".
Check arrowPositions(const Engine &e, const QString &t)
{
    for (int k = 13; k <= 17; ++k) {
        if (k > t.size())
            return {true, e.texts.text(TextKey::E51), int(t.size()) + 1};
        if (t[k - 1] != SpacedArrow[k - 13])
            return {true, CharacterFault(t[k - 1], SpacedArrow[k - 13]), k};
    }
    return {};
}

Check fieldFault(const Engine &e, const QString &t, int from)
{
    for (int k = 1; k <= 12; ++k) {
        const int col = from + k - 1;
        if (!fits(t[col - 1], k)) {
            const char x = expectedAt(k);
            const QString reason = x == 'd' ? CharacterFault(e, t[col - 1]) : CharacterFault(t[col - 1], QLatin1Char(x));
            return {true, reason, col};
        }
    }
    return {};
}

// Returns false when a fault was reported.
bool checkTimeLine(Engine &e, int line)
{
    DocumentStore &s = e.store;
    if (line > s.LineCount)
        return true;
    QString t = s.LineStore[line];
    Check check;
    if (e.settings.AdvancedRepair) {
        if (t.size() <= 11) {
            t = Zero + SpacedArrow + Zero;
            s.ChangeCount += 2;
        } else {
            // Each end is judged on its own and a missing time becomes zero. "1:00:01,000 -->
            // 00:00:02,000" gets a zero start, and its arrow is then not at column 13: two
            // changes. The line is put together from its first and last 12 characters, so what
            // lies between is dropped.
            if (!timeFieldAt(t, 1)) {
                t = Zero + t;
                s.ChangeCount += 1;
            }
            int n = int(t.size());
            if (!timeFieldAt(t, n - 11)) {
                t = t + Zero;
                s.ChangeCount += 1;
            }
            n = int(t.size());
            if (pos(SpacedArrow, t) != 13)
                s.ChangeCount += 1;
            t = t.mid(0, 12) + SpacedArrow + t.mid(n - 12, 12);
        }
    } else if (t.size() < 12) {
        check = {true, e.texts.text(TextKey::E51), int(t.size()) + 1};
    } else if ((check = fieldFault(e, t, 1)).faulty) {
    } else if (int a = pos(QStringLiteral("-->"), t); a == 0) {
        check = arrowPositions(e, t);
    } else {
        // In "00:00:01,000-->00:00:02,000" the arrow is at 13 and gets a space before it; a
        // becomes 14, so that t[a + 2] is still the character after the arrow.
        if (a > 1 && t[a - 2] != QLatin1Char(' ')) {
            t.insert(a - 1, QLatin1Char(' '));
            a = a + 1;
            s.ChangeCount += 1;
        }
        if (t.size() >= a + 3 && t[a + 2] != QLatin1Char(' ')) {
            t.insert(a + 2, QLatin1Char(' '));
            s.ChangeCount += 1;
        }
        if (pos(SpacedArrow, t) != 13)
            check = arrowPositions(e, t);
        else if (t.size() < 29)
            check = {true, e.texts.text(TextKey::E51), int(t.size()) + 1};
        else
            check = fieldFault(e, t, 18);
    }
    s.LineStore[line] = t;
    if (check.faulty) {
        ReportLineFault(e, line, check.reason, check.column);
        return false;
    }
    return true;
}

bool valueIs(const QString &digits, int c)
{
    // Leading zeros do not matter, so "002" fits 2. A number too long for 64 bits clears ok and
    // counts as wrong instead of wrapping round to c.
    bool ok = false;
    const qint64 v = digits.toLongLong(&ok);
    return ok && v <= 2147483647 && v == c;
}

} // namespace

void literalVerifySubRipBlocks(Engine &e)
{
    DocumentStore &s = e.store;
    // A time line on line 1 gets its counter as one after an empty line.
    if (timeLine(s, 1) && insertLine(s, 1, QStringLiteral("1")))
        s.ChangeCount += 1;
restart:
    int c = 0;
    int p = 1;
    // The bound follows the counter lines put in, so the lines they push
    // down are visited as well.
    for (int i = 1; i <= s.LineCount; ++i) {
        const QString line = s.LineStore[i];
        if (line.isEmpty() || !digitsOnly(line)) {
            if (timeLine(s, i + 1)) {
                // The counter goes in at i + 1, which is the next line visited and is counted
                // there as block c + 1. If line i is text, the empty-line rule below then starts
                // the pass over.
                const QString number = QString::number(std::max(1, std::min(c + 1, s.LineCount)));
                if (insertLine(s, i + 1, number))
                    s.ChangeCount += 1;
            }
            continue;
        }
        if (!timeLine(s, i + 1))
            continue;
        c = c + 1;
        if (!valueIs(line, c)) {
            if (s.CounterOrderAccepted || e.settings.AdvancedRepair) {
                s.ChangeCount += 1;
            } else if (e.dialogs.ask(MessageIcon::Question, e.texts.text(TextKey::E34), Buttons::OkCancel, Answer::Ok)
                       == Answer::Ok) {
                s.ChangeCount += 1;
                s.CounterOrderAccepted = true;
            } else {
                ReportLineFault(e, i, QStringLiteral("<>\"%1\"").arg(c), 1);
                return;
            }
        }
        // Each restart has added a line and insertLine refuses at MaxEntries, so the restarts come
        // to an end. A wrong number is not rewritten, so it adds to ChangeCount again on each
        // pass.
        if (c > 1 && i > 1 && !s.LineStore[i - 1].isEmpty() && insertLine(s, i, QString())) {
            s.ChangeCount += 1;
            goto restart;
        }
        if (c == 1) {
            p = i;
            continue;
        }
        if (!checkTimeLine(e, p + 1))
            return;
        p = i;
    }
    if (!checkTimeLine(e, p + 1))
        return;
    // Allows 12 lines for each block on average: 120 lines pass with 10 blocks and fail with 9,
    // since 10.0 > 9.
    if (s.LineCount / 12.0 > c) {
        s.VerificationPassed = false;
        e.dialogs.error(e.texts.text(TextKey::E35));
        return;
    }
    s.RecordCount = c;
}

} // namespace tolvane::test
