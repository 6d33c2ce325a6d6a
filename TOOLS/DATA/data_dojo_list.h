#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"
#include "TOOLS/DATA/data_generated_file_table.h"

#include <string>
#include <vector>

class DATA_FOLDER;
class DATA_REPORT;
class DATA_SKELETON;

// A box of the arena standing on the ground: its centre on the ground, its sizes across (x),
// along (z) and up.
struct DATA_DOJO_BENCH
{
    REAL32 CenterX = 0.0f;
    REAL32 CenterZ = 0.0f;
    REAL32 Width = 0.0f;
    REAL32 Depth = 0.0f;
    REAL32 Height = 0.0f;
};

// A light of the arena: where it hangs and its colour, 0 to 255 per channel.
struct DATA_DOJO_LIGHT
{
    MATH_VECTOR_3 Position;
    MATH_VECTOR_3 Color;
};

// A key of the camera flight: its time, the eye, the point it looks at and the vertical field
// of view in degrees.
struct DATA_DOJO_FLIGHT_KEY
{
    REAL32 Time = 0.0f;
    MATH_VECTOR_3 Eye;
    MATH_VECTOR_3 Target;
    REAL32 FieldOfView = 0.0f;
};

// The arena every kind shares, in metres: x across the hall, z along it, y up, the ground at
// y = 0 and the hall centred on the origin.
struct DATA_DOJO_ARENA
{
    // The hall's width (x), height (y) and depth (z).
    MATH_VECTOR_3 Hall;
    // The mat and the contest area on it, each centred: width and depth.
    REAL32 MatSize[2] = {};
    REAL32 ContestSize[2] = {};
    // The fighters' marks on the ground: white first, then blue, as (x, z).
    REAL32 Marks[2][2] = {};
    std::vector<DATA_DOJO_BENCH> Benches;
    // The three lights, in file order.
    std::vector<DATA_DOJO_LIGHT> Lights;
    MATH_VECTOR_3 Ambient;
    // The light probes' places.
    std::vector<MATH_VECTOR_3> Probes;
    // The camera flight's keys, in time order.
    std::vector<DATA_DOJO_FLIGHT_KEY> Flight;

    // The middle of the two marks on the ground.
    MATH_VECTOR_3 GetMarksMiddle() const;
};

// A dojo kind and its palette, colours 0 to 255 per channel.
struct DATA_DOJO_KIND
{
    std::string Name;
    MATH_VECTOR_3 SafetyColor;
    MATH_VECTOR_3 ContestColor;
    MATH_VECTOR_3 FloorColor;
    MATH_VECTOR_3 WallColor;
    INT32 Line = 0;
};

// The arenas, read from "DOJO/dojo.txt" (the arena) and "DOJO/kinds.txt" (the five kinds) of
// the data folder. Outside comments ('#' to the end of the line) and blank lines, dojo.txt
// holds
//     hall WIDTH DEPTH HEIGHT          mat WIDTH DEPTH          contest WIDTH DEPTH
//     mark white|blue X Z              bench X Z WIDTH DEPTH HEIGHT
//     light X Y Z R G B (three)        ambient R G B            probe X Y Z
//     flight SECONDS EYE_X EYE_Y EYE_Z TARGET_X TARGET_Y TARGET_Z DEGREES
// and kinds.txt one line per kind: KIND SAFETY CONTEST FLOOR WALL (colours RRGGBB). Each kind
// becomes the region "<kind>_dojo" (its graphic and solid region files), the camera flight
// "<kind>_dojo_animated_camera.bin" and one light file "<kind>_dojo_probe_<n>_lights.txt" per
// probe; the shaders and textures of every kind go to the pools "dojo.shp" and "dojo.txp".
class DATA_DOJO_LIST
{
public:
    static constexpr const char *ARENA_FILE_PATH = "DOJO/dojo.txt";
    static constexpr const char *KIND_FILE_PATH = "DOJO/kinds.txt";
    // The keys of a camera flight per second.
    static constexpr INT32 FLIGHT_KEYS_PER_SECOND = 25;

    // Reads both files; every error of a file is reported, in line order, before the answer:
    // false when there was any.
    bool Read(DATA_REPORT &report, const DATA_FOLDER &data_folder);
    // Builds and writes every kind's files and the pools, then the kinds' camera flashes with
    // theirs; false with the errors reported.
    bool WriteFiles(DATA_REPORT &report, const DATA_SKELETON &skeleton,
                    DATA_GENERATED_FILE_TABLE &generated) const;

    // The arena.
    const DATA_DOJO_ARENA &GetArena() const { return Arena; }
    // The kinds, in the game's kind order.
    const std::vector<DATA_DOJO_KIND> &GetKinds() const { return Kinds; }

private:
    DATA_DOJO_ARENA Arena;
    std::vector<DATA_DOJO_KIND> Kinds;
};
