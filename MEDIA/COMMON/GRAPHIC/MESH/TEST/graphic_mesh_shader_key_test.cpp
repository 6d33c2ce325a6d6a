/*
 * Checks how a mesh's shaders pass through the shader pool when the mesh is stored, read and
 * destroyed. WriteMesh and ReadMesh run the same meta type serialization over a memory stream, in
 * one direction or the other. Writing puts a shader into the pool under a key made from its name,
 * and reading looks the key up there, so the pool has to live across both steps.
 */
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/TEST/graphic_test_shader_pool.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_renderstate_shader.h"

#include <gtest/gtest.h>

namespace
{
typedef COUNTED_REF_TO_<GRAPHIC_MESH> MESH_REF;

GRAPHIC_SHADER_REF MakeShader(const char *name)
{
    GRAPHIC_SHADER_REF shader(new GRAPHIC_RENDERSTATE_SHADER());
    shader->Name = name;
    return shader;
}

GRAPHIC_SHADER_POOL_KEY MakeKey(const char *text)
{
    GRAPHIC_SHADER_POOL_KEY key;
    key.KeyText = text;
    return key;
}

std::vector<UINT8> WriteMesh(GRAPHIC_MESH &mesh)
{
    TEST_MEMORY_STREAM output;
    output.OpenMetaOutput(false);
    // The same call writes here and reads in ReadMesh; how the stream was opened decides which.
    GRAPHIC_MESH::GetStaticMetaType()->Serialize(&mesh, output);
    output.Close();
    EXPECT_EQ(TakePendingErrorMessage(), "");
    return output.Bytes;
}

MESH_REF ReadMesh(const std::vector<UINT8> &bytes)
{
    TEST_MEMORY_STREAM input;
    input.Bytes = bytes;
    input.OpenMetaInput();
    MESH_REF mesh(new GRAPHIC_MESH());
    GRAPHIC_MESH::GetStaticMetaType()->Serialize(mesh.Get(), input);
    EXPECT_EQ(TakePendingErrorMessage(), "");
    input.CloseBase();
    return mesh;
}
} // namespace

TEST(GraphicMeshShaderKey, AStoredMeshCarriesItsShadersAsPoolKeysAndTakesThemFromThePool)
{
    // Declared before the meshes, so it is destroyed after them and is still there when they let
    // go of their shaders.
    GRAPHIC_TEST_SHADER_POOL pool;
    MESH_REF mesh(new GRAPHIC_MESH());
    mesh->Shader = MakeShader("Tatami_Mat");
    const std::vector<UINT8> bytes = WriteMesh(*mesh);
    // The key is the name in lower case behind a slash: Tatami_Mat becomes /tatami_mat.
    ASSERT_TRUE(pool->Contains(MakeKey("/tatami_mat"))) << "the written shader joined the pool";
    EXPECT_EQ(pool->Table.GetItemCount(), 1) << "no entry for the missing shadow shader";

    MESH_REF read = ReadMesh(bytes);
    // The very same object, not a copy with equal content.
    EXPECT_EQ(read->Shader.Get(), mesh->Shader.Get());
    EXPECT_TRUE(read->DynamicShadowLightShader.IsNull());

    // Another shader of the same name already pooled is the one a reading mesh gets.
    GRAPHIC_SHADER_REF pooled = MakeShader("Pooled");
    // From here the mesh holds one shader and the pool another under the same key. Writing the
    // mesh must leave the pool's entry alone, and reading must return that entry.
    pool->SetShader(MakeKey("/tatami_mat"), pooled);
    mesh->DynamicShadowLightShader = MakeShader("Shadow");
    const std::vector<UINT8> second_bytes = WriteMesh(*mesh);
    EXPECT_EQ(pool->GetShader(MakeKey("/tatami_mat")).Get(), pooled.Get()) << "a pooled key is not replaced";
    read = ReadMesh(second_bytes);
    EXPECT_EQ(read->Shader.Get(), pooled.Get());
    ASSERT_FALSE(read->DynamicShadowLightShader.IsNull());
    EXPECT_STREQ(read->DynamicShadowLightShader->Name.GetCharacters(), "Shadow");
}

TEST(GraphicMeshShaderKey, DestroyingTheLastMeshOfAPooledShaderDropsItFromThePool)
{
    GRAPHIC_TEST_SHADER_POOL pool;
    GRAPHIC_SHADER *shader = new GRAPHIC_RENDERSTATE_SHADER();
    // Wrapping the raw pointer gives the shader its first reference, before the meshes take
    // theirs.
    pool->SetShader(MakeKey("/shared"), GRAPHIC_SHADER_REF(shader));
    MESH_REF first(new GRAPHIC_MESH());
    MESH_REF second(new GRAPHIC_MESH());
    first->Shader = shader;
    // Held through the other shader field, so the test covers both fields of a mesh.
    second->DynamicShadowLightShader = shader;

    first.Reset();
    EXPECT_EQ(pool->Table.GetItemCount(), 1) << "another mesh still holds it";
    // Now the pool's own reference is the last one left, and the entry goes with the mesh.
    second.Reset();
    EXPECT_EQ(pool->Table.GetItemCount(), 0);
}
