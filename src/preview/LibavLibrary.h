#pragma once

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/log.h>
#include <libavutil/mathematics.h>
#include <libavutil/mem.h>
}

namespace tolvane {

// The functions of libavformat and libavutil the video reader calls, found
// when the first video file is read rather than linked into the programs:
// the two bring along about a hundred other libraries, whose loading cost
// every start of the command-line tool some 50 ms, though few runs read a
// film.
struct LibavLibrary {
    decltype(&::avio_alloc_context) avio_alloc_context = nullptr;
    decltype(&::avio_context_free) avio_context_free = nullptr;
    decltype(&::avformat_alloc_context) avformat_alloc_context = nullptr;
    decltype(&::avformat_open_input) avformat_open_input = nullptr;
    decltype(&::avformat_find_stream_info) avformat_find_stream_info = nullptr;
    decltype(&::avformat_close_input) avformat_close_input = nullptr;
    decltype(&::av_malloc) av_malloc = nullptr;
    decltype(&::av_free) av_free = nullptr;
    decltype(&::av_freep) av_freep = nullptr;
    decltype(&::av_dict_set) av_dict_set = nullptr;
    decltype(&::av_dict_free) av_dict_free = nullptr;
    decltype(&::av_dict_get) av_dict_get = nullptr;
    decltype(&::av_rescale_q_rnd) av_rescale_q_rnd = nullptr;
    decltype(&::av_rescale_rnd) av_rescale_rnd = nullptr;

    // Every function was found; otherwise none is set and no video file
    // can be read.
    bool loaded() const { return avformat_open_input != nullptr; }
};

// The libraries of the versions the program was built with, loaded once;
// their own notes are silenced (see VideoFileProbe).
const LibavLibrary &libav();

} // namespace tolvane
