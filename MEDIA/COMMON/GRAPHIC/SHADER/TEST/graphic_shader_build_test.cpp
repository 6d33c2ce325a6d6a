/*
 * Runs two module entries of the shader library and checks what they leave behind. The first test
 * fills a set of device hooks through RunGraphicShaderBuildEntry, looks up the registered types by
 * name, then calls the default shader hook and inspects the shaders it made. The second swaps its
 * own pool in as the shared instance, runs the entry's shutdown and puts the former pool back. The
 * type table, the default shaders and the pool instance are shared by the process, so the order of
 * release, creation and restoring matters.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/TEST/graphic_shader_build_test.h"

#include "KERNEL/COMMON/META/TYPE/meta_type_table.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gpu_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_pool.h"

#include <set>

TEST(GraphicShaderBuild, TheBuildEntryRegistersTheShaderTypesAndTheDefaultShaderHook)
{
    // The entry is found by its name, and a null result must end the test here because the
    // following lines read through the pointer.
    const MODULE_ENTRY *entry = FindGraphicModuleEntry("BUILD_GRAPHIC_SHADERS");
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->DependencyList, "MEMORY META");
    EXPECT_STREQ(entry->LibraryName, "QOR_KERNEL");
    // The entry writes into the screen's hooks. The helper puts the former ones back and returns
    // those the entry filled, so the hook is called below from this copy and not through the
    // screen.
    const GRAPHIC_DEVICE_HOOKS hooks = RunGraphicShaderBuildEntry();
    for (const char *name : {"GRAPHIC_PIXEL_SHADER",
                             "GRAPHIC_PIXEL_SHADER_REF",
                             "GRAPHIC_PIXEL_SHADER_REF_ARRAY",
                             "GRAPHIC_VERTEX_PROGRAM",
                             "GRAPHIC_VERTEX_PROGRAM_REF",
                             "GRAPHIC_VERTEX_PROGRAM_CODE",
                             "GRAPHIC_VERTEX_PROGRAM_CODE_REF",
                             "GRAPHIC_VERTEX_PROGRAM_CONSTANTS",
                             "GRAPHIC_VERTEX_PROGRAM_CONSTANTS_REF",
                             "GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_3",
                             "GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_3_VECTOR_2",
                             "GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_3_VECTOR_2_VECTOR_2",
                             "GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_3_VECTOR_2_VECTOR_2_VECTOR_2",
                             "GRAPHIC_VERTEX_PROGRAM_CODE_REF_VECTOR_3_VECTOR_2_VECTOR_2_VECTOR_2_VECTOR_2",
                             "GRAPHIC_STATE_BLOCK",
                             "GRAPHIC_GPU_SHADER",
                             "GRAPHIC_STATIC_GPU_SHADER",
                             "GRAPHIC_SIMPLE_GOURAUD_SHADER",
                             "GRAPHIC_GPU_SHADER_MODIFIER",
                             "GRAPHIC_SHADER_POOL",
                             "GRAPHIC_SHADER_POOL_KEY",
                             "GRAPHIC_POOL_OF_<GRAPHIC_SHADER_REF,GRAPHIC_SHADER_POOL_KEY>",
                             "GRAPHIC_GAMECUBE_TEV_COMBINER_INPUT",
                             "GRAPHIC_GAMECUBE_TEV_COMBINER_INPUT_REF",
                             "GRAPHIC_GAMECUBE_TEV_COMBINER_OUTPUT",
                             "GRAPHIC_GAMECUBE_TEV_COMBINER_OUTPUT_REF",
                             "GRAPHIC_GAMECUBE_TEV_COMBINER_STAGE",
                             "GRAPHIC_GAMECUBE_TEV_COMBINER_STAGE_REF",
                             "GRAPHIC_GAMECUBE_TEV_STATE",
                             "GRAPHIC_GAMECUBE_TEV_STATE_REF",
                             "PRIMITIVE_VECTOR_OF_<GRAPHIC_GAMECUBE_TEV_COMBINER_INPUT_REF,4>",
                             "PRIMITIVE_VECTOR_OF_<GRAPHIC_GAMECUBE_TEV_COMBINER_STAGE_REF,16>",
                             "GRAPHIC_RENDERSTATE_SHADER",
                             "GRAPHIC_FX_SHADER",
                             "GRAPHIC_SHADER_REF_ARRAY"})
        EXPECT_TRUE(META_TYPE_TABLE::GetInstance().HasType(META_TEXT(name))) << name;

    ASSERT_NE(hooks.CreateDefaultShaders, nullptr);
    // Any default shaders from earlier work go first, so the shaders examined below come from this
    // one call of the hook.
    GRAPHIC_GPU_SHADER::ReleaseDefaultShaders();
    hooks.CreateDefaultShaders();
    // Holds plain pointers, which add no reference, so the count of 1 checked in the loop stays
    // undisturbed. A shader shared by two indexes would make the set smaller.
    std::set<GRAPHIC_GPU_SHADER *> shaders;
    for (INT32 index = 0; index < GRAPHIC_GPU_SHADER::DEFAULT_SHADER_COUNT; ++index)
    {
        GRAPHIC_GPU_SHADER *shader = GRAPHIC_GPU_SHADER::GetDefaultShader(index);
        ASSERT_NE(shader, nullptr) << index;
        EXPECT_TRUE(shader->IsExactly(GRAPHIC_GPU_SHADER::GetStaticMetaType()));
        EXPECT_TRUE(shader->VertexProgram.IsNull());
        EXPECT_EQ(shader->GetReferenceCount(), 1) << "held by the graphic system";
        shaders.insert(shader);
    }
    // Five different shaders: one repeated pointer would give 4.
    EXPECT_EQ(shaders.size(), 5u);
    // After the release the slots answer null again, and the pointers still in the set must not be
    // followed.
    GRAPHIC_GPU_SHADER::ReleaseDefaultShaders();
    EXPECT_EQ(GRAPHIC_GPU_SHADER::GetDefaultShader(0), nullptr);
}

TEST(GraphicShaderBuild, ThePoolEntryShutsThePoolDownForGood)
{
    const MODULE_ENTRY *entry = FindGraphicModuleEntry("GRAPHIC_SHADER_POOL");
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->DependencyList, "MEMORY");
    EXPECT_STREQ(entry->LibraryName, "QOR_MEDIA");
    // Keeps a reference to the pool in use, if there is one, so that replacing the instance cannot
    // destroy it. It stays null when there was none.
    COUNTED_REF_TO_<GRAPHIC_SHADER_POOL> former;
    if (GRAPHIC_SHADER_POOL::HasInstance())
        former = GRAPHIC_SHADER_POOL::GetInstance();
    COUNTED_REF_TO_<GRAPHIC_SHADER_POOL> pool(new GRAPHIC_SHADER_POOL());
    GRAPHIC_SHADER_POOL::SetInstance(pool.Get());
    // One reference is held by the local variable and one by the shared instance.
    EXPECT_EQ(pool->GetReferenceCount(), 2);
    // The shutdown drops the instance's reference only, so the count goes from 2 to 1 and the pool
    // lives on through the local variable.
    entry->RunShutdownFunction();
    EXPECT_EQ(pool->GetReferenceCount(), 1) << "released";
    EXPECT_EQ(GRAPHIC_SHADER_POOL::GetInstance(), nullptr) << "destroyed, not made again";
    // Puts the earlier pool back, or null, while the local reference still keeps it alive.
    GRAPHIC_SHADER_POOL::SetInstance(former.Get());
}
