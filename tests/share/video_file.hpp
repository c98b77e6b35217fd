// Reads a finished video back with libavformat and libavcodec, for the
// recording's tests: its size, its frames' times and a sample of each
// frame's brightness.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace share::testing {

struct VideoFile {
    std::string codec;
    int width = 0;
    int height = 0;
    std::int64_t duration_ms = 0;  // the container's
    std::vector<std::int64_t> frame_times_ms;  // decoded frames, in order
    // Per decoded frame: the luma at the centre and at (x, y) of `probe`.
    std::vector<int> centre_luma;
    std::vector<int> probe_luma;
    bool index_first = false;  // "moov" before "mdat": starts playing at once
};

inline std::optional<VideoFile> read_video(const std::filesystem::path& path, int probe_x = 0, int probe_y = 0) {
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.string().c_str(), nullptr, nullptr) < 0)
        return std::nullopt;
    VideoFile file;
    std::optional<VideoFile> result;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    const int stream = avformat_find_stream_info(format, nullptr) < 0
                           ? -1
                           : av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (stream >= 0) {
        const AVCodecParameters* parameters = format->streams[stream]->codecpar;
        const AVRational base = format->streams[stream]->time_base;
        file.codec = avcodec_get_name(parameters->codec_id);
        file.width = parameters->width;
        file.height = parameters->height;
        file.duration_ms = format->duration * 1000 / AV_TIME_BASE;
        codec = avcodec_alloc_context3(avcodec_find_decoder(parameters->codec_id));
        avcodec_parameters_to_context(codec, parameters);
        if (avcodec_open2(codec, avcodec_find_decoder(parameters->codec_id), nullptr) == 0) {
            auto take_frames = [&] {
                while (avcodec_receive_frame(codec, frame) == 0) {
                    file.frame_times_ms.push_back(av_rescale_q(frame->best_effort_timestamp, base, {1, 1000}));
                    file.centre_luma.push_back(frame->data[0][(frame->height / 2) * frame->linesize[0] + frame->width / 2]);
                    file.probe_luma.push_back(frame->data[0][probe_y * frame->linesize[0] + probe_x]);
                }
            };
            while (av_read_frame(format, packet) >= 0) {
                if (packet->stream_index == stream && avcodec_send_packet(codec, packet) == 0)
                    take_frames();
                av_packet_unref(packet);
            }
            avcodec_send_packet(codec, nullptr);
            take_frames();
            result = file;
        }
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    if (result) {
        // The first top-level boxes after "ftyp": the index comes before the data.
        FILE* raw = std::fopen(path.string().c_str(), "rb");
        std::vector<char> head(4096);
        const std::size_t read = std::fread(head.data(), 1, head.size(), raw);
        std::fclose(raw);
        const std::string text(head.data(), read);
        const auto moov = text.find("moov");
        const auto mdat = text.find("mdat");
        result->index_first = moov != std::string::npos && (mdat == std::string::npos || moov < mdat);
    }
    return result;
}

}  // namespace share::testing
