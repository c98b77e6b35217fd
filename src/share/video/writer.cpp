/*
 * Turns BGRA pictures with millisecond times into an H.264 MP4 file through FFmpeg. open builds
 * encoder, scaler and muxer inside a Parts and hands it to a Writer only when its checked steps
 * have worked, so an early return releases what was made so far. write converts a picture, gives
 * it to the encoder and lets send move the ready packets into the file. finish drains the encoder
 * through the same send, then writes the trailer and closes the file; after that call both refuse
 * to run.
 */
#include "share/video/writer.hpp"

#include <algorithm>
#include <array>

#include <fmt/format.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace share::video {

namespace {

// Frame times travel in milliseconds.
constexpr AVRational millisecond{1, 1000};
// A key frame at least every two seconds of a 30 frames a second video, so
// a player seeks quickly.
constexpr int key_frame_interval = 60;

std::string av_text(int code) {
    std::array<char, AV_ERROR_MAX_STRING_SIZE> text{};
    av_strerror(code, text.data(), text.size());
    return text.data();
}

std::unexpected<std::string> failure(std::string_view what, int code) {
    return std::unexpected(fmt::format("{}: {}", what, av_text(code)));
}

}  // namespace

// The FFmpeg objects of one file, released in the right order.
struct Writer::Parts {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    // Owned by format and freed with it, so the destructor does not free it separately.
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    // How long a frame shows when nothing follows it: the last one.
    std::int64_t frame_ms = 33;

