/*
 * Runs the post-process effects against a recording device and compares the exact order of
 * render-state changes, program bindings, sampler notes and target calls. The logging programs,
 * shaders and targets report through Mark, which first moves the device's new lines into the
 * shared EffectLog, so both sources end up in one sequence. The fixture installs the device and
 * puts the global render-state cache into a known state before each test, then restores it. Most
 * tests plug logging objects into an effect, call Apply and compare the whole log with blocks put
 * together by Join.
 */
#include "HOST/DEVICE/host_recording_device.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_convolution_filter_post_process_effect.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_glow_post_process_effect.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_surface_pool.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Global because the logging classes reach it through Mark without knowing the fixture. It is set
// from SetUp to TearDown only, and Mark may be called only in that span, as it uses the pointer
// unchecked.
HOST_RECORDING_DEVICE *EffectDevice = nullptr;
// The device's render-state lines and the programs' and targets' calls, in the order they came.
std::vector<std::string> EffectLog;

// Moves the device's new render-state lines to the log, then logs the text.
void Mark(const std::string &text)
{
    // The device's lines go in before the text, so a state change made ahead of a logged call also
    // stands ahead of it in the log.
    for (const std::string &line : EffectDevice->GetLineArray())
    {
        // Lines of other device calls are dropped. The cut removes the 14 letters of the call's
        // name and the character after it, so "SetRenderState 7 0" is logged as "7 0".
        if (line.rfind("SetRenderState", 0) == 0)
            EffectLog.push_back(line.substr(15));
    }
    // Without this the next Mark would log the same lines again.
    EffectDevice->ClearLines();
    if (!text.empty())
        EffectLog.push_back(text);
}

// A vertex program that logs its binding and its constant fills.
class LOGGING_VERTEX_PROGRAM : public GRAPHIC_VERTEX_PROGRAM
{
public:
    explicit LOGGING_VERTEX_PROGRAM(std::string name) : Name(std::move(name)) {}
    void BindVertexProgram() override
    {
        // The name is logged before the base class binds, so state changes made by the base
        // binding would follow it in the log.
        Mark(Name);
        GRAPHIC_VERTEX_PROGRAM::BindVertexProgram();
    }
    // Replaces the base fill by a log line, so the tests can count how often an effect asks for
    // its constants.
    void FillConstants() override { Mark(Name + " constants"); }

    std::string Name;
};

// A pixel shader that logs its binding.
class LOGGING_PIXEL_SHADER : public GRAPHIC_PIXEL_SHADER
{
public:
    explicit LOGGING_PIXEL_SHADER(std::string name) : Name(std::move(name)) {}
    // Does not call the base class, unlike the vertex program's binding: the log line is all that
    // happens.
    void BindPixelShader() override { Mark(Name); }

    std::string Name;
};

// A render-to-texture target that logs its sampler notes and its surface's begin and end.
class LOGGING_TARGET : public GRAPHIC_RENDER_TO_TEXTURE_TARGET
{
public:
    explicit LOGGING_TARGET(std::string name) : Name(std::move(name)) {}
    // This and the three overrides below only log and leave the base class out, so a test can
    // follow a chain of targets without surfaces to draw into.
    void NoteTextureSet(INT32 stage) override { Mark(Name + " note " + std::to_string(stage)); }
    void ForgetTextureSet(INT32 stage) override { Mark(Name + " forget " + std::to_string(stage)); }
    void Begin() override { Mark(Name + " begin"); }
    void End() override { Mark(Name + " end"); }

    std::string Name;
};

// A recording device, depth on and blending off in the cache, an empty log.
class GraphicPostProcessEffectTest : public testing::Test
{
protected:
    void SetUp() override
    {
        EffectDevice = new HOST_RECORDING_DEVICE(HOST_PRESENTATION());
        GRAPHIC_SYSTEM::SetDevice(EffectDevice);
        GRAPHIC_RENDER_STATE_CACHE &cache = GRAPHIC_RENDER_STATE_CACHE::Get();
        // The cache is one shared object, so a full copy is kept before any field changes and
        // TearDown can put everything back.
        SavedCache = cache;
        // These three values are the start the expected logs count on: depth is switched off and
        // on again, blending on and off again.
        cache.ZEnable = 1;
        cache.ZWrite = 1;
        cache.AlphaBlending = 0;
        // The log is global too and would otherwise still hold the lines of the test before.
        EffectLog.clear();
    }
    void TearDown() override
    {
        GRAPHIC_RENDER_STATE_CACHE::Get() = SavedCache;
        GRAPHIC_SYSTEM::SetDevice(nullptr);
        EffectDevice = nullptr;
    }

