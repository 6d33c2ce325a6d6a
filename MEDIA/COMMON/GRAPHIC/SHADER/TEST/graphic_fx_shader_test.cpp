/*
 * Tests effect-file shaders on a device that records its calls as lines of text, so drawing is
 * judged by those lines and by counters in the test's own textures, meshes and lighting
 * calculator. The fixture puts its device and texture pool in the global slots, and afterwards
 * puts back the former pool and the render state cache. A test makes a shader, renders, streams or
 * copies it, and then looks at what was sent, counted or read. Streaming depends on the pool,
 * since textures are written as keys and fetched from it again.
 */
#include "HOST/DEVICE/host_recording_device.h"
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_dx9_lighting_calculator.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_test_current_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_light_probe_matrix_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_lighting_calculator_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_ref_array.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/TEST/graphic_test_render_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool_key.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
typedef COUNTED_REF_TO_<GRAPHIC_FX_SHADER> FX_SHADER_REF;

// The texture is sampled at a fixed point, so the effect needs no texture coordinates from a mesh.
// Having two techniques lets a test tell the one chosen by default from one asked for by name.
const char EFFECT_TEXT[] =
    "uniform vec4 Tint;\n"
    "uniform sampler2D DiffuseTexture;\n"
    "technique ShaderModel30 { pass P0 { fragment { void main() {\n"
    "    FragmentColor = Tint * texture(DiffuseTexture, vec2(0.5)); } } } }\n"
    "technique Other { pass P0 { fragment { void main() { FragmentColor = Tint; } } } }\n";

// A texture of a name that counts its frame updates.
class NAMED_TEXTURE : public GRAPHIC_TEXTURE
{
public:
    explicit NAMED_TEXTURE(const char *name = "") : Name(name) {}
    bool GetTextureName(PRIMITIVE_TEXT &name) const override
    {
        name = Name;
        return true;
    }
    void Update() override { ++UpdateCount; }
    // The key is made from the name, which is how a written texture is found again in the pool on
    // reading.
    void SetPoolKey(GRAPHIC_TEXTURE_POOL_KEY &key) const override { key.SetKey(Name); }
    HOST_TEXTURE_HANDLE GetDeviceTexture() const override { return 7; }

    PRIMITIVE_TEXT Name;
    INT32 UpdateCount = 0;
};

class COUNTING_MESH : public GRAPHIC_MESH
{
public:
    // Sends nothing to the device, so the recorded lines come from the shader and its effect.
    void DrawPrimitives() override { ++DrawCount; }
    INT32 DrawCount = 0;
};

// A lighting calculator that notes each update and makes its diffuse colour (x, y, z, mode) of
// the position; the system's while it lives.
class RECORDING_CALCULATOR : public GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR
{
public:
    void Update(const MATH_VECTOR_3 &position, UINT8 it_uses_probes) override
    {
        // The mode goes into w, so position (3, 4, 5) with mode 0 gives (3, 4, 5, 0), and the
        // harmonic and probe updates can be told apart both in the array and in the uniform sent.
        DiffuseColorVector = MATH_VECTOR_4(position.X, position.Y, position.Z, REAL32(it_uses_probes));
        UpdateArray.push_back(DiffuseColorVector);
    }

    std::vector<MATH_VECTOR_4> UpdateArray;
};

