/*
 * Checks what GPU shaders send to the device when applied, using a recording device and textures,
 * evaluators and meshes that only count their calls. MakeShader assembles a shader and creates its
 * device resources; tests then clear the recorded lines, apply or render, and count what was sent.
 * Because repeated sends are held back by caches shared across tests, the fixture forgets those
 * caches before each test. The dynamic fixture adds a current target and a lighting calculator
 * that records positions, to show when lighting is computed again. Streaming tests write a shader
 * and read it back through the texture pool.
 */
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_dx9_lighting_calculator.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_test_current_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gpu_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gpu_shader_modifier.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gpu_skinning_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_vector_4_fixed_value.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_light_probe_matrix_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_static_gpu_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/TEST/graphic_test_render_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/TEST/graphic_test_recording_device.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool_key.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{
// A texture of a name and a device handle that counts its frame updates.
class STAGE_TEXTURE : public GRAPHIC_TEXTURE
{
public:
    STAGE_TEXTURE(const char *name, HOST_TEXTURE_HANDLE handle) : Name(name), Handle(handle) {}
    bool GetTextureName(PRIMITIVE_TEXT &name) const override
    {
        name = Name;
        return true;
    }
    // The handle is just the number the test passed in. It comes back in the recorded calls, as in
    // SetTexture 0 7 for handle 7 at stage 0.
    HOST_TEXTURE_HANDLE GetDeviceTexture() const override { return Handle; }
    void Update() override { ++UpdateCount; }
    // Counting takes the place of creating, so the handle stays as given and no device texture is
    // made.
    void Create() override { ++CreateCount; }
    void SetPoolKey(GRAPHIC_TEXTURE_POOL_KEY &key) const override { key.SetKey(Name); }

    PRIMITIVE_TEXT Name;
    HOST_TEXTURE_HANDLE Handle;
    INT32 UpdateCount = 0;
    INT32 CreateCount = 0;
};

// An evaluator that counts its evaluations.
class COUNTING_VECTOR : public GRAPHIC_SHADER_CONSTANT_EVALUATOR
{
public:
    // Reporting a change every time keeps a caller from skipping the evaluation because the value
    // is old, so the count follows the applications.
    bool HasChanged() override { return true; }
    const MATH_VECTOR_4 *GetVector4() override
    {
        ++EvaluationCount;
        // Points into the evaluator itself, so the pointer is good only while the evaluator lives.
        return &Value;
    }
    MATH_VECTOR_4 Value{1.0f, 2.0f, 3.0f, 4.0f};
    INT32 EvaluationCount = 0;
};

class COUNTING_MESH : public GRAPHIC_MESH
{
public:
    // Replacing the draw lets the mesh be rendered without vertex or index buffers.
    void DrawPrimitives() override { ++DrawCount; }
    INT32 DrawCount = 0;
};

typedef COUNTED_REF_TO_<STAGE_TEXTURE> STAGE_TEXTURE_REF;

// A recording device, a fresh texture pool and forgotten caches.
class GraphicGpuShaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SavedCache = GRAPHIC_RENDER_STATE_CACHE::Get();
        ForgetRenderStatesForTest();
        InvalidateCachedDeviceStates();
        if (GRAPHIC_TEXTURE_POOL::HasInstance())
            FormerPool = GRAPHIC_TEXTURE_POOL::GetInstance();
        // Kept in the fixture as well as installed, so tests can read the size of its table
        // directly.
        Pool = new GRAPHIC_TEXTURE_POOL();
        GRAPHIC_TEXTURE_POOL::SetInstance(Pool.Get());
    }
    void TearDown() override
    {
        // Gives null back when there was no pool before SetUp.
        GRAPHIC_TEXTURE_POOL::SetInstance(FormerPool.Get());
        InvalidateCachedDeviceStates();
        GRAPHIC_RENDER_STATE_CACHE::Get() = SavedCache;
    }

    // The device calls since the last clear, without the transforms every application sends.
    std::vector<std::string> GetCalls() const
    {
        std::vector<std::string> calls;
        for (const std::string &line : Device->GetLineArray())
            if (line.rfind("SetTransform", 0) != 0)
                calls.push_back(line);
        return calls;
    }
    INT32 CountCalls(const char *start) const
    {
        // Matches the start of a call, so SetTexture counts the binds of every stage, while
        // SetTexture 0 3 narrows it to one stage and handle.
        INT32 count = 0;
        for (const std::string &line : GetCalls())
            count += line.rfind(start, 0) == 0 ? 1 : 0;
        return count;
    }
    // A GPU shader with a compiled pixel shader in entry 0, a vertex program of one counting
    // constant, and the textures.
    GRAPHIC_GPU_SHADER_REF MakeShader(GRAPHIC_PIXEL_SHADER *pixel_shader,
                                      std::vector<GRAPHIC_TEXTURE *> textures)
    {
        // The raw pointers end up in counted references, so a texture passed straight from new
        // belongs to the shader alone. A null pixel shader or texture is allowed and becomes an
        // empty entry, which several tests rely on.
        GRAPHIC_GPU_SHADER_REF shader(new GRAPHIC_GPU_SHADER());
        shader->PixelShaderTable[0] = pixel_shader;
        shader->VertexProgram = new GRAPHIC_VERTEX_PROGRAM();
        shader->VertexProgram->Constants = new GRAPHIC_VERTEX_PROGRAM_CONSTANTS();
        shader->VertexProgram->Constants->ConstantTable.AppendItem(
            GRAPHIC_SHADER_CONSTANT_EVALUATOR_REF(new COUNTING_VECTOR()));
        for (GRAPHIC_TEXTURE *texture : textures)
            shader->TextureTable.AppendItem(GRAPHIC_TEXTURE_REF(texture));
        // Done last, when all entries are in place: it compiles the pixel shader and creates each
        // texture once.
        shader->CreateDeviceResources();
        return shader;
    }
    static COUNTED_REF_TO_<GRAPHIC_PIXEL_SHADER> MakePixelShader()
    {
        // Not compiled yet. The device program number is read by the tests only after MakeShader
        // has created the resources.
        COUNTED_REF_TO_<GRAPHIC_PIXEL_SHADER> pixel_shader(new GRAPHIC_PIXEL_SHADER());
        pixel_shader->ProgramCode = "void main() { FragmentColor = vec4(1.0); }\n";
        return pixel_shader;
    }
    static INT32 GetEvaluationCount(GRAPHIC_GPU_SHADER &shader)
    {
        // The cast holds only for shaders from MakeShader, which put a COUNTING_VECTOR into entry
        // 0 of the constant table.
        return static_cast<COUNTING_VECTOR *>(shader.VertexProgram->Constants->ConstantTable[0].Get())
            ->EvaluationCount;
    }

    GRAPHIC_TEST_RECORDING_DEVICE Device;
    COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL> Pool;
    COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL> FormerPool;
    GRAPHIC_RENDER_STATE_CACHE SavedCache{};
    GRAPHIC_SHADER_INFORMATION Information;
};
} // namespace

