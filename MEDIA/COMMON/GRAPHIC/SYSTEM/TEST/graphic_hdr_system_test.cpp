/*
 * Checks the HDR system's tables, settings, surfaces and pass chain from the calls it makes, not
 * from rendered pixels. The table and settings tests need no device; the others run on a fixture
 * whose device writes its calls down as text lines. DRAW_REPLAY reads those lines back into DRAW
 * records, which the chain test compares step by step with a list of expected passes. The main
 * target has to be sized before a GRAPHIC_HDR_SYSTEM is made, because the surface sizes are taken
 * at construction. Lines gathered so far are cleared between phases, so that a replay sees one
 * phase at a time.
 */
#include "HOST/DEVICE/host_device_codes.h"
#include "HOST/DEVICE/host_effect.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/VARIABLE/variable_clock.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_dx9_lighting_calculator.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_render_test_support.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/TEST/graphic_test_project_effect.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/TEST/graphic_test_render_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_hdr_system.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/TEST/graphic_test_recording_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iterator>
#include <map>
#include <sstream>

namespace
{
constexpr double PI = 3.14159265358979323846;

// The effect's float parameters and samplers as the Part names them.
const std::vector<std::string> UNIFORM_NAMES = {
    "MiddleGreyIntensity",  "HighPassTreshold",         "HighPassToFullGlow", "IntensityAdaptationSpeed",
    "MinimumIntensity",     "MaximumIntensity",         "FrameTime",          "AverageSampleOffsets",
    "AverageSampleWeights", "LogLuminanceSampleOffsets"};
// The order written here does not matter, since both lists are sorted by declaration before use.
// The set of names does matter: a position in the sorted list is taken as the texture unit or
// uniform location, so a name missing from the middle would shift the meaning of those after it.
const std::vector<std::string> SAMPLER_NAMES = {
    "HdrTexture",        "LogLuminanceTexture", "ExpLogLuminanceTexture", "CurrentEyeLuminanceTexture",
    "BlurSourceTexture", "GlowTexture"};

// What one quad of the chain drew with: the technique, the render target, the textures and
// parameters its program held, and its four vertices (u, v, x, y, z).
struct DRAW
{
    // Cut out of the line that created the program; it stays empty when the program's creation was
    // not replayed, so a comparison with a real name then fails.
    std::string Technique;
    HOST_SURFACE_HANDLE RenderTarget = 0;
    // The texture last set on each sampler's unit. Units are not reset between draws, so textures
    // bound for earlier steps can still be listed here.
    std::map<std::string, HOST_TEXTURE_HANDLE> Textures;
    // Everything the program has been sent so far, including values from earlier draws and earlier
    // replays, not just what was sent for this draw.
    std::map<std::string, std::vector<float>> Parameters;
    std::vector<std::array<float, 5>> Vertices;
};

// The names ranked as the effect declares them: the recording device hands out uniform
// locations in that order, and samplers take texture units in that order.
std::vector<std::string> RankByDeclaration(const HOST_EFFECT &effect, std::vector<std::string> names)
{
    // The result of FindParameter is used purely as a sort key: a parameter declared earlier is
    // expected to give the smaller one. The list comes in by value, so the shared constant keeps
    // its own order.
    std::sort(names.begin(), names.end(),
              [&effect](const std::string &first, const std::string &second)
              { return effect.FindParameter(first.c_str()) < effect.FindParameter(second.c_str()); });
    return names;
}

// Replays the device's lines: each user-memory draw with the program's parameters and the
// stages' textures at that moment. The programs and their parameters carry from one replay to
// the next.
class DRAW_REPLAY
{
public:
    // The effect is needed only while the two lists are ranked; no reference to it is kept.
    explicit DRAW_REPLAY(const HOST_EFFECT &effect)
        : Uniforms(RankByDeclaration(effect, UNIFORM_NAMES)),
          Samplers(RankByDeclaration(effect, SAMPLER_NAMES))
    {
    }

