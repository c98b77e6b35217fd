/*
 * Reads a video file back for the end-to-end checks: decodes every frame of
 * its video stream with libavcodec and prints, on one line,
 *
 *     CODEC WIDTH HEIGHT FRAMES DURATION_MS SPREAD
 *
 * SPREAD is the standard deviation of the brightness (0 to 255) over one
 * frame in ten, every fourth pixel of every fourth row: near 0 for a video
 * of one blank colour, tens for a drawn table.
 *
 * Exits 1 when the file does not open or holds no decodable video. The
 * scripts/e2e-replay driver builds it with cc and pkg-config's libavformat,
 * libavcodec and libavutil flags.
 */
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <math.h>
#include <stdio.h>

/* Sums of the brightness samples of the frames measured. */
struct Samples {
  double sum, squares, count;
};

static void measure(const AVFrame *frame, struct Samples *samples) {
  /* Every planar YUV format the decoder gives keeps the brightness in plane 0. */
  for (int y = 0; y < frame->height; y += 4)
    for (int x = 0; x < frame->width; x += 4) {
      double value = frame->data[0][y * frame->linesize[0] + x];
      samples->sum += value;
      samples->squares += value * value;
      samples->count += 1;
    }
}

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: video_check FILE\n");
    return 2;
  }
  AVFormatContext *format = NULL;
  if (avformat_open_input(&format, argv[1], NULL, NULL) < 0 || avformat_find_stream_info(format, NULL) < 0)
    return 1;
  int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, NULL, 0);
  if (stream < 0)
    return 1;
  const AVCodecParameters *parameters = format->streams[stream]->codecpar;
  const AVCodec *decoder = avcodec_find_decoder(parameters->codec_id);
  AVCodecContext *codec = avcodec_alloc_context3(decoder);
  if (codec == NULL || avcodec_parameters_to_context(codec, parameters) < 0 || avcodec_open2(codec, decoder, NULL) < 0)
    return 1;
  AVPacket *packet = av_packet_alloc();
  AVFrame *frame = av_frame_alloc();
  long frames = 0;
  struct Samples samples = {0, 0, 0};
  int width = 0, height = 0;
  while (av_read_frame(format, packet) >= 0) {
    if (packet->stream_index == stream && avcodec_send_packet(codec, packet) == 0)
      while (avcodec_receive_frame(codec, frame) == 0) {
        if (frames % 10 == 0)
          measure(frame, &samples);
        frames++;
        width = frame->width;
        height = frame->height;
      }
    av_packet_unref(packet);
  }
  avcodec_send_packet(codec, NULL);
  while (avcodec_receive_frame(codec, frame) == 0) {
    if (frames % 10 == 0)
      measure(frame, &samples);
    frames++;
    width = frame->width;
    height = frame->height;
  }
  double mean = samples.count > 0 ? samples.sum / samples.count : 0;
  double spread = samples.count > 0 ? sqrt(fmax(samples.squares / samples.count - mean * mean, 0)) : 0;
  printf("%s %d %d %ld %lld %.1f\n", avcodec_get_name(parameters->codec_id), width, height, frames,
         (long long)(format->duration * 1000 / AV_TIME_BASE), spread);
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&codec);
  avformat_close_input(&format);
  return frames > 0 ? 0 : 1;
}