TEST_F(GraphicGpuShaderTest, ASecondApplicationRebindsTexturesAndRefillsConstantsOnly)
{
    STAGE_TEXTURE_REF texture(new STAGE_TEXTURE("stone", 7));
    COUNTED_REF_TO_<GRAPHIC_PIXEL_SHADER> pixel_shader = MakePixelShader();
    GRAPHIC_GPU_SHADER_REF shader = MakeShader(pixel_shader.Get(), {texture.Get()});
    EXPECT_EQ(texture->CreateCount, 1);
    // Read after MakeShader, because compiling is what gives the pixel shader its program number.
    const std::string set_program = "SetProgram " + std::to_string(pixel_shader->GetDeviceProgram());

    Device->ClearLines();
    shader->ApplyStates(Information);
    EXPECT_GT(CountCalls("SetRenderState"), 0);
    EXPECT_EQ(CountCalls(set_program.c_str()), 1);

    Device->ClearLines();
    shader->ApplyStates(Information);
    // The states and the program were set by the first application and are not sent again; the
    // texture is bound each time even though it is the same one.
    EXPECT_EQ(GetCalls(), std::vector<std::string>{"SetTexture 0 7"});
    EXPECT_EQ(texture->UpdateCount, 2);
    EXPECT_EQ(GetEvaluationCount(*shader), 2) << "constants refilled at every application";
    // GetCalls leaves out the transforms, so the raw lines are counted here: one SetTexture and
    // three SetTransform make 4.
    EXPECT_EQ(Device->GetLineArray().size(), 4u) << "world, view and projection at every application";
}