    // The draws of the device's lines.
    std::vector<DRAW> Replay(const HOST_RECORDING_DEVICE &device)
    {
        // The number of draws found so far also picks the vertex data of the next one, so the
        // device's lines and its vertex arrays have to begin at the same draw.
        std::vector<DRAW> draws;
        for (const std::string &line : device.GetLineArray())
        {
            std::istringstream stream(line);
            std::string call;
            stream >> call;
            if (call == "CreateProgram")
            {
                // The handle is the number after the last arrow, and the technique is the word
                // that ends at the last slash. A line ending in "SimpleBlit/0 -> 7", for example,
                // would store "SimpleBlit" under 7. The parsing relies on this layout: a slash
                // further right would cut the wrong word.
                const std::size_t arrow = line.rfind(" -> ");
                const std::size_t slash = line.rfind('/');
                const std::size_t space = line.rfind(' ', slash);
                Techniques[unsigned(std::stoul(line.substr(arrow + 4)))] =
                    line.substr(space + 1, slash - space - 1);
            }
            else if (call == "SetProgram")
                stream >> Program;
            else if (call == "SetRenderTarget")
                stream >> RenderTarget;
            else if (call == "SetTexture")
            {
                // Units past the known samplers are ignored. For a known one the new handle
                // replaces the old, as a texture unit holds one texture at a time.
                unsigned stage = 0, texture = 0;
                stream >> stage >> texture;
                if (stage < Samplers.size())
                    Textures[Samplers[stage]] = texture;
            }
            else if (call == "SetUniformFloats")
            {
                unsigned program = 0;
                int location = 0;
                stream >> program >> location;
                // Reads numbers until the line ends or something else follows, so scalars and
                // whole arrays take the same path. The values replace the former ones as a whole.
                // An array counts as one location, and a negative or unknown location is dropped.
                std::vector<float> values;
                float value = 0.0f;
                while (stream >> value)
                    values.push_back(value);
                if (location >= 0 && std::size_t(location) < Uniforms.size())
                    ProgramParameters[program][Uniforms[std::size_t(location)]] = values;
            }
            else if (call == "DrawPrimitiveUser")
            {
                // The draw copies the state tracked up to this line, so later calls in the log
                // cannot alter a draw already recorded.
                DRAW draw;
                draw.Technique = Techniques[Program];
                draw.RenderTarget = RenderTarget;
                draw.Textures = Textures;
                draw.Parameters = ProgramParameters[Program];
                const std::vector<std::uint8_t> &bytes = device.GetUserVertexArray()[draws.size()];
                // A vertex is five floats, 20 bytes: 80 bytes give four vertices, at offsets 0,
                // 20, 40 and 60. A remainder shorter than 20 bytes is dropped. The bytes are
                // copied because they carry no promise of float alignment.
                for (std::size_t offset = 0; offset + 20 <= bytes.size(); offset += 20)
                {
                    std::array<float, 5> vertex;
                    std::memcpy(vertex.data(), &bytes[offset], 20);
                    draw.Vertices.push_back(vertex);
                }
                draws.push_back(draw);
            }
        }
        return draws;
    }

private:
    const std::vector<std::string> Uniforms;
    const std::vector<std::string> Samplers;
    // Technique by program handle. It outlives a single replay because programs are created while
    // the system is built, in lines that are cleared before the frames are drawn.
    std::map<unsigned, std::string> Techniques;
    // Kept per program, since uniform values belong to the program they were sent to and are still
    // there when it is selected again.
    std::map<unsigned, std::map<std::string, std::vector<float>>> ProgramParameters;
    // Kept once for the whole device: texture units are shared, and switching programs does not
    // change them.
    std::map<std::string, HOST_TEXTURE_HANDLE> Textures;
    unsigned Program = 0;
    // Drawing goes to the back buffer until a line names another target.
    HOST_SURFACE_HANDLE RenderTarget = HOST_BACK_BUFFER_SURFACE;
};

// The quad's four corners, half a pixel of the size shifted, a at the bottom left.
std::vector<std::array<float, 5>> MakeExpectedQuad(float a_u, float a_v, float b_u, float b_v, int width,
                                                   int height)
{
    // Clip space is 2 wide, so a pixel is 2 / width and half a pixel is 1 / width. For 160 x 120
    // the shift is 0.00625 to the left and about 0.00833 up, which puts the left edge at -1.00625
    // and the right one at 0.99375. The corners run bottom left, bottom right, top left, top
    // right.
    const float x = 1.0f / float(width), y = 1.0f / float(height);
    return {{a_u, a_v, -1.0f - x, -1.0f + y, 0.0f},
            {b_u, a_v, 1.0f - x, -1.0f + y, 0.0f},
            {a_u, b_v, -1.0f - x, 1.0f + y, 0.0f},
            {b_u, b_v, 1.0f - x, 1.0f + y, 0.0f}};
}

// Checks the values against the expected ones to the recording's six digits.
void ExpectValues(const std::vector<float> &values, const std::vector<double> &expected,
                  const std::string &what)
{
    // A count mismatch ends this helper before it can index past the shorter list, but the calling
    // test goes on.
    ASSERT_EQ(values.size(), expected.size()) << what;
    // The tolerance is absolute up to 1 and relative above it: 0.2 may be off by 0.00001, 20.0 by
    // 0.0002. A fixed bound would be too tight for large values printed with six digits.
    for (std::size_t index = 0; index < values.size(); ++index)
        EXPECT_NEAR(values[index], expected[index], 1e-5 * std::max(1.0, std::fabs(expected[index])))
            << what << " value " << index;
}

// The offsets of a table as 32 floats.
std::vector<double> FlattenOffsets(const GRAPHIC_HDR_SYSTEM::SAMPLE_TABLE &table)
{
    std::vector<double> values;
    // Each entry gives u and then v, the order in which the float array reaches the effect.
    for (const auto &offset : table.OffsetArray)
        values.insert(values.end(), {offset[0], offset[1]});
    return values;
}

// The recording device with a 640 x 480 back buffer, the main target of its size current, the
// effect file mounted by its name and the render-state cache forgotten; all put back after.
class GraphicHdrSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The cache is copied before it is forgotten, otherwise TearDown would put back the
        // emptied one.
        SavedCache = GRAPHIC_RENDER_STATE_CACHE::Get();
        ForgetRenderStatesForTest();
        InvalidateCachedDeviceStates();
        // Building a GRAPHIC_HDR_SYSTEM compiles both its own effect and the fog pass's, so both
        // files have to be in place and mounted before a test makes one.
        for (const char *name :
             {GRAPHIC_HDR_SYSTEM::EFFECT_FILE_NAME, GRAPHIC_RENDER_FOG_PASS::EFFECT_FILE_NAME})
        {
            const std::string effect = ReadProjectEffect(name);
            ASSERT_FALSE(effect.empty()) << name;
            Folder.WriteFile(std::string("data/") + name, effect);
        }
        PERSISTENT_SYSTEM::GetInstance().MountInputDirectory("", Folder.GetPhysicalPath("data\\"), false,
                                                             true, false, true, false);
        // The main target may already exist from earlier tests. It is started only when absent,
        // and the flag makes TearDown shut down only what this fixture started.
        ItStartsTheMainTarget = !GRAPHIC_SYSTEM::HasMainTarget();
        if (ItStartsTheMainTarget)
            GRAPHIC_SYSTEM::StartMainTarget();
        GRAPHIC_RENDER_TARGET &main_target = *GRAPHIC_SYSTEM::GetRenderTarget(0);
        SavedViewport = {main_target.ViewportXPixelCount.GetValue(),
                         main_target.ViewportYPixelCount.GetValue()};
        SavedViewIndex = GRAPHIC_SYSTEM::GetCurrentViewIndex();
        // The system takes its sizes from the current target, so the view that SizeMainTarget
        // resizes has to be the current one.
        GRAPHIC_SYSTEM::SetCurrentViewIndex(0);
        FormerStep = GRAPHIC_SYSTEM::GetMainFrameClock()->TimeStep;
    }
    void TearDown() override
    {
        // The clock, viewport and view index are put back while the main target still exists,
        // which means before the shutdown below.
        if (GRAPHIC_SYSTEM::HasMainTarget())
        {
            GRAPHIC_SYSTEM::GetMainFrameClock()->TimeStep = FormerStep;
            GRAPHIC_SYSTEM::GetRenderTarget(0)->SetViewport(0, 0, SavedViewport.first, SavedViewport.second);
            GRAPHIC_SYSTEM::SetCurrentViewIndex(SavedViewIndex);
        }
        if (ItStartsTheMainTarget)
            GRAPHIC_SYSTEM::Shutdown();
        // The mount goes before the folder does: Folder is a member, destroyed only after TearDown
        // has returned.
        PERSISTENT_SYSTEM::GetInstance().UnmountAll();
        // The saved cache goes back after the steps above, so that states they may touch do not
        // replace the saved ones. The device states are then marked unknown, because what was
        // cached described this fixture's device.
        GRAPHIC_RENDER_STATE_CACHE::Get() = SavedCache;
        InvalidateCachedDeviceStates();
    }

    // Sizes the main target.
    static void SizeMainTarget(INT32 width, INT32 height)
    {
        // Affects only systems made afterwards; one that already exists keeps the sizes it was
        // built with.
        GRAPHIC_SYSTEM::GetRenderTarget(0)->SetViewport(0, 0, width, height);
    }

    // Declared first, so it is in place before the other members are built and is destroyed after
    // them.
    GRAPHIC_TEST_RECORDING_DEVICE Device;
    GRAPHIC_RENDER_STATE_CACHE SavedCache;
    PERSISTENT_TEST_FOLDER Folder;
    bool ItStartsTheMainTarget = false;
    std::pair<INT32, INT32> SavedViewport;
    INT32 SavedViewIndex = 0;
    PRIMITIVE_TIME FormerStep;
};
} // namespace

