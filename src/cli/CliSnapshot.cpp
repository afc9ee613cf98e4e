#include "cli/CliSnapshot.h"

#include "cli/CliCommand.h"
#include "cli/CliCommandRuns.h"
#include "cli/CliExitStatus.h"
#include "cli/CliOptions.h"
#include "document/Dialogs.h"
#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "document/RegularFiles.h"
#include "document/SafeFileWrite.h"
#include "document/VideoFacts.h"
#include "options/AppSettings.h"
#include "options/ConfigFile.h"
#include "options/PlayerFontSetting.h"
#include "preview/MpvPlayer.h"
#include "preview/OverlayLines.h"
#include "preview/OverlayPainter.h"
#include "preview/OverlayTick.h"
#include "texts/InterfaceTexts.h"
#include "texts/MessageText.h"
#include "timing/FrameRateChange.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPainter>

#include <algorithm>
#include <clocale>

namespace tolvane::cli {

namespace {

bool fontInstalled(const QString &name)
{
    const QStringList families = QFontDatabase::families();
    return std::any_of(families.begin(), families.end(), [&name](const QString &family) {
        return family.compare(name, Qt::CaseInsensitive) == 0;
    });
}

// The player font the editor's window uses: from the configuration file
// the window reads, the window's program being beside this one.
PlayerFont configuredPlayerFont()
{
    AppSettings settings;
    const QString configFile =
        configFileNameFor(QCoreApplication::applicationDirPath() + QStringLiteral("/tolvane"));
    if (QFileInfo::exists(configFile))
        applyConfigValues(ReadConfigFile(configFile), settings, fontInstalled);
    return playerFontFrom(settings.PlayerFont);
}

bool writePng(const QImage &image, const QString &path)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return false;
    SafeFileWrite file(path);
    return file.write(bytes) && file.commit();
}

} // namespace

int drawSnapshot(CommandRun &run)
{
    Engine &engine = run.engine;
    // The picture never goes over the subtitle or the film it shows.
    for (const QString &source : {engine.store.OpenFileName, run.video}) {
        if (namesLeadToOneFile(source, run.output)) {
            engine.dialogs.error(quoted(source) + QLatin1Char(' ') + engine.texts.text(TextKey::And)
                                 + QLatin1Char(' ') + quoted(run.output) + QLatin1Char(' ')
                                 + engine.texts.text(TextKey::LeadToTheSameFile));
            return Failed;
        }
    }
    if (!mayWriteOver(engine, run.output))
        return Failed;
    const qint64 at = run.options.atMs;
    const VideoFacts facts = engine.video.probe(run.video);
    if (facts.pictureTooLarge) {
        engine.dialogs.error(engine.texts.text(TextKey::VideoPictureTooLarge));
        return Failed;
    }
    if (facts.lengthMs > 0 && at >= facts.lengthMs) {
        engine.dialogs.error(engine.texts.text(TextKey::MomentPastVideoEnd));
        return Failed;
    }
    // Opening the film in the preview adopts its rate, whatever it is
    // named: a MicroDVD subtitle's frames then count at that rate.
    if (engine.store.Base == TimingBase::Frames)
        AdoptVideoFrameRate(engine, run.video, MessageIcon::Warning);
    // The video library refuses to start under a locale with a decimal comma.
    std::setlocale(LC_NUMERIC, "C");
    MpvPlayer::Still still = MpvPlayer::renderStill(run.video, at, run.options.width);
    using Refusal = MpvPlayer::Still::Refusal;
    // A film whose start shows but not this moment ends before it. The
    // start is looked at one pixel wide: any size but none shows it.
    if (still.refusal == Refusal::Unreadable && at > 0) {
        const Refusal atStart = MpvPlayer::renderStill(run.video, 0, 1).refusal;
        if (atStart == Refusal::None || atStart == Refusal::SizeOutOfRange)
            still.refusal = Refusal::PastEnd;
    }
    switch (still.refusal) {
    case Refusal::None:
        break;
    case Refusal::Unreadable:
        reportUnreadableVideo(engine, run.video, TextKey::InvalidVideoFile);
        return Failed;
    case Refusal::PastEnd:
        engine.dialogs.error(engine.texts.text(TextKey::MomentPastVideoEnd));
        return Failed;
    case Refusal::PictureTooLarge:
        engine.dialogs.error(engine.texts.text(TextKey::VideoPictureTooLarge));
        return Failed;
    case Refusal::SizeOutOfRange:
        engine.dialogs.error(engine.texts.text(TextKey::StillSizeOutOfRange) + QLatin1Char(' ')
                             + QString::number(still.size.width()) + QLatin1Char('x')
                             + QString::number(still.size.height()));
        return Failed;
    }
    QImage &picture = still.image;

    // The still stands for the film filling the screen: the player font at
    // its own size, smaller in proportion when the still is made smaller.
    if (const int record = currentRecord(engine.store, at); record > 0) {
        OverlayPainter overlay;
        overlay.setFont(overlayFontFor(configuredPlayerFont(), picture.width(), still.filmSize.width()));
        overlay.place(OverlayLinesOf(engine.store.RecordText[record], engine.store.Base), picture.size());
        QPainter painter(&picture);
        overlay.paint(painter);
    }

    if (!writePng(picture, run.output)) {
        engine.dialogs.error(engine.texts.text(TextKey::CannotWriteIn) + QLatin1Char(' ') + quoted(run.output)
                             + QLatin1Char('!'));
        return Failed;
    }
    return Passed;
}

} // namespace tolvane::cli
