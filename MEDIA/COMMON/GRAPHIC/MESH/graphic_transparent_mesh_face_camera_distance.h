#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// One triangle of a transparent mesh with its depth key, the pair the mesh sorts its faces by.
class GRAPHIC_TRANSPARENT_MESH_FACE_CAMERA_DISTANCE
{
public:
    INT32 FaceIndex;
    INT32 DepthKey;

    META_DECLARE_VALUE_CLASS()
    // Registers FaceIndex and DepthKey.
    static void RegisterMetaMembers(META_TYPE &type);
};

static_assert(sizeof(GRAPHIC_TRANSPARENT_MESH_FACE_CAMERA_DISTANCE) == 8);
