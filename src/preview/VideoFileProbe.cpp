#include "preview/VideoFileProbe.h"

#include "document/RegularFiles.h"

#include "preview/LibavLibrary.h"

#include <chrono>
#include <cmath>
#include <memory>

#include <unistd.h>

namespace tolvane {

namespace {

using Clock = std::chrono::steady_clock;

// Reading a file's headers takes a few milliseconds; a file that holds the
// caller longer than this is given up.
constexpr auto TimeLimit = std::chrono::seconds(5);
// How much of the file the format detection and the stream analysis read.
constexpr int64_t ProbeBytes = 5 * 1024 * 1024;
constexpr int64_t AnalyzeMicroseconds = 5 * AV_TIME_BASE;
constexpr int BufferSize = 64 * 1024;

// The open file the library reads through our own callbacks: the name never
// reaches the library, so its bytes are never taken for a protocol or a
// pattern, and a pipe swapped in after the check cannot block the reading.
struct Source {
    int fd = -1;
    Clock::time_point deadline;
    bool late() const { return Clock::now() > deadline; }
};

int readPacket(void *opaque, uint8_t *buffer, int size)
{
    auto *source = static_cast<Source *>(opaque);
    if (source->late())
        return AVERROR_EXIT;
    const ssize_t got = ::read(source->fd, buffer, size_t(size));
    if (got < 0)
        return AVERROR(errno);
    return got == 0 ? AVERROR_EOF : int(got);
}

int64_t seekTo(void *opaque, int64_t offset, int whence)
{
    auto *source = static_cast<Source *>(opaque);
    if (whence & AVSEEK_SIZE) {
        const off_t here = ::lseek(source->fd, 0, SEEK_CUR);
        const off_t end = ::lseek(source->fd, 0, SEEK_END);
        ::lseek(source->fd, here, SEEK_SET);
        return end < 0 ? AVERROR(errno) : int64_t(end);
    }
    const off_t at = ::lseek(source->fd, off_t(offset), whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(errno) : int64_t(at);
}

int interrupted(void *opaque)
{
    return static_cast<const Source *>(opaque)->late() ? 1 : 0;
}

// Everything one reading holds, released in the right order.
struct Reading {
    Source source;
    AVIOContext *io = nullptr;
    AVFormatContext *format = nullptr;

    ~Reading()
    {
        libav().avformat_close_input(&format);
        if (io) {
            libav().av_freep(&io->buffer);
            libav().avio_context_free(&io);
        }
        if (source.fd >= 0)
            ::close(source.fd);
    }
};

bool open(Reading &reading, const QString &path)
{
    reading.source.fd = openRegularFileForReading(path);
    if (reading.source.fd < 0)
        return false;
    reading.source.deadline = Clock::now() + TimeLimit;
    auto *buffer = static_cast<unsigned char *>(libav().av_malloc(BufferSize));
    if (!buffer)
        return false;
    reading.io = libav().avio_alloc_context(buffer, BufferSize, 0, &reading.source, readPacket, nullptr, seekTo);
    if (!reading.io) {
        libav().av_free(buffer);
        return false;
    }
    reading.format = libav().avformat_alloc_context();
    if (!reading.format)
        return false;
    reading.format->pb = reading.io;
    reading.format->flags |= AVFMT_FLAG_CUSTOM_IO;
    reading.format->probesize = ProbeBytes;
    reading.format->max_analyze_duration = AnalyzeMicroseconds;
    reading.format->interrupt_callback = {interrupted, &reading.source};
    // A playlist or a list of files names other files; none is followed.
    AVDictionary *options = nullptr;
    libav().av_dict_set(&options, "protocol_whitelist", "none", 0);
    const int opened = libav().avformat_open_input(&reading.format, nullptr, nullptr, &options);
    libav().av_dict_free(&options);
    // On failure the library has freed the context.
    if (opened < 0)
        return false;
    return libav().avformat_find_stream_info(reading.format, nullptr) >= 0;
}

double rateOf(const AVStream &stream)
{
    const AVRational rate = stream.avg_frame_rate.num > 0 && stream.avg_frame_rate.den > 0 ? stream.avg_frame_rate
                                                                                           : stream.r_frame_rate;
    return rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0.0;
}

// The first video stream whose rate is 1..60 fps; 0 when there is none.
double frameRateOf(const AVFormatContext &format)
{
    for (unsigned i = 0; i < format.nb_streams; ++i) {
        const AVStream &stream = *format.streams[i];
        if (stream.codecpar->codec_type != AVMEDIA_TYPE_VIDEO
            || (stream.disposition & AV_DISPOSITION_ATTACHED_PIC))
            continue;
        const double rate = rateOf(stream);
        if (rate >= 1.0 && rate <= 60.0)
            return std::round(rate * 1000.0) / 1000.0;
    }
    return 0.0;
}

// Stream 0's length, or the container's when the stream gives none.
qint64 lengthMsOf(const AVFormatContext &format)
{
    if (format.nb_streams == 0)
        return 0;
    const AVStream &first = *format.streams[0];
    if (first.duration != AV_NOPTS_VALUE && first.duration > 0)
        return libav().av_rescale_q_rnd(first.duration, first.time_base, AVRational{1, 1000},
                                AVRounding(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX));
    if (format.duration != AV_NOPTS_VALUE && format.duration > 0)
        return libav().av_rescale_rnd(format.duration, 1000, AV_TIME_BASE, AV_ROUND_NEAR_INF);
    return 0;
}

} // namespace

VideoFacts VideoFileProbe::probe(const QString &videoPath) const
{
    // Without the libraries no file can be read: the facts stay unknown.
    if (!libav().loaded())
        return {};
    Reading reading;
    if (!open(reading, videoPath))
        return {};
    return {frameRateOf(*reading.format), lengthMsOf(*reading.format)};
}

} // namespace tolvane
