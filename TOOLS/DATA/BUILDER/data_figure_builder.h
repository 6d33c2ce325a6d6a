#pragma once

#include "TOOLS/DATA/BUILDER/data_figure_mesh.h"
#include "TOOLS/DATA/READER/data_model_list.h"

#include <vector>

class DATA_SKELETON;

// Builds the figure of a fighter or the referee at the skeleton's bind pose, as one closed
// surface of smooth rounded parts over the skeleton and the pieces that dress it:
// - the torso from the crotch up to the neck, the arms from windows on its sides, the legs
//   from its crotch, the head closed at the crown: one surface, each limb bending over blended
//   weights at its joints, the sleeves and trouser legs ending in hems folded in;
// - hands gripping (the palm, the fingers in one block curled to the palm, the thumb from a
//   window of the palm), feet with a heel, an instep and toes;
// - the head of the judoka's features (DATA_HEAD_BUILDER);
// - the dress: a judogi (lapels crossed left over right round the collar, the skirt over the
//   hips, the belt with its knot and tails) or a suit (lapels, a shirt and a tie).
// The pieces of the dress's materials go to the body, the others (skin, hair, the face's) to
// the judoka's own head model.
class DATA_FIGURE_BUILDER
{
public:
    // The figure of the shape, its head on the node.
    static DATA_FIGURE_MESH Build(const DATA_SKELETON &skeleton, const DATA_FIGURE_SHAPE &shape,
                                  INT32 head_node, const DATA_MODEL_HEAD &head);
    // The places of the skeleton's nodes at the bind pose, in the fighter's frame.
    static std::vector<MATH_VECTOR_3> GetBindPlaces(const DATA_SKELETON &skeleton);
};
