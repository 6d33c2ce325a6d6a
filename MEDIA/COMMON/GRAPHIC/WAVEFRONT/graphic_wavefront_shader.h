#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/MATH/math_vector_4.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader.h"

// The material of a Wavefront model: its colours and shininess as the material library gave
// them. It draws its meshes through the graphic system's plain shader; the colours take no part
// in the drawing.
class GRAPHIC_WAVEFRONT_SHADER : public GRAPHIC_SHADER
{
public:
    // The colours, red, green, blue and alpha.
    MATH_VECTOR_4 DiffuseColor;
    MATH_VECTOR_4 SpecularColor;
    MATH_VECTOR_4 AmbientColor;
    MATH_VECTOR_4 EmissiveColor;
    // The library's exponent times 0.001.
    REAL32 Shininess;

    // Diffuse and specular (0.8, 0.8, 0.8, 1), ambient (0.2, 0.2, 0.2, 1), emissive (0, 0, 0, 1),
    // shininess 0.5.
    GRAPHIC_WAVEFRONT_SHADER();
    ~GRAPHIC_WAVEFRONT_SHADER() override = default;

    // Brings the mesh's processor-written vertices up to date, sets up the plain program with the
    // identity world transform and the mesh's information, then sends the mesh's primitives.
    void Render(GRAPHIC_MESH &mesh) override;

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the material's values are not reflected.
    static void RegisterMetaMembers(META_TYPE &) {}
};

typedef COUNTED_REF_TO_<GRAPHIC_WAVEFRONT_SHADER> GRAPHIC_WAVEFRONT_SHADER_REF;
