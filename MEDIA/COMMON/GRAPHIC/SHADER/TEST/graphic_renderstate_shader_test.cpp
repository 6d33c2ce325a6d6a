/*
 * Checks which render states a shader sends to the device, and how it is read, written and copied.
 * Shaders built by small setup functions are applied in turn to a recording device, and the
 * recorded lines become one readable string to compare with the expected text. The shared
 * render-state cache decides what is sent, so a result depends on what was applied before; the
 * fixture empties the cache at the start and restores it at the end. The last test needs no device
 * and covers the attribute list, a stream round trip and copying.
 */
#include "HOST/DEVICE/host_recording_device.h"
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_attribute.h"
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_expression_value.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/TEST/graphic_shader_test_configuration.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_renderstate_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/TEST/graphic_test_render_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
typedef COUNTED_REF_TO_<GRAPHIC_RENDERSTATE_SHADER> SHADER_REF;

// A recording device for the fixture's life, over a render-state cache that knows nothing, with
// a configuration of its own; the cache and the device go back as they were.
class GRAPHIC_RENDERSTATE_SHADER_TEST : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Taken before the states are forgotten below, since TearDown puts this copy back.
        SavedCache = GRAPHIC_RENDER_STATE_CACHE::Get();
        GRAPHIC_RENDER_STATE_CACHE &cache = GRAPHIC_RENDER_STATE_CACHE::Get();
        ForgetRenderStatesForTest();
        // A lock left on would hide the cull or colour-write lines that the expected texts
        // contain.
        cache.CullingIsLocked = false;
        cache.ColorWriteIsLocked = false;
        Configuration = new GRAPHIC_SHADER_TEST_CONFIGURATION();
        Device = new HOST_RECORDING_DEVICE(HOST_PRESENTATION{64, 64});
        GRAPHIC_SYSTEM::SetDevice(Device);
    }
    void TearDown() override
    {
        GRAPHIC_SYSTEM::SetDevice(nullptr);
        delete Configuration;
        GRAPHIC_RENDER_STATE_CACHE::Get() = SavedCache;
    }

    // Applies the shaders in turn and describes the states each application sent, the
    // applications separated by " | ".
    std::string Apply(const std::vector<SHADER_REF> &shaders)
    {
        // Names for the state numbers in the recorded lines. A state not listed is printed as its
        // number, so an unexpected one still shows in the comparison.
        static const std::map<UINT32, const char *> names = {{7, "z enable"},
                                                             {14, "z write"},
                                                             {15, "alpha test"},
                                                             {19, "source blend"},
                                                             {20, "destination blend"},
                                                             {22, "cull"},
                                                             {23, "z function"},
                                                             {24, "alpha reference"},
                                                             {25, "alpha function"},
                                                             {27, "blend"},
                                                             {28, "fog"},
                                                             {34, "fog colour"},
                                                             {35, "fog table"},
                                                             {168, "colour write"},
                                                             {171, "blend operation"},
                                                             {195, "depth bias"}};
        std::string text;
        for (size_t index = 0; index < shaders.size(); ++index)
        {
            // Only the recorded lines are cleared, not the cache, so each shader is measured
            // against the states left by the one before it, across calls to Apply as well.
            Device->ClearLines();
            shaders[index]->ApplyRenderStates();
            // The separator is written even when a shader sent nothing: two silent shaders give "
            // | ", and a silent second one leaves the text ending in it.
            if (index > 0)
                text += " | ";
            std::string application;
            for (const std::string &line : Device->GetLineArray())
            {
                UINT32 state = 0;
                UINT32 value = 0;
                // Lines that do not parse as a render state with two numbers are skipped.
                if (std::sscanf(line.c_str(), "SetRenderState %u %u", &state, &value) != 2)
                    continue;
                const auto name = names.find(state);
                application += application.empty() ? "" : "; ";
                application += (name != names.end() ? name->second : std::to_string(state)) + " " +
                               std::to_string(value);
            }
            text += application;
        }
        return text;
    }

    // With no argument the function object is empty, the call is skipped and the shader keeps its
    // constructor's values.
    static SHADER_REF Make(const std::function<void(GRAPHIC_RENDERSTATE_SHADER &)> &setup = {})
    {
        SHADER_REF shader(new GRAPHIC_RENDERSTATE_SHADER());
        if (setup)
            setup(*shader);
        return shader;
    }

    GRAPHIC_RENDER_STATE_CACHE SavedCache{};
    GRAPHIC_SHADER_TEST_CONFIGURATION *Configuration = nullptr;
    HOST_RECORDING_DEVICE *Device = nullptr;
};
} // namespace

