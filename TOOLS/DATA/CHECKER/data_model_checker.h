#pragma once

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_model.h"

#include <string>
#include <utility>
#include <vector>

class DATA_FIGURE_MESH;
class DATA_MODEL_LIST;
class DATA_REPORT;
class DATA_SKELETON;
class GRAPHIC_SHADER;
class GRAPHIC_SKIN;

// Checks the models that the mounted file system serves, loaded as the game loads them (the
// world's dynamic object pool, reading the shader and texture pools of their groups): the
// pair's bodies have the parts the dressing finds by name with the texture parameters it
// sets, the shadow is a proxy of the bodies, every head binds to the bodies' skeleton, the
// referee stands on "player_1_center", and every model passes CheckModel; each judoka's head
// with each fighter's judogi, and the referee's head with his suit, pass CheckFigure.
class DATA_MODEL_CHECKER
{
public:
    // Reports every fault, naming the entity's file; false when there was any. Leaves the pools
    // and the graphic system's device as they were.
    static bool Check(DATA_REPORT &report, const DATA_MODEL_LIST &models, const DATA_SKELETON &skeleton);

    // Appends what is wrong with a loaded model: a bone whose name is not "player_1_" or
    // "player_2_" and a node of the skeleton, a mesh without its shader (its key missing from
    // the pool), a texture of a shader whose DDS file the file system lacks.
    static void CheckModel(std::vector<std::string> &faults, const GRAPHIC_DYNAMIC_MODEL &model,
                           const DATA_SKELETON &skeleton);
    // Appends what is wrong with the shader of a mesh of the part: none (its key missing from
    // the pool), or a texture whose DDS file the file system lacks.
    static void CheckShader(std::vector<std::string> &faults, const GRAPHIC_SHADER *shader,
                            const std::string &part);
    // Appends what is wrong with the figure the skins make together, each a part of the name (of
    // one model's space): a skin missing or not indexed, a vertex's weights that do not sum to
    // one (DATA_FIGURE_MESH::CheckWeights), a degenerate triangle, an edge that does not close.
    static void CheckFigure(std::vector<std::string> &faults,
                            const std::vector<std::pair<std::string, GRAPHIC_SKIN *>> &skins);
    // Appends the skin's vertices (their places and weights) and triangles to the figure as a
    // closed piece of the name; false when the skin has no indexed triangles over its vertices.
    static bool AddSkinToFigure(DATA_FIGURE_MESH &figure, GRAPHIC_SKIN &skin, const std::string &name);
    // The model of the entity, loaded by the world's dynamic object pool; null, with the fault
    // "does not load as a dynamic model", when it is none.
    static GRAPHIC_DYNAMIC_MODEL_REF LoadModel(std::vector<std::string> &faults,
                                               const std::string &entity_name);
};