// The expected values come from formulas written out again here, not from the functions under
// test. The chain test further down can therefore build its tables with those functions and check
// only that they are sent to the right passes.
TEST(GraphicHdrSystemTablesTest, SampleTablesHoldTheirOffsetsAndWeightsValueByValue)
{
    GRAPHIC_HDR_SYSTEM::SAMPLE_TABLE table;
    // Fills the table with large non-zero floats, so an entry that should be zero but is not
    // written shows up as a failure.
    std::memset(&table, 0x7F, sizeof(table));
    GRAPHIC_HDR_SYSTEM::MakeLuminanceStartOffsets(64, 32, table);
    // Nine taps a third of a texel apart, u in the outer loop. Entry 0 is (-1/192, -1/96), entry 4
    // is the centre, and the seven entries left over have to be zero.
    for (int i = -1, index = 0; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j, ++index)
        {
            EXPECT_FLOAT_EQ(table.OffsetArray[index][0], float(i / (3.0 * 64))) << index;
            EXPECT_FLOAT_EQ(table.OffsetArray[index][1], float(j / (3.0 * 32))) << index;
        }
    for (int index = 9; index < 16; ++index)
        EXPECT_TRUE(table.OffsetArray[index][0] == 0.0f && table.OffsetArray[index][1] == 0.0f) << index;

    // Sixteen taps at -1.5, -0.5, 0.5 and 1.5 texels on each axis, rows outermost. For a width of
    // 16 the u offsets are -0.09375, -0.03125, 0.03125 and 0.09375. The table needs no refill
    // first, as the loop checks the offsets of all 16 entries.
    GRAPHIC_HDR_SYSTEM::MakeDownScaleOffsets(16, 4, table);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
        {
            EXPECT_FLOAT_EQ(table.OffsetArray[row * 4 + column][0], float((column - 1.5) / 16))
                << row << column;
            EXPECT_FLOAT_EQ(table.OffsetArray[row * 4 + column][1], float((row - 1.5) / 4)) << row << column;
        }

    // The 13 taps within distance 2, i outer, normalised to the multiplier.
    std::memset(&table, 0x7F, sizeof(table));
    GRAPHIC_HDR_SYSTEM::MakeGaussian5x5Table(160, 120, 1.0f, table);
    // The sum runs over the kept taps only: 1 + 4e^-0.5 + 4e^-1 + 4e^-2, about 5.439. The centre
    // weight is therefore about 0.184, and the 13 weights add up to the multiplier of 1.
    double sum = 0.0;
    for (int i = -2; i <= 2; ++i)
        for (int j = -2; j <= 2; ++j)
            if (std::abs(i) + std::abs(j) <= 2)
                sum += std::exp(-(i * i + j * j) / 2.0);
    int tap = 0;
    for (int i = -2; i <= 2; ++i)
        for (int j = -2; j <= 2; ++j)
        {
            if (std::abs(i) + std::abs(j) > 2)
                continue;
            EXPECT_FLOAT_EQ(table.OffsetArray[tap][0], float(i / 160.0)) << tap;
            EXPECT_FLOAT_EQ(table.OffsetArray[tap][1], float(j / 120.0)) << tap;
            for (int component = 0; component < 4; ++component)
                EXPECT_NEAR(table.WeightArray[tap][component], std::exp(-(i * i + j * j) / 2.0) / sum, 1e-6)
                    << tap;
            // Advances only for taps that were kept, so the table has to be packed without gaps
            // for the skipped corners.
            ++tap;
        }
    ASSERT_EQ(tap, 13);
    for (int index = 13; index < 16; ++index)
        for (int component = 0; component < 4; ++component)
            EXPECT_EQ(table.WeightArray[index][component], 0.0f) << index;

    // The bloom: the centre, 7 taps right, their mirrors left, alpha 1, entry 15 zero.
    std::memset(&table, 0x7F, sizeof(table));
    GRAPHIC_HDR_SYSTEM::MakeBloomTable(80, 3.0f, 2.0f, table);
    // With a deviation of 3 and a multiplier of 2 the factor is about 0.266, which is the weight
    // of the centre tap; at three texels it falls to about 0.161. Unlike the 5 x 5 table, the
    // weights are not divided by their own sum.
    const double scale = 2.0 / std::sqrt(2.0 * PI * 9.0);
    for (int index = 0; index < 15; ++index)
    {
        // Turns an entry into its signed texel distance: 0 is the centre, 1 to 7 stay as they are,
        // 8 becomes -1 and 14 becomes -7.
        const int i = index == 0 ? 0 : index < 8 ? index : -(index - 7);
        EXPECT_FLOAT_EQ(table.OffsetArray[index][0], float(i / 80.0)) << index;
        EXPECT_EQ(table.OffsetArray[index][1], 0.0f) << index;
        for (int component = 0; component < 3; ++component)
            EXPECT_NEAR(table.WeightArray[index][component], scale * std::exp(-i * i / 18.0), 1e-6) << index;
        EXPECT_EQ(table.WeightArray[index][3], 1.0f) << index;
    }
    EXPECT_NEAR(table.WeightArray[0][0], 2.0 / std::sqrt(18.0 * PI), 1e-6);
    for (int component = 0; component < 4; ++component)
        EXPECT_EQ(table.WeightArray[15][component], 0.0f);
    EXPECT_TRUE(table.OffsetArray[15][0] == 0.0f && table.OffsetArray[15][1] == 0.0f);

    // The vertical pass: each offset's u moved into v, the weights kept.
    const GRAPHIC_HDR_SYSTEM::SAMPLE_TABLE horizontal = table;
    GRAPHIC_HDR_SYSTEM::MoveOffsetsIntoV(table);
    for (int index = 0; index < 16; ++index)
    {
        EXPECT_EQ(table.OffsetArray[index][0], 0.0f) << index;
        EXPECT_EQ(table.OffsetArray[index][1], horizontal.OffsetArray[index][0]) << index;
    }
    EXPECT_EQ(std::memcmp(table.WeightArray, horizontal.WeightArray, sizeof(table.WeightArray)), 0);
}