// A recording device, a fresh texture pool and an effect file.
class GRAPHIC_FX_SHADER_TEST : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SavedCache = GRAPHIC_RENDER_STATE_CACHE::Get();
        ForgetRenderStatesForTest();
        InvalidateCachedDeviceStates();
        HOST_PRESENTATION presentation;
        presentation.BackBufferWidth = 8;
        presentation.BackBufferHeight = 8;
        Device = new HOST_RECORDING_DEVICE(presentation);
        GRAPHIC_SYSTEM::SetDevice(Device);
        // The former pool is kept by a counted reference while it is replaced. If there was none,
        // the reference stays null and TearDown sets no instance.
        if (GRAPHIC_TEXTURE_POOL::HasInstance())
            FormerPool = GRAPHIC_TEXTURE_POOL::GetInstance();
        Pool = new GRAPHIC_TEXTURE_POOL();
        GRAPHIC_TEXTURE_POOL::SetInstance(Pool.Get());
        std::ofstream(Folder.Get("lit.fx"), std::ios::binary) << EFFECT_TEXT;
    }
    void TearDown() override
    {
        // The former pool returns to the slot before the test's own is let go, and the device is
        // unset after that, so what the pool releases still goes with a device in place.
        GRAPHIC_TEXTURE_POOL::SetInstance(FormerPool.Get());
        FormerPool.Reset();
        Pool.Reset();
        GRAPHIC_SYSTEM::SetDevice(nullptr);
        InvalidateCachedDeviceStates();
        GRAPHIC_RENDER_STATE_CACHE::Get() = SavedCache;
    }

    FX_SHADER_REF MakeShader(GRAPHIC_TEXTURE *texture)
    {
        FX_SHADER_REF shader(new GRAPHIC_FX_SHADER());
        shader->Effect->SetEffectFilePath(Folder.GetPhysicalPath("lit.fx"));
        shader->TextureTable.GetOrAddValue(PRIMITIVE_TEXT("DiffuseTexture")) = texture;
        shader->CreateDeviceResources();
        return shader;
    }
    INT32 CountLines(const char *start)
    {
        INT32 count = 0;
        // A search limited to position 0 matches a prefix, so a start without arguments counts the
        // call whatever its arguments are.
        for (const std::string &line : Device->GetLineArray())
            count += line.rfind(start, 0) == 0 ? 1 : 0;
        return count;
    }

    PERSISTENT_TEST_FOLDER Folder;
    HOST_RECORDING_DEVICE *Device = nullptr;
    COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL> Pool;
    COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL> FormerPool;
    GRAPHIC_RENDER_STATE_CACHE SavedCache{};
};
} // namespace

TEST_F(GRAPHIC_FX_SHADER_TEST, DrawnTwiceItBindsItsTexturesEachTimeAndBeginsOnce)
{
    COUNTED_REF_TO_<NAMED_TEXTURE> texture(new NAMED_TEXTURE("stone"));
    FX_SHADER_REF shader = MakeShader(texture.Get());
    ASSERT_TRUE(shader->Effect->IsCompiled());
    // The mask clears the top bit, so the hash is not negative as a signed 32-bit value.
    EXPECT_EQ(shader->SortingHashValue, shader->Effect->GetStateIdentifier() & 0x7FFFFFFF);
    EXPECT_STREQ(shader->TechniqueName.GetCharacters(), "ShaderModel30");

    COUNTED_REF_TO_<COUNTING_MESH> mesh(new COUNTING_MESH());
    Device->ClearLines();
    shader->Render(*mesh);
    shader->Render(*mesh);
    EXPECT_EQ(mesh->DrawCount, 2);
    EXPECT_EQ(texture->UpdateCount, 2);
    EXPECT_EQ(CountLines("SetProgram"), 1) << "begun once";

    // Beginning by hand binds and applies too, then hands over the pass count.
    Device->ClearLines();
    // A value that is neither on nor off makes the cache disagree with the shader, so the state
    // must be sent again and can be seen in the lines.
    GRAPHIC_RENDER_STATE_CACHE::Get().AlphaBlending = -1;
    EXPECT_EQ(shader->BeginTechnique(PRIMITIVE_TEXT("Other")), 1);
    EXPECT_EQ(texture->UpdateCount, 3);
    EXPECT_EQ(CountLines("SetRenderState 27 0"), 1) << "the render states were applied";
    shader->Effect->End();
}

