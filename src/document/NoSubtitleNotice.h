#pragma once

#include <QDateTime>

namespace tolvane {

struct Engine;

// What a command does when no document is loaded: a lone click shows
// nothing, a second one within 0.864 s shows "Please load a subtitle!".
// The time of the call is remembered in every case.
void NoSubtitleNotice(Engine &engine);
void NoSubtitleNotice(Engine &engine, const QDateTime &now);

} // namespace tolvane