// Reads the settings through the meta type, so it covers their registration as well as their
// values. Names are matched by position, which makes the order of registration part of what is
// checked.
TEST(GraphicHdrSystemSettingsTest, TheSixSettingsAreClassWideRealsWithTheirDefaults)
{
    const META_TYPE &type = *GRAPHIC_HDR_SYSTEM::GetStaticMetaType();
    const struct
    {
        const char *Name;
        REAL32 Default;
    } settings[] = {
        {"MiddleGreyIntensity", 0.2f},       {"GlowTreshold", 1.1f},     {"FullGlow", 3.0f},
        {"IntensityAdaptationSpeed", 0.02f}, {"MinimumIntensity", 0.1f}, {"MaximumIntensity", 20.0f}};
    // Has to hold before the loop, which runs to the type's own count and indexes the local list
    // with it.
    ASSERT_EQ(type.GetStaticAttributeCount(), INT32(std::size(settings)));
    for (INT32 index = 0; index < type.GetStaticAttributeCount(); ++index)
    {
        const META_ATTRIBUTE &attribute = *type.GetStaticAttribute(index);
        EXPECT_STREQ(attribute.GetName().GetCharacters(), settings[index].Name);
        EXPECT_STREQ(attribute.GetType()->GetName().GetCharacters(), "REAL32") << settings[index].Name;
        // Of the three bits in the mask 0x38, 0x08 and 0x20 must be set and 0x10 clear; other
        // flags are not looked at.
        EXPECT_EQ(attribute.GetFlags() & 0x38u, 0x28u) << settings[index].Name;
        // This is the live value, not a stored default, so a test that changes a setting has to
        // put it back or this check depends on the order of the tests.
        EXPECT_EQ(*static_cast<const REAL32 *>(attribute.GetStaticAddress()), settings[index].Default)
            << settings[index].Name;
    }
}