TEST_F(GraphicGpuShaderTest, TwoShadersSharingAPixelShaderApplyTheirStatesEachTimeAndBindItOnce)
{
    COUNTED_REF_TO_<GRAPHIC_PIXEL_SHADER> pixel_shader = MakePixelShader();
    GRAPHIC_GPU_SHADER_REF first = MakeShader(pixel_shader.Get(), {});
    GRAPHIC_GPU_SHADER_REF second = MakeShader(pixel_shader.Get(), {});
    first->AlphaTest = true;
    Device->ClearLines();
    // The four applications alternate between alpha testing on and off, so state 15 goes 1, 0, 1,
    // 0. The program stays the same throughout and is sent at the first application only.
    for (INT32 round = 0; round < 2; ++round)
    {
        first->ApplyStates(Information);
        second->ApplyStates(Information);
    }
    EXPECT_EQ(CountCalls("SetProgram"), 1);
    // Alpha testing goes on and off at every switch: the states are applied each time.
    EXPECT_EQ(CountCalls("SetRenderState 15 1"), 2);
    EXPECT_EQ(CountCalls("SetRenderState 15 0"), 2);
}

TEST_F(GraphicGpuShaderTest, EmptyEntriesKeepWhatTheDeviceHoldsAndADefaultShaderAppliesOnlyItsStates)
{
    COUNTED_REF_TO_<GRAPHIC_PIXEL_SHADER> pixel_shader = MakePixelShader();
    STAGE_TEXTURE_REF first(new STAGE_TEXTURE("first", 3));
    STAGE_TEXTURE_REF third(new STAGE_TEXTURE("third", 5));
    GRAPHIC_GPU_SHADER_REF shader = MakeShader(pixel_shader.Get(), {first.Get(), nullptr, third.Get()});
    // MakeShader fills entry 0 alone, so index 2 selects an empty entry of the pixel shader table.
    shader->CurrentPixelShaderIndex = 2;
    Device->ClearLines();
    shader->ApplyStates(Information);
    EXPECT_EQ(CountCalls("SetTexture 0 3"), 1);
    EXPECT_EQ(CountCalls("SetTexture 2 5"), 1) << "the texture after the empty entry keeps its stage";
    EXPECT_EQ(CountCalls("SetTexture"), 2) << "the empty entry leaves stage 1";
    EXPECT_EQ(CountCalls("SetProgram"), 0) << "an empty pixel entry keeps the bound program";

    // Built without MakeShader, so it has no textures, no vertex program and three empty pixel
    // shader entries. Render states are all it has to send once the transforms are left out.
    GRAPHIC_GPU_SHADER_REF plain(new GRAPHIC_GPU_SHADER());
    plain->AlphaTest = true;
    EXPECT_EQ(plain->PixelShaderTable.GetItemCount(), 3);
    Device->ClearLines();
    plain->ApplyStates(Information);
    const std::vector<std::string> calls = GetCalls();
    EXPECT_FALSE(calls.empty());
    for (const std::string &call : calls)
        EXPECT_EQ(call.rfind("SetRenderState", 0), 0u) << call;
}

TEST_F(GraphicGpuShaderTest, RenderAppliesThenHasTheMeshDrawItself)
{
    GRAPHIC_GPU_SHADER_REF shader(new GRAPHIC_STATIC_GPU_SHADER());
    COUNTED_REF_TO_<COUNTING_MESH> mesh(new COUNTING_MESH());
    Device->ClearLines();
    shader->Render(*mesh);
    EXPECT_EQ(mesh->DrawCount, 1);
    // The slot holds the identifier of the shader applied last, which shows that Render went
    // through the application and did not merely draw.
    EXPECT_EQ(GetCachedDeviceState(GRAPHIC_CACHED_SHADER_STATE_INDEX), UINT32(shader->GetStateIdentifier()));
}

