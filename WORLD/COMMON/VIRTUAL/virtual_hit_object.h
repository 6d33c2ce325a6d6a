#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "WORLD/COMMON/VIRTUAL/virtual_hit_volume_array.h"

// A hit object: a list of spheres, each carried by a transform matrix of the variable layer.
// Reached through reflection, meta streams and Lua; it holds no intersection test.
class VIRTUAL_HIT_OBJECT : public META_OBJECT
{
public:
    // No sphere.
    VIRTUAL_HIT_OBJECT() = default;

    // Appends a copy of the volume (binding, radius, offset; world sphere empty).
    void AddHitVolume(const VIRTUAL_HIT_VOLUME &hit_volume);
    // Draws every sphere in order (VIRTUAL_HIT_VOLUME::Draw), updating its world sphere.
    void Draw();

    VIRTUAL_HIT_VOLUME_ARRAY HitVolumeTable;

    META_DECLARE_CLASS()
    // Adds HitVolumeTable.
    static void RegisterMetaMembers(META_TYPE &type);
};
