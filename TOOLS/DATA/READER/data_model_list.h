#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"
#include "TOOLS/DATA/data_generated_file_table.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class DATA_FOLDER;
class DATA_REPORT;
class DATA_SKELETON;

// One shape of a model source: a box between two corners, or a picture square or rectangle,
// following one skeleton node.
struct DATA_MODEL_SHAPE
{
    // "box", "sticker", "medal" or "shadow".
    std::string Kind;
    // A box's material (cloth, belt, skin) or a sticker's slot (badge_stub, logo_stub, flag_stub).
    std::string Material;
    // The node the shape follows, in the skeleton's order.
    INT32 NodeIndex = -1;
    // The corners, in metres from the node's bind position in the fighter's frame; a picture's
    // Z are 0, as it lies on the figure.
    REAL32 Minimum[3] = {};
    REAL32 Maximum[3] = {};
    // The shape's line in its file.
    INT32 Line = 0;
};

// One head of head.txt, or the referee's of referee.txt.
struct DATA_MODEL_HEAD
{
    std::string FirstName;
    // The textures of the skin and of the hair, brows and beard.
    std::string SkinTexture;
    std::string HairTexture;
    // A word of HAIR_STYLES, EAR_SIZES, BEARDS and FACES each.
    std::string HairStyle;
    std::string Ears;
    std::string Beard;
    std::string Face;
    INT32 Line = 0;

    // The words of each feature, as head.txt writes them.
    static const std::vector<std::string> HAIR_STYLES;
    static const std::vector<std::string> EAR_SIZES;
    static const std::vector<std::string> BEARDS;
    static const std::vector<std::string> FACES;
};

// A cross-section of a part of a figure, as its source gives it.
struct DATA_FIGURE_RING
{
    // The torso's height above the mat, or a limb's distance down from its first joint, in metres.
    REAL32 At = 0.0f;
    // The half sizes across the figure and front to back, and the centre's shift forward.
    REAL32 HalfWidth = 0.0f;
    REAL32 HalfDepth = 0.0f;
    REAL32 Forward = 0.0f;
    // The surface from the ring on is bare skin rather than the dress.
    bool ItIsBare = false;
    // The dress ends at the ring in a hem folded in, the part going on inside it (a sleeve's end,
    // a trouser leg's).
    bool ItIsHem = false;
    INT32 Line = 0;
};

// The figure of a fighter or of the referee over the skeleton: its parts' nodes and
// cross-sections, the sizes of its hands, feet and dress, and the dress it wears.
struct DATA_FIGURE_SHAPE
{
    // The dress: "judogi" (jacket with crossed lapels, skirt, belt and knot) or "suit" (jacket
    // with lapels over a shirt and tie).
    std::string Dress;
    // The torso's nodes from the pelvis up to the neck, each limb's from its first joint, left
    // then right; a figure without a limb's nodes has no such limb.
    std::vector<INT32> TorsoNodes;
    std::vector<INT32> ArmNodes[2];
    std::vector<INT32> LegNodes[2];
    // The cross-sections of the torso up from the crotch to the top of the neck, and of both arms
    // and both legs down from their first joints.
    std::vector<DATA_FIGURE_RING> TorsoRings;
    std::vector<DATA_FIGURE_RING> ArmRings;
    std::vector<DATA_FIGURE_RING> LegRings;
    // The sizes given, by name (SIZE_NAMES).
    std::map<std::string, REAL32> Sizes;

    // The names of the sizes with their values when not given.
    static const std::vector<std::pair<std::string, REAL32>> SIZE_NAMES;
    // The size of the name: the one given, else its value of SIZE_NAMES.
    REAL32 GetSize(const std::string &name) const;
};

// The models of the fighters and the referee, read from "MODEL/body.txt", "MODEL/referee.txt"
// and "MODEL/head.txt" of the data folder over the skeleton of the motions. Outside comments
// ('#' to the end of the line) and blank lines, body.txt and referee.txt hold the figure,
//     dress judogi|suit                        (once)
//     figure torso NODE...                     (the torso's nodes from the pelvis up, once)
//     figure left_arm|right_arm|left_leg|right_leg NODE NODE NODE
//     ring torso|arm|leg AT HALF_WIDTH HALF_DEPTH FORWARD cloth|skin [hem]
//     size NAME VALUE                          (a size of DATA_FIGURE_SHAPE::SIZE_NAMES)
// the rings of each part rising (the torso's from the crotch, its last one skin), and the boxes
// the motions' checks take for the bodies,
//     box MATERIAL NODE X0 Y0 Z0 X1 Y1 Z1      (cloth, belt or skin)
// with, in body.txt only,
//     sticker SLOT NODE X Y WIDTH HEIGHT       (badge_stub, logo_stub, flag_stub, on the back)
//     medal NODE X Y SIZE                      (once, on the chest)
//     shadow NODE X0 Y0 Z0 X1 Y1 Z1
// and in referee.txt only his head, "head SKIN HAIR HAIR_STYLE EARS BEARD FACE" (once);
// head.txt the node the heads follow ("node NODE", first), then one line per roster judoka,
//     FIRST_NAME SKIN HAIR HAIR_STYLE EARS BEARD FACE
// The models are the entities the game loads by name: the pair's bodies (the figure's dress)
// and shadow, each head in its two variants (the rest of the figure: skin, hair and face) and
// the referee, each written as "<entity>.bin" with the shader pool "<group>.shp" and texture
// pool "<group>.txp" of its group (judoka, head, referee).
class DATA_MODEL_LIST
{
public:
    static constexpr const char *BODY_FILE_PATH = "MODEL/body.txt";
    static constexpr const char *REFEREE_FILE_PATH = "MODEL/referee.txt";
    static constexpr const char *HEAD_FILE_PATH = "MODEL/head.txt";

    // Reads the three files over the skeleton; every error of a file is reported, in line
    // order, before the answer: false when there was any.
    bool Read(DATA_REPORT &report, const DATA_FOLDER &data_folder, const DATA_SKELETON &skeleton);
    // Builds the entities through the engine's model classes and writes them and the pools of
    // their groups into the generated files; false with the errors reported.
    bool WriteFiles(DATA_REPORT &report, const DATA_SKELETON &skeleton,
                    DATA_GENERATED_FILE_TABLE &generated) const;

    // The shapes of body.txt and referee.txt, in file order.
    const std::vector<DATA_MODEL_SHAPE> &GetBodyShapes() const { return BodyShapes; }
    const std::vector<DATA_MODEL_SHAPE> &GetRefereeShapes() const { return RefereeShapes; }
    // The figures of body.txt and referee.txt, and the referee's head.
    const DATA_FIGURE_SHAPE &GetBodyFigure() const { return BodyFigure; }
    const DATA_FIGURE_SHAPE &GetRefereeFigure() const { return RefereeFigure; }
    const DATA_MODEL_HEAD &GetRefereeHead() const { return RefereeHead; }
    // The heads, in roster order.
    const std::vector<DATA_MODEL_HEAD> &GetHeads() const { return Heads; }
    // The node the heads follow.
    INT32 GetHeadNodeIndex() const { return HeadNodeIndex; }

private:
    std::vector<DATA_MODEL_SHAPE> BodyShapes;
    std::vector<DATA_MODEL_SHAPE> RefereeShapes;
    DATA_FIGURE_SHAPE BodyFigure;
    DATA_FIGURE_SHAPE RefereeFigure;
    DATA_MODEL_HEAD RefereeHead;
    std::vector<DATA_MODEL_HEAD> Heads;
    INT32 HeadNodeIndex = -1;
};