TEST_F(GraphicGpuShaderTest, ReplaceTextureReplacesEveryEntryOfTheBaseNameAndHandsTheOldOnesBack)
{
    // Only the shader and the pool hold the two stones.
    STAGE_TEXTURE_REF other(new STAGE_TEXTURE("wood", 5));
    // Folder and extension do not count when names are compared: maps/stone.dds and stone both
    // have the base name stone, while wood does not. The second texture is also held by the test,
    // since its entry is compared after the replacement.
    GRAPHIC_GPU_SHADER_REF shader = MakeShader(
        nullptr, {new STAGE_TEXTURE("maps/stone.dds", 3), other.Get(), new STAGE_TEXTURE("stone", 4)});
    // Only the two stones are filed. Their full names differ, so they have different keys and make
    // two entries in the pool.
    for (INT32 index : {0, 2})
    {
        GRAPHIC_TEXTURE_POOL_KEY key;
        shader->TextureTable[index]->SetPoolKey(key);
        GRAPHIC_TEXTURE_POOL::AddTexture(key, shader->TextureTable[index].Get());
    }
    ASSERT_EQ(Pool->Table.GetItemCount(), 2);

    STAGE_TEXTURE_REF replacement(new STAGE_TEXTURE("new", 9));
    shader->ReplaceTexture(replacement.Get(), PRIMITIVE_TEXT("stone"));
    EXPECT_EQ(shader->TextureTable[0].Get(), replacement.Get());
    EXPECT_EQ(shader->TextureTable[1].Get(), other.Get());
    EXPECT_EQ(shader->TextureTable[2].Get(), replacement.Get());
    // Once the shader lets go of the old textures, no holder but the pool is left, and their
    // entries go. A reference kept by the test could hold an entry back, which is why the stones
    // are passed straight from new.
    EXPECT_EQ(Pool->Table.GetItemCount(), 0) << "both old textures went back to the pool";
}

TEST_F(GraphicGpuShaderTest, AModifierPicksThePixelShaderFromBlendAndOpacity)
{
    const struct
    {
        bool Blend;
        REAL32 Opacity;
        INT32 Expected;
        const char *Case;
    } cases[] = {
        {false, 0.5f, 2, "opacity 0.5 keeps the index"},
        {false, 1.0f, 0, "opacity 1 picks entry 0"},
        {true, 0.5f, 1, "blending picks entry 1"},
        {true, 1.0f, 1, "blending wins over opacity"},
    };
    for (const auto &row : cases)
    {
        GRAPHIC_GPU_SHADER_REF shader(new GRAPHIC_GPU_SHADER());
        // Starting at 2 makes an index that was kept distinct from a choice of 0 or 1. Blending is
        // looked at first and gives 1; without it, opacity 1 gives 0 and a lower opacity leaves
        // the index alone.
        shader->CurrentPixelShaderIndex = 2;
        COUNTED_REF_TO_<GRAPHIC_GPU_SHADER_MODIFIER> modifier(new GRAPHIC_GPU_SHADER_MODIFIER());
        modifier->ItSelectsPixelShader = true;
        modifier->Blend = row.Blend;
        modifier->Opacity = row.Opacity;
        modifier->ApplyTo(*shader);
        EXPECT_EQ(shader->CurrentPixelShaderIndex, row.Expected) << row.Case;
        // Modifier blending is true in two of the rows and still does not reach the shader,
        // because choosing a pixel shader and overriding the blending are governed by separate
        // flags.
        EXPECT_FALSE(shader->Blend) << "blending is overridden only by its own flag";
    }

    GRAPHIC_GPU_SHADER_REF shader(new GRAPHIC_GPU_SHADER());
    // Set by hand to stand in for an earlier saved value, which ItRestoresBlending copies back
    // into Blend.
    shader->SavedBlend = true;
    COUNTED_REF_TO_<GRAPHIC_GPU_SHADER_MODIFIER> modifier(new GRAPHIC_GPU_SHADER_MODIFIER());
    modifier->ItRestoresBlending = true;
    // The modifier's value for the depth test is left at its default, and with the flag set that
    // default reaches the shader as false.
    modifier->ItOverridesDepthTest = true;
    modifier->ApplyTo(*shader);
    EXPECT_TRUE(shader->Blend) << "the blending read back";
    EXPECT_FALSE(shader->DepthTest);
}

