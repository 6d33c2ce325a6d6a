/*
 * Checks which numbers reach an effect's uniforms when a light's shadow map constants are set.
 * Lights are added to a calculator and an effect is compiled from text written by the fixture;
 * SendConstants then sets the constants, begins a pass, and rebuilds the uniform values by name
 * from the calls the recording device wrote down as lines of text. No pixel is drawn or read. The
 * tests cover the choice of light by index, the zeroed second entry, an effect without the
 * position table, and a light that lies on its own target.
 */
#include "HOST/DEVICE/host_effect.h"
#include "HOST/DEVICE/host_recording_device.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_dx9_lighting_calculator.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_render_depthmap_shadow_to_texture_target.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_test_current_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_surface_pool.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
const REAL32 PI = 3.14159265f;

// The tables have two entries while one light is described at a time, so the tests can see that
// the second entry is sent as zeros. Leaving out the position table gives an effect that lacks one
// of the constants.
std::string MakeEffectText(bool it_has_position_table)
{
    return std::string("uniform int ShadowmapLightCount;\n"
                       "uniform sampler2D ShadowmapTexture0;\n"
                       "uniform mat4 ShadowmapProjectionMatrixTable[2];\n"
                       "uniform vec4 ShadowmapLightColorTable[2];\n"
                       "uniform float ShadowmapSizeTable[2];\n"
                       "uniform vec3 ShadowmapLightPositionTargetDirectionTable[2];\n"
                       "uniform float ShadowmapLightHotspotCosinusTable[2];\n"
                       "uniform float ShadowmapLightFalloffCosinusTable[2];\n"
                       "uniform float ShadowmapLightAttenuationStartTable[2];\n"
                       "uniform float ShadowmapLightAttenuationEndTable[2];\n") +
           (it_has_position_table ? "uniform vec3 ShadowmapLightPositionTable[2];\n" : "") +
           "technique ShaderModel30 { pass P0 { fragment { void main() { FragmentColor = vec4(0.0); } } } "
           "}\n";
}