// Builds a system at two target sizes and checks that sizes derived from the target follow it,
// while the luminance surfaces stay at their fixed sizes.
TEST_F(GraphicHdrSystemTest, ConstructionSizesEverySurfaceOnceFromTheCurrentTarget)
{
    struct CASE
    {
        const char *Name;
        INT32 Width, Height;
        INT32 QuarterWidth, QuarterHeight, EighthWidth, EighthHeight;
    };
    // The divisions drop the remainder: 643 / 4 gives 160, 487 / 4 gives 121, 643 / 8 gives 80 and
    // 487 / 8 gives 60.
    const CASE cases[] = {{"640 x 480", 640, 480, 160, 120, 80, 60},
                          {"odd sizes", 643, 487, 160, 121, 80, 60}};
    for (const CASE &test_case : cases)
    {
        SCOPED_TRACE(test_case.Name);
        SizeMainTarget(test_case.Width, test_case.Height);
        // Listens from before construction, so a message raised while the surfaces are created or
        // the effects compiled fails the test.
        TEST_DIAGNOSTICS diagnostics;
        GRAPHIC_HDR_SYSTEM_REF system(new GRAPHIC_HDR_SYSTEM);
        EXPECT_TRUE(diagnostics.GetTexts().empty()) << ::testing::PrintToString(diagnostics.GetTexts());
        ASSERT_TRUE(system->SceneTarget->Surface.IsValid());
        const GRAPHIC_RENDER_SURFACE &scene = *system->SceneTarget->Surface.Get();
        EXPECT_EQ(scene.Width, test_case.Width);
        EXPECT_EQ(scene.Height, test_case.Height);
        EXPECT_EQ(scene.ColorFormat, 12);
        EXPECT_EQ(scene.DepthKind, 2);
        struct SURFACE
        {
            const char *Name;
            const GRAPHIC_RENDER_SURFACE_REF &Surface;
            INT32 Format, Width, Height;
        };
        // The luminance chain is stored smallest first: entry n has a side of 4 to the power n, so
        // 1, 4, 16 and 64. The frame walks it from the last entry down to the first.
        const SURFACE surfaces[] = {
            {"scaled scene", system->ScaledSceneSurface, 12, test_case.QuarterWidth, test_case.QuarterHeight},
            {"bright pass", system->BrightPassSurface, 3, test_case.QuarterWidth, test_case.QuarterHeight},
            {"blurred", system->BlurredBrightPassSurface, 3, test_case.QuarterWidth, test_case.QuarterHeight},
            {"bloom", system->BloomSurface, 3, test_case.EighthWidth, test_case.EighthHeight},
            {"glow", system->GlowSurface, 3, test_case.EighthWidth, test_case.EighthHeight},
            {"eye 0", system->EyeLuminanceSurfaceArray[0], 14, 1, 1},
            {"eye 1", system->EyeLuminanceSurfaceArray[1], 14, 1, 1},
            {"chain 1", system->LuminanceSurfaceArray[0], 14, 1, 1},
            {"chain 4", system->LuminanceSurfaceArray[1], 14, 4, 4},
            {"chain 16", system->LuminanceSurfaceArray[2], 14, 16, 16},
            {"chain 64", system->LuminanceSurfaceArray[3], 14, 64, 64}};
        for (const SURFACE &surface : surfaces)
        {
            ASSERT_FALSE(surface.Surface.IsNull()) << surface.Name;
            EXPECT_EQ(surface.Surface->ColorFormat, surface.Format) << surface.Name;
            EXPECT_EQ(surface.Surface->Width, surface.Width) << surface.Name;
            EXPECT_EQ(surface.Surface->Height, surface.Height) << surface.Name;
            EXPECT_EQ(surface.Surface->DepthKind, 0) << surface.Name;
            EXPECT_NE(surface.Surface->ColorSurface, 0u) << surface.Name;
        }
        EXPECT_EQ(system->EyeLuminanceIndex, 0);

        // A later resize leaves every size as it was.
        SizeMainTarget(test_case.Width * 2, test_case.Height * 2);
        // A whole frame is run after the resize, since a system that adapted its surfaces late
        // would do it here.
        system->BeginHdrScene();
        system->EndHdrScene();
        EXPECT_EQ(system->SceneTarget->Surface->Width, test_case.Width);
        EXPECT_EQ(system->BloomSurface->Width, test_case.EighthWidth);
    }
}