TEST_F(GRAPHIC_RENDERSTATE_SHADER_TEST, ADefaultShaderSendsEveryStateOnceThenNothing)
{
    // The cache knows nothing at first, so the first shader has to send all it uses. Cull appears
    // twice because the FaceCulling switch and the FaceCullingMode are tracked apart and each
    // sends a value. With blending off, no blend operation or function is sent. The second shader
    // matches the cache, which leaves the bare separator.
    EXPECT_EQ(
        Apply({Make(), Make()}),
        "alpha test 0; alpha function 8; alpha reference 255; blend 0; cull 2; cull 2; fog 0; fog table 0; "
        "z write 1; z enable 1; z function 4; colour write 15; depth bias 0 | ");
}

TEST_F(GRAPHIC_RENDERSTATE_SHADER_TEST, EachStateIsSentOnlyWhenItChanges)
{
    const auto alpha = [](GRAPHIC_RENDERSTATE_SHADER &shader)
    {
        shader.AlphaTest = true;
        // The reference goes out on a scale of 255: 0.5 * 255 = 127.5, cut to 127.
        shader.AlphaReferenceValue = 0.5f;
    };
    // The source and destination functions are sent again by a second blending shader, unlike the
    // blend switch and operation, so "blending, twice" does not end in silence.
    const auto blend = [](GRAPHIC_RENDERSTATE_SHADER &shader) { shader.Blend = true; };
    struct CASE
    {
        const char *Name;
        std::vector<SHADER_REF> Shaders;
        const char *States;
    };
    // The expected texts show only differences from a default shader. Culling on after off gives
    // "cull 2; cull 3": the switch sends 2 first, then the counter-clockwise mode sends 3. Fog
    // sends its table value 0 again along with the switch, and without a configured colour it uses
    // 4278190080, which is 0xFF000000, opaque black.
    const CASE cases[] = {
        {"alpha test at 0.5, greater", {Make(alpha)}, "alpha test 1; alpha function 5; alpha reference 127"},
        {"alpha test, then without",
         {Make(alpha), Make()},
         "alpha test 1; alpha function 5; alpha reference 127 | alpha test 0; alpha function 8; alpha "
         "reference 255"},
        {"an unknown function keeps the device's",
         {Make(
             [](GRAPHIC_RENDERSTATE_SHADER &shader)
             {
                 shader.AlphaTest = true;
                 // No function line is sent for 7, so the 8 from the default shader stays on the
                 // device, while the switch and the reference still go out.
                 shader.AlphaTestFunction = GRAPHIC_ALPHA_TEST_FUNCTION(7);
                 shader.AlphaReferenceValue = 0.5f;
             })},
         "alpha test 1; alpha reference 127"},
        {"blending, twice",
         {Make(blend), Make(blend)},
         "blend 1; blend operation 1; source blend 5; destination blend 6 | source blend 5; destination "
         "blend 6"},
        {"subtractive ones over one",
         {Make(
             [](GRAPHIC_RENDERSTATE_SHADER &shader)
             {
                 shader.Blend = true;
                 // Subtraction changes the operation from 1 to 3; the two functions are sent as
                 // chosen.
                 shader.BlendIsSubtractive = true;
                 shader.SourceBlendFunction = GRAPHIC_BLEND_FUNCTION_One;
                 shader.DestinationBlendFunction = GRAPHIC_BLEND_FUNCTION_InverseSourceAlpha;
             })},
         "blend 1; blend operation 3; source blend 2; destination blend 6"},
        {"no culling",
         {Make([](GRAPHIC_RENDERSTATE_SHADER &shader)
               { shader.FaceCullingMode = GRAPHIC_FACE_CULLING_MODE_None; })},
         "cull 1"},
        {"culling off, then on with mode 0",
         {Make([](GRAPHIC_RENDERSTATE_SHADER &shader) { shader.FaceCulling = false; }),
          Make([](GRAPHIC_RENDERSTATE_SHADER &shader)
               { shader.FaceCullingMode = GRAPHIC_FACE_CULLING_MODE_CounterClockwise; })},
         "cull 1 | cull 2; cull 3"},
        {"modes 2 and 3 send nothing",
         {Make([](GRAPHIC_RENDERSTATE_SHADER &shader)
               { shader.FaceCullingMode = GRAPHIC_FACE_CULLING_MODE(2); }),
          Make([](GRAPHIC_RENDERSTATE_SHADER &shader)
               { shader.FaceCullingMode = GRAPHIC_FACE_CULLING_MODE(3); })},
         " | "},
        {"depth equal, unwritten, untested",
         {Make(
             [](GRAPHIC_RENDERSTATE_SHADER &shader)
             {
                 // DepthFunction has a numbering of its own, not the device's: 0 means equal,
                 // which is 3 on the device.
                 shader.DepthFunction = 0;
                 shader.DepthWrite = false;
                 shader.DepthTest = false;
             })},
         "z write 0; z enable 0; z function 3"},
        {"an unknown depth function sends nothing",
         {Make([](GRAPHIC_RENDERSTATE_SHADER &shader) { shader.DepthFunction = 2; })},
         ""},
        {"red and alpha only",
         {Make(
             [](GRAPHIC_RENDERSTATE_SHADER &shader)
             {
                 // The mask adds 1 for red, 2 for green, 4 for blue and 8 for alpha, so 15 - 2 - 4
                 // = 9.
                 shader.RenderGreenColor = false;
                 shader.RenderBlueColor = false;
             })},
         "colour write 9"},
        {"bias 16, then 32",
         {Make(
              [](GRAPHIC_RENDERSTATE_SHADER &shader)
              {
                  // The device gets the bits of a 32-bit float, printed as an integer. 16 / 2^24
                  // is 2^-20, whose exponent field is 127 - 20 = 107, and 107 * 2^23 = 897581056.
                  // Amount 32 doubles the float, which raises the field to 108 and gives
                  // 905969664.
                  shader.PolygonOffset = true;
                  shader.PolygonOffsetAmount = 16;
              }),
          Make(
              [](GRAPHIC_RENDERSTATE_SHADER &shader)
              {
                  shader.PolygonOffset = true;
                  shader.PolygonOffsetAmount = 32;
              })},
         "depth bias 897581056 | depth bias 905969664"},
        {"fog without the key",
         {Make([](GRAPHIC_RENDERSTATE_SHADER &shader) { shader.Fog = true; })},
         "fog 1; fog table 0; fog colour 4278190080"},
    };
    // SetUp runs once for the whole loop. The default shader sends no blend operation or fog
    // colour, so what the cache holds of these passes from case to case, and the order of cases
    // that use them can matter.
    for (const CASE &test_case : cases)
    {
        // Each case starts from the defaults on the device.
        Apply({Make()});
        EXPECT_EQ(Apply(test_case.Shaders), test_case.States) << test_case.Name;
    }
}

