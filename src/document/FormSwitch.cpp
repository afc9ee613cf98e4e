/*
 * Switches the loaded document between its time-based and frame-based forms. The checked button is
 * stored first, then the click handler runs and may refuse, putting the button back. Once the
 * switch is accepted, the base changes before the editor text, file names and value units follow
 * it.
 */
#include "document/FormSwitch.h"

#include "document/Dialogs.h"
#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "document/RecordWriter.h"
#include "texts/InterfaceTexts.h"

namespace tolvane {

namespace {

TimingBase other(TimingBase base)
{
    return base == TimingBase::Times ? TimingBase::Frames : TimingBase::Times;
}

} // namespace

QString withExtension(const QString &path, const QString &extension)
{
    // Only the file name's own dot counts: a dot in a folder name is no
    // extension.
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    // Without any dot the index is -1 and the extension is appended; "/a.b/film" (slash 4, dot 2)
    // becomes "/a.b/film.srt".
    const QString base = (dot > slash) ? path.left(dot) : path;
    return base + extension;
}

void checkFormButton(Engine &engine, TimingBase target, bool recordsCurrent)
{
    if (engine.store.CheckedFormButton == target)
        return;
    // Set before the handler runs, because a refusal there sets it back.
    engine.store.CheckedFormButton = target;
    formButtonClick(engine, target, recordsCurrent);
}

void formButtonClick(Engine &engine, TimingBase target, bool recordsCurrent)
{
    DocumentStore &store = engine.store;
    if (!store.DocumentLoaded)
        return;
    if (store.Base != target) {
        // Two hour digits end at 99:59:59,999; a later time stays in frames.
        if (target == TimingBase::Times && recordsCurrent && !recordsFitTimeText(engine)) {
            store.CheckedFormButton = other(target);
            return;
        }
        const bool marksAtRisk = target == TimingBase::Times ? store.MicroDvdFormatting
                                                             : store.SubRipFormatting;
        if (!store.ConvertWarningDisabled && marksAtRisk
            && !engine.dialogs.confirmFormSwitch(engine.texts.text(TextKey::L18))) {
            // Base still holds the old form, so the nested click skips this block and asks nothing
            // again.
            checkFormButton(engine, other(target), recordsCurrent);
            return;
        }
        store.TextEdited = true;
    }
    store.Base = target;
    if (!store.JustLoaded && recordsCurrent) {
        ProgramLinesInText(engine);
    }
    store.OpenFileName = withExtension(
        store.OpenFileName, target == TimingBase::Times ? QStringLiteral(".srt") : QStringLiteral(".sub"));
    // Built on the name just changed: film.sub switched to times gives film.srt.bak.
    store.BackupFileName = store.OpenFileName + QStringLiteral(".bak");
    store.ValueUnits = target == TimingBase::Times ? ValueUnit::Time : ValueUnit::Frames;
}

} // namespace tolvane
