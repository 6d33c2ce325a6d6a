#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "TOOLS/DATA/data_generated_file_table.h"

#include <string>
#include <vector>

class DATA_DOJO_LIST;
class DATA_PACK_LIST;
class DATA_REPORT;
class DATA_TEXTURE_CANVAS;
struct DATA_DOJO_ARENA;

// One view of an arena, drawn by the engine.
struct DATA_ARENA_VIEW
{
    // The picture's name, without ".dds", its size and the kind whose arena it shows.
    std::string Name;
    INT32 Width = 0;
    INT32 Height = 0;
    std::string KindName;
    MATH_VECTOR_3 Eye;
    MATH_VECTOR_3 Target;
    REAL32 FieldOfView = 0.0f;

    // The text of everything that makes the picture.
    std::string GetDescription() const;
};

// The arenas' pictures: each kind's loading picture "loading_<kind>_dojo" seen from its camera
// flight's first key, its quick-play picture (GetMenuPictureName) seen over the mat, both with
// the stands and their crowd, drawn offscreen by the game's stage over the run folder at twice
// their size and averaged 2 x 2; and "quickplay_menu_random_dojo", the five quick-play pictures
// side by side. Each picture is kept in the cache folder beside a hash of its description.
class DATA_ARENA_PICTURE_STAGE
{
public:
    static constexpr INT32 LOADING_SIZE[2] = {512, 256};
    static constexpr INT32 MENU_SIZE[2] = {256, 128};
    static constexpr const char *RANDOM_PICTURE_NAME = "quickplay_menu_random_dojo";
    // The archive the pictures go into, at its root: mounted from the start, for the loading
    // screen and the quick-play screen.
    static constexpr const char *ARCHIVE = "diza.pak";

    // The kind's quick-play picture: "quickplay_menu_traditional_dojo", the others' ending in
    // "_locked" as the quick-play screen names them.
    static std::string GetMenuPictureName(const std::string &kind_name);
    // The views of every kind: its loading picture, then its quick-play picture.
    static std::vector<DATA_ARENA_VIEW> MakeViews(const DATA_DOJO_LIST &dojos);
    // The camera over the mat of the quick-play picture: from the south, above the mat's edge.
    static DATA_ARENA_VIEW MakeMatView(const DATA_DOJO_ARENA &arena);
    // The pictures side by side in a picture of the size: three over two.
    static DATA_TEXTURE_CANVAS MakeCollage(const std::vector<DATA_TEXTURE_CANVAS> &pictures, INT32 width,
                                           INT32 height);

    // Adds every picture to the files ("<name>.dds"), taken from the cache folder (a physical
    // path, made when missing) when it holds them as described with the input key, else drawn
    // when asked (a missing picture is an error otherwise); false with the errors reported.
    // Leaves the mounts, the graphic system and the application as it found them.
    static bool Run(DATA_REPORT &report, const PRIMITIVE_TEXT &run_folder_path,
                    const std::string &cache_folder_path, const DATA_DOJO_LIST &dojos,
                    const std::string &input_key, DATA_GENERATED_FILE_TABLE &pictures, bool it_draws = true);
    // The key of what the pictures are drawn from: the arenas' archives, the flights, flash and
    // probe files, and the textures, effects and settings the game draws them with.
    static std::string GetInputKey(const DATA_PACK_LIST &packs);
    // Turns on or off the process's own copy of each picture it draws, by the hash of its
    // description and input key: with it on, Run takes a picture that its cache folder lacks
    // from that copy and writes it there as if drawn; off, it neither takes nor keeps one. Off
    // at the start; answers the former setting.
    static bool KeepPicturesInProcess(bool it_keeps);
    // Runs the stage over the run folder (a physical path) with the packs' input key and adds the
    // pictures to ARCHIVE of the packs; false with the errors reported.
    static bool AddToPacks(DATA_REPORT &report, DATA_PACK_LIST &packs, const DATA_DOJO_LIST &dojos,
                           const PRIMITIVE_TEXT &run_folder_path, const std::string &cache_folder_path,
                           bool it_draws);
};
