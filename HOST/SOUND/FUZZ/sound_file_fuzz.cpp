#include "HOST/SOUND/host_sound_channel.h"
#include "HOST/SOUND/host_sound_device.h"
#include "HOST/SOUND/host_sound_sample.h"
#include "HOST/SOUND/host_sound_stream.h"
#include "HOST/TEST/host_sound_test_encoder.h"
#include "HOST/TEST/host_sound_test_file.h"
#include "KERNEL/FUZZ/fuzz_target.h"

#include <cstdlib>
#include <string>

namespace
{
// Starts the sound device on the non-real-time output, reading the in-memory files.
bool StartDevice()
{
    setenv("ALSOFT_DRIVERS", "null", 0);
    CloseHostSound();
    return SetHostSoundOutput(HOST_SOUND_OUTPUT_NON_REAL_TIME) && InitializeHostSound(44100, 16, 0) &&
           SetHostSoundFileCallbacks(HOST_SOUND_TEST_FILES::Open, HOST_SOUND_TEST_FILES::Close,
                                     HOST_SOUND_TEST_FILES::Read, HOST_SOUND_TEST_FILES::Seek,
                                     HOST_SOUND_TEST_FILES::Tell);
}

// Closes the device and gives back the default output and callbacks.
void StopDevice()
{
    CloseHostSound();
    SetHostSoundOutput(HOST_SOUND_OUTPUT_AUTOMATIC);
    SetHostSoundFileCallbacks(nullptr, nullptr, nullptr, nullptr, nullptr);
    HOST_SOUND_TEST_FILES::GetFiles().clear();
}

// Plays the channel for a few mixes, moving it once.
void PlayFor(int channel)
{
    for (int step = 0; step < 3 && channel >= 0; ++step)
    {
        RenderHostSound(2048);
        UpdateHostSound();
        if (step == 1)
            SetHostSoundPosition(channel, 100);
    }
}

// Loads the input as a sample whole in two modes and plays each, then opens it as a stream and
// plays it through a few refills, moving it on the way.
void ReadSoundFile(const UINT8 *bytes, size_t byte_count)
{
    if (!StartDevice())
    {
        StopDevice();
        return;
    }
    HOST_SOUND_TEST_FILES::GetFiles()["fuzz"] =
        std::string(reinterpret_cast<const char *>(bytes), byte_count);
    for (const unsigned mode :
         {unsigned(HOST_SOUND_LOOP_OFF), unsigned(HOST_SOUND_LOOP_BIDIRECTIONAL | HOST_SOUND_MONO)})
    {
        const int sample = LoadHostSoundSample(HOST_SOUND_UNMANAGED, "fuzz", mode);
        if (sample == 0)
            continue;
        PlayFor(PlayHostSound(HOST_SOUND_FREE, sample, false));
        FreeHostSoundSample(sample);
    }
    const int stream = OpenHostSoundStream("fuzz", HOST_SOUND_LOOP_NORMAL);
    if (stream != 0)
    {
        PlayFor(PlayHostSoundStream(HOST_SOUND_FREE, stream, false));
        SetHostSoundStreamTime(stream, GetHostSoundStreamLengthMs(stream) / 2);
        PlayFor(PlayHostSoundStream(HOST_SOUND_FREE, stream, false));
        CloseHostSoundStream(stream);
    }
    StopDevice();
}

void AppendFile(std::vector<FUZZ_INPUT> &seed_array, const std::string &bytes)
{
    seed_array.emplace_back(bytes.begin(), bytes.end());
}

void WriteSoundFileSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    AppendFile(seed_array, MakeTestWave(22050, 1, 16, 300));
    AppendFile(seed_array, MakeTestWave(11025, 2, 8, 200, std::string("LIST\x04\0\0\0INFO", 12)));
    AppendFile(seed_array, MakeTestVorbis(22050, 2, 2000));
    AppendFile(seed_array, MakeTestMpeg(22050, 1, 2000));
}
} // namespace

FUZZ_TARGET(sound_file, ReadSoundFile, WriteSoundFileSeeds);
