#pragma once

#include "TOOLS/DATA/data_generated_file_table.h"

#include <string>
#include <vector>

class DATA_REPORT;
class DATA_TEXTURE_LIST;

// A file of the run folder that the game finds by its name alone: the name as stored, where the
// report names it, and, for a file loose below PC, its path below the run folder
// ("PC\PANEL\bumper1.dds"; "" for an archive entry).
struct DATA_FOUND_FILE
{
    std::string Name;
    std::string Place;
    std::string LoosePath;
};

// Checks the textures that the mounted file system serves, with "PC\PANEL\" mounted as the splash
// screen mounts it, read by name as the game's textures read their DDS files: each recipe's file
// is A8R8G8B8 of its size with every mipmap level, each level the one its recipe makes. Every name the code
// asks for is found once among the run folder's files, stored in lower case; a splash picture lies loose in
// PC/PANEL/ with its width over height within 1% of the square root of 2/3, the ratio the splash box shows
// undistorted on a 4:3 screen; the frames of a flip-book all differ.
class DATA_TEXTURE_CHECKER
{
public:
    // The splash folder, mounted while the check runs.
    static constexpr const char *SPLASH_FOLDER = ".\\PC\\PANEL\\";

    // Reports every fault, naming the texture and the line of its source; false when there was
    // any.
    // The recipes' files are compared with those the sources made.
    static bool Check(DATA_REPORT &report, const DATA_TEXTURE_LIST &textures,
                      const DATA_GENERATED_FILE_TABLE &made_files,
                      const std::vector<DATA_FOUND_FILE> &found_files);
};