TEST_F(GRAPHIC_FX_SHADER_TEST, EachDrawUpdatesTheLightingAtTheTargetsPositionBeforeTheConstantsGoOut)
{
    COUNTED_REF_TO_<RECORDING_CALCULATOR> calculator(new RECORDING_CALCULATOR());
    const GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR_REF former =
        GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::SetInstance(calculator.Get());
    GRAPHIC_TEST_CURRENT_RENDER_TARGET target;
    COUNTED_REF_TO_<NAMED_TEXTURE> texture(new NAMED_TEXTURE("stone"));
    FX_SHADER_REF shader = MakeShader(texture.Get());
    // Ties the uniform to the calculator, so what the device receives shows whether the update
    // came before the constants.
    shader->Effect->ShaderConstantTable.GetOrAddValue(PRIMITIVE_TEXT("Tint")) =
        new GRAPHIC_SHADER_LIGHTING_CALCULATOR_CONSTANT_EVALUATOR(0);
    COUNTED_REF_TO_<COUNTING_MESH> mesh(new COUNTING_MESH());

    Device->ClearLines();
    target.WorldMatrix.Element[3][0] = 3.0f;
    target.WorldMatrix.Element[3][1] = 4.0f;
    target.WorldMatrix.Element[3][2] = 5.0f;
    shader->Render(*mesh);
    target.WorldMatrix.Element[3][0] = 6.0f;
    shader->Render(*mesh);
    ASSERT_EQ(calculator->UpdateArray.size(), 2u);
    EXPECT_EQ(calculator->UpdateArray[0], MATH_VECTOR_4(3, 4, 5, 0)) << "the harmonic update";
    EXPECT_EQ(calculator->UpdateArray[1], MATH_VECTOR_4(6, 4, 5, 0));
    std::vector<std::string> sent;
    // Both suffixes are 8 characters long, and the size test keeps the subtraction from going
    // below 0. Collecting in recorded order means that a repeated or late value would change the
    // list.
    for (const std::string &line : Device->GetLineArray())
        if (line.rfind("SetUniformFloats", 0) == 0 && line.size() > 8 &&
            (line.compare(line.size() - 8, 8, " 3 4 5 0") == 0 ||
             line.compare(line.size() - 8, 8, " 6 4 5 0") == 0))
            sent.push_back(line.substr(line.size() - 8));
    EXPECT_EQ(sent, (std::vector<std::string>{" 3 4 5 0", " 6 4 5 0"})) << "each draw's own values";

    // A shader read with a light-probe evaluator asks for the probe update.
    shader->Effect->ShaderConstantTable.GetOrAddValue(PRIMITIVE_TEXT("Probe")) =
        new GRAPHIC_SHADER_LIGHT_PROBE_MATRIX_CONSTANT_EVALUATOR(1);
    // The flag checked below is expected on the shader that is read, which is why the shader goes
    // through a stream instead of being drawn directly.
    COUNTED_REF_TO_<GRAPHIC_SHADER_REF_ARRAY> written(new GRAPHIC_SHADER_REF_ARRAY());
    written->AppendItem(GRAPHIC_SHADER_REF(shader.Get()));
    TEST_MEMORY_STREAM output;
    output.OpenMetaOutput(false);
    GRAPHIC_SHADER_REF_ARRAY::GetStaticMetaType()->Serialize(written.Get(), output);
    output.Close();
    TEST_MEMORY_STREAM input;
    input.Bytes = output.Bytes;
    input.OpenMetaInput();
    COUNTED_REF_TO_<GRAPHIC_SHADER_REF_ARRAY> read(new GRAPHIC_SHADER_REF_ARRAY());
    GRAPHIC_SHADER_REF_ARRAY::GetStaticMetaType()->Serialize(read.Get(), input);
    EXPECT_EQ(TakePendingErrorMessage(), "");
    input.CloseBase();
    ASSERT_EQ(read->GetItemCount(), 1);
    auto &read_shader = static_cast<GRAPHIC_FX_SHADER &>(*(*read)[0]);
    EXPECT_TRUE(read_shader.ItHasLightProbeEvaluator);
    // Device resources do not travel in the stream, so they are made before the read shader draws.
    read_shader.CreateDeviceResources();
    read_shader.Render(*mesh);
    ASSERT_EQ(calculator->UpdateArray.size(), 3u);
    EXPECT_EQ(calculator->UpdateArray[2], MATH_VECTOR_4(6, 4, 5, 1)) << "the probe update";

    // Without a calculator the shader still draws.
    GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::SetInstance(nullptr);
    shader->Render(*mesh);
    // Two draws at the start, one by the read shader and this one.
    EXPECT_EQ(mesh->DrawCount, 4);
    GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::SetInstance(former.Get());
}