// A recording device, a folder of effects mounted by name, a surface pool of the test's own.
class GraphicShadowmapConstantsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SavedCache = GRAPHIC_RENDER_STATE_CACHE::Get();
        InvalidateCachedDeviceStates();
        HOST_PRESENTATION presentation;
        presentation.BackBufferWidth = 8;
        presentation.BackBufferHeight = 8;
        Device = new HOST_RECORDING_DEVICE(presentation);
        GRAPHIC_SYSTEM::SetDevice(Device);
        if (GRAPHIC_RENDER_SURFACE_POOL::HasInstance())
            SavedPool = GRAPHIC_RENDER_SURFACE_POOL::GetInstance();
        GRAPHIC_RENDER_SURFACE_POOL::SetInstance(new GRAPHIC_RENDER_SURFACE_POOL);
        // Both variants are written for every test, which then picks one by file name through
        // MakeShader.
        for (const bool it_has_position_table : {false, true})
        {
            const std::string text = MakeEffectText(it_has_position_table);
            Folder.WriteBytes(it_has_position_table ? "fx/with_position.fx" : "fx/without_position.fx",
                              std::vector<std::uint8_t>(text.begin(), text.end()));
        }
        // A minimal effect under the file name of the depth map shader, with the technique
        // RenderShadowmapToTexture, so that it can be found in the mounted folder when AddLight
        // creates shadow resources.
        const std::string depth_effect =
            "uniform mat4 CameraProjection;\ntechnique RenderShadowmapToTexture "
            "{ pass P0 { fragment { void main() { FragmentColor = vec4(1.0); } } } }\n";
        Folder.WriteBytes("fx/graphic_render_depthmap_shadow_to_texture_shader.fx",
                          std::vector<std::uint8_t>(depth_effect.begin(), depth_effect.end()));
        PERSISTENT_SYSTEM::GetInstance().MountInputDirectory("", Folder.GetPhysicalPath("fx\\"), false, true,
                                                             false, true, false);
    }
    void TearDown() override
    {
        // The lights and shaders go first, while the pool and the device they were made with are
        // still set.
        Calculator.ClearDynamicLights();
        Lights.clear();
        Shaders.clear();
        GRAPHIC_RENDER_SURFACE_POOL::SetInstance(SavedPool.Get());
        GRAPHIC_SYSTEM::SetDevice(nullptr);
        PERSISTENT_SYSTEM::GetInstance().UnmountAll();
        ClearPendingError();
        // Invalidates before the saved copy is written back, so the cache ends with the content it
        // had before the test.
        InvalidateCachedDeviceStates();
        GRAPHIC_RENDER_STATE_CACHE::Get() = SavedCache;
    }

    // A light at the position aiming at the target, with its shadow resources, added to the list.
    GRAPHIC_DYNAMIC_LIGHT *AddLight(const MATH_VECTOR_3 &position, const MATH_VECTOR_3 &target)
    {
        GRAPHIC_DYNAMIC_LIGHT_REF light(new GRAPHIC_DYNAMIC_LIGHT);
        SPATIAL_DYNAMIC_HIERARCHY_NODE_REF root(new SPATIAL_DYNAMIC_HIERARCHY_NODE);
        root->Translation.SetValue(position);
        light->SetRootNode(root.Get());
        light->LightTargetNode = new SPATIAL_DYNAMIC_HIERARCHY_NODE;
        light->LightTargetNode->Translation.SetValue(target);
        light->ShadowMapSize = 64;
        light->NearPlaneDistance = 1.0f;
        light->FarPlaneDistance = 30.0f;
        // These are full angles: 120 degrees here and 90 below. The constants carry the cosine of
        // half of each, cos 60 = 0.5 and cos 45 = 0.70711.
        light->FalloffAngle = PI * 2 / 3;
        light->ConeAngle = PI / 2;
        light->AttenuationStart = 5.0f;
        light->AttenuationEnd = 25.0f;
        light->DiffuseColor = RASTER_RGBA_REAL_PIXEL(0.25f, 0.5f, 0.75f, 1.0f);
        light->Update();
        light->CreateShadowResources();
        light->Update();
        Calculator.AddLight(light.Get());
        // The list keeps a reference, so the bare pointer returned below stays valid until
        // TearDown clears it. The order of the AddLight calls gives the index that SendConstants
        // takes.
        Lights.push_back(light);
        return light.Get();
    }
    GRAPHIC_FX_SHADER &MakeShader(const char *file_name)
    {
        // The vector holds counted references, so the shader returned by reference stays where it
        // is when later calls make the vector grow.
        Shaders.emplace_back(new GRAPHIC_FX_SHADER);
        Shaders.back()->Effect->SetEffectFilePath(PRIMITIVE_TEXT(file_name));
        Shaders.back()->Effect->Compile();
        return *Shaders.back();
    }
    // The floats each uniform received when the effect's pass began, by name.
    std::map<std::string, std::vector<float>> SendConstants(GRAPHIC_FX_SHADER &shader, INT32 light_index)
    {
        // Drops the calls recorded while lights and shaders were made, so the loop below sees just
        // those of this pass.
        Device->ClearLines();
        // The constants are set before the technique and pass begin, because the uniform calls are
        // looked for among the lines recorded up to that point.
        Calculator.SetShadowmapConstants(MATH_VECTOR_3(0, 0, 0), shader, light_index);
        shader.Effect->BeginTechnique(PRIMITIVE_TEXT("ShaderModel30"));
        shader.Effect->BeginPass(0);
        std::map<INT32, std::vector<float>> by_location;
        HOST_PROGRAM_HANDLE program = 0;
        for (const std::string &line : Device->GetLineArray())
        {
            std::istringstream words(line);
            std::string call;
            INT32 location = 0;
            words >> call;
            if (call != "SetUniformFloats" && call != "SetUniformIntegers")
                continue;
            // After the call name a line holds the program, the location and then the values. The
            // program is kept after the loop for looking up the names.
            words >> program >> location;
            // Values for a location are appended, not replaced, so a uniform sent twice would show
            // up as a vector of twice the length. Integers are read as floats too, which lets the
            // light count share the map.
            std::vector<float> &values = by_location[location];
            float value = 0;
            while (words >> value)
                values.push_back(value);
        }
        shader.Effect->EndPass();
        shader.Effect->End();
        std::map<std::string, std::vector<float>> by_name;
        for (const char *name :
             {"ShadowmapLightCount", "ShadowmapProjectionMatrixTable", "ShadowmapLightColorTable",
              "ShadowmapSizeTable", "ShadowmapLightPositionTargetDirectionTable",
              "ShadowmapLightHotspotCosinusTable", "ShadowmapLightFalloffCosinusTable",
              "ShadowmapLightAttenuationStartTable", "ShadowmapLightAttenuationEndTable",
              "ShadowmapLightPositionTable"})
        {
            // A uniform that was not sent has no entry under its location and is left out of the
            // result, so a test can ask with count, and at throws for a missing name.
            const auto found = by_location.find(Device->GetUniformLocation(program, name));
            if (found != by_location.end())
                by_name[name] = found->second;
        }
        return by_name;
    }

    PERSISTENT_TEST_FOLDER Folder;
    HOST_RECORDING_DEVICE *Device = nullptr;
    GRAPHIC_RENDER_STATE_CACHE SavedCache{};
    GRAPHIC_RENDER_SURFACE_POOL_REF SavedPool;
    GRAPHIC_TEST_CURRENT_RENDER_TARGET Target;
    GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR Calculator;
    std::vector<GRAPHIC_DYNAMIC_LIGHT_REF> Lights;
    std::vector<COUNTED_REF_TO_<GRAPHIC_FX_SHADER>> Shaders;
};
} // namespace

