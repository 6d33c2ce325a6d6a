#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"
#include "TOOLS/DATA/data_generated_file_table.h"

#include <string>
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
    // The corners, in metres from the node's bind position in the fighter's frame; a picture
    // is flat at the Z of both.
    REAL32 Minimum[3] = {};
    REAL32 Maximum[3] = {};
    // The shape's line in its file.
    INT32 Line = 0;
};

// One head of head.txt.
struct DATA_MODEL_HEAD
{
    std::string FirstName;
    // The textures of the skin and of the hair and beard.
    std::string SkinTexture;
    std::string HairTexture;
    // short, long or bald; small or large; none or full.
    std::string HairStyle;
    std::string Ears;
    std::string Beard;
    INT32 Line = 0;
};

// The models of the fighters and the referee, read from "MODEL/body.txt", "MODEL/referee.txt"
// and "MODEL/head.txt" of the data folder over the skeleton of the motions. Outside comments
// ('#' to the end of the line) and blank lines, body.txt and referee.txt hold shapes,
//     box MATERIAL NODE X0 Y0 Z0 X1 Y1 Z1      (cloth, belt or skin)
//     sticker SLOT NODE X Y Z WIDTH HEIGHT     (body only: badge_stub, logo_stub, flag_stub)
//     medal NODE X Y Z SIZE                    (body only, once)
//     shadow NODE X0 Y0 Z0 X1 Y1 Z1            (body only)
// and head.txt the node the heads follow ("node NODE", first), then one line per roster judoka,
//     FIRST_NAME SKIN HAIR short|long|bald small|large none|full
// The models are the entities the game loads by name: the pair's bodies and shadow, each head
// in its two variants and the referee, each written as "<entity>.bin" with the shader pool
// "<group>.shp" and texture pool "<group>.txp" of its group (judoka, head, referee).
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
    // The heads, in roster order.
    const std::vector<DATA_MODEL_HEAD> &GetHeads() const { return Heads; }
    // The node the heads follow.
    INT32 GetHeadNodeIndex() const { return HeadNodeIndex; }

private:
    std::vector<DATA_MODEL_SHAPE> BodyShapes;
    std::vector<DATA_MODEL_SHAPE> RefereeShapes;
    std::vector<DATA_MODEL_HEAD> Heads;
    INT32 HeadNodeIndex = -1;
};
