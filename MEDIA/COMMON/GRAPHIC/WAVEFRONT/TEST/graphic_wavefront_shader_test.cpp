/*
 * Checks the values a new GRAPHIC_WAVEFRONT_SHADER starts with and the order in which its Render
 * calls the mesh. RECORDING_MESH overrides two mesh calls so that each appends a word to a string
 * instead of working on buffers. The render test compares that whole string, so a missing,
 * repeated or swapped step fails it.
 */
#include "KERNEL/COMMON/META/TYPE/meta_type.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/WAVEFRONT/graphic_wavefront_shader.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A mesh that writes down the steps a draw asks of it.
class RECORDING_MESH : public GRAPHIC_MESH
{
public:
    std::string Steps;

    void DrawPrimitives() override { Steps += "draw;"; }
    void UpdateCpuWriteVertices() override { Steps += "update;"; }
};

void ExpectColor(const MATH_VECTOR_4 &color, REAL32 red, REAL32 green, REAL32 blue, REAL32 alpha)
{
    EXPECT_FLOAT_EQ(color.X, red);
    EXPECT_FLOAT_EQ(color.Y, green);
    EXPECT_FLOAT_EQ(color.Z, blue);
    EXPECT_FLOAT_EQ(color.W, alpha);
}
} // namespace

TEST(GRAPHIC_WAVEFRONT_SHADER_TEST, ANewMaterialHasTheDefaultColoursAndDrawsOpaque)
{
    GRAPHIC_WAVEFRONT_SHADER_REF shader(new GRAPHIC_WAVEFRONT_SHADER);
    ExpectColor(shader->DiffuseColor, 0.8f, 0.8f, 0.8f, 1.0f);
    ExpectColor(shader->SpecularColor, 0.8f, 0.8f, 0.8f, 1.0f);
    ExpectColor(shader->AmbientColor, 0.2f, 0.2f, 0.2f, 1.0f);
    ExpectColor(shader->EmissiveColor, 0.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(shader->Shininess, 0.5f);
    EXPECT_FALSE(shader->HasBlending());
    EXPECT_FALSE(shader->HasAlphaTest());
    EXPECT_FALSE(shader->NeedsReflectionTexture());
    // The material draws with itself: the same object must come back, not an equal copy.
    EXPECT_EQ(shader->GetShaderToDraw().Get(), shader.Get());
    EXPECT_STREQ(shader->GetMetaType()->GetName().GetCharacters(), "GRAPHIC_WAVEFRONT_SHADER");
    EXPECT_TRUE(shader->IsKindOf(GRAPHIC_SHADER::GetStaticMetaType()));
}

TEST(GRAPHIC_WAVEFRONT_SHADER_TEST, RenderUpdatesTheWrittenVerticesBeforeDrawingTheMesh)
{
    GRAPHIC_WAVEFRONT_SHADER_REF shader(new GRAPHIC_WAVEFRONT_SHADER);
    COUNTED_REF_TO_<RECORDING_MESH> mesh(new RECORDING_MESH);
    mesh->Shader = shader.Get();
    // Steps starts empty on the new mesh, so it holds just what this one call adds.
    mesh->Shader->Render(*mesh);
    EXPECT_EQ(mesh->Steps, "update;draw;");
}
