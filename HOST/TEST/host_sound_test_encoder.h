/*
 * Builds small compressed sound files in memory, so tests need no binary files on disk. Both
 * encoders take their samples from the same tone function and return the finished file as a string
 * of raw bytes. The Vorbis path runs samples through analysis into packets and packets into Ogg
 * pages, while the MP3 path hands LAME the whole signal in one call and then flushes it.
 */
#pragma once

#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// Ogg Vorbis and MP3 files of a 440 Hz tone, encoded by the tests themselves.

inline float GetTestTone(std::uint32_t frame, int frequency)
{
    // Half of full scale leaves headroom for lossy coding. The sum is done in double, so late
    // frames keep their phase; at 44100 Hz one period is about 100.2 frames.
    return float(std::sin(2.0 * M_PI * 440.0 * frame / frequency) * 0.5);
}

inline std::string MakeTestVorbis(int frequency, int channel_count, std::uint32_t frame_count)
{
    // Each libvorbis object is set up on the one before it, so the order matters: information,
    // then dsp state, then block. The clears at the end run the other way round.
    vorbis_info information;
    vorbis_info_init(&information);
    vorbis_encode_init_vbr(&information, channel_count, frequency, 0.3f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &information);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    std::string bytes;
    ogg_page page;
    // Pageout hands over a page when enough data has gathered, whereas flush also forces out a
    // partly filled one.
    const auto write_pages = [&](bool it_flushes)
    {
        while (it_flushes ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page))
        {
            bytes.append(reinterpret_cast<const char *>(page.header), size_t(page.header_len));
            bytes.append(reinterpret_cast<const char *>(page.body), size_t(page.body_len));
        }
    };
    ogg_packet header, comment_header, code_header;
    vorbis_analysis_headerout(&dsp, &comment, &header, &comment_header, &code_header);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &comment_header);
    ogg_stream_packetin(&stream, &code_header);
    // Vorbis wants audio to begin on a fresh page, so the headers are flushed out first.
    write_pages(true);
    // With 2500 frames the rounds write 1024, 1024, 452 and then 0 frames.
    constexpr std::uint32_t PIECE = 1024;
    for (std::uint32_t start = 0;; start += PIECE)
    {
        // The last round writes no frame, which ends the stream.
        const std::uint32_t count = start >= frame_count ? 0 : std::min(PIECE, frame_count - start);
        if (count > 0)
        {
            // The buffer is planar, one float array per channel, and has room for the count asked
            // for here.
            float **buffer = vorbis_analysis_buffer(&dsp, int(count));
            for (std::uint32_t frame = 0; frame < count; ++frame)
                for (int channel = 0; channel < channel_count; ++channel)
                    buffer[channel][frame] = GetTestTone(start + frame, frequency);
        }
        vorbis_analysis_wrote(&dsp, int(count));
        // A round may complete no block or several, because the encoder chooses block sizes itself
        // and looks ahead.
        while (vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet))
            {
                ogg_stream_packetin(&stream, &packet);
                write_pages(false);
            }
        }
        if (count == 0)
            break;
    }
    // Takes out whatever the pageouts have left in the stream.
    write_pages(true);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&information);
    return bytes;
}

inline std::string MakeTestMpeg(int frequency, int channel_count, std::uint32_t frame_count)
{
    lame_global_flags *lame = lame_init();
    lame_set_in_samplerate(lame, frequency);
    lame_set_out_samplerate(lame, frequency);
    lame_set_num_channels(lame, channel_count);
    lame_set_mode(lame, channel_count == 1 ? MONO : JOINT_STEREO);
    lame_set_quality(lame, 7);
    lame_init_params(lame);
    std::vector<short> left(frame_count), right(frame_count);
    for (std::uint32_t frame = 0; frame < frame_count; ++frame)
        left[frame] = right[frame] = short(GetTestTone(frame, frequency) * 32767.0f);
    // LAME's worst case is 1.25 bytes per sample plus 7200, and the flush may need another 7200.
    // For 44100 frames that makes 69525 bytes.
    std::vector<unsigned char> output(frame_count + frame_count / 4 + 7200 + 7200);
    int byte_count = lame_encode_buffer(lame, left.data(), right.data(), int(frame_count), output.data(),
                                        int(output.size()));
    byte_count += lame_encode_flush(lame, output.data() + byte_count, int(output.size()) - byte_count);
    // The first frame holds the tag that tells the decoder the padding to take off.
    lame_get_lametag_frame(lame, output.data(), output.size());
    lame_close(lame);
    // The tag replaces a frame that LAME reserved at the start, so byte_count is unchanged by it.
    return std::string(reinterpret_cast<const char *>(output.data()), size_t(byte_count));
}
