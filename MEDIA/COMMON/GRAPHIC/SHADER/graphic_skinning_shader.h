#pragma once

#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader.h"

// The shader that blends a skin's vertices on the processor at every draw and draws them: each
// position through the bone matrices of its weights, with the homogeneous divide, up to its first
// weight of exactly 0; each normal by its first bone's matrix. It applies no render states.
class GRAPHIC_SKINNING_SHADER : public GRAPHIC_SHADER
{
public:
    // As a plain shader.
    GRAPHIC_SKINNING_SHADER();
    ~GRAPHIC_SKINNING_SHADER() override = default;

    // Sets the current target's world matrix to the identity, writes each vertex of the skin as
    // six reals (blended position, turned normal) into its CPU-write stream, 24 bytes a vertex,
    // and draws it. Nothing for a drawable that is not a skin, whose vertices lack what skinning
    // reads or whose CPU-write stride is below 24; a blend index outside the matrix table adds
    // nothing, an outside first index leaves the normal as it was.
    void Render(GRAPHIC_MESH &mesh) override;

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing.
    static void RegisterMetaMembers(META_TYPE &) {}
};