TEST_F(GraphicShadowmapConstantsTest, TheConstantsDescribeTheLightOfTheIndexInEntryZero)
{
    // A first light with another position and target takes index 0, so that using the wrong light
    // in the test would change the values.
    AddLight(MATH_VECTOR_3(0, 0, 0), MATH_VECTOR_3(9, 9, 9));
    GRAPHIC_DYNAMIC_LIGHT *light = AddLight(MATH_VECTOR_3(1, 2, 10), MATH_VECTOR_3(1, 6, 7));
    const std::map<std::string, std::vector<float>> sent = SendConstants(MakeShader("with_position.fx"), 1);

    // The count is 1 although the calculator holds two lights: the chosen light alone is
    // described, and it goes into entry 0 whatever its index.
    EXPECT_EQ(sent.at("ShadowmapLightCount"), std::vector<float>{1});
    EXPECT_EQ(sent.at("ShadowmapLightColorTable"), (std::vector<float>{0.25f, 0.5f, 0.75f, 1, 0, 0, 0, 0}));
    EXPECT_EQ(sent.at("ShadowmapSizeTable"), (std::vector<float>{64, 0}));
    const std::vector<float> &direction = sent.at("ShadowmapLightPositionTargetDirectionTable");
    // Two entries of three floats. The expected direction is the target less the position, (1, 6,
    // 7) - (1, 2, 10) = (0, 4, -3), divided by its length 5.
    ASSERT_EQ(direction.size(), 6u);
    EXPECT_NEAR(direction[0], 0.0f, 1e-5f);
    EXPECT_NEAR(direction[1], 0.8f, 1e-5f);
    EXPECT_NEAR(direction[2], -0.6f, 1e-5f);
    EXPECT_NEAR(sent.at("ShadowmapLightHotspotCosinusTable").at(0), 0.70711f, 1e-5f);
    EXPECT_NEAR(sent.at("ShadowmapLightFalloffCosinusTable").at(0), 0.5f, 1e-5f);
    EXPECT_EQ(sent.at("ShadowmapLightAttenuationStartTable").at(0), 5.0f);
    EXPECT_EQ(sent.at("ShadowmapLightAttenuationEndTable").at(0), 25.0f);
    EXPECT_EQ(sent.at("ShadowmapLightPositionTable"), (std::vector<float>{1, 2, 10, 0, 0, 0}));
    const std::vector<float> &matrix = sent.at("ShadowmapProjectionMatrixTable");
    // Two matrices of 16 floats, of which the first is compared.
    ASSERT_EQ(matrix.size(), 32u);
    const MATH_MATRIX_4X4 &projection = light->GetCamera()->ObserverProjectionMatrix.GetValue();
    // The matrix is expected row by row, without transposing: index 7 is row 1, column 3.
    for (INT32 index = 0; index < 16; ++index)
        EXPECT_NEAR(matrix[index], projection.Element[index / 4][index % 4], 1e-4f) << index;
}

TEST_F(GraphicShadowmapConstantsTest,
       AnEffectWithoutThePositionTableGetsTheRestAndATargetAtTheLightGivesNoDirection)
{
    // The target lies on the light, so the difference has length 0 and cannot be normalised; the
    // expected direction is all zeros rather than the result of a division by zero.
    AddLight(MATH_VECTOR_3(3, 3, 3), MATH_VECTOR_3(3, 3, 3));
    GRAPHIC_FX_SHADER &shader = MakeShader("without_position.fx");
    // Makes sure that the effect really lacks the table, since the check on the missing constant
    // would otherwise prove nothing.
    ASSERT_LT(shader.Effect->GetHostEffect()->FindParameter("ShadowmapLightPositionTable"), 0);
    const std::map<std::string, std::vector<float>> sent = SendConstants(shader, 0);
    EXPECT_EQ(sent.count("ShadowmapLightPositionTable"), 0u);
    EXPECT_EQ(sent.at("ShadowmapLightPositionTargetDirectionTable"), (std::vector<float>{0, 0, 0, 0, 0, 0}));
    // The other constants must still arrive, so one absent parameter does not stop the rest from
    // being sent.
    EXPECT_EQ(sent.count("ShadowmapLightAttenuationEndTable"), 1u);
    EXPECT_EQ(sent.count("ShadowmapProjectionMatrixTable"), 1u);
}
