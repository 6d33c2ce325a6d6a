#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

// A fuzz target: one entry function that reads one input through a reader of outside data,
// and a seed writer that makes valid inputs with the engine's own writers. The target is
// declared once, in a FUZZ folder beside the reader's module, with FUZZ_TARGET. The fuzz build
// makes one libFuzzer program of each target; the test build replays every target's seeds and
// the fault inputs kept in the folder of the target's name beside its source.

// One input.
typedef std::vector<UINT8> FUZZ_INPUT;
// Reads one input; leaves nothing behind: no pending error, mount, open stream or file.
typedef void (*FUZZ_ENTRY)(const UINT8 *bytes, size_t byte_count);
// Appends valid inputs, written by the engine.
typedef void (*FUZZ_SEED_WRITER)(std::vector<FUZZ_INPUT> &seed_array);

// Appends the text, without its terminating zero, as one seed.
inline void AppendSeedText(std::vector<FUZZ_INPUT> &seed_array, const char *text)
{
    seed_array.emplace_back(text, text + std::strlen(text));
}

// Returns the content of the project's file, its path relative to the project folder ('/'
// separated); raises an error when it cannot be read.
FUZZ_INPUT ReadFuzzSourceFile(const char *relative_path);

// Appends the content of the project's file (ReadFuzzSourceFile) as one seed.
inline void AppendSeedFile(std::vector<FUZZ_INPUT> &seed_array, const char *relative_path)
{
    seed_array.push_back(ReadFuzzSourceFile(relative_path));
}

// A declared target. The source path is relative to the project folder.
struct FUZZ_TARGET_ENTRY
{
    const char *Name;
    FUZZ_ENTRY Entry;
    FUZZ_SEED_WRITER SeedWriter;
    const char *SourcePath;
};

// Returns the content of every file of the target's kept folder, in name order, with its name.
std::vector<std::pair<std::string, FUZZ_INPUT>> ReadFuzzKeptInputs(const FUZZ_TARGET_ENTRY &target);

#if defined(DIZA_FUZZ)

// Makes the target the program's one target; returns true.
bool RegisterFuzzTarget(const FUZZ_TARGET_ENTRY &target);

// Declares the target of the program.
#define FUZZ_TARGET(NAME, ENTRY, SEED_WRITER)                                                                \
    static const bool NAME##_FuzzTargetIsRegistered =                                                        \
        RegisterFuzzTarget({#NAME, ENTRY, SEED_WRITER, __FILE__})

#else

#include <gtest/gtest.h>

// Runs every seed and kept input of the target through its entry, checking that each leaves
// no error pending.
void ReplayFuzzTarget(const FUZZ_TARGET_ENTRY &target);

// Declares the replay test of the target.
#define FUZZ_TARGET(NAME, ENTRY, SEED_WRITER)                                                                \
    TEST(FuzzReplay, NAME)                                                                                   \
    {                                                                                                        \
        ReplayFuzzTarget({#NAME, ENTRY, SEED_WRITER, __FILE__});                                             \
    }

#endif
