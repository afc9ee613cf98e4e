/*
 * Loads libmpv at run time and hands out one shared table of its functions. The first call of
 * mpv() runs load(), and the result is kept for the life of the process, a failure included, so a
 * library that did not load is not tried again. Callers test loaded() before using a pointer, as
 * MpvPlayer::create does.
 */
#include "preview/MpvLibrary.h"

#include "preview/LibraryFunction.h"

#include <QLibrary>

namespace tolvane {

namespace {

MpvLibrary load()
{
    // The library stays loaded until the program ends: players and their
    // threads may live as long.
    static QLibrary library(QStringLiteral(TOLVANE_MPV_LIBRARY));
    if (!library.load())
        return {};
    MpvLibrary mpv;
    // The chain stops at the first name not found, leaving earlier pointers set. A new function
    // needs a line here as well as its field, or it stays null while loaded() is true.
    const bool all = resolveFunction(library, mpv.create, "mpv_create")
        && resolveFunction(library, mpv.initialize, "mpv_initialize")
        && resolveFunction(library, mpv.terminate_destroy, "mpv_terminate_destroy")
        && resolveFunction(library, mpv.set_option_string, "mpv_set_option_string")
        && resolveFunction(library, mpv.command, "mpv_command")
        && resolveFunction(library, mpv.observe_property, "mpv_observe_property")
        && resolveFunction(library, mpv.set_wakeup_callback, "mpv_set_wakeup_callback")
        && resolveFunction(library, mpv.wait_event, "mpv_wait_event")
        && resolveFunction(library, mpv.error_string, "mpv_error_string")
        && resolveFunction(library, mpv.get_property, "mpv_get_property")
        && resolveFunction(library, mpv.get_property_string, "mpv_get_property_string")
        && resolveFunction(library, mpv.set_property, "mpv_set_property")
        && resolveFunction(library, mpv.set_property_string, "mpv_set_property_string")
        && resolveFunction(library, mpv.free, "mpv_free")
        && resolveFunction(library, mpv.render_context_create, "mpv_render_context_create")
        && resolveFunction(library, mpv.render_context_set_update_callback, "mpv_render_context_set_update_callback")
        && resolveFunction(library, mpv.render_context_update, "mpv_render_context_update")
        && resolveFunction(library, mpv.render_context_render, "mpv_render_context_render")
        && resolveFunction(library, mpv.render_context_free, "mpv_render_context_free");
    // A part-filled table is dropped because loaded() looks at create alone, which is resolved
    // first.
    return all ? mpv : MpvLibrary{};
}

} // namespace

const MpvLibrary &mpv()
{
    static const MpvLibrary library = load();
    return library;
}

} // namespace tolvane