TEST_F(GRAPHIC_RENDERSTATE_SHADER_TEST,
       TheLocksKeepCullingAndTheColourMaskAndTheFogColourComesFromTheConfiguration)
{
    // The defaults go out first, so that culling on and mask 15 are what the locks must preserve
    // and the other states have nothing to send.
    Apply({Make()});
    GRAPHIC_RENDER_STATE_CACHE &cache = GRAPHIC_RENDER_STATE_CACHE::Get();
    cache.CullingIsLocked = true;
    cache.ColorWriteIsLocked = true;
    EXPECT_EQ(Apply({Make(
                  [](GRAPHIC_RENDERSTATE_SHADER &shader)
                  {
                      shader.FaceCulling = false;
                      shader.RenderRedColor = shader.RenderGreenColor = false;
                      shader.RenderBlueColor = shader.RenderAlphaColor = false;
                  })}),
              "");
    // The locked application must not have altered the cache either: had it recorded culling off
    // or mask 0, the default values in the next check would send cull and colour-write lines.
    cache.CullingIsLocked = false;
    cache.ColorWriteIsLocked = false;

    SCRIPT_EXPRESSION_VALUE color;
    // The colour is packed as alpha, red, green, blue from the high byte down: 0xFF, 0xFF, 0x80
    // and 0x00 make 0xFFFF8000, which is 4294934528.
    color.SetVector4(MATH_VECTOR_4(255, 128, 0, 255));
    Configuration->Get().SetValue("RENDERING\\FOG\\color", color);
    Configuration->Get().Reload();
    EXPECT_EQ(Apply({Make([](GRAPHIC_RENDERSTATE_SHADER &shader) { shader.Fog = true; })}),
              "fog 1; fog table 0; fog colour 4294934528");
}

