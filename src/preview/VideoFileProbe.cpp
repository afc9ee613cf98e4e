#include "preview/VideoFileProbe.h"

#include "document/RegularFiles.h"

#include "preview/LibavLibrary.h"

#include <QByteArray>
#include <QList>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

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
    // Where the headers hold no frame size, the analysis decodes a frame to
    // learn it: a frame larger than the program decodes is refused by the
    // decoder before it takes any memory, and its size stays unknown.
    std::vector<AVDictionary *> decoding(reading.format->nb_streams, nullptr);
    const QByteArray maxPixels = QByteArray::number(qint64(MaxPictureSide) * MaxPictureSide);
    for (AVDictionary *&stream : decoding)
        libav().av_dict_set(&stream, "max_pixels", maxPixels.constData(), 0);
    const int analysed = libav().avformat_find_stream_info(reading.format, decoding.data());
    for (AVDictionary *&stream : decoding)
        libav().av_dict_free(&stream);
    return analysed >= 0;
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

// The length a Matroska stream keeps in its DURATION tag
// ("hh:mm:ss.nnnnnnnnn"), in ms; 0 when it has none.
qint64 taggedLengthMs(const AVStream &stream)
{
    const AVDictionaryEntry *tag = libav().av_dict_get(stream.metadata, "DURATION", nullptr, 0);
    if (!tag)
        return 0;
    // Read with Qt, whose numbers never follow the locale's decimal mark.
    const QList<QByteArray> parts = QByteArray(tag->value).split(':');
    if (parts.size() != 3)
        return 0;
    bool hoursRead = false;
    bool minutesRead = false;
    bool secondsRead = false;
    const qint64 hours = parts[0].toLongLong(&hoursRead);
    const int minutes = parts[1].toInt(&minutesRead);
    const double seconds = parts[2].toDouble(&secondsRead);
    if (!hoursRead || !minutesRead || !secondsRead || hours < 0 || hours > 1000000 || minutes < 0
        || minutes > 59 || !(seconds >= 0 && seconds < 60))
        return 0;
    return hours * 3600000 + minutes * 60000 + std::llround(seconds * 1000.0);
}

// Stream 0's length: its own, or the one its tag holds (Matroska gives its
// streams no length of their own), or else the container's.
qint64 lengthMsOf(const AVFormatContext &format)
{
    if (format.nb_streams == 0)
        return 0;
    const AVStream &first = *format.streams[0];
    if (first.duration != AV_NOPTS_VALUE && first.duration > 0)
        return libav().av_rescale_q_rnd(first.duration, first.time_base, AVRational{1, 1000},
                                AVRounding(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX));
    if (const qint64 tagged = taggedLengthMs(first); tagged > 0)
        return tagged;
    if (format.duration != AV_NOPTS_VALUE && format.duration > 0)
        return libav().av_rescale_rnd(format.duration, 1000, AV_TIME_BASE, AV_ROUND_NEAR_INF);
    return 0;
}

// The frame size of the first picture stream (a film before a cover
// picture), and whether any picture stream is too large to decode: larger
// than the limit, or of a size the analysis could not learn within it.
void readPicture(const AVFormatContext &format, VideoFacts &facts)
{
    const AVStream *shown = nullptr;
    for (unsigned i = 0; i < format.nb_streams; ++i) {
        const AVStream &stream = *format.streams[i];
        if (stream.codecpar->codec_type != AVMEDIA_TYPE_VIDEO)
            continue;
        const int width = stream.codecpar->width;
        const int height = stream.codecpar->height;
        if (width <= 0 || height <= 0 || width > MaxPictureSide || height > MaxPictureSide)
            facts.pictureTooLarge = true;
        if (!shown
            || ((shown->disposition & AV_DISPOSITION_ATTACHED_PIC)
                && !(stream.disposition & AV_DISPOSITION_ATTACHED_PIC)))
            shown = &stream;
    }
    if (shown && shown->codecpar->width > 0 && shown->codecpar->height > 0)
        facts.pictureSize = QSize(shown->codecpar->width, shown->codecpar->height);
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
    VideoFacts facts{frameRateOf(*reading.format), lengthMsOf(*reading.format)};
    readPicture(*reading.format, facts);
    return facts;
}

} // namespace tolvane
