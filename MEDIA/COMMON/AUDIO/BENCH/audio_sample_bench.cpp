// Loading a 10 s 44.1 kHz stereo WAV as a sample through the audio system's file callbacks
// over a mounted .pak, against reading the same bytes with read() from one file.

#include "HOST/SOUND/host_sound_sample.h"
#include "HOST/TEST/host_sound_test_file.h"
#include "KERNEL/BENCH/bench_comparison.h"
#include "KERNEL/BENCH/bench_temporary_folder.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_archive.h"
#include "MEDIA/COMMON/AUDIO/audio_system_fmod.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace
{
// The benchmark needs no sound card.
const bool ItUsesTheNullDriver = (setenv("ALSOFT_DRIVERS", "null", 0), true);

// The WAV file alone and inside an archive, in a temporary folder removed at the end.
class BENCH_SOUND_DATA
{
public:
    static BENCH_SOUND_DATA &GetInstance()
    {
        // Built on the first call and shared by both benchmarks, so the WAV is written and the
        // archive mounted once, outside the timed loops.
        static BENCH_SOUND_DATA data;
        return data;
    }

    const std::string &GetWavePath() const { return WavePath; }
    bool IsValid() const { return ItIsValid; }

private:
    BENCH_SOUND_DATA() : WavePath(Folder.GetFilePath("music.wav"))
    {
        // 10 * 44100 = 441000 frames of two 16-bit channels come to 1764000 bytes of sample data,
        // besides the header.
        const std::string wave = MakeTestWave(44100, 2, 16, 10 * 44100);
        FILE *file = std::fopen(WavePath.c_str(), "wb");
        ItIsValid = file != nullptr && std::fwrite(wave.data(), 1, wave.size(), file) == wave.size();
        if (file != nullptr)
            std::fclose(file);
        const PRIMITIVE_TEXT archive_path(Folder.GetDrivePath("sounds.pak").c_str());
        // The short circuit skips the archive when the WAV could not be written, and the mount
        // below in turn needs a written archive.
        ItIsValid = ItIsValid && WriteTestArchiveFile(archive_path, {{"SOUNDS\\", "music.wav", wave}});
        if (ItIsValid)
            PERSISTENT_SYSTEM::GetInstance().MountInputArchive(archive_path, true, true, false, false, "");
        // A failed mount shows as a pending error; it is folded into the flag and then cleared, so
        // that the benchmark can report it as a skip.
        ItIsValid = ItIsValid && !IsErrorPending();
        ClearPendingError();
    }

    // Must stay declared before WavePath: members are built in declaration order, and WavePath
    // asks the folder for its path.
    BENCH_TEMPORARY_FOLDER Folder{'S', "audio"};
    std::string WavePath;
    bool ItIsValid;
};

void LoadSampleThroughTheArchive(benchmark::State &state)
{
    // Asking for the data first also mounts the archive, without which the logical path below
    // would not resolve.
    if (!BENCH_SOUND_DATA::GetInstance().IsValid() || AUDIO_SYSTEM::GetInstance() == nullptr)
    {
        state.SkipWithError("no archive or no audio system");
        return;
    }
    for (auto _ : state)
    {
        const int sample = LoadHostSoundSample(HOST_SOUND_UNMANAGED, "SOUNDS\\music.wav", HOST_SOUND_STEREO);
        if (sample == 0)
        {
            state.SkipWithError("the sample does not load");
            return;
        }
        // Freed in each pass, so samples do not pile up over the iterations; the measured time
        // includes this call.
        FreeHostSoundSample(sample);
    }
}

void ReadTheSameBytes(benchmark::State &state)
{
    const std::string &path = BENCH_SOUND_DATA::GetInstance().GetWavePath();
    // Sized to the whole WAV file and allocated before the loop, which leaves open, read and close
    // as the timed work.
    std::vector<char> bytes(size_t(std::filesystem::file_size(path)));
    for (auto _ : state)
    {
        const int descriptor = open(path.c_str(), O_RDONLY);
        const ssize_t count = read(descriptor, bytes.data(), bytes.size());
        close(descriptor);
        // Keeps the compiler from discarding the otherwise unused count.
        benchmark::DoNotOptimize(count);
    }
}
} // namespace

BENCH_COMPARISON(SampleLoad, "load a 10 s stereo WAV from a .pak", "read()", 1.3, LoadSampleThroughTheArchive,
                 ReadTheSameBytes);
