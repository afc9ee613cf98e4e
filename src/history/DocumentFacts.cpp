/*
 * Takes, compares and restores a document's facts by walking two tables that pair a member of
 * DocumentFacts with the DocumentStore member it mirrors. of(), operator== and restoreFacts()
 * share these tables, so a new fact takes part in the history only once it has a pair here;
 * without one it keeps its default and its changes go unnoticed.
 */
#include "history/DocumentFacts.h"

#include "document/DocumentStore.h"

#include <tuple>

namespace tolvane {

namespace {

// Each fact beside the store's field it is taken from, in one list for
// taking, comparing and restoring.
constexpr auto Fields = std::make_tuple(
    std::make_pair(&DocumentFacts::Kind, &DocumentStore::Kind),
    std::make_pair(&DocumentFacts::Base, &DocumentStore::Base),
    std::make_pair(&DocumentFacts::CheckedFormButton, &DocumentStore::CheckedFormButton),
    std::make_pair(&DocumentFacts::ValueUnits, &DocumentStore::ValueUnits),
    std::make_pair(&DocumentFacts::FrameRate, &DocumentStore::FrameRate),
    std::make_pair(&DocumentFacts::AppliedFrameRate, &DocumentStore::AppliedFrameRate),
    std::make_pair(&DocumentFacts::FrameRateFromVideo, &DocumentStore::FrameRateFromVideo),
    std::make_pair(&DocumentFacts::MicroDvdFormatting, &DocumentStore::MicroDvdFormatting),
    std::make_pair(&DocumentFacts::SubRipFormatting, &DocumentStore::SubRipFormatting),
    std::make_pair(&DocumentFacts::Verified, &DocumentStore::Verified),
    std::make_pair(&DocumentFacts::VerificationPassed, &DocumentStore::VerificationPassed),
    std::make_pair(&DocumentFacts::CounterOrderAccepted, &DocumentStore::CounterOrderAccepted),
    std::make_pair(&DocumentFacts::ChangeCount, &DocumentStore::ChangeCount),
    std::make_pair(&DocumentFacts::ReportedChangeCount, &DocumentStore::ReportedChangeCount),
    std::make_pair(&DocumentFacts::TextEdited, &DocumentStore::TextEdited),
    std::make_pair(&DocumentFacts::FirstPointValue, &DocumentStore::FirstPointValue),
    std::make_pair(&DocumentFacts::SecondPointValue, &DocumentStore::SecondPointValue),
    std::make_pair(&DocumentFacts::FirstPointLine, &DocumentStore::FirstPointLine),
    std::make_pair(&DocumentFacts::SecondPointLine, &DocumentStore::SecondPointLine));

// Kept apart from Fields because restoreFacts() puts the names back under a stricter condition.
constexpr auto Names = std::make_tuple(std::make_pair(&DocumentFacts::OpenFileName, &DocumentStore::OpenFileName),
                                       std::make_pair(&DocumentFacts::BackupFileName, &DocumentStore::BackupFileName));

// Calls visit with the two member pointers of each pair, in table order. The pairs differ in type,
// so visit has to be a generic callable.
template <typename Tuple, typename Visit>
void forEach(const Tuple &fields, Visit visit)
{
    std::apply([&](const auto &...field) { (visit(field.first, field.second), ...); }, fields);
}

} // namespace

DocumentFacts DocumentFacts::of(const DocumentStore &store)
{
    DocumentFacts facts;
    const auto take = [&](auto fact, auto field) { facts.*fact = store.*field; };
    forEach(Fields, take);
    forEach(Names, take);
    return facts;
}

bool DocumentFacts::operator==(const DocumentFacts &other) const
{
    bool same = true;
    // The store's side of the pair is not needed here. The rates are compared exactly, so the
    // smallest difference counts as a change.
    const auto compare = [&](auto fact, auto) { same = same && this->*fact == other.*fact; };
    forEach(Fields, compare);
    forEach(Names, compare);
    return same;
}

void restoreFacts(DocumentStore &store, const DocumentFacts &from, const DocumentFacts &to)
{
    // A fact equal on both sides is not written, so the store keeps whatever it holds for it now.
    // With a FrameRate of 25 in from and 30 in to, 25 is written.
    forEach(Fields, [&](auto fact, auto field) {
        if (from.*fact != to.*fact)
            store.*field = from.*fact;
    });
    forEach(Names, [&](auto fact, auto field) {
        // The store must still hold the name that to has. If the step renamed a.sub to a.srt and
        // the document was then saved as b.srt, undoing the step leaves b.srt.
        if (from.*fact != to.*fact && store.*field == to.*fact)
            store.*field = from.*fact;
    });
}

} // namespace tolvane