TEST_F(GraphicGpuShaderTest, AStreamHoldsTheProgramsAndTheTexturesAsPoolKeysEmptyEntriesIncluded)
{
    STAGE_TEXTURE_REF texture(new STAGE_TEXTURE("stone", 7));
    COUNTED_REF_TO_<GRAPHIC_PIXEL_SHADER> pixel_shader = MakePixelShader();
    // The empty entry comes first, so dropping it while writing would move the texture from index
    // 1 to 0 and be noticed below.
    GRAPHIC_GPU_SHADER_REF shader = MakeShader(pixel_shader.Get(), {nullptr, texture.Get()});
    shader->CurrentPixelShaderIndex = 0;
    shader->Name = "Written";

    TEST_MEMORY_STREAM output;
    output.OpenMetaOutput(false);
    // Written through a reference to the base class, so the stream has to carry the real type. The
    // exact type check after reading depends on that and makes the cast below valid.
    GRAPHIC_SHADER_REF written(shader.Get());
    GRAPHIC_SHADER_REF::GetStaticMetaType()->Serialize(&written, output);
    output.Close();
    ASSERT_FALSE(IsErrorPending());
    EXPECT_EQ(Pool->Table.GetItemCount(), 1) << "the texture was filed under its key";

    Device->ClearLines();
    TEST_MEMORY_STREAM input;
    input.Bytes = output.Bytes;
    input.OpenMetaInput();
    GRAPHIC_SHADER_REF read;
    GRAPHIC_SHADER_REF::GetStaticMetaType()->Serialize(&read, input);
    EXPECT_EQ(TakePendingErrorMessage(), "");
    input.CloseBase();
    ASSERT_FALSE(read.IsNull());
    ASSERT_TRUE(read->IsExactly(GRAPHIC_GPU_SHADER::GetStaticMetaType()));
    GRAPHIC_GPU_SHADER &copy = static_cast<GRAPHIC_GPU_SHADER &>(*read);
    EXPECT_STREQ(copy.Name.GetCharacters(), "Written");
    ASSERT_EQ(copy.TextureTable.GetItemCount(), 2);
    EXPECT_TRUE(copy.TextureTable[0].IsNull());
    // The same object and not an equal one: the stream holds a key, and reading looks it up in the
    // pool where writing had filed the texture.
    EXPECT_EQ(copy.TextureTable[1].Get(), texture.Get());
    // The two empty entries after the pixel shader are streamed too.
    ASSERT_EQ(copy.PixelShaderTable.GetItemCount(), 3);
    ASSERT_FALSE(copy.PixelShaderTable[0].IsNull());
    EXPECT_STREQ(copy.PixelShaderTable[0]->ProgramCode.GetCharacters(),
                 pixel_shader->ProgramCode.GetCharacters());
    EXPECT_NE(copy.PixelShaderTable[0]->GetDeviceProgram(), 0u) << "compiled on reading";
    ASSERT_FALSE(copy.VertexProgram.IsNull());
    EXPECT_EQ(copy.VertexProgram->Constants->GetRegisterImage().size(), 1u) << "prepared on reading";
}