    // The log, with what the device recorded last.
    const std::vector<std::string> &GetLog()
    {
        // Empty text adds no line of its own but collects what the device recorded after the last
        // logged call, such as the depth states switched back on at the end of an effect.
        Mark("");
        return EffectLog;
    }

    GRAPHIC_RENDER_STATE_CACHE SavedCache;
};

// Lines of the depth switched off and on, and of additive blending switched on and off.
const std::vector<std::string> DEPTH_OFF = {"7 0", "14 0"};
const std::vector<std::string> DEPTH_ON = {"7 1", "14 1"};
// There is no constant for the way back: the tests spell out the switching off as "27 0".
const std::vector<std::string> ADD_ON = {"27 1", "19 2", "20 2"};

// The vectors one after the other.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts)
{
    // Keeps the order of the parts, so an expected log can be written as named blocks mixed with
    // single lines.
    std::vector<std::string> joined;
    for (const std::vector<std::string> &part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}
} // namespace

TEST_F(GraphicPostProcessEffectTest, EachEffectIsReadyOnceItsMostDerivedConstructorRan)
{
    const GRAPHIC_POST_PROCESS_EFFECT_REF effects[] = {
        GRAPHIC_POST_PROCESS_EFFECT_REF(new GRAPHIC_POST_PROCESS_EFFECT),
        GRAPHIC_POST_PROCESS_EFFECT_REF(new GRAPHIC_HIGH_PASS_FILTER_POST_PROCESS_EFFECT),
        GRAPHIC_POST_PROCESS_EFFECT_REF(new GRAPHIC_CONVOLUTION_FILTER_POST_PROCESS_EFFECT),
        GRAPHIC_POST_PROCESS_EFFECT_REF(new GRAPHIC_BOX_FILTER_POST_PROCESS_EFFECT),
        GRAPHIC_POST_PROCESS_EFFECT_REF(new GRAPHIC_GLOW_POST_PROCESS_EFFECT)};
    // Runs parallel to the effects above. Only the plain base effect stays at 0; each derived one
    // must report 1 straight after construction.
    const UINT8 expected[] = {0, 1, 1, 1, 1};
    for (size_t index = 0; index < std::size(effects); ++index)
        EXPECT_EQ(effects[index]->ItIsReady, expected[index])
            << effects[index]->GetMetaType()->GetName().GetCharacters();
    // The base effect can make its input target although it is not ready. The unequal sides would
    // show a swap of width and height.
    effects[0]->CreateTarget(64, 32);
    ASSERT_FALSE(effects[0]->Input.IsNull());
    EXPECT_EQ(effects[0]->Input->ViewportXPixelCount.GetValue(), 64);
    EXPECT_EQ(effects[0]->Input->ViewportYPixelCount.GetValue(), 32);
}

