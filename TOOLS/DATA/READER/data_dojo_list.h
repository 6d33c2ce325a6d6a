#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_box.h"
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

// The sides of the hall, each named by where it lies from the middle.
enum class DATA_DOJO_SIDE
{
    SOUTH, // -z
    NORTH, // +z
    WEST,  // -x
    EAST   // +x
};

// A door or a window cut in a wall: along the wall from its middle (x for the south and north
// walls, z for the others), its sill, its size, and the colour seen through it.
struct DATA_DOJO_OPENING
{
    DATA_DOJO_SIDE Side = DATA_DOJO_SIDE::SOUTH;
    REAL32 Offset = 0.0f;
    REAL32 Bottom = 0.0f;
    REAL32 Width = 0.0f;
    REAL32 Height = 0.0f;
    MATH_VECTOR_3 Color;
};

// A square pillar standing on the ground.
struct DATA_DOJO_PILLAR
{
    REAL32 CenterX = 0.0f;
    REAL32 CenterZ = 0.0f;
    REAL32 Size = 0.0f;
    REAL32 Height = 0.0f;
    MATH_VECTOR_3 Color;
};

// A pitched roof, its ridge along z: its middle, its width and depth at the eaves, the eaves'
// height and the ridge's rise above them.
struct DATA_DOJO_ROOF
{
    REAL32 CenterX = 0.0f;
    REAL32 CenterZ = 0.0f;
    REAL32 Width = 0.0f;
    REAL32 Depth = 0.0f;
    REAL32 Eaves = 0.0f;
    REAL32 Rise = 0.0f;
    MATH_VECTOR_3 Color;
};

// Trusses across the hall (x), spread evenly along it, their lower chord at the height.
struct DATA_DOJO_TRUSSES
{
    INT32 Count = 0;
    REAL32 Height = 0.0f;
    MATH_VECTOR_3 Color;
};

// A tier of seats on one side of the mat, facing it, its spectators in the stand of the index:
// its middle along the side, its length, the distance of its front row from the hall's middle,
// its rows (each a step deeper and higher than the one before), the height its first row sits
// on, the share of seats taken (0 to 1) and the steps' colour.
struct DATA_DOJO_TIER
{
    INT32 Stand = 0;
    DATA_DOJO_SIDE Side = DATA_DOJO_SIDE::SOUTH;
    REAL32 Center = 0.0f;
    REAL32 Length = 0.0f;
    REAL32 Front = 0.0f;
    INT32 RowCount = 0;
    REAL32 Base = 0.0f;
    REAL32 Fill = 0.0f;
    MATH_VECTOR_3 Color;
    INT32 Line = 0;
};

// A board or a banner: its middle, its size, the side its face looks to and its texture.
struct DATA_DOJO_BOARD
{
    MATH_VECTOR_3 Center;
    REAL32 Width = 0.0f;
    REAL32 Height = 0.0f;
    DATA_DOJO_SIDE Facing = DATA_DOJO_SIDE::SOUTH;
    std::string Texture;
};

// A light rig hanging over the hall: its middle, its size across and along, its lamps' colour.
struct DATA_DOJO_RIG
{
    MATH_VECTOR_3 Center;
    REAL32 Width = 0.0f;
    REAL32 Depth = 0.0f;
    MATH_VECTOR_3 Color;
};

// A tree or a stone lantern standing on the ground.
struct DATA_DOJO_TREE
{
    REAL32 CenterX = 0.0f;
    REAL32 CenterZ = 0.0f;
    REAL32 Height = 0.0f;
    REAL32 Radius = 0.0f;
};
struct DATA_DOJO_LANTERN
{
    REAL32 CenterX = 0.0f;
    REAL32 CenterZ = 0.0f;
    REAL32 Height = 0.0f;
};

// One kind's arena, in metres: x across the hall, z along it, y up, the floor at y = 0 and the
// hall centred on the origin.
struct DATA_DOJO_ARENA
{
    // The hall's width (x), height (y) and depth (z); outdoors, the courtyard's.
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
    // The light probes' places: those given one by one, then the grid's.
    std::vector<MATH_VECTOR_3> Probes;
    // The camera flight's keys, in time order.
    std::vector<DATA_DOJO_FLIGHT_KEY> Flight;
    std::vector<DATA_DOJO_OPENING> Openings;
    std::vector<DATA_DOJO_PILLAR> Pillars;
    std::vector<DATA_DOJO_ROOF> Roofs;
    DATA_DOJO_TRUSSES Trusses;
    std::vector<DATA_DOJO_TIER> Tiers;
    std::vector<DATA_DOJO_BOARD> Boards;
    std::vector<DATA_DOJO_RIG> Rigs;
    std::vector<DATA_DOJO_TREE> Trees;
    std::vector<DATA_DOJO_LANTERN> Lanterns;
    // Outdoors: a sky dome in place of the walls and the ceiling, its colours at the top and at
    // the horizon.
    bool ItHasSky = false;
    MATH_VECTOR_3 SkyColors[2];
    // A raised wooden platform under the mat (its top the floor, y = 0) over a lower ground:
    // its width and depth, its height (0 for none) and the ground's colour.
    REAL32 PlatformSize[2] = {};
    REAL32 PlatformHeight = 0.0f;
    MATH_VECTOR_3 GroundColor;
    // The most triangles the arena's region and its two stands may hold together.
    INT32 TriangleBudget = 0;