namespace
{
// A lighting calculator that records the positions it computed for.
class RECORDING_CALCULATOR : public GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR
{
public:
    // Stands in for the real computation and notes only x, as in 1.000000 or 1.000000 probes.
    // Tests therefore move their meshes along the x axis.
    void Update(const MATH_VECTOR_3 &position, UINT8 it_uses_probes) override
    {
        Updates.push_back(std::to_string(position.X) + (it_uses_probes != 0 ? " probes" : ""));
    }
    std::vector<std::string> Updates;
};

class UPDATING_MESH : public COUNTING_MESH
{
public:
    void UpdateCpuWriteVertices() override { ++UpdateCount; }
    INT32 UpdateCount = 0;
};

// The GPU shader fixture with a recording lighting calculator and a current target.
class GraphicDynamicGpuShaderTest : public GraphicGpuShaderTest
{
protected:
    void SetUp() override
    {
        GraphicGpuShaderTest::SetUp();
        Calculator = new RECORDING_CALCULATOR();
        // SetInstance returns the calculator it replaces, and the counted reference keeps that one
        // for TearDown.
        FormerCalculator = GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::SetInstance(Calculator.Get());
        Target.WorldMatrix = MATH_MATRIX_4X4::Identity;
    }
    void TearDown() override
    {
        // Undone in reverse order: the calculator goes back before the base fixture restores the
        // pool and the caches.
        GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::SetInstance(FormerCalculator.Get());
        GraphicGpuShaderTest::TearDown();
    }
    // Draws the mesh with the shader at x on the world's x axis.
    void DrawAt(GRAPHIC_SHADER &shader, GRAPHIC_MESH &mesh, REAL32 x)
    {
        // Only x is written and it stays until the next call; the rest of the matrix is the
        // identity from SetUp.
        Target.WorldMatrix.Element[3][0] = x;
        shader.Render(mesh);
    }

    COUNTED_REF_TO_<RECORDING_CALCULATOR> Calculator;
    GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR_REF FormerCalculator;
    GRAPHIC_TEST_CURRENT_RENDER_TARGET Target;
};
} // namespace

TEST_F(GraphicDynamicGpuShaderTest, TheDynamicShaderComputesLightingOnlyWhereItWasNotComputedLast)
{
    // The second draw at 1 finds its lighting already computed, and the draw at 2 computes again.
    // With the asker at 5, the return to 2 and two NaN draws, that makes six computations out of
    // seven requests.
    COUNTED_REF_TO_<GRAPHIC_DYNAMIC_GPU_SHADER> shader(new GRAPHIC_DYNAMIC_GPU_SHADER());
    COUNTED_REF_TO_<UPDATING_MESH> mesh(new UPDATING_MESH());
    DrawAt(*shader, *mesh, 1.0f);
    DrawAt(*shader, *mesh, 1.0f);
    DrawAt(*shader, *mesh, 2.0f);
    // Another asker computing elsewhere makes the next draw at 2 compute again.
    Calculator->ComputeLighting(MATH_VECTOR_3(5.0f, 0.0f, 0.0f), 0);
    DrawAt(*shader, *mesh, 2.0f);
    const REAL32 not_a_number = std::numeric_limits<REAL32>::quiet_NaN();
    // NaN is unequal to itself, so a remembered NaN position can match no later one and both draws
    // compute.
    DrawAt(*shader, *mesh, not_a_number);
    DrawAt(*shader, *mesh, not_a_number);
    EXPECT_EQ(Calculator->Updates.size(), 6u) << "1, 2, 5, 2 and both NaN draws";
    EXPECT_EQ(Calculator->Updates[0], std::to_string(1.0f));
    // Entry 2 is the computation at 5, so entry 3 is the return to 2, which had been computed
    // before but was no longer the latest.
    EXPECT_EQ(Calculator->Updates[3], std::to_string(2.0f));
    // All six draws update the vertices, including the one that reused the lighting.
    EXPECT_EQ(mesh->UpdateCount, 6);
    EXPECT_EQ(mesh->DrawCount, 6);
}