TEST_F(GraphicPostProcessEffectTest, GlowInitializeSetsUpItsFiltersFromTheStaticAttributes)
{
    const META_TYPE *type = GRAPHIC_GLOW_POST_PROCESS_EFFECT::GetStaticMetaType();
    ASSERT_NE(type->GetStaticAttributeByName("TextureSizeScale"), nullptr);
    EXPECT_EQ(type->GetStaticAttributeByName("BoxFilterBlurAmount")->GetFlags(), 0x28u);
    struct GLOW_CASE
    {
        REAL32 Scale;
        UINT32 BlurAmount;
        INT32 Width, Height;
    };
    // Width and height are the Initialize size times the scale: 640 and 480 give 320 and 240 at
    // 0.5, and 192 and 144 at 0.3. The last case shows that sizes are not rounded to powers of
    // two.
    const GLOW_CASE cases[] = {{1.0f, 2, 640, 480}, {0.5f, 3, 320, 240}, {0.3f, 2, 192, 144}};
    // Both attributes are static and shared by all glow effects, so their values are kept and put
    // back after the loop.
    const REAL32 saved_scale = GRAPHIC_GLOW_POST_PROCESS_EFFECT::TextureSizeScale;
    const UINT32 saved_amount = GRAPHIC_GLOW_POST_PROCESS_EFFECT::BoxFilterBlurAmount;
    for (const GLOW_CASE &test_case : cases)
    {
        GRAPHIC_GLOW_POST_PROCESS_EFFECT::TextureSizeScale = test_case.Scale;
        GRAPHIC_GLOW_POST_PROCESS_EFFECT::BoxFilterBlurAmount = test_case.BlurAmount;
        COUNTED_REF_TO_<GRAPHIC_GLOW_POST_PROCESS_EFFECT> glow(new GRAPHIC_GLOW_POST_PROCESS_EFFECT);
        // The target exists before Initialize, so the comparison of the two inputs below is
        // between real targets and not between two nulls. Its 64 by 64 size also differs from
        // every expected box size, which must come from the arguments of Initialize.
        glow->CreateTarget(64, 64);
        glow->Initialize(640, 480);
        ASSERT_FALSE(glow->HighPassFilter.IsNull());
        ASSERT_FALSE(glow->BoxFilter.IsNull());
        EXPECT_EQ(glow->HighPassFilter->Input.Get(), glow->Input.Get());
        const GRAPHIC_BOX_FILTER_POST_PROCESS_EFFECT &box = *glow->BoxFilter;
        // Putting the four values into one vector checks them together and prints them all when
        // one differs.
        EXPECT_EQ(
            (std::vector<INT32>{box.HorizontalBlurAmount, box.VerticalBlurAmount, box.Width, box.Height}),
            (std::vector<INT32>{INT32(test_case.BlurAmount), INT32(test_case.BlurAmount), test_case.Width,
                                test_case.Height}))
            << test_case.Scale;
    }
    GRAPHIC_GLOW_POST_PROCESS_EFFECT::TextureSizeScale = saved_scale;
    GRAPHIC_GLOW_POST_PROCESS_EFFECT::BoxFilterBlurAmount = saved_amount;
}

TEST_F(GraphicPostProcessEffectTest, FiltersBindTheirProgramsAndSamplersBetweenDepthOffAndOn)
{
    COUNTED_REF_TO_<GRAPHIC_HIGH_PASS_FILTER_POST_PROCESS_EFFECT> high_pass(
        new GRAPHIC_HIGH_PASS_FILTER_POST_PROCESS_EFFECT);
    // The effect's own parts are replaced by logging ones. The high pass is expected to use
    // sampler stage 0 alone and to forget it before depth comes back on.
    high_pass->Input = new LOGGING_TARGET("in");
    high_pass->VertexProgram = new LOGGING_VERTEX_PROGRAM("vp");
    high_pass->PixelShader = new LOGGING_PIXEL_SHADER("ps");
    high_pass->Apply();
    EXPECT_EQ(GetLog(),
              Join({DEPTH_OFF, {"vp", "vp constants", "ps", "in note 0", "in forget 0"}, DEPTH_ON}));

    // The first effect has left depth on again, so with the log emptied the second one starts from
    // the same state.
    EffectLog.clear();
    COUNTED_REF_TO_<GRAPHIC_CONVOLUTION_FILTER_POST_PROCESS_EFFECT> convolution(
        new GRAPHIC_CONVOLUTION_FILTER_POST_PROCESS_EFFECT);
    // Sharing the same logging objects means that any difference in the log comes from the effect:
    // stages 0 to 3 are noted and forgotten instead of stage 0 alone.
    convolution->Input = high_pass->Input;
    convolution->VertexProgram = high_pass->VertexProgram;
    convolution->PixelShader = high_pass->PixelShader;
    convolution->Apply();
    EXPECT_EQ(GetLog(), Join({DEPTH_OFF,
                              {"vp", "vp constants", "ps", "in note 0", "in note 1", "in note 2", "in note 3",
                               "in forget 0", "in forget 1", "in forget 2", "in forget 3"},
                              DEPTH_ON}));

    // Two passes of two samples: the second sample of each pass adds.
    EffectLog.clear();
    COUNTED_REF_TO_<GRAPHIC_BOX_FILTER_POST_PROCESS_EFFECT> box(new GRAPHIC_BOX_FILTER_POST_PROCESS_EFFECT);
    box->Input = high_pass->Input;
    box->VertexProgram = new LOGGING_VERTEX_PROGRAM("box vp");
    box->PixelShader = high_pass->PixelShader;
    box->PassCount = 2;
    box->SampleCount = 2;
    box->Apply();
    // Samplers come before the program here, unlike in the two filters above. The five constant
    // lines fit one at the binding plus one for each of the 2 x 2 samples. The second pass sends
    // states 19 and 20 again but not 27, and blending goes off only after depth is back on.
    EXPECT_EQ(GetLog(), Join({DEPTH_OFF,
                              {"in note 0", "in note 1", "in note 2", "in note 3", "box vp",
                               "box vp constants", "ps", "box vp constants"},
                              ADD_ON,
                              {"box vp constants", "box vp constants", "19 2", "20 2", "box vp constants",
                               "in forget 0", "in forget 1", "in forget 2", "in forget 3"},
                              DEPTH_ON,
                              {"27 0"}}));
}

