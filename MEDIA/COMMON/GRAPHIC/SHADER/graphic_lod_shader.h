#pragma once

#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_ref_array.h"

// The shader that draws a drawable with one of two shaders by its distance from the camera: the
// distance from the current target's top camera to the surface of the drawable's root bounding
// sphere, negative inside it.
class GRAPHIC_LOD_SHADER : public GRAPHIC_SHADER
{
public:
    // The distance below which entry 0 draws.
    static constexpr REAL32 NEAR_DISTANCE = 10.0f;

    // Entry 0 draws near drawables, entry 1 far ones; further entries are never used.
    GRAPHIC_SHADER_REF_ARRAY ShaderTable;

    // An empty table.
    GRAPHIC_LOD_SHADER();
    ~GRAPHIC_LOD_SHADER() override = default;

    // Draws the mesh with entry 0 when its distance is below NEAR_DISTANCE, else (a distance that
    // is not a number too) with entry 1; nothing when the chosen entry is missing.
    void Render(GRAPHIC_MESH &mesh) override;

    // The distance from the point to the surface of the sphere of the centre and radius;
    // negative inside it.
    static REAL32 GetSurfaceDistance(const MATH_VECTOR_3 &eye, const MATH_VECTOR_3 &center, REAL32 radius);

    GRAPHIC_DECLARE_CLASS()
    // Registers ShaderTable, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};