// Looks at what construction leaves behind: compiled effects, shader states, the vertex
// declaration and the filled eye surfaces.
TEST_F(GraphicHdrSystemTest, LoadEffectCompilesTheNamedFileAndPreparesTheQuadAndTheEyes)
{
    SizeMainTarget(640, 480);
    // Drops the lines of the set-up, so the lines searched below come from the construction.
    Device->ClearLines();
    GRAPHIC_HDR_SYSTEM_REF system(new GRAPHIC_HDR_SYSTEM);
    const GRAPHIC_FX_SHADER &shader = *system->EffectShader;
    EXPECT_STREQ(shader.Effect->EffectFilePath.GetCharacters(), "graphic_system_blit_hdr_to_screen.fx");
    ASSERT_TRUE(shader.Effect->IsCompiled());
    EXPECT_FALSE(shader.DepthTest);
    EXPECT_FALSE(shader.DepthWrite);
    EXPECT_FALSE(shader.FaceCulling);
    // The fog pass is prepared: its effect compiled, its states set.
    EXPECT_TRUE(system->FogPass->FogShader.Effect->IsCompiled());
    EXPECT_FALSE(system->FogPass->FogShader.DepthWrite);
    const std::vector<std::string> &lines = Device->GetLineArray();
    // The second element starts at byte 8, behind the two texture coordinate floats; with the
    // three position floats that makes the 20-byte vertex checked below. DRAW_REPLAY cuts the
    // vertex data by the same layout.
    const std::string declaration =
        "CreateVertexDeclaration 0:0:1:5:0 0:8:2:0:0 -> " + std::to_string(system->VertexDeclaration);
    EXPECT_NE(std::find(lines.begin(), lines.end(), declaration), lines.end());
    EXPECT_EQ(sizeof(GRAPHIC_HDR_SYSTEM::QUAD_VERTEX), 20u);
    // Both eyes are filled, since they swap roles every frame. White means a luminance of 1, so
    // the first adaptation starts from a known value and not from undefined contents.
    for (const GRAPHIC_RENDER_SURFACE_REF &eye : system->EyeLuminanceSurfaceArray)
    {
        const std::string fill = "ColorFill " + std::to_string(eye->ColorSurface) + " 0xffffffff";
        EXPECT_NE(std::find(lines.begin(), lines.end(), fill), lines.end()) << fill;
    }
    // The tables fit the effect's parameters exactly: 128 and 256 bytes.
    HOST_EFFECT &effect = *shader.Effect->GetHostEffect();
    // Sixteen entries of two floats make the 128 bytes, sixteen of four floats the 256. The arrays
    // are handed over as raw memory, so padding or another entry count would no longer match the
    // effect's parameters.
    GRAPHIC_HDR_SYSTEM::SAMPLE_TABLE table = {};
    EXPECT_EQ(sizeof(table.OffsetArray), 128u);
    EXPECT_EQ(sizeof(table.WeightArray), 256u);
    EXPECT_TRUE(effect.SetValue("AverageSampleOffsets", table.OffsetArray, 128));
    EXPECT_TRUE(effect.SetValue("LogLuminanceSampleOffsets", table.OffsetArray, 128));
    EXPECT_TRUE(effect.SetValue("AverageSampleWeights", table.WeightArray, 256));
}

// Between its begin and its end the HDR scene keeps the nodes the lighting pass is handed: they
// are filed into the scene target, not drawn in the view; the end lets them go and the pass draws
// again. Without a calculator nothing is collected.
TEST_F(GraphicHdrSystemTest, TheHdrSceneCollectsTheLitNodesUntilItsEnd)
{
    SizeMainTarget(640, 480);
    // Has to be the current instance before BeginHdrScene, which hooks the scene target into the
    // lighting pass of that instance. The former one is held by a reference until the end of the
    // test.
    GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR_REF calculator(new GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR);
    GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR_REF saved_calculator =
        GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::SetInstance(calculator.Get());
    GRAPHIC_HDR_SYSTEM_REF system(new GRAPHIC_HDR_SYSTEM);
    GRAPHIC_RENDER_DYNAMIC_LIGHTING_PASS &pass = *calculator->GetDynamicLightingPass();
    GRAPHIC_RENDER_TARGET &view = *GRAPHIC_SYSTEM::GetRenderTarget(0);
    COUNTED_REF_TO_<TEST_RENDER_MESH> mesh(new TEST_RENDER_MESH("lit"));
    COUNTED_REF_TO_<TEST_RENDER_NODE> node(new TEST_RENDER_NODE(mesh.Get()));
    EXPECT_EQ(pass.GetLitNodeCollector(), nullptr);
    system->BeginHdrScene();
    EXPECT_EQ(pass.GetLitNodeCollector(), system->SceneTarget.Get());
    view.AddRenderNode(*node);
    // With a collector set, the pass files the nodes there and leaves them undrawn. The view is
    // then cleared, so the one node counted next can only be the scene target's own.
    pass.RenderNodes(view.OpaqueNodeTable);
    view.ClearFrame();
    EXPECT_EQ(system->SceneTarget->OpaqueNodeTable.GetNodeCount(), 1) << "kept for after the composition";
    system->EndHdrScene();
    EXPECT_EQ(pass.GetLitNodeCollector(), nullptr);
    EXPECT_EQ(system->SceneTarget->OpaqueNodeTable.GetNodeCount(), 0);

    // The local reference keeps the calculator and its pass alive, so the pass can still be asked
    // afterwards whether a system without a current calculator left it alone.
    GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::SetInstance(nullptr);
    system->BeginHdrScene();
    system->EndHdrScene();
    EXPECT_EQ(pass.GetLitNodeCollector(), nullptr);
    GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::SetInstance(saved_calculator.Get());
}

