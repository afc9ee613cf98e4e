#pragma once

#include <QString>
#include <QtGlobal>

namespace tolvane {

class DocumentStore;
struct Engine;

// True when a start or end value moved from oldMs to newMs in a way the
// document shows: the frame number in MicroDVD form, the millisecond value
// in SubRip form.
bool shownValueChanged(const DocumentStore &store, qint64 oldMs, qint64 newMs);

// "No change" for made < 1, else "I've made n changes".
QString changesMadeText(const Engine &engine, qint64 made);

// Tells how many changes were made since the last report ("I've made n
// changes" or "No change") and marks them reported. Save and reload follow
// DocumentStore::isChanged().
void ChangeReport(Engine &engine);

} // namespace tolvane