TEST_F(GraphicDynamicGpuShaderTest, TheSkinningShaderComputesLightingAtEveryDrawAndFiltersTextureZero)
{
    COUNTED_REF_TO_<GRAPHIC_GPU_SKINNING_SHADER> shader(new GRAPHIC_GPU_SKINNING_SHADER());
    STAGE_TEXTURE_REF texture(new STAGE_TEXTURE("skin", 3));
    texture->TextureStates.MimificationFilter = GRAPHIC_TEXTURE_FILTER_MODE(3);
    shader->TextureTable.AppendItem(GRAPHIC_TEXTURE_REF(texture.Get()));
    COUNTED_REF_TO_<UPDATING_MESH> mesh(new UPDATING_MESH());
    // Both draws are at the same place. The dynamic shader would compute once here, but the
    // skinning shader computes each time.
    DrawAt(*shader, *mesh, 1.0f);
    DrawAt(*shader, *mesh, 1.0f);
    EXPECT_EQ(Calculator->Updates.size(), 2u);
    // The filter mode was 3 before drawing, so the shader changes the states of the texture object
    // itself, which the test still holds.
    EXPECT_EQ(texture->TextureStates.MimificationFilter, GRAPHIC_TEXTURE_FILTER_MODE(1));
    EXPECT_EQ(mesh->UpdateCount, 2);
    EXPECT_EQ(mesh->DrawCount, 2);

    COUNTED_REF_TO_<GRAPHIC_GPU_SKINNING_SHADER> bare(new GRAPHIC_GPU_SKINNING_SHADER());
    DrawAt(*bare, *mesh, 1.0f);
    EXPECT_EQ(mesh->DrawCount, 3) << "no texture 0 to filter";
}

TEST_F(GraphicDynamicGpuShaderTest, OnlyAReadShaderKnowsItHoldsExactlyALightProbeEvaluator)
{
    // Builds a skinning shader with the given evaluator as its sole constant; the shader takes
    // over the evaluator.
    const auto make = [](GRAPHIC_SHADER_CONSTANT_EVALUATOR *evaluator)
    {
        COUNTED_REF_TO_<GRAPHIC_GPU_SKINNING_SHADER> shader(new GRAPHIC_GPU_SKINNING_SHADER());
        shader->VertexProgram = new GRAPHIC_VERTEX_PROGRAM();
        shader->VertexProgram->Constants = new GRAPHIC_VERTEX_PROGRAM_CONSTANTS();
        shader->VertexProgram->Constants->ConstantTable.AppendItem(
            GRAPHIC_SHADER_CONSTANT_EVALUATOR_REF(evaluator));
        return shader;
    };
    const auto stream_back = [](GRAPHIC_SHADER *shader)
    {
        TEST_MEMORY_STREAM output;
        output.OpenMetaOutput(false);
        // The shader is put into a counted reference of its own, so the caller must hold one too,
        // or it would be freed when this lambda returns.
        GRAPHIC_SHADER_REF written(shader);
        GRAPHIC_SHADER_REF::GetStaticMetaType()->Serialize(&written, output);
        output.Close();
        TEST_MEMORY_STREAM input;
        input.Bytes = output.Bytes;
        input.OpenMetaInput();
        GRAPHIC_SHADER_REF read;
        GRAPHIC_SHADER_REF::GetStaticMetaType()->Serialize(&read, input);
        EXPECT_EQ(TakePendingErrorMessage(), "");
        input.CloseBase();
        return read;
    };
    COUNTED_REF_TO_<GRAPHIC_GPU_SKINNING_SHADER> probe =
        make(new GRAPHIC_SHADER_LIGHT_PROBE_MATRIX_CONSTANT_EVALUATOR());
    // Adding the evaluator to the table does not set the flag; it is worked out when the shader is
    // read from a stream.
    EXPECT_FALSE(probe->ItHasLightProbeEvaluator) << "built, never read";
    GRAPHIC_SHADER_REF read = stream_back(probe.Get());
    ASSERT_FALSE(read.IsNull());
    EXPECT_TRUE(static_cast<GRAPHIC_GPU_SKINNING_SHADER &>(*read).ItHasLightProbeEvaluator);

    COUNTED_REF_TO_<GRAPHIC_GPU_SKINNING_SHADER> other =
        make(new GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE());
    read = stream_back(other.Get());
    ASSERT_FALSE(read.IsNull());
    EXPECT_FALSE(static_cast<GRAPHIC_GPU_SKINNING_SHADER &>(*read).ItHasLightProbeEvaluator);

    // The mode follows the flag.
    static_cast<GRAPHIC_GPU_SKINNING_SHADER &>(*stream_back(probe.Get()))
        .Render(*COUNTED_REF_TO_<UPDATING_MESH>(new UPDATING_MESH()));
    EXPECT_EQ(Calculator->Updates.back(), std::to_string(0.0f) + " probes");
}
