#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// Runs the program: every module's init function, the game's main function, every shutdown
// function in reverse order, every failure reported meanwhile shown on the standard error.
// Returns what the game's main function returned.
INT32 RunProgram(INT32 argument_count, char **argument_table);

// The game's main function: seeds the random generator with the second of the UTC day, stores
// the arguments after the program's name in the configuration, warns below the minimum
// configuration, stops the process with 1 when an installed file is missing, then makes the game
// application, which loads the game behind the splash pictures, and runs it until it quits.
// Returns 0. Its first argument is "main.exe".
INT32 GameMain(INT32 argument_count, char **argument_table);

// The minimum configuration: 1000 MHz, 256 MiB of memory and 64 MiB of it free.
constexpr UINT32 MINIMUM_PROCESSOR_FREQUENCY = 1000;
constexpr UINT32 MINIMUM_TOTAL_MEMORY_BYTE_COUNT = 268435456u;
constexpr UINT32 MINIMUM_AVAILABLE_MEMORY_BYTE_COUNT = 67108864u;
// The caption and the text of the warning below the minimum configuration: three lines of 42
// characters, each ended by a line feed (129 characters).
extern const char *const MINIMUM_CONFIGURATION_CAPTION;
extern const char *const MINIMUM_CONFIGURATION_TEXT;
// The text of the box that follows a missing file's.
extern const char *const REINSTALL_TEXT;

// Tells whether the values reach the minimum configuration, each at least its minimum.
bool MeetsMinimumConfiguration(UINT32 processor_frequency, UINT32 total_memory_byte_count,
                               UINT32 available_memory_byte_count);
// Tells whether the machine reaches the minimum configuration; an unknown frequency counts as 0.
bool CheckMinimumConfiguration();
// Tells whether every installed file exists, asked of the file system in the table's order;
// shows "Error detected: Missing file: %s.\n" with the first missing one's path and answers
// false.
bool CheckInstalledFiles();
// The seed of the random generator at the time of day: its seconds, truncated.
INT32 GetTimeOfDaySeed(const PRIMITIVE_TIME &time_of_day);