TEST_F(GRAPHIC_FX_SHADER_TEST, AStreamHoldsASharedEffectOnceAndTheTexturesAsPoolKeys)
{
    COUNTED_REF_TO_<NAMED_TEXTURE> texture(new NAMED_TEXTURE("stone"));
    FX_SHADER_REF first = MakeShader(texture.Get());
    FX_SHADER_REF second(new GRAPHIC_FX_SHADER());
    // The copy shares the effect object. It is taken before the name changes, so the second shader
    // keeps the default technique.
    second->CopyFrom(*first);
    first->TechniqueName = PRIMITIVE_TEXT("Other");
    ASSERT_EQ(second->Effect.Get(), first->Effect.Get());

    COUNTED_REF_TO_<GRAPHIC_SHADER_REF_ARRAY> written(new GRAPHIC_SHADER_REF_ARRAY());
    written->SetItemCount(2);
    (*written)[0] = first.Get();
    (*written)[1] = second.Get();
    TEST_MEMORY_STREAM output;
    output.OpenMetaOutput(false);
    GRAPHIC_SHADER_REF_ARRAY::GetStaticMetaType()->Serialize(written.Get(), output);
    output.Close();
    // Two shaders hold the texture, yet it has one entry, since both give the same key.
    ASSERT_EQ(Pool->Table.GetItemCount(), 1) << "the written texture joined the pool";

    TEST_MEMORY_STREAM input;
    input.Bytes = output.Bytes;
    input.OpenMetaInput();
    COUNTED_REF_TO_<GRAPHIC_SHADER_REF_ARRAY> read_array(new GRAPHIC_SHADER_REF_ARRAY());
    GRAPHIC_SHADER_REF_ARRAY &read = *read_array;
    GRAPHIC_SHADER_REF_ARRAY::GetStaticMetaType()->Serialize(&read, input);
    EXPECT_EQ(TakePendingErrorMessage(), "");
    input.CloseBase();
    ASSERT_EQ(read.GetItemCount(), 2);
    ASSERT_TRUE(read[0]->IsExactly(GRAPHIC_FX_SHADER::GetStaticMetaType()));
    const auto &read_first = static_cast<const GRAPHIC_FX_SHADER &>(*read[0]);
    const auto &read_second = static_cast<const GRAPHIC_FX_SHADER &>(*read[1]);
    EXPECT_EQ(read_first.Effect.Get(), read_second.Effect.Get()) << "one effect";
    EXPECT_NE(read_first.Effect.Get(), first->Effect.Get());
    EXPECT_EQ(read_first.SortingHashValue, read_second.SortingHashValue);
    EXPECT_EQ(read_first.SortingHashValue, read_first.Effect->GetStateIdentifier() & 0x7FFFFFFF);
    // The first shader was written with the technique Other, so this shows that reading gives the
    // default name and not the written one.
    EXPECT_STREQ(read_first.TechniqueName.GetCharacters(), "ShaderModel30");
    EXPECT_STREQ(read_first.Effect->EffectFilePath.GetCharacters(),
                 Folder.GetPhysicalPath("lit.fx").GetCharacters());
    // The lookup can add an entry and is therefore not const; a missing name would give an empty
    // entry and fail the comparison.
    auto &table = const_cast<GRAPHIC_FX_SHADER::TEXTURE_TABLE &>(read_first.TextureTable);
    EXPECT_EQ(table.GetOrAddValue(PRIMITIVE_TEXT("DiffuseTexture")).Get(), texture.Get()) << "fetched by key";
    EXPECT_FALSE(read_first.ItHasLightProbeEvaluator);

    // A count that the stream cannot hold is refused.
    std::vector<UINT8> bytes = output.Bytes;
    TEST_MEMORY_STREAM hostile;
    // Keeping half the bytes cuts the stream short of its content; 101 bytes would give 50. The
    // test asks for some error text and does not fix its wording.
    hostile.Bytes = std::vector<UINT8>(bytes.begin(), bytes.begin() + INT32(bytes.size()) / 2);
    hostile.OpenMetaInput();
    COUNTED_REF_TO_<GRAPHIC_SHADER_REF_ARRAY> truncated(new GRAPHIC_SHADER_REF_ARRAY());
    GRAPHIC_SHADER_REF_ARRAY::GetStaticMetaType()->Serialize(truncated.Get(), hostile);
    EXPECT_NE(TakePendingErrorMessage(), "");
    hostile.CloseBase();
}