// Runs two frames and compares every quad with its expected pass: technique, target, inputs,
// parameters and corners. Two frames are the least that show both eye surfaces in both roles.
TEST_F(GraphicHdrSystemTest, EndHdrSceneRunsTheChainWithItsParametersAndTheEyesInTurn)
{
    SizeMainTarget(640, 480);
    GRAPHIC_SYSTEM::GetMainFrameClock()->TimeStep = PRIMITIVE_TIME(0.04f);
    GRAPHIC_HDR_SYSTEM_REF system(new GRAPHIC_HDR_SYSTEM);
    ASSERT_TRUE(system->SceneTarget->Surface.IsValid());
    const HOST_EFFECT &effect = *system->EffectShader->Effect->GetHostEffect();
    const GRAPHIC_RENDER_SURFACE &scene = *system->SceneTarget->Surface.Get();
    const GRAPHIC_RENDER_SURFACE_REF *chain = system->LuminanceSurfaceArray;
    const GRAPHIC_RENDER_SURFACE_REF *eyes = system->EyeLuminanceSurfaceArray;
    DRAW_REPLAY replay(effect);
    // This replay yields no draws but is needed: it learns the programs created during
    // construction. Without it the techniques of later draws would be empty, as the lines are
    // cleared next.
    EXPECT_TRUE(replay.Replay(*Device).empty());
    Device->ClearLines();

    GRAPHIC_HDR_SYSTEM::SAMPLE_TABLE start = {}, down_64 = {}, down_16 = {}, down_4 = {}, gauss = {},
                                     bloom = {};
    GRAPHIC_HDR_SYSTEM::MakeLuminanceStartOffsets(64, 64, start);
    // A down-scale table is made for the size of the surface being read, not the one written: the
    // step from 64 to 16 uses offsets of 1/64.
    GRAPHIC_HDR_SYSTEM::MakeDownScaleOffsets(64, 64, down_64);
    GRAPHIC_HDR_SYSTEM::MakeDownScaleOffsets(16, 16, down_16);
    GRAPHIC_HDR_SYSTEM::MakeDownScaleOffsets(4, 4, down_4);
    GRAPHIC_HDR_SYSTEM::MakeGaussian5x5Table(160, 120, 1.0f, gauss);
    GRAPHIC_HDR_SYSTEM::MakeBloomTable(80, 3.0f, 2.0f, bloom);
    GRAPHIC_HDR_SYSTEM::SAMPLE_TABLE vertical = bloom;
    GRAPHIC_HDR_SYSTEM::MoveOffsetsIntoV(vertical);
    const auto weights = [](const GRAPHIC_HDR_SYSTEM::SAMPLE_TABLE &table)
    {
        std::vector<double> values;
        for (const auto &weight : table.WeightArray)
            values.insert(values.end(), std::begin(weight), std::end(weight));
        return values;
    };

    for (int frame = 0; frame < 2; ++frame)
    {
        SCOPED_TRACE("frame " + std::to_string(frame));
        // In frame 0 eye 0 is read and eye 1 written, leaving the index at 1; in frame 1 the roles
        // swap and the index returns to 0. A pass thus does not read the surface it is writing.
        const GRAPHIC_RENDER_SURFACE &former_eye = *eyes[frame % 2];
        const GRAPHIC_RENDER_SURFACE &new_eye = *eyes[(frame + 1) % 2];
        system->BeginHdrScene();
        system->EndHdrScene();
        const std::vector<DRAW> draws = replay.Replay(*Device);
        // The next replay has to begin with the next frame's first draw, or the former frame's
        // steps would be counted again.
        Device->ClearLines();
        EXPECT_EQ(system->EyeLuminanceIndex, (frame + 1) % 2);

        struct STEP
        {
            const char *Technique;
            HOST_SURFACE_HANDLE Target;
            std::map<std::string, HOST_TEXTURE_HANDLE> Textures;
            std::map<std::string, std::vector<double>> Parameters;
            // When set, v is 1 at the bottom edge and 0 at the top, so the picture is turned over
            // vertically by that pass.
            bool ItIsFlipped;
            // The size whose half pixel shifts the quad. It usually equals the target's, but the
            // eye step uses 640 x 480 although its target is 1 x 1.
            int SizeWidth, SizeHeight;
        };
        // The scaled scene feeds two branches: the luminance chain down to the new eye, and the
        // bright pass with its blurs up to the glow. The last step joins the full scene, the new
        // eye and the glow. The new eye has to be computed before the bright pass, which already
        // reads it. The adaptation speed arrives as 0.98, which is 1 minus the setting of 0.02.
        const STEP steps[] = {
            {"SimpleBlit",
             system->ScaledSceneSurface->ColorSurface,
             {{"HdrTexture", scene.ColorTexture}},
             {},
             false,
             160,
             120},
            {"ComputeLogLuminanceFromHDRImage",
             chain[3]->ColorSurface,
             {{"HdrTexture", system->ScaledSceneSurface->ColorTexture}},
             {{"AverageSampleOffsets", FlattenOffsets(start)}},
             false,
             64,
             64},
            {"ScaleLogLuminance",
             chain[2]->ColorSurface,
             {{"LogLuminanceTexture", chain[3]->ColorTexture}},
             {{"LogLuminanceSampleOffsets", FlattenOffsets(down_64)}},
             false,
             16,
             16},
            {"ScaleLogLuminance",
             chain[1]->ColorSurface,
             {{"LogLuminanceTexture", chain[2]->ColorTexture}},
             {{"LogLuminanceSampleOffsets", FlattenOffsets(down_16)}},
             false,
             4,
             4},
            {"ExpScaleLogLuminance",
             chain[0]->ColorSurface,
             {{"LogLuminanceTexture", chain[1]->ColorTexture}},
             {{"LogLuminanceSampleOffsets", FlattenOffsets(down_4)}},
             false,
             1,
             1},
            {"ComputeEyeLuminance",
             new_eye.ColorSurface,
             {{"ExpLogLuminanceTexture", chain[0]->ColorTexture},
              {"CurrentEyeLuminanceTexture", former_eye.ColorTexture}},
             {{"FrameTime", {0.04}}, {"IntensityAdaptationSpeed", {0.98}}},
             false,
             640,
             480},
            {"HighpassFilterBlit",
             system->BrightPassSurface->ColorSurface,
             {{"HdrTexture", system->ScaledSceneSurface->ColorTexture},
              {"ExpLogLuminanceTexture", new_eye.ColorTexture}},
             {{"MiddleGreyIntensity", {0.2}},
              {"HighPassTreshold", {1.1}},
              {"HighPassToFullGlow", {3.0}},
              {"MinimumIntensity", {0.1}},
              {"MaximumIntensity", {20.0}}},
             false,
             160,
             120},
            {"GaussBlurFilterBlit",
             system->BlurredBrightPassSurface->ColorSurface,
             {{"BlurSourceTexture", system->BrightPassSurface->ColorTexture}},
             {{"AverageSampleOffsets", FlattenOffsets(gauss)}, {"AverageSampleWeights", weights(gauss)}},
             false,
             160,
             120},
            {"BloomFilterBlit",
             system->BloomSurface->ColorSurface,
             {{"BlurSourceTexture", system->BlurredBrightPassSurface->ColorTexture}},
             {{"AverageSampleOffsets", FlattenOffsets(bloom)}, {"AverageSampleWeights", weights(bloom)}},
             false,
             80,
             60},
            {"BloomFilterBlit",
             system->GlowSurface->ColorSurface,
             {{"BlurSourceTexture", system->BloomSurface->ColorTexture}},
             {{"AverageSampleOffsets", FlattenOffsets(vertical)}, {"AverageSampleWeights", weights(bloom)}},
             true,
             80,
             60},
            {"FinalScenePass",
             HOST_BACK_BUFFER_SURFACE,
             {{"HdrTexture", scene.ColorTexture},
              {"ExpLogLuminanceTexture", new_eye.ColorTexture},
              {"GlowTexture", system->GlowSurface->ColorTexture}},
             {{"MiddleGreyIntensity", {0.2}}},
             true,
             640,
             480}};
        // Stops the test when a pass is missing or extra, since the loop pairs draws and steps by
        // index.
        ASSERT_EQ(draws.size(), std::size(steps));
        for (std::size_t index = 0; index < draws.size(); ++index)
        {
            const STEP &step = steps[index];
            const DRAW &draw = draws[index];
            SCOPED_TRACE(std::to_string(index) + " " + step.Technique);
            EXPECT_EQ(draw.Technique, step.Technique);
            EXPECT_EQ(draw.RenderTarget, step.Target);
            // Only the textures a step names are compared; others may still be bound from earlier
            // passes.
            for (const auto &texture : step.Textures)
                EXPECT_EQ(draw.Textures.at(texture.first), texture.second) << texture.first;
            for (const auto &parameter : step.Parameters)
            {
                // A value sent in an earlier frame is still found here, so this shows what the
                // program holds at the draw, not that it was sent again in this frame.
                const auto sent = draw.Parameters.find(parameter.first);
                ASSERT_NE(sent, draw.Parameters.end()) << parameter.first;
                ExpectValues(sent->second, parameter.second, parameter.first);
            }
            const auto expected =
                step.ItIsFlipped ? MakeExpectedQuad(0.0f, 1.0f, 1.0f, 0.0f, step.SizeWidth, step.SizeHeight)
                                 : MakeExpectedQuad(0.0f, 0.0f, 1.0f, 1.0f, step.SizeWidth, step.SizeHeight);
            // Compared exactly, unlike the parameters: the vertices come from the device as raw
            // bytes and lose no digits in the text.
            EXPECT_EQ(draw.Vertices, expected);
        }
    }
    // The chain leaves the cached device states unknown.
    for (INT32 index = 0; index < GRAPHIC_CACHED_DEVICE_STATE_COUNT; ++index)
        EXPECT_EQ(GetCachedDeviceState(index), 0xFFFFFFFFu) << index;
}
