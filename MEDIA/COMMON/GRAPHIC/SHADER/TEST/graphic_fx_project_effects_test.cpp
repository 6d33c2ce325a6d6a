/*
 * Checks the project's effect files against the names the engine's classes ask of them. The table
 * of names is keyed by effect file, and the test copies the effect folder into a temporary one,
 * compiles the .fx files from there and looks up the techniques and parameters listed for them.
 * The device comes from the texture-draw fixture, which must be set up before an effect compiles.
 * Effects without an entry in the table are still compiled and must have at least one technique.
 */
#include "HOST/DEVICE/host_effect.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_text.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_render_depthmap_shadow_to_texture_pass.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_render_fake_shadow_pass.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_render_projective_shadow_pass.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_billboard_render_node.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_fog_pass.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_projective_shadow_to_texture_pass.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_hdr_system.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/TEST/graphic_test_texture_draw.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
// What the code asks of an effect of the project: its techniques and its parameters.
struct EFFECT_NAMES
{
    // Each of these must be found and must also begin with at least one pass.
    std::vector<std::string> Techniques;
    // These are looked up by name; their types and values are not checked.
    std::vector<std::string> Parameters;
};

// The effects the code opens, by file name.
std::map<std::string, EFFECT_NAMES> GetCodeNames()
{
    // Keys come from the classes' own constants, so a changed file name is followed here, whereas
    // the names written as literals must be kept in step by hand. Two entries with the same file
    // name would collapse into one, since a map keeps the first of equal keys.
    return {
        {GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_PASS::EFFECT_FILE_NAME,
         {{GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_PASS::TECHNIQUE_NAME}, {"CameraProjection"}}},
        {GRAPHIC_INTERFACE_TEXT::EFFECT_FILE_NAME,
         {{"ShaderModel30"},
          {"Scale", "BottomLeftPosition", "FontColor", "NonFocusFontColor", "ModulateColor", "Texture0"}}},
        {GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_PASS::EFFECT_FILE_NAME,
         {{"ProjectShadow", "ProjectShadowAlphaTest"}, {"CameraProjection", "Texture0"}}},
        {GRAPHIC_RENDER_PROJECTIVE_SHADOW_PASS::EFFECT_FILE_NAME,
         {{"ShaderModel30"}, {"CameraProjection", "ClipPlane", "TextureProjection", "ProjectiveTexture"}}},
        {GRAPHIC_RENDER_FAKE_SHADOW_PASS::EFFECT_FILE_NAME,
         {{"ShaderModel30"}, {"CameraProjection", "TextureProjection", "ShadowTexture"}}},
        {GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_RENDER_NODE::EFFECT_FILE_NAME,
         {{"ShaderModel30"},
          {"CameraProjection", "CameraMatrix", "CameraPosition", "DiffuseTextureWeight", "DiffuseTexture"}}},
        {GRAPHIC_HDR_SYSTEM::EFFECT_FILE_NAME,
         {{"SimpleBlit", "ComputeLogLuminanceFromHDRImage", "ScaleLogLuminance", "ExpScaleLogLuminance",
           "ComputeEyeLuminance", "HighpassFilterBlit", "GaussBlurFilterBlit", "BloomFilterBlit",
           "FinalScenePass"},
          {"MiddleGreyIntensity", "HighPassTreshold", "HighPassToFullGlow", "IntensityAdaptationSpeed",
           "MinimumIntensity", "MaximumIntensity", "FrameTime", "AverageSampleOffsets",
           "AverageSampleWeights", "LogLuminanceSampleOffsets", "HdrTexture", "LogLuminanceTexture",
           "ExpLogLuminanceTexture", "CurrentEyeLuminanceTexture", "BlurSourceTexture", "GlowTexture"}}},
        {GRAPHIC_RENDER_FOG_PASS::EFFECT_FILE_NAME,
         {{GRAPHIC_RENDER_FOG_PASS::TECHNIQUE_NAME},
          {"FogParameters", "CameraPosition", "CameraProjection", "FogColor"}}},
    };
}

typedef GraphicTextureDrawTest GraphicFxProjectEffectsTest;
} // namespace

// Every effect file of the project compiles on the GL device through the engine's effect, with
// the techniques and parameters the code names; each effect the code opens is there.
TEST_F(GraphicFxProjectEffectsTest, EachEffectFileOfTheProjectCompilesWithTheNamesTheCodeUses)
{
    const std::filesystem::path source_folder = std::filesystem::path(DIZA_SOURCE_DIR) / "DATA" / "EFFECT";
    PERSISTENT_TEST_FOLDER folder;
    std::set<std::string> effect_names;
    // The walk does not enter subfolders, so an effect or include placed in one would be neither
    // copied nor compiled.
    for (const std::filesystem::directory_entry &entry : std::filesystem::directory_iterator(source_folder))
    {
        if (!entry.is_regular_file())
            continue;
        // The includes an effect may have resolve in its own folder: every file comes along.
        std::filesystem::copy_file(entry.path(), folder.Get(entry.path().filename().string()));
        // The comparison is exact, so a file with its extension in capitals would be copied but
        // not listed for compiling.
        if (entry.path().extension() == ".fx")
            effect_names.insert(entry.path().filename().string());
    }
    // With no effect found, the compile loop would run zero times and prove nothing.
    ASSERT_FALSE(effect_names.empty());

    const std::map<std::string, EFFECT_NAMES> code_names = GetCodeNames();
    for (const auto &code_effect : code_names)
        EXPECT_EQ(effect_names.count(code_effect.first), 1u) << code_effect.first << " is missing";
    for (const std::string &name : effect_names)
    {
        TEST_DIAGNOSTICS diagnostics;
        COUNTED_REF_TO_<GRAPHIC_FX> effect(new GRAPHIC_FX());
        effect->SetEffectFilePath(folder.GetPhysicalPath(name));
        effect->Compile();
        // A failed compile ends the test here, because the lines below use the host effect it
        // makes.
        ASSERT_TRUE(effect->IsCompiled()) << name << ": " << ::testing::PrintToString(diagnostics.GetTexts());
        EXPECT_GT(effect->GetHostEffect()->GetTechniqueCount(), 0) << name;
        const auto code_effect = code_names.find(name);
        if (code_effect == code_names.end())
            continue;
        for (const std::string &technique : code_effect->second.Techniques)
        {
            // The lookup gives an index, so 0 is a valid answer and a negative one means not
            // found, while beginning gives a pass count, where 0 is a failure.
            EXPECT_GE(effect->GetHostEffect()->FindTechnique(technique.c_str()), 0)
                << name << " " << technique;
            EXPECT_GT(effect->BeginTechnique(PRIMITIVE_TEXT(technique.c_str())), 0)
                << name << " " << technique;
            // Closes the technique just begun before the next one of the same effect begins.
            effect->End();
        }
        for (const std::string &parameter : code_effect->second.Parameters)
            EXPECT_GE(effect->GetHostEffect()->FindParameter(parameter.c_str()), 0)
                << name << " " << parameter;
    }
}
