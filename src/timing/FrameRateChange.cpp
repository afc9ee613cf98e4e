#include "timing/FrameRateChange.h"

#include "document/Dialogs.h"
#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "document/NoSubtitleNotice.h"
#include "document/RecordWriter.h"
#include "document/RegularFiles.h"
#include "document/TimeValues.h"
#include "texts/InterfaceTexts.h"
#include "texts/TextKey.h"

#include <array>

namespace tolvane {

namespace {

constexpr std::array<const char *, 22> VideoExtensions = {
    "avi", "divx", "mpeg", "mpg", "dat", "wmv", "mp4", "rmvb", "mkv", "vob", "qt",
    "rm",  "asf",  "m1v",  "m2v", "m2p", "mpe", "mpa", "mov",  "asx", "ram", "flv"};

qint32 rescaled(qint32 value, double applied, double rate)
{
    // Frame 1000 at 25 fps is 40000 ms; for 50 fps this gives 25 * 40000 / 50 = 20000 ms, which is
    // frame 1000 again.
    return qint32(roundHalfEven(static_cast<long double>(applied) * value / rate));
}

} // namespace

void RescaleRecords(DocumentStore &store)
{
    // Written as a negated comparison so that a NaN rate is refused along with zero and negative
    // ones; the rate is a divisor below.
    if (!(store.FrameRate > 0.0) || !(store.AppliedFrameRate > 0.0))
        return;
    // Records count from 1. AppliedFrameRate is left to the caller, and a second call before it is
    // updated would scale the times twice.
    for (int i = 1; i <= store.RecordCount && i <= MaxEntries; ++i) {
        store.RecordStart[i] = rescaled(store.RecordStart[i], store.AppliedFrameRate, store.FrameRate);
        store.RecordEnd[i] = rescaled(store.RecordEnd[i], store.AppliedFrameRate, store.FrameRate);
    }
}

void ResetTransformPoints(DocumentStore &store)
{
    if (store.RecordCount < 1)
        return;
    // Copies times, so it has to run after any rescaling; otherwise the points would keep values
    // from the old rate.
    store.FirstPointValue = store.RecordStart[1];
    store.SecondPointValue = store.RecordStart[store.RecordCount];
    store.FirstPointLine = 1;
    store.SecondPointLine = store.RecordCount;
}

void ApplyChosenFrameRate(Engine &engine)
{
    DocumentStore &store = engine.store;
    if (store.DocumentLoaded && store.AppliedFrameRate != store.FrameRate) {
        if (store.Base == TimingBase::Frames)
            RescaleRecords(store);
        // Done for both timing bases, though only frame-based times were rescaled.
        ResetTransformPoints(store);
    }
    store.AppliedFrameRate = store.FrameRate;
}

bool ChangeFrameRate(Engine &engine, double targetRate)
{
    DocumentStore &store = engine.store;
    if (!store.DocumentLoaded) {
        NoSubtitleNotice(engine);
        return false;
    }
    // The target box keeps its rate within the film rates; anything else
    // could not convert a time.
    if (targetRate == store.FrameRate || !(targetRate >= MinFrameRate && targetRate <= MaxFrameRate))
        return false;
    // Setting both rates together leaves no difference to rescale: a time of 40000 ms stays, and
    // its frame number goes from 1000 at 25 fps to 1200 at 30 fps.
    store.FrameRate = targetRate;
    store.AppliedFrameRate = targetRate;
    store.ChangeCount += 2 * store.RecordCount;

    ProgramLinesInText(engine);

    // The film's rate box now shows the same rate: nothing to rescale.
    ApplyChosenFrameRate(engine);
    return true;
}

QString FindVideoFile(const QString &openFileName)
{
    QString base = openFileName;
    const qsizetype dot = base.lastIndexOf(u'.');
    // A dot in a folder name is no extension.
    if (dot > 0 && dot > base.lastIndexOf(u'/'))
        base.truncate(dot);
    // The first regular file wins, so with both film.avi and film.mkv present the avi is taken.
    for (const char *extension : VideoExtensions) {
        const QString candidate = base + QLatin1Char('.') + QLatin1String(extension);
        if (fileNameKind(candidate) == FileNameKind::Regular)
            return candidate;
    }
    return {};
}

void GetFrameRate(Engine &engine)
{
    DocumentStore &store = engine.store;
    store.FrameRateFromVideo = false;
    const QString video = FindVideoFile(store.OpenFileName);
    if (video.isEmpty())
        return;
    const double rate = engine.video.probe(video).frameRate;
    if (!(rate >= MinFrameRate && rate <= MaxFrameRate)) {
        // The rate in use stays. Only frame numbers depend on it, so only a
        // MicroDVD document needs the user to set it by hand.
        if (store.Base == TimingBase::Frames) {
            store.MoviePath = QStringLiteral("Error");
            engine.dialogs.information(engine.texts.text(TextKey::FrameRateNotDetermined));
        }
        return;
    }
    store.FrameRate = rate;
    store.MoviePath = video;
    store.FrameRateFromVideo = true;
    // A MicroDVD document keeps its frame numbers: its times follow the
    // video's rate. A SubRip document keeps its times.
    if (store.Base == TimingBase::Frames && store.AppliedFrameRate != store.FrameRate) {
        RescaleRecords(store);
        store.AppliedFrameRate = store.FrameRate;
        ResetTransformPoints(store);
    }
    store.FirstPointLine = 1;
    store.SecondPointLine = store.RecordCount;
}

bool AdoptVideoFrameRate(Engine &engine, const QString &videoPath, MessageIcon failureIcon)
{
    DocumentStore &store = engine.store;
    const double rate = engine.video.probe(videoPath).frameRate;
    if (!(rate >= MinFrameRate && rate <= MaxFrameRate)) {
        engine.dialogs.showMessage(failureIcon, engine.texts.text(TextKey::FrameRateNotDetermined));
        return false;
    }
    store.FrameRate = rate;
    store.FrameRateFromVideo = true;
    if (store.Base == TimingBase::Frames && store.AppliedFrameRate != store.FrameRate) {
        RescaleRecords(store);
        store.AppliedFrameRate = store.FrameRate;
        ResetTransformPoints(store);
    }
    return true;
}

} // namespace tolvane