TEST_F(GRAPHIC_FX_SHADER_TEST, TexturesAreReplacedByBaseNameAndCopiesTakeTheEffectOnlyFromItsKind)
{
    COUNTED_REF_TO_<NAMED_TEXTURE> wood(new NAMED_TEXTURE("TEXTURES\\wood.dds"));
    COUNTED_REF_TO_<NAMED_TEXTURE> oak(new NAMED_TEXTURE("oak"));
    FX_SHADER_REF shader(new GRAPHIC_FX_SHADER());
    shader->TextureTable.GetOrAddValue(PRIMITIVE_TEXT("DiffuseTexture")) = wood.Get();
    shader->TextureTable.GetOrAddValue(PRIMITIVE_TEXT("DetailTexture")) = wood.Get();
    GRAPHIC_TEXTURE_POOL_KEY key;
    key.SetKey(PRIMITIVE_TEXT("wood"));
    Pool->Table.GetOrAddValue(key) = wood.Get();
    // The folder and the extension are dropped, which lets a texture be replaced by its plain
    // name.
    EXPECT_STREQ(GRAPHIC_FX_SHADER::GetTextureBaseName(*wood).GetCharacters(), "wood");

    // The test's own reference goes first; otherwise it would keep the old texture in use and the
    // pool would not be left empty.
    wood.Reset();
    shader->ReplaceTexture(oak.Get(), PRIMITIVE_TEXT("wood"));
    auto &table = shader->TextureTable;
    EXPECT_EQ(table.GetOrAddValue(PRIMITIVE_TEXT("DiffuseTexture")).Get(), oak.Get());
    EXPECT_EQ(table.GetOrAddValue(PRIMITIVE_TEXT("DetailTexture")).Get(), oak.Get());
    EXPECT_EQ(Pool->Table.GetItemCount(), 0) << "the old texture went back to the pool";

    // From a render-state shader only the states; from an effect-file shader all.
    COUNTED_REF_TO_<GRAPHIC_RENDERSTATE_SHADER> states(new GRAPHIC_RENDERSTATE_SHADER());
    states->Blend = true;
    FX_SHADER_REF copy(new GRAPHIC_FX_SHADER());
    GRAPHIC_FX *own_effect = copy->Effect.Get();
    copy->CopyFrom(*states);
    EXPECT_TRUE(copy->Blend);
    EXPECT_EQ(copy->Effect.Get(), own_effect);
    shader->TechniqueName = PRIMITIVE_TEXT("Other");
    copy->CopyFrom(*shader);
    EXPECT_EQ(copy->Effect.Get(), shader->Effect.Get());
    EXPECT_EQ(copy->TextureTable.GetItemCount(), 2);
    EXPECT_STREQ(copy->TechniqueName.GetCharacters(), "Other");
    // Blend was true from the first copy, and the second overwrites it with the shader's own
    // false.
    EXPECT_FALSE(copy->Blend);

    struct CASE
    {
        const char *Code;
        bool ItNeedsReflection;
    };
    // The second text lacks the semicolon and is expected not to count, so it takes the full
    // declaration and not just the name.
    for (const CASE &test_case : {CASE{"uniform sampler2D ReflectionTexture;\n", true},
                                  CASE{"uniform sampler2D ReflectionTexture\n", false}, CASE{"", false}})
    {
        shader->Effect->EffectCode = PRIMITIVE_TEXT(test_case.Code);
        EXPECT_EQ(shader->NeedsReflectionTexture(), test_case.ItNeedsReflection) << test_case.Code;
    }
}
