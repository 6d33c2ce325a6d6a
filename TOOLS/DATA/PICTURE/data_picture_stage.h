#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "TOOLS/DATA/data_generated_file_table.h"

#include <functional>
#include <string>
#include <vector>

class DATA_REPORT;
class DATA_TEXTURE_CANVAS;

// One picture of the pair, as the game draws it.
struct DATA_PICTURE_SHOT
{
    // How the camera frames the picture.
    enum class FRAMING
    {
        // Side-on across the pull's direction, at the eye height, both fighters over the whole
        // course of the framed motions in view with a tenth more, in the arena.
        PATH,
        // Fighter 0's head and shoulders from the front, his face at the centre, over the plain
        // portrait backdrop: no arena.
        PORTRAIT,
        // Fighter 0 from the front, from above his head to his belt, over the portrait backdrop.
        UPPER_BODY,
    };

    // The picture's name, without ".dds".
    std::string Name;
    // The picture's size; it is drawn at twice the size, then averaged 2 x 2.
    INT32 Width = 0;
    INT32 Height = 0;
    // The roster judokas of the pair (0 to 8), fighter 0 first.
    INT32 JudokaIndices[2] = {1, 2};
    // The pair motion heard alone, at the time.
    std::string MotionName;
    REAL32 Time = 0.0f;
    // Fighter 0's medal is shown.
    bool ItShowsMedal = false;
    FRAMING Framing = FRAMING::PATH;
    // Only the pair, without the arena, over the outline backdrop: where the fighters are in the
    // picture that the same shot draws otherwise.
    bool ItIsOutline = false;
    // The motions whose whole course a path framing keeps in view, and the direction of the
    // pull in the thrown fighter's frame (degrees, 0 ahead), across which the camera looks.
    std::vector<std::string> FramedMotions;
    REAL32 Direction = 0.0f;
    // What else the picture depends on (a hash of the files it is drawn from), part of its
    // description.
    std::string InputKey;
    // When not empty, the frame at twice the picture's size is kept too, as "<FullName>.dds" (for
    // the review sheets: never packed).
    std::string FullName;

    // The text of everything that makes the picture.
    std::string GetDescription() const;
};

// The pictures that only the engine can draw of the game's data: the run folder (a physical
// path) mounted as the game mounts it, the screen made on the graphic system's device factory,
// the pair built by the game's own construction in the "traditional" arena, without referee;
// for each shot the pair's motion channel set to its time and evaluated by the game's blender,
// the frame drawn offscreen at twice the picture's size, read back as the snapshots read it,
// averaged 2 x 2 and written as a DDS file of one level. Each picture is kept in the cache
// folder beside a hash of its description and drawn again only when that hash changes.
class GAME_BOUT_STAGE;

class DATA_PICTURE_STAGE
{
public:
    // The height of the eye above the mat for the motion previews.
    static constexpr REAL32 EYE_HEIGHT = 1.3f;
    // How far a fighter's body reaches beyond the nodes that bound it, and the share of the
    // picture's half left around the padded bodies in a path's pictures.
    static constexpr REAL32 BODY_PAD = 0.2f;
    static constexpr REAL32 FRAME_MARGIN = 0.1f;
    // The backdrop of an outline, a colour no lit body takes.
    static constexpr UINT8 OUTLINE_BACKDROP[3] = {255, 0, 255};
    // The plain backdrop of the portraits and upper bodies.
    static constexpr UINT8 PORTRAIT_BACKDROP[3] = {41, 74, 122};

    // Adds the pictures of the shots to the files ("<name>.dds"), taken from the cache folder (a
    // physical path, made when missing) when it holds them as described, else drawn when asked
    // (a missing picture is an error otherwise); false with the errors reported. Shows its
    // progress on the standard output when it draws many. Leaves the mounts, the graphic system
    // and the application as it found them.
    static bool Run(DATA_REPORT &report, const PRIMITIVE_TEXT &run_folder_path,
                    const std::string &cache_folder_path, const std::vector<DATA_PICTURE_SHOT> &shots,
                    DATA_GENERATED_FILE_TABLE &pictures, bool it_draws = true);

    // The picture of the frame's pixels (B, G, R, A bytes, the bottom row first, as the
    // snapshots read them) at half their size, each pixel the mean of a 2 x 2 block, opaque.
    static DATA_TEXTURE_CANVAS MakeHalfPicture(const std::vector<UINT8> &pixels, INT32 width, INT32 height);
    // The same frame at its size, opaque.
    static DATA_TEXTURE_CANVAS MakeFullPicture(const std::vector<UINT8> &pixels, INT32 width, INT32 height);
    // The camera of a path's pictures, looking across the pull's direction (degrees about the
    // vertical, 0 ahead of the thrown fighter) from the eye height at the points (bodies' nodes, each
    // padded by a body's reach) centred in the picture, as near as keeps them all within the
    // lens's vertical angle and the picture's proportions, a tenth of each left around them.
    static void GetPathCamera(const std::vector<MATH_VECTOR_3> &points, REAL32 direction, REAL32 y_angle,
                              INT32 width, INT32 height, MATH_VECTOR_3 &eye, MATH_VECTOR_3 &target);
    // The 64-bit FNV-1a hash of the text, as 16 hexadecimal digits.
    static std::string GetHashText(const std::string &text);

    // Mounts the run folder as the game does, makes the game's stage and screen on the offscreen
    // driver and hands them to DRAW, which adds its errors; the errors are reported after
    // PREFIX. The screen and its device go afterwards, the graphic system's device factory and
    // clear colour come back. False when the stage cannot be made, DRAW fails or any error came.
    static bool
    DrawOnGameStage(DATA_REPORT &report, const PRIMITIVE_TEXT &run_folder_path, const std::string &prefix,
                    const std::function<bool(GAME_BOUT_STAGE &, std::vector<std::string> &)> &draw);
};
