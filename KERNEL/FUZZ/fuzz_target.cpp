/*
 * Drives a fuzz target in one of two builds. With DIZA_FUZZ, the target registers itself during
 * static initialization, then libFuzzer starts the modules once and hands each input to the entry.
 * Without it, a test replays the seeds and then the kept inputs through the same entry. In both
 * builds an error left pending by the entry counts as a failure, and files are looked up from
 * DIZA_SOURCE_DIR.
 */
#include "KERNEL/FUZZ/fuzz_target.h"

#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

FUZZ_INPUT ReadFuzzSourceFile(const char *relative_path)
{
    std::ifstream stream(std::filesystem::path(DIZA_SOURCE_DIR) / relative_path, std::ios::binary);
    if (!stream)
    {
        const std::string message = std::string("cannot read the source file ") + relative_path;
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, message.c_str());
        return FUZZ_INPUT();
    }
    return FUZZ_INPUT(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

std::vector<std::pair<std::string, FUZZ_INPUT>> ReadFuzzKeptInputs(const FUZZ_TARGET_ENTRY &target)
{
    // The target sound_bank, declared in MEDIA/COMMON/AUDIO/FUZZ/sound_bank_fuzz.cpp, keeps its
    // inputs in MEDIA/COMMON/AUDIO/FUZZ/sound_bank. An absolute SourcePath replaces
    // DIZA_SOURCE_DIR in the join, so both forms of __FILE__ work.
    const std::filesystem::path folder =
        (std::filesystem::path(DIZA_SOURCE_DIR) / target.SourcePath).parent_path() / target.Name;
    std::vector<std::pair<std::string, FUZZ_INPUT>> input_array;
    // With an error code the iterator of a missing folder equals the end iterator, so a target
    // without kept inputs gets an empty array and no exception.
    std::error_code error;
    for (const auto &file : std::filesystem::directory_iterator(folder, error))
    {
        if (!file.is_regular_file())
            continue;
        std::ifstream stream(file.path(), std::ios::binary);
        input_array.emplace_back(
            file.path().filename().string(),
            FUZZ_INPUT(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()));
    }
    // Directory order is unspecified; pairs compare by file name first, which makes the replay
    // order repeatable.
    std::sort(input_array.begin(), input_array.end());
    return input_array;
}

#if defined(DIZA_FUZZ)

namespace
{
// Zeroed before dynamic initializers run, so a registration made from another source file is not
// overwritten, whatever order the files initialize in.
FUZZ_TARGET_ENTRY Target = {};

// Writes the seeds and the kept inputs into the folder, one file each.
void WriteSeeds(const char *folder)
{
    std::filesystem::create_directories(folder);
    std::vector<FUZZ_INPUT> seed_array;
    Target.SeedWriter(seed_array);
    if (IsErrorPending())
    {
        std::fprintf(stderr, "%s: writing the seeds raised \"%s\"\n", Target.Name,
                     GetPendingError()->GetMessage());
        std::exit(1);
    }
    for (size_t index = 0; index < seed_array.size(); ++index)
    {
        std::ofstream(std::filesystem::path(folder) / ("seed_" + std::to_string(index)), std::ios::binary)
            .write(reinterpret_cast<const char *>(seed_array[index].data()),
                   std::streamsize(seed_array[index].size()));
    }
    for (const auto &[name, input] : ReadFuzzKeptInputs(Target))
    {
        std::ofstream(std::filesystem::path(folder) / ("kept_" + name), std::ios::binary)
            .write(reinterpret_cast<const char *>(input.data()), std::streamsize(input.size()));
    }
}
} // namespace

bool RegisterFuzzTarget(const FUZZ_TARGET_ENTRY &target)
{
    // A null Entry means that no target has registered yet.
    if (Target.Entry != nullptr)
    {
        std::fprintf(stderr, "fuzz targets %s and %s in one program\n", Target.Name, target.Name);
        std::abort();
    }
    Target = target;
    return true;
}

// The modules start as in the game; DIZA_FUZZ_SEEDS names a folder to write the seeds into
// instead of fuzzing.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    InitializeModules();
    if (const char *folder = std::getenv("DIZA_FUZZ_SEEDS"))
    {
        WriteSeeds(folder);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const UINT8 *bytes, size_t byte_count)
{
    Target.Entry(bytes, byte_count);
    if (IsErrorPending())
    {
        std::fprintf(stderr, "%s: the entry left \"%s\" pending\n", Target.Name,
                     GetPendingError()->GetMessage());
        // libFuzzer treats the abort as a crash and saves the input that led to it.
        std::abort();
    }
    return 0;
}

#else

void ReplayFuzzTarget(const FUZZ_TARGET_ENTRY &target)
{
    std::vector<FUZZ_INPUT> seed_array;
    target.SeedWriter(seed_array);
    // A failure here returns from the function before any entry runs. The message is evaluated on
    // failure alone, when a pending error exists to be read.
    ASSERT_FALSE(IsErrorPending()) << "writing the seeds raised " << GetPendingError()->GetMessage();
    EXPECT_FALSE(seed_array.empty()) << "no seed";
    for (size_t index = 0; index < seed_array.size(); ++index)
    {
        SCOPED_TRACE("seed " + std::to_string(index));
        target.Entry(seed_array[index].data(), seed_array[index].size());
        EXPECT_FALSE(IsErrorPending()) << "the entry left an error pending";
        // Cleared so that one input's error is not blamed on the next.
        ClearPendingError();
    }
    for (const auto &[name, input] : ReadFuzzKeptInputs(target))
    {
        SCOPED_TRACE("kept input " + name);
        target.Entry(input.data(), input.size());
        EXPECT_FALSE(IsErrorPending()) << "the entry left an error pending";
        ClearPendingError();
    }
}

#endif
