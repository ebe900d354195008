/*
 * Synthesises a sine and encodes it as an Ogg Vorbis file through libvorbis and libogg. Samples go
 * into the analysis buffer, leave it as blocks, become packets and are gathered into pages, which
 * are written to the file. The three header packets have to enter the stream before any audio
 * packet.
 */
#include "ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <stdexcept>

namespace audio_test {

namespace {

// With `flush` set, waiting packets are forced out even if they make a short page; otherwise a
// page comes only once libogg has gathered enough data. Both calls return zero when there is no
// page to give, which ends the loop.
void WritePages(ogg_stream_state& stream, std::ofstream& out, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    }
}

}  // namespace

void WriteOggTone(const std::filesystem::path& path, int rate, double seconds, double hz, float gain) {
    std::ofstream out(path, std::ios::binary);
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, rate, 0.6f) != 0) throw std::runtime_error("vorbis_encode_init_vbr");
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // The flush closes the header pages, because Vorbis audio has to begin on a fresh page.
    WritePages(stream, out, true);

    // The cast drops a partial frame: 0.5 s at 44100 gives 22050 frames.
    const int frames = static_cast<int>(seconds * rate);
    float** buffer = vorbis_analysis_buffer(&dsp, frames);
    for (int i = 0; i < frames; ++i)
        buffer[0][i] = gain * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / rate));
    vorbis_analysis_wrote(&dsp, frames);
    // A count of zero marks the end of the input; without it the encoder would hold back the last
    // samples and never mark the final packet.
    vorbis_analysis_wrote(&dsp, 0);

    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            WritePages(stream, out, false);
        }
    }
    WritePages(stream, out, true);

    // Cleared in the reverse order of set-up, since the block refers to the dsp state and that
    // refers to the info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
}

}  // namespace audio_test
