/*
 * Compares each call's time with the stored one and shows the message only when the gap is at most
 * 864 ms.
 */
#include "document/NoSubtitleNotice.h"

#include "document/Dialogs.h"
#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "texts/InterfaceTexts.h"

namespace tolvane {

namespace {
// 1e-5 day: clicks closer together than this count as insisting.
constexpr qint64 NoticeWindowMs = 864;
}

void NoSubtitleNotice(Engine &engine)
{
    NoSubtitleNotice(engine, QDateTime::currentDateTimeUtc());
}

void NoSubtitleNotice(Engine &engine, const QDateTime &now)
{
    DocumentStore &store = engine.store;
    if (store.LastNoSubtitleNotice.msecsTo(now) <= NoticeWindowMs)
        engine.dialogs.information(engine.texts.text(TextKey::E46));
    // Stored after the comparison, which needs the earlier time; three clicks 500 ms apart give
    // the message on the second and third.
    store.LastNoSubtitleNotice = now;
}

} // namespace tolvane
