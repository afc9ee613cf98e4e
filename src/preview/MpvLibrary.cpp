#include "preview/MpvLibrary.h"

#include <QLibrary>

namespace tolvane {

namespace {

template <typename Function>
bool resolve(QLibrary &library, Function &function, const char *name)
{
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

MpvLibrary load()
{
    // The library stays loaded until the program ends: players and their
    // threads may live as long.
    static QLibrary library(QStringLiteral(TOLVANE_MPV_LIBRARY));
    if (!library.load())
        return {};
    MpvLibrary mpv;
    const bool all = resolve(library, mpv.create, "mpv_create")
        && resolve(library, mpv.initialize, "mpv_initialize")
        && resolve(library, mpv.terminate_destroy, "mpv_terminate_destroy")
        && resolve(library, mpv.set_option_string, "mpv_set_option_string")
        && resolve(library, mpv.command, "mpv_command")
        && resolve(library, mpv.observe_property, "mpv_observe_property")
        && resolve(library, mpv.set_wakeup_callback, "mpv_set_wakeup_callback")
        && resolve(library, mpv.wait_event, "mpv_wait_event")
        && resolve(library, mpv.error_string, "mpv_error_string")
        && resolve(library, mpv.get_property, "mpv_get_property")
        && resolve(library, mpv.get_property_string, "mpv_get_property_string")
        && resolve(library, mpv.set_property, "mpv_set_property")
        && resolve(library, mpv.set_property_string, "mpv_set_property_string")
        && resolve(library, mpv.free, "mpv_free")
        && resolve(library, mpv.render_context_create, "mpv_render_context_create")
        && resolve(library, mpv.render_context_set_update_callback, "mpv_render_context_set_update_callback")
        && resolve(library, mpv.render_context_update, "mpv_render_context_update")
        && resolve(library, mpv.render_context_render, "mpv_render_context_render")
        && resolve(library, mpv.render_context_free, "mpv_render_context_free");
    return all ? mpv : MpvLibrary{};
}

} // namespace

const MpvLibrary &mpv()
{
    static const MpvLibrary library = load();
    return library;
}

} // namespace tolvane
