#include "engine/timeline/video_decoder.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "core/error.h"
#include "core/format.h"

namespace Engine {

namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return text;
}

/// Reads the file's bytes from memory for the demuxer.
struct MemoryReader {
    std::shared_ptr<const Bytes> bytes;
    size_t at = 0;

    static int Read(void* opaque, uint8_t* out, int size) {
        auto* self = static_cast<MemoryReader*>(opaque);
        const size_t left = self->bytes->size() - self->at;
        const size_t n = std::min(left, static_cast<size_t>(std::max(size, 0)));
        if (n == 0) return AVERROR_EOF;
        std::memcpy(out, self->bytes->data() + self->at, n);
        self->at += n;
        return static_cast<int>(n);
    }
    static int64_t Seek(void* opaque, int64_t offset, int whence) {
        auto* self = static_cast<MemoryReader*>(opaque);
        const auto size = static_cast<int64_t>(self->bytes->size());
        if (whence & AVSEEK_SIZE) return size;
        int64_t to = offset;
        switch (whence & ~AVSEEK_FORCE) {
            case SEEK_CUR:
                to += static_cast<int64_t>(self->at);
                break;
            case SEEK_END:
                to += size;
                break;
            default:
                break;
        }
        if (to < 0 || to > size) return -1;
        self->at = static_cast<size_t>(to);
        return to;
    }
};

}  // namespace

struct VideoDecoder::State {
    std::string name;
    MemoryReader reader;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scale = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    int64_t decoded = 0;
    bool draining = false;

    ~State() { Close(); }

    [[noreturn]] void Fail(const std::string& what, int code) const {
        throw DataError(Format("the video '{0}' {1}: {2}", name, what, AvError(code)));
    }

    void Open() {
        constexpr int kBuffer = 64 * 1024;
        reader.at = 0;
        auto* buffer = static_cast<uint8_t*>(av_malloc(kBuffer));
        io = avio_alloc_context(buffer, kBuffer, 0, &reader, &MemoryReader::Read, nullptr, &MemoryReader::Seek);
        if (!io) {
            av_free(buffer);
            throw DataError(Format("the video '{0}' cannot be read", name));
        }
        format = avformat_alloc_context();
        format->pb = io;
        // Only the containers that game content uses: the others would take any bytes (text is
        // a video to some of them) and widen what a downloaded file can reach.
        format->format_whitelist = av_strdup("mov,matroska,yuv4mpegpipe");
        if (int e = avformat_open_input(&format, nullptr, nullptr, nullptr); e < 0) Fail("is no video file", e);
        if (int e = avformat_find_stream_info(format, nullptr); e < 0) Fail("has unreadable streams", e);
        const AVCodec* decoder = nullptr;
        stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (stream < 0 || !decoder)
            Fail("has no video stream it can decode", stream < 0 ? stream : AVERROR_DECODER_NOT_FOUND);
        codec = avcodec_alloc_context3(decoder);
        if (int e = avcodec_parameters_to_context(codec, format->streams[stream]->codecpar); e < 0)
            Fail("has a broken video stream", e);
        if (int e = avcodec_open2(codec, decoder, nullptr); e < 0) Fail("cannot be decoded", e);
        if (codec->width <= 0 || codec->height <= 0 || codec->width > 8192 || codec->height > 8192)
            throw DataError(Format("the video '{0}' has a size of {1}x{2}", name, codec->width, codec->height));
        packet = av_packet_alloc();
        frame = av_frame_alloc();
        decoded = 0;
        draining = false;
    }

    void Close() {
        sws_freeContext(scale);
        scale = nullptr;
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        if (io) av_freep(&io->buffer);
        avio_context_free(&io);
    }

    double Rate() const {
        const AVRational r = format->streams[stream]->avg_frame_rate;
        if (r.num > 0 && r.den > 0) return av_q2d(r);
        const AVRational g = format->streams[stream]->r_frame_rate;
        return g.num > 0 && g.den > 0 ? av_q2d(g) : 30;
    }

    /// Feeds packets until the decoder gives a frame; false at the end.
    bool Receive() {
        for (;;) {
            const int got = avcodec_receive_frame(codec, frame);
            if (got == 0) return true;
            if (got == AVERROR_EOF) return false;
            if (got != AVERROR(EAGAIN)) Fail("has a frame that does not decode", got);
            if (draining) return false;
            const int read = av_read_frame(format, packet);
            if (read < 0) {
                draining = true;
                avcodec_send_packet(codec, nullptr);
                continue;
            }
            if (packet->stream_index == stream) {
                const int sent = avcodec_send_packet(codec, packet);
                if (sent < 0 && sent != AVERROR(EAGAIN)) {
                    av_packet_unref(packet);
                    Fail("has a packet that does not decode", sent);
                }
            }
            av_packet_unref(packet);
        }
    }

    void Convert(Frame& out) {
        const int w = frame->width, h = frame->height;
        scale = sws_getCachedContext(scale, w, h, static_cast<AVPixelFormat>(frame->format), w, h, AV_PIX_FMT_RGBA,
                                     SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scale) throw DataError(Format("the video '{0}' has frames of a kind that cannot be shown", name));
        out.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
        // Rows go in from the bottom: the last row of the picture is the texture's first.
        uint8_t* top = reinterpret_cast<uint8_t*>(out.pixels.data()) + static_cast<size_t>(h - 1) * w * 4;
        uint8_t* planes[4] = {top, nullptr, nullptr, nullptr};
        int strides[4] = {-w * 4, 0, 0, 0};
        sws_scale(scale, frame->data, frame->linesize, 0, h, planes, strides);
        const int64_t pts = frame->best_effort_timestamp;
        out.time = pts == AV_NOPTS_VALUE ? static_cast<double>(decoded) / Rate()
                                         : static_cast<double>(pts - std::max<int64_t>(0, StartPts())) *
                                               av_q2d(format->streams[stream]->time_base);
        ++decoded;
    }

    int64_t StartPts() const {
        const int64_t start = format->streams[stream]->start_time;
        return start == AV_NOPTS_VALUE ? 0 : start;
    }
};

VideoDecoder::VideoDecoder(std::shared_ptr<const Bytes> bytes, std::string name) : state_(std::make_unique<State>()) {
    av_log_set_level(AV_LOG_QUIET);  // faults come back as errors naming the clip
    state_->name = std::move(name);
    state_->reader.bytes = std::move(bytes);
    state_->Open();
}

VideoDecoder::~VideoDecoder() = default;

int32_t VideoDecoder::width() const { return state_->codec->width; }
int32_t VideoDecoder::height() const { return state_->codec->height; }
double VideoDecoder::frameRate() const { return state_->Rate(); }

double VideoDecoder::length() const {
    const AVStream* s = state_->format->streams[state_->stream];
    if (s->duration != AV_NOPTS_VALUE && s->duration > 0)
        return static_cast<double>(s->duration) * av_q2d(s->time_base);
    if (state_->format->duration > 0) return static_cast<double>(state_->format->duration) / AV_TIME_BASE;
    return 0;
}

int64_t VideoDecoder::frameCount() const {
    const AVStream* s = state_->format->streams[state_->stream];
    if (s->nb_frames > 0) return s->nb_frames;
    return static_cast<int64_t>(length() * frameRate() + 0.5);
}

bool VideoDecoder::Next(Frame& frame) {
    if (!state_->Receive()) return false;
    state_->Convert(frame);
    av_frame_unref(state_->frame);
    return true;
}

void VideoDecoder::Rewind() {
    // Reopening works for every container, also those that cannot seek.
    state_->Close();
    state_->Open();
}

}  // namespace Engine