    // The middle of the two marks on the ground.
    MATH_VECTOR_3 GetMarksMiddle() const;
    // The lowest point of the ground (below the floor when there is a platform) and the highest
    // the arena reaches (its ceiling, roofs or sky).
    REAL32 GetGroundHeight() const { return -PlatformHeight; }
    REAL32 GetTopHeight() const;
    // The radius of the sky dome about the origin, which holds the courtyard.
    REAL32 GetSkyRadius() const;
};

// The point of the tier's side at the distance along it (x for south and north, z otherwise)
// and out from the hall's middle, at the height.
MATH_VECTOR_3 GetDojoSidePoint(DATA_DOJO_SIDE side, REAL32 along, REAL32 out, REAL32 height);
// The box the tier's rows and its seated spectators fill.
GEOMETRIC_BOX GetDojoTierBox(const DATA_DOJO_TIER &tier);

// A dojo kind, its palette (colours 0 to 255 per channel) and its arena.
struct DATA_DOJO_KIND
{
    std::string Name;
    MATH_VECTOR_3 SafetyColor;
    MATH_VECTOR_3 ContestColor;
    MATH_VECTOR_3 FloorColor;
    MATH_VECTOR_3 WallColor;
    INT32 Line = 0;
    DATA_DOJO_ARENA Arena;
};

// The arenas, read from "DOJO/kinds.txt" (the five kinds), each kind's "DOJO/<kind>.txt" and
// "DOJO/budgets.txt" of the data folder. Outside comments ('#' to the end of the line) and blank
// lines, kinds.txt holds one line per kind: KIND SAFETY CONTEST FLOOR WALL (colours RRGGBB);
// budgets.txt one line per kind: KIND TRIANGLES; a kind's file (lengths in metres, colours
// R G B from 0 to 255 for lights, RRGGBB elsewhere, sides south, north, west or east)
//     hall WIDTH DEPTH HEIGHT          mat WIDTH DEPTH          contest WIDTH DEPTH
//     mark white|blue X Z              bench X Z WIDTH DEPTH HEIGHT
//     light X Y Z R G B (three)        ambient R G B            probe X Y Z
//     probes STEP HEIGHT               (a grid over the mat and the tiers)
//     flight SECONDS EYE_X EYE_Y EYE_Z TARGET_X TARGET_Y TARGET_Z DEGREES
//     opening SIDE OFFSET BOTTOM WIDTH HEIGHT COLOR
//     pillar X Z SIZE HEIGHT COLOR     roof X Z WIDTH DEPTH EAVES RISE COLOR
//     trusses COUNT HEIGHT COLOR       rig X Y Z WIDTH DEPTH COLOR
//     tier STAND SIDE CENTER LENGTH FRONT ROWS BASE FILL COLOR
//     board X Y Z WIDTH HEIGHT FACING TEXTURE
//     tree X Z HEIGHT RADIUS           lantern X Z HEIGHT
//     sky TOP HORIZON                  platform WIDTH DEPTH HEIGHT GROUND
// Each kind becomes the region "<kind>_dojo" (its graphic and solid region files), its stands,
// its flash points, the camera flight "<kind>_dojo_animated_camera.bin" and one light file
// "<kind>_dojo_probe_<n>_lights.txt" per probe; the shaders and textures of every kind go to the
// pools "dojo.shp" and "dojo.txp".
class DATA_DOJO_LIST
{
public:
    static constexpr const char *KIND_FILE_PATH = "DOJO/kinds.txt";
    static constexpr const char *BUDGET_FILE_PATH = "DOJO/budgets.txt";
    // The keys of a camera flight per second.
    static constexpr INT32 FLIGHT_KEYS_PER_SECOND = 25;
    // The seats' spacing along a row, a row's depth and rise.
    static constexpr REAL32 SEAT_SPACING = 0.55f;
    static constexpr REAL32 ROW_DEPTH = 0.8f;
    static constexpr REAL32 ROW_RISE = 0.4f;
    // A seated spectator's height and width.
    static constexpr REAL32 SPECTATOR_HEIGHT = 0.9f;
    static constexpr REAL32 SPECTATOR_WIDTH = 0.45f;

    // The path of the kind's arena file below the data folder.
    static std::string GetArenaFilePath(const std::string &kind_name) { return "DOJO/" + kind_name + ".txt"; }
    // Every source file path below the data folder: the kinds, the budgets and each kind's arena.
    static std::vector<std::string> GetSourceFilePaths();

    // Reads the files; every error of a file is reported, in line order, before the answer:
    // false when there was any.
    bool Read(DATA_REPORT &report, const DATA_FOLDER &data_folder);
    // Builds and writes every kind's files and the pools, then the kinds' camera flashes with
    // theirs; false with the errors reported.
    bool WriteFiles(DATA_REPORT &report, const DATA_SKELETON &skeleton,
                    DATA_GENERATED_FILE_TABLE &generated) const;

    // The kinds with their arenas, in the game's kind order.
    const std::vector<DATA_DOJO_KIND> &GetKinds() const { return Kinds; }

private:
    std::vector<DATA_DOJO_KIND> Kinds;
};