TEST_F(GraphicPostProcessEffectTest, GlowChainsItsFiltersThenRunsItsStages)
{
    COUNTED_REF_TO_<GRAPHIC_GLOW_POST_PROCESS_EFFECT> glow(new GRAPHIC_GLOW_POST_PROCESS_EFFECT);
    glow->Input = new LOGGING_TARGET("in");
    // Input has to be in place first, because Initialize hands it to the high pass filter.
    glow->Initialize(640, 480);
    // Initialize creates the box filter, so its input can be replaced only afterwards. The high
    // pass draws into this target, which is why it begins and ends around the first filter's
    // lines.
    glow->BoxFilter->Input = new LOGGING_TARGET("high");
    glow->BlurTarget = new LOGGING_TARGET("blur");
    for (const char *name : {"stage 0", "stage 1"})
    {
        // Vertex programs and pixel shaders are paired by index, so both arrays grow together.
        glow->VertexProgramArray.AppendItem(GRAPHIC_VERTEX_PROGRAM_REF(new LOGGING_VERTEX_PROGRAM(name)));
        glow->PixelShaderArray.AppendItem(
            GRAPHIC_PIXEL_SHADER_REF(new LOGGING_PIXEL_SHADER(std::string(name) + " ps")));
    }
    // Puts a known value into the cached state, so that the last check can tell that Apply reset
    // it.
    SetCachedDeviceState(0, 5);
    glow->Apply();
    const std::vector<std::string> &log = GetLog();
    // The chain runs from input to "high" to "blur" and then through the stages. The two filters
    // show no program lines since no logging programs were given to them. Stage 0 reads the
    // blurred target through four samplers; the last stage reads the original input through one
    // and is added on top.
    const std::vector<std::string> expected =
        Join({{"high begin"},
              DEPTH_OFF,
              {"in note 0", "in forget 0"},
              DEPTH_ON,
              {"high end", "blur begin"},
              DEPTH_OFF,
              {"high note 0", "high note 1", "high note 2", "high note 3", "high forget 0", "high forget 1",
               "high forget 2", "high forget 3"},
              DEPTH_ON,
              {"blur end"},
              DEPTH_OFF,
              {"blur note 0", "blur note 1", "blur note 2", "blur note 3", "stage 0", "stage 0 constants",
               "stage 0 ps", "blur forget 0", "blur forget 1", "blur forget 2", "blur forget 3"},
              ADD_ON,
              {"in note 0", "stage 1", "stage 1 constants", "stage 1 ps", "in forget 0", "27 0"},
              DEPTH_ON});
    EXPECT_EQ(log, expected);
    EXPECT_EQ(GetCachedDeviceState(0), 0xFFFFFFFFu) << "the bound objects forgotten";
}

TEST_F(GraphicPostProcessEffectTest, AOneStageGlowRunsOnlyItsLastStage)
{
    COUNTED_REF_TO_<GRAPHIC_GLOW_POST_PROCESS_EFFECT> glow(new GRAPHIC_GLOW_POST_PROCESS_EFFECT);
    glow->Input = new LOGGING_TARGET("in");
    glow->VertexProgramArray.AppendItem(GRAPHIC_VERTEX_PROGRAM_REF(new LOGGING_VERTEX_PROGRAM("stage 0")));
    glow->PixelShaderArray.AppendItem(GRAPHIC_PIXEL_SHADER_REF(new LOGGING_PIXEL_SHADER("stage 0 ps")));
    // Initialize is not called and no blur target is set. The single stage counts as the last one,
    // so it reads the input directly, and no filter or blending lines appear.
    glow->Apply();
    EXPECT_EQ(GetLog(), Join({DEPTH_OFF,
                              {"in note 0", "stage 0", "stage 0 constants", "stage 0 ps", "in forget 0"},
                              DEPTH_ON}));
}
