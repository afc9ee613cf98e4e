#include "preview/LibavLibrary.h"

#include "preview/LibraryFunction.h"

#include <QLibrary>

namespace tolvane {

namespace {

LibavLibrary load()
{
    // Loaded by the names of the versions built against: the structures the
    // reader walks are laid out as their headers say.
    static QLibrary format(QStringLiteral(TOLVANE_AVFORMAT_LIBRARY));
    static QLibrary util(QStringLiteral(TOLVANE_AVUTIL_LIBRARY));
    if (!format.load() || !util.load())
        return {};
    decltype(&::av_log_set_level) setLogLevel = nullptr;
    LibavLibrary av;
    const bool all = resolveFunction(format, av.avio_alloc_context, "avio_alloc_context")
        && resolveFunction(format, av.avio_context_free, "avio_context_free")
        && resolveFunction(format, av.avformat_alloc_context, "avformat_alloc_context")
        && resolveFunction(format, av.avformat_open_input, "avformat_open_input")
        && resolveFunction(format, av.avformat_find_stream_info, "avformat_find_stream_info")
        && resolveFunction(format, av.avformat_close_input, "avformat_close_input")
        && resolveFunction(util, av.av_malloc, "av_malloc") && resolveFunction(util, av.av_free, "av_free")
        && resolveFunction(util, av.av_freep, "av_freep")
        && resolveFunction(util, av.av_dict_set, "av_dict_set")
        && resolveFunction(util, av.av_dict_free, "av_dict_free")
        && resolveFunction(util, av.av_dict_get, "av_dict_get")
        && resolveFunction(util, av.av_rescale_q_rnd, "av_rescale_q_rnd")
        && resolveFunction(util, av.av_rescale_rnd, "av_rescale_rnd")
        && resolveFunction(util, setLogLevel, "av_log_set_level");
    if (!all)
        return {};
    // A file that is no video is an answer, not a fault: the library's own
    // notes about it would land among the program's messages.
    setLogLevel(AV_LOG_QUIET);
    return av;
}

} // namespace

const LibavLibrary &libav()
{
    static const LibavLibrary library = load();
    return library;
}

} // namespace tolvane
