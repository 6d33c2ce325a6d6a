#pragma once

class DATA_REPORT;
class DATA_SOURCES;

// Checks the configuration files that the mounted file system serves, each read by the reader
// the game reads it with: the files of the global configuration through a configuration's
// ReadFile, in the game's order, each leaving exactly the keys of "common_settings.txt"
// defined; the tables of their own (keyboard, stamina, rules) through a script file into a
// fresh property table; the rules once more through the game's rules configuration. Every
// problem the reader reports is an error of the source file and line, but for the "unknown
// object type : " of a type that pending.txt lists; every file defines exactly its keys of
// keys.txt, each of its type and following its rules; the transition-zone durations are above
// 0; a pending type that the engine registers is an error.
class DATA_CONFIGURATION_CHECKER
{
public:
    // The file every file of the global configuration includes.
    static constexpr const char *COMMON_SETTINGS_FILE_NAME = "common_settings.txt";

    // Reports every fault; false when there was any. Leaves the global configuration and the
    // transition-zone durations as it found them; the rules configuration is released, so that
    // its next use reads it again.
    static bool Check(DATA_REPORT &report, const DATA_SOURCES &sources);
};