    ~Parts() {
        // These calls accept null, so a Parts that open filled only halfway can be destroyed too.
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        if (format != nullptr) {
            // avformat_free_context does not close the file, so that happens first. pb is null
            // here if open failed before avio_open or finish has closed it already.
            if (format->pb != nullptr)
                avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }
};

Writer::Writer(std::unique_ptr<Parts> parts, std::size_t width, std::size_t height)
    : parts_(std::move(parts)), width_(width), height_(height) {}

Writer::~Writer() = default;

std::expected<std::unique_ptr<Writer>, std::string> Writer::open(const std::filesystem::path& path, std::size_t width,
                                                                 std::size_t height, double frame_rate,
                                                                 std::string_view preset) {
    // YUV 4:2:0 keeps one colour sample for each 2 × 2 block of pixels, hence the even sizes. The
    // upper bound also keeps the casts to int below exact.
    if (width == 0 || height == 0 || width % 2 != 0 || height % 2 != 0 || width > 16384 || height > 16384)
        return std::unexpected(fmt::format("The video cannot be {} × {} pixels", width, height));
    // The libraries' progress lines would go to standard error; their errors come back as values.
    av_log_set_level(AV_LOG_ERROR);
    auto parts = std::make_unique<Parts>();
    const std::string file = path.string();

    if (int code = avformat_alloc_output_context2(&parts->format, nullptr, "mp4", file.c_str()); code < 0)
        return failure("The video file could not be made", code);
    // libx264 is preferred; without it, whichever H.264 encoder this FFmpeg registers as its
    // default is taken.
    const AVCodec* h264 = avcodec_find_encoder_by_name("libx264");
    if (h264 == nullptr)
        h264 = avcodec_find_encoder(AV_CODEC_ID_H264);
    if (h264 == nullptr)
        return std::unexpected(std::string("FFmpeg has no H.264 encoder"));

    parts->codec = avcodec_alloc_context3(h264);
    parts->stream = avformat_new_stream(parts->format, nullptr);
    parts->frame = av_frame_alloc();
    parts->packet = av_packet_alloc();
    if (parts->codec == nullptr || parts->stream == nullptr || parts->frame == nullptr || parts->packet == nullptr)
        return std::unexpected(std::string("The video encoder could not be made"));

    AVCodecContext* codec = parts->codec;
    codec->width = static_cast<int>(width);
    codec->height = static_cast<int>(height);
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    // With a time base of one millisecond, write can use its time_ms as the frame's pts unchanged,
    // and frames may be unevenly spaced.
    codec->time_base = millisecond;
    codec->framerate = av_d2q(frame_rate > 0 ? frame_rate : 30, 1000);
    codec->bit_rate = average_bit_rate;
    codec->gop_size = key_frame_interval;
    // Frames leave the encoder in the order they came, so every packet's
    // time is its frame's and the last frame is not lost to reordering.
    codec->max_b_frames = 0;
    // These tags tell a player how to turn the YUV back into RGB. Limited range and the BT.601
    // matrix are what swscale uses by default for this conversion, so changing one side alone
    // would shift the colours.
    codec->color_range = AVCOL_RANGE_MPEG;
    codec->colorspace = AVCOL_SPC_SMPTE170M;
    codec->color_primaries = AVCOL_PRI_SMPTE170M;
    codec->color_trc = AVCOL_TRC_SMPTE170M;
    // MP4 keeps the H.264 parameter sets in the file's header. The flag makes the encoder hand
    // them over as extradata and has to be set before avcodec_open2.
    if (parts->format->oformat->flags & AVFMT_GLOBALHEADER)
        codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    av_opt_set(codec->priv_data, "preset", std::string(preset).c_str(), 0);
    // A rate of 30 gives 33 ms and a rate of 15 gives 66 ms. The floor of 1 keeps the duration
    // above 0 for rates beyond 1000.
    parts->frame_ms = std::max<std::int64_t>(1, static_cast<std::int64_t>(1000 / av_q2d(codec->framerate)));
    if (int code = avcodec_open2(codec, h264, nullptr); code < 0)
        return failure("The video encoder could not start", code);
    // Copied after avcodec_open2, because the encoder fills in its extradata while opening.
    if (int code = avcodec_parameters_from_context(parts->stream->codecpar, codec); code < 0)
        return failure("The video encoder could not start", code);
    parts->stream->time_base = millisecond;

    parts->frame->format = AV_PIX_FMT_YUV420P;
    parts->frame->width = codec->width;
    parts->frame->height = codec->height;
    if (int code = av_frame_get_buffer(parts->frame, 0); code < 0)
        return failure("No frame buffer could be had", code);
    parts->scaler = sws_getContext(codec->width, codec->height, AV_PIX_FMT_BGRA, codec->width, codec->height,
                                   AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (parts->scaler == nullptr)
        return std::unexpected(std::string("The frames cannot be converted for the video"));

    // The file is created or truncated only here, so a failure while setting up the encoder or
    // scaler leaves the path untouched.
    if (int code = avio_open(&parts->format->pb, file.c_str(), AVIO_FLAG_WRITE); code < 0)
        return failure("The video file could not be made", code);
    AVDictionary* options = nullptr;
    av_dict_set(&options, "movflags", "+faststart", 0);
    const int code = avformat_write_header(parts->format, &options);
    // avformat_write_header leaves the options it did not use in the dictionary, so it is freed
    // before the code is checked, on success and failure alike.
    av_dict_free(&options);
    if (code < 0)
        return failure("The video could not start", code);
    return std::unique_ptr<Writer>(new Writer(std::move(parts), width, height));
}

std::expected<void, std::string> Writer::write(const std::uint8_t* bgra, std::size_t stride, std::int64_t time_ms) {
    if (finished_)
        return std::unexpected(std::string("The video is finished already"));
    if (time_ms <= last_time_ms_)
        return std::unexpected(std::string("A frame came out of order"));
    AVFrame* frame = parts_->frame;
    // The encoder may still hold a reference to the previous picture's buffer. In that case the
    // frame gets a new buffer, so the conversion does not overwrite pixels in use.
    if (int code = av_frame_make_writable(frame); code < 0)
        return failure("No frame buffer could be had", code);
    const std::uint8_t* source[1] = {bgra};
    const int source_stride[1] = {static_cast<int>(stride)};
    sws_scale(parts_->scaler, source, source_stride, 0, static_cast<int>(height_), frame->data, frame->linesize);
    frame->pts = time_ms;
    if (int code = avcodec_send_frame(parts_->codec, frame); code < 0)
        return failure("A frame could not be written", code);
    // Moves forward only once the encoder has taken the frame; a refused frame leaves the last
    // time as it was.
    last_time_ms_ = time_ms;
    return send(false);
}

// Moves every packet the encoder has ready into the file; with `last`, the
// encoder has been drained and every packet it still held comes out.
std::expected<void, std::string> Writer::send(bool last) {
    for (;;) {
        const int received = avcodec_receive_packet(parts_->codec, parts_->packet);
        // EAGAIN means that the encoder wants another frame before it gives out more, which is the
        // normal end of the loop after write. While draining no frame will follow, so there it
        // counts as an error.
        if (received == AVERROR(EAGAIN) && !last)
            return {};
        if (received == AVERROR_EOF)
            return {};
        if (received < 0)
            return failure("A frame could not be written", received);
        // frame_ms is in milliseconds, the encoder's time base, so it has to be filled in before
        // the rescaling.
        if (parts_->packet->duration <= 0)
            parts_->packet->duration = parts_->frame_ms;
        // The muxer may choose another time base for the stream in avformat_write_header, so the
        // times are converted to whatever it holds now.
        av_packet_rescale_ts(parts_->packet, parts_->codec->time_base, parts_->stream->time_base);
        parts_->packet->stream_index = parts_->stream->index;
        // This call takes over the packet's data and leaves the packet blank, so the same one
        // serves the next round.
        const int written = av_interleaved_write_frame(parts_->format, parts_->packet);
        if (written < 0)
            return failure("A frame could not be written", written);
    }
}

std::expected<void, std::string> Writer::finish() {
    if (finished_)
        return std::unexpected(std::string("The video is finished already"));
    // Set before the work starts, so a finish that failed halfway is not repeated on an encoder
    // that is already draining.
    finished_ = true;
    // A null frame tells the encoder that no more will come and makes it release the packets it
    // holds back.
    if (int code = avcodec_send_frame(parts_->codec, nullptr); code < 0)
        return failure("The video could not be finished", code);
    if (auto sent = send(true); !sent)
        return std::unexpected("The video could not be finished: " + sent.error());
    if (int code = av_write_trailer(parts_->format); code < 0)
        return failure("The video could not be finished", code);
    // A failed disk write is remembered in the I/O context and need not show in the trailer's
    // result, so it is checked before closing frees the context.
    if (parts_->format->pb->error < 0)
        return failure("The video could not be finished", parts_->format->pb->error);
    if (int code = avio_closep(&parts_->format->pb); code < 0)
        return failure("The video could not be finished", code);
    return {};
}

}  // namespace share::video
