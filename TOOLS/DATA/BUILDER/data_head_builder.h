#pragma once

#include "TOOLS/DATA/BUILDER/data_figure_mesh.h"
#include "TOOLS/DATA/READER/data_model_list.h"

#include <vector>

// Builds a judoka's or the referee's head on top of a figure's neck: the skull and the face,
// shaped by the head's face (oval, round, square or long), closed at the crown; the ears (small
// or large), the nose, the eyes with their irises, the brows and the lips; the hair of its style
// (cropped, short, long, ponytail, curly, receding or bald) and the beard (none, full, moustache
// or goatee), in the hair's texture. Every piece follows the head's node.
class DATA_HEAD_BUILDER
{
public:
    // Adds the head to the mesh above the neck's loop: the ring round the top of the neck, its
    // vertices at the angles (0 the front, the figure's left positive), the head's node at the
    // place. The skull's first ring takes some of the neck's weights, so that the jaw's underside
    // bends with the neck.
    static void Build(DATA_FIGURE_MESH &mesh, const std::vector<INT32> &neck_loop,
                      const std::vector<REAL32> &angles, const MATH_VECTOR_3 &node_place, INT32 node,
                      const DATA_MODEL_HEAD &head);
};