TEST(GraphicRenderStateShader, AReadShaderSavesItsBlendingAndCopiesTakeOnlyTheStates)
{
    // Pins the attributes' names and their order. DepthFunction, which the tests above set, and
    // the Saved fields are not among them.
    const META_TYPE *type = GRAPHIC_RENDERSTATE_SHADER::GetStaticMetaType();
    std::vector<std::string> names;
    for (INT32 index = 0; index < type->GetAttributeCount(); ++index)
        names.push_back(type->GetAttribute(index)->GetName().GetCharacters());
    EXPECT_EQ(names, (std::vector<std::string>{"AlphaTest",
                                               "AlphaReferenceValue",
                                               "AlphaTestFunction",
                                               "Blend",
                                               "SeparateAlphaBlend",
                                               "BlendIsSubtractive",
                                               "FaceCulling",
                                               "Fog",
                                               "DepthWrite",
                                               "DepthTest",
                                               "FaceCullingMode",
                                               "SourceBlendFunction",
                                               "DestinationBlendFunction",
                                               "SourceAlphaBlendFunction",
                                               "DestinationAlphaBlendFunction",
                                               "RenderRedColor",
                                               "RenderGreenColor",
                                               "RenderBlueColor",
                                               "RenderAlphaColor",
                                               "PolygonOffset",
                                               "PolygonOffsetAmount"}));

    SHADER_REF written(new GRAPHIC_RENDERSTATE_SHADER());
    written->Blend = true;
    // One and Zero differ from the default functions, seen above as 5 and 6 on the device, so
    // finding them after reading proves that they came from the stream.
    written->SourceBlendFunction = GRAPHIC_BLEND_FUNCTION_One;
    written->DestinationBlendFunction = GRAPHIC_BLEND_FUNCTION_Zero;
    written->Name = PRIMITIVE_TEXT("glass");
    TEST_MEMORY_STREAM output;
    output.OpenMetaOutput(false);
    GRAPHIC_SHADER_REF as_shader(written.Get());
    // Writing goes through the base reference type, so the stream has to carry the concrete class
    // for the IsExactly check to hold after reading.
    GRAPHIC_SHADER_REF::GetStaticMetaType()->Serialize(&as_shader, output);
    output.Close();
    TEST_MEMORY_STREAM input;
    input.Bytes = output.Bytes;
    input.OpenMetaInput();
    GRAPHIC_SHADER_REF read;
    GRAPHIC_SHADER_REF::GetStaticMetaType()->Serialize(&read, input);
    EXPECT_EQ(TakePendingErrorMessage(), "");
    input.CloseBase();
    ASSERT_FALSE(read.IsNull());
    ASSERT_TRUE(read->IsExactly(GRAPHIC_RENDERSTATE_SHADER::GetStaticMetaType()));
    const auto &shader = static_cast<const GRAPHIC_RENDERSTATE_SHADER &>(*read);
    // The Saved fields were not assigned above; reading fills them from the blend switch and
    // functions.
    EXPECT_TRUE(shader.SavedBlend);
    EXPECT_EQ(shader.SavedSourceBlendFunction, GRAPHIC_BLEND_FUNCTION_One);
    EXPECT_EQ(shader.SavedDestinationBlendFunction, GRAPHIC_BLEND_FUNCTION_Zero);
    // One and Zero would simply replace the target colour, yet the shader still counts as blending
    // and not as opaque.
    EXPECT_TRUE(shader.HasBlending());
    EXPECT_FALSE(shader.IsOpaque());

    // A copy takes the states, not the saved functions nor the base shader's fields.
    SHADER_REF copy(new GRAPHIC_RENDERSTATE_SHADER());
    copy->CopyFrom(*written);
    EXPECT_TRUE(copy->Blend);
    EXPECT_EQ(copy->SourceBlendFunction, GRAPHIC_BLEND_FUNCTION_One);
    // SourceAlpha is what a fresh shader holds: copying does not refresh the saved function the
    // way reading does.
    EXPECT_EQ(copy->SavedSourceBlendFunction, GRAPHIC_BLEND_FUNCTION_SourceAlpha);
    EXPECT_EQ(copy->Name.GetCharacterCount(), 0);
    // The temporary reference keeps the plain shader alive until the call returns.
    copy->CopyFrom(*COUNTED_REF_TO_<GRAPHIC_SHADER>(new GRAPHIC_SHADER()));
    EXPECT_TRUE(copy->Blend) << "a plain shader has no states to give";
}
