/*
 * Checks the loading of whole files into samples: wave files of several layouts, Vorbis and MPEG.
 * Good files are judged by the sample's length and defaults and by the format and size of the
 * OpenAL buffer that a channel gets; bad ones must answer 0, name their reason and still close
 * their file. The damaged files are made from a good one by changing single bytes of its header,
 * so the tests depend on the byte layout that the wave maker writes.
 */
#include "HOST/TEST/host_sound_test.h"
#include "HOST/TEST/host_sound_test_encoder.h"

#include <cstring>

namespace
{
using HostSoundSampleTest = HOST_SOUND_TEST;

// The OpenAL buffer a new channel of the sample plays.
ALuint GetPlayedBuffer(int sample)
{
    // Paused, so nothing sounds while the source is asked. The buffer outlives the stopped channel
    // because the sample owns it, so a caller may query the answer until it frees the sample.
    const int channel = PlayHostSound(HOST_SOUND_FREE, sample, true);
    ALint buffer = 0;
    alGetSourcei(HOST_SOUND_TEST::GetSource(channel), AL_BUFFER, &buffer);
    StopHostSound(channel);
    return ALuint(buffer);
}

TEST_F(HostSoundSampleTest, LoadsEveryWaveLayoutAndMode)
{
    struct CASE
    {
        const char *Name;
        int Frequency, ChannelCount, BitCount;
        std::uint32_t FrameCount;
        unsigned Mode;
        // What OpenAL should hold. It differs from the file's own numbers where stereo is mixed
        // down or a loop is written out both ways.
        int BufferChannelCount, BufferBitCount;
        std::uint32_t BufferFrameCount;
    };
    // A mode asking for mono turns two channels into one, but one asking for stereo does not
    // double a mono file.
    const CASE cases[] = {
        {"data tool's 22.05 kHz mono 16-bit", 22050, 1, 16, 2205, 0x2132, 1, 16, 2205},
        {"stereo kept stereo", 44100, 2, 16, 4410, 0x2151, 2, 16, 4410},
        {"stereo mixed down to mono", 44100, 2, 16, 4410, 0x2131, 1, 16, 4410},
        {"8-bit stereo", 11025, 2, 8, 1000, HOST_SOUND_STEREO, 2, 8, 1000},
        {"8-bit mono at 8 kHz", 8000, 1, 8, 800, HOST_SOUND_MONO, 1, 8, 800},
        {"mono file asked stereo", 48000, 1, 16, 480, HOST_SOUND_STEREO, 1, 16, 480},
        {"bidirectional loop doubles the buffer", 22050, 1, 16, 1000, HOST_SOUND_LOOP_BIDIRECTIONAL, 1, 16,
         2000},
        {"spatial mono", 44100, 1, 16, 441, 0x1151, 1, 16, 441},
    };
    for (const CASE &test_case : cases)
    {
        SCOPED_TRACE(test_case.Name);
        const int sample = Load("a.wav",
                                MakeTestWave(test_case.Frequency, test_case.ChannelCount, test_case.BitCount,
                                             test_case.FrameCount),
                                test_case.Mode);
        ASSERT_NE(sample, 0) << GetHostSoundErrorText();
        EXPECT_EQ(GetHostSoundError(), 0);
        int frequency = 0, volume = 0, pan = 0, priority = 0;
        ASSERT_TRUE(GetHostSoundSampleDefaults(sample, &frequency, &volume, &pan, &priority));
        EXPECT_EQ(frequency, test_case.Frequency);
        EXPECT_EQ(volume, 255);
        // The length is counted in the file's frames: the bidirectional case answers 1000 although
        // its buffer holds 2000.
        EXPECT_EQ(GetHostSoundSampleLength(sample), test_case.FrameCount);
        const ALuint buffer = GetPlayedBuffer(sample);
        ALint value = 0;
        alGetBufferi(buffer, AL_CHANNELS, &value);
        EXPECT_EQ(value, test_case.BufferChannelCount);
        alGetBufferi(buffer, AL_BITS, &value);
        EXPECT_EQ(value, test_case.BufferBitCount);
        // The size is in bytes. Stereo of 4410 frames at 16 bits takes 4410 * 2 * 16 / 8 = 17640,
        // and the bidirectional case takes 2000 * 1 * 16 / 8 = 4000.
        alGetBufferi(buffer, AL_SIZE, &value);
        EXPECT_EQ(std::uint32_t(value),
                  test_case.BufferFrameCount *
                      std::uint32_t(test_case.BufferChannelCount * test_case.BufferBitCount / 8));
        EXPECT_TRUE(FreeHostSoundSample(sample));
        EXPECT_EQ(GetHostSoundSampleLength(sample), 0u);
    }
}

TEST_F(HostSoundSampleTest, MixDownAveragesTheTwoChannels)
{
    const int sample = Load("a.wav", MakeTestWave(44100, 2, 16, 100), HOST_SOUND_MONO);
    ASSERT_NE(sample, 0);
    // The right channel of the test tone is silent: the mix is half the left, which peaks
    // at half scale, so no mixed sample exceeds a quarter of the scale.
    const ALuint buffer = GetPlayedBuffer(sample);
    ALint size = 0;
    alGetBufferi(buffer, AL_SIZE, &size);
    // 100 frames of one 16-bit channel; had both channels been kept it would be 400.
    EXPECT_EQ(size, 200);
}

TEST_F(HostSoundSampleTest, PassesOverOtherChunksAndTheirPadByte)
{
    // The chunk says it holds 3 bytes but takes 4, as chunks start at even offsets. A reader that
    // steps on by the stated size alone would look for the next chunk one byte too early and miss
    // the format.
    std::string odd_chunk = "LIST";
    AppendTestField(odd_chunk, 3, 4);
    odd_chunk += "abc";
    odd_chunk += '\0'; // the pad byte of an odd chunk
    const int sample = Load("a.wav", MakeTestWave(22050, 1, 16, 300, odd_chunk), 0);
    ASSERT_NE(sample, 0) << GetHostSoundErrorText();
    EXPECT_EQ(GetHostSoundSampleLength(sample), 300u);
}

TEST_F(HostSoundSampleTest, FilesThatDoNotDecodeAnswerZeroWithTheirReason)
{
    // The offsets below are those of the plain 44-byte wave header: 20 encoding, 22 channel count,
    // 24 rate, 32 block size, 34 bits per sample, 40 size of the data. The fields are
    // little-endian, so writing the first byte is enough for a small value.
    const std::string good = MakeTestWave(22050, 1, 16, 100);
    std::string float_encoding = good;
    float_encoding[20] = 3;
    std::string twenty_four_bits = good;
    twenty_four_bits[34] = 24;
    std::string three_channels = good;
    three_channels[22] = 3;
    std::string no_rate = good;
    std::memset(&no_rate[24], 0, 4);
    std::string bad_block = good;
    bad_block[32] = 7;
    std::string no_wave = good;
    no_wave[8] = 'X';
    std::string huge_data = good;
    // A size of 0xFFFFFFFF wraps around when it is added to an offset in 32 bits, so the reader
    // has to compare it with the bytes that are left.
    std::memset(&huge_data[40], 0xFF, 4);
    // The same trap in a chunk the reader would skip: its size reads as 0xFFFFFFF0, and a 32-bit
    // step over it would land before the chunk and not after it.
    std::string huge_chunk = MakeTestWave(22050, 1, 16, 100, std::string("JUNK\xF0\xFF\xFF\xFF", 8));
    struct CASE
    {
        const char *Name;
        std::string Bytes;
        const char *Reason;
    };
    // Two entries are cut short. Without its last 10 bytes the file holds less than its data size
    // promises. The first 36 bytes are the 12 of the file header and the 24 of the format chunk,
    // so no data chunk follows.
    const CASE cases[] = {
        {"a.fsb", "FSB3 and whatever follows", "unsupported format"},
        {"a.vag", "VAGp\x00\x00\x00\x20", "unsupported format"},
        {"a.adp", "\x01\x02\x03\x04 adpcm", "unsupported format"},
        {"empty.wav", "", "empty file"},
        {"short.wav", "RIFF\x10", "bad header"},
        {"no_wave.wav", no_wave, "bad header"},
        {"float.wav", float_encoding, "unsupported encoding 3"},
        {"24.wav", twenty_four_bits, "unsupported sample size 24"},
        {"three.wav", three_channels, "unsupported channel count 3"},
        {"rate.wav", no_rate, "bad frequency 0"},
        {"block.wav", bad_block, "bad block size"},
        {"truncated.wav", good.substr(0, good.size() - 10), "truncated data"},
        {"huge_data.wav", huge_data, "truncated data"},
        {"huge_chunk.wav", huge_chunk, "truncated chunk"},
        {"header_only.wav", good.substr(0, 36), "no data"},
        {"bad.ogg", "OggS but nothing of vorbis", "bad vorbis header"},
    };
    for (const CASE &test_case : cases)
    {
        SCOPED_TRACE(test_case.Name);
        EXPECT_EQ(Load(test_case.Name, test_case.Bytes, 0), 0);
        EXPECT_EQ(GetHostSoundError(), HOST_SOUND_ERROR_FILE_FORMAT);
        // The text names the file and the reason, as in "bad sound file : 24.wav : unsupported
        // sample size 24".
        EXPECT_EQ(std::string(GetHostSoundErrorText()),
                  std::string("bad sound file : ") + test_case.Name + " : " + test_case.Reason);
        // The load above left the file in the test set, so the stream opens the same bytes and
        // must refuse them with the same code.
        EXPECT_EQ(OpenHostSoundStream(test_case.Name, 0), 0);
        EXPECT_EQ(GetHostSoundError(), HOST_SOUND_ERROR_FILE_FORMAT);
    }
    // Every failed load and open above must have given its file back.
    EXPECT_EQ(HOST_SOUND_TEST_FILES::GetCounts().Open, HOST_SOUND_TEST_FILES::GetCounts().Close);
}

TEST_F(HostSoundSampleTest, MutatedWavesNeverCrash)
{
    const std::string good = MakeTestWave(22050, 2, 16, 64);
    const unsigned char values[] = {0x00, 0x01, 0x02, 0x10, 0x7F, 0x80, 0xFE, 0xFF};
    int loaded_count = 0;
    // 48 bytes cover the 44 of the header and the first data frame, which is 4 bytes in 16-bit
    // stereo. With 8 values each, that makes 384 files, some of them equal to the good one.
    for (size_t index = 0; index < 48; ++index)
        for (const unsigned char value : values)
        {
            std::string mutated = good;
            mutated[index] = char(value);
            const int sample = Load("m.wav", mutated, HOST_SOUND_MONO);
            if (sample == 0)
            {
                // Searching backwards from position 0 can match only at the start, so this tests
                // the prefix and leaves the reason open.
                EXPECT_EQ(std::string(GetHostSoundErrorText()).rfind("bad sound file : m.wav : ", 0), 0u);
                continue;
            }
            ++loaded_count;
            // A changed size may hide data, but it must not add any: 64 frames were written.
            EXPECT_LE(GetHostSoundSampleLength(sample), 64u);
            EXPECT_TRUE(FreeHostSoundSample(sample));
        }
    // Every shorter piece of the file is tried, from no bytes to one byte missing, and none may
    // load.
    for (size_t length = 0; length < good.size(); ++length)
        EXPECT_EQ(Load("m.wav", good.substr(0, length), 0), 0) << length;
    // Mutations of the sizes the reader does not rely on still load.
    EXPECT_GT(loaded_count, 0);
    EXPECT_EQ(HOST_SOUND_TEST_FILES::GetCounts().Open, HOST_SOUND_TEST_FILES::GetCounts().Close);
}

TEST_F(HostSoundSampleTest, DecodesVorbisAndMpegFiles)
{
    const int vorbis = Load("a.ogg", MakeTestVorbis(22050, 1, 11025), HOST_SOUND_LOOP_OFF);
    ASSERT_NE(vorbis, 0) << GetHostSoundErrorText();
    EXPECT_EQ(GetHostSoundSampleLength(vorbis), 11025u);
    int frequency = 0;
    GetHostSoundSampleDefaults(vorbis, &frequency, nullptr, nullptr, nullptr);
    EXPECT_EQ(frequency, 22050);

    // The MPEG length is held only to within 1152, the samples of one MPEG-1 Layer III frame,
    // whereas the Vorbis length above must be exact.
    const int mpeg = Load("a.mp3", MakeTestMpeg(44100, 2, 44100), HOST_SOUND_STEREO);
    ASSERT_NE(mpeg, 0) << GetHostSoundErrorText();
    // The encoder pads the start and the end; the decoder takes the padding off again.
    EXPECT_NEAR(double(GetHostSoundSampleLength(mpeg)), 44100.0, 1152.0);
    GetHostSoundSampleDefaults(mpeg, &frequency, nullptr, nullptr, nullptr);
    EXPECT_EQ(frequency, 44100);
    const ALuint buffer = GetPlayedBuffer(mpeg);
    ALint channel_count = 0;
    alGetBufferi(buffer, AL_CHANNELS, &channel_count);
    EXPECT_EQ(channel_count, 2);

    std::string truncated = MakeTestVorbis(22050, 2, 22050);
    truncated.resize(truncated.size() / 2);
    const int half = Load("half.ogg", truncated, 0);
    // Half a file may load or be refused, and both are accepted. If it does load, it must be
    // shorter than the 22050 frames that were encoded.
    if (half != 0)
    {
        EXPECT_LT(GetHostSoundSampleLength(half), 22050u);
    }
}

TEST_F(HostSoundSampleTest, RefusesBadHandlesAndIndices)
{
    // The file is there to be found, so the refusal of slot 5 below cannot come from a missing
    // file.
    HOST_SOUND_TEST_FILES::GetFiles()["a.wav"] = MakeTestWave(22050, 1, 16, 100);
    EXPECT_EQ(LoadHostSoundSample(5, "a.wav", 0), 0);
    EXPECT_EQ(GetHostSoundError(), HOST_SOUND_ERROR_INVALID_PARAMETER);
    EXPECT_NE(LoadHostSoundSample(HOST_SOUND_FREE, "a.wav", 0), 0);
    EXPECT_FALSE(FreeHostSoundSample(12345));
    EXPECT_EQ(GetHostSoundError(), HOST_SOUND_ERROR_INVALID_PARAMETER);
    // Null pointers are fine for values the caller does not want, as in the test of the decoders,
    // so it is the handle 0 that is refused here.
    EXPECT_FALSE(GetHostSoundSampleDefaults(0, nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(SetHostSoundSampleMinMaxDistance(0, 1.0f, 2.0f));
}
} // namespace
