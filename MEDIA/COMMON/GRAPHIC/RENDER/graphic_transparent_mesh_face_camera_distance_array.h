#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_transparent_mesh_face_camera_distance.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"

// The face distance table of a transparent mesh: a counted array of plain 8-byte pairs sized by
// the render core's capacity rule, whose values are rewritten every frame, so that a move to a
// bigger block does not carry them over (the new block starts zeroed).
class GRAPHIC_TRANSPARENT_MESH_FACE_CAMERA_DISTANCE_ARRAY
    : public PRIMITIVE_COUNTED_ARRAY_OF_<GRAPHIC_TRANSPARENT_MESH_FACE_CAMERA_DISTANCE>
{
public:
    // Resizes to count values: a capacity of 0 frees the block; a capacity above the block's
    // takes a new zeroed block and frees the old one with its values; otherwise the block and
    // its values stay. A refused block raises an error and changes nothing.
    INT32 SetItemCount(INT32 count) override;

    GRAPHIC_DECLARE_ARRAY_CLASS(GRAPHIC_TRANSPARENT_MESH_FACE_CAMERA_DISTANCE_ARRAY)
};
