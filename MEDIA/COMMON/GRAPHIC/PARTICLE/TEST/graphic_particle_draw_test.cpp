/*
 * Draws billboard particles on a real device and reads the pixels back, covering the path from the
 * emitter through the visualizer to the blended image. SetUp swaps several states shared by the
 * process for the test's own, and TearDown hands them back, even when SetUp stopped halfway. Since
 * the camera changes nothing, a particle's world position can be turned into its pixel by simple
 * arithmetic. The test first runs and draws a few emitted frames, then moves two particles onto
 * one spot to see their light add up.
 */
#include "HOST/DEVICE/host_device_codes.h"
#include "KERNEL/COMMON/MATH/TEST/math_test_randomizer.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "KERNEL/COMMON/VARIABLE/variable_clock.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_emitter_shape_box.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_billboard_visualizer.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_emitter.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_manager.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_test_current_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/TEST/graphic_test_project_effect.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/TEST/graphic_test_render_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/TEST/graphic_test_texture_draw.h"

#include <set>

namespace
{
// Alpha is in the top byte, red in bits 16 to 23 and blue in the lowest byte, which is how the
// test picks the channels apart.
constexpr UINT32 BLACK = 0xFF000000u;
constexpr UINT32 WHITE = 0xFFFFFFFFu;
} // namespace

// The GL device with the particle effect mounted by name, a camera whose clip space is the world
// (identity view and projection), a particle manager of the test's own and a generator seeded
// 77; the render-state cache forgotten for the test and put back after it.
class GraphicParticleDrawTest : public GraphicTextureDrawTest
{
protected:
    void SetUp() override
    {
        GraphicTextureDrawTest::SetUp();
        // A failed assertion in the base SetUp returns only from that function, so it has to be
        // asked for here before the device is used.
        if (HasFatalFailure())
            return;
        // Copied before the next call forgets the states, so that TearDown has the former content
        // to put back.
        SavedCache = GRAPHIC_RENDER_STATE_CACHE::Get();
        ForgetRenderStatesForTest();
        // Cached states describe what was set before this test; if they were kept, a state that
        // looks already set might not reach this device.
        InvalidateCachedDeviceStates();
        const std::string effect =
            ReadProjectEffect(GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_RENDER_NODE::EFFECT_FILE_NAME);
        ASSERT_FALSE(effect.empty());
        Folder.WriteFile(
            std::string("data/") + GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_RENDER_NODE::EFFECT_FILE_NAME, effect);
        PERSISTENT_SYSTEM::GetInstance().MountInputDirectory("", Folder.GetPhysicalPath("data\\"), false,
                                                             true, false, true, false);
        // The main frame clock is read next, so a main target has to be running by now.
        ItStartsTheMainTarget = !GRAPHIC_SYSTEM::HasMainTarget();
        if (ItStartsTheMainTarget)
            GRAPHIC_SYSTEM::StartMainTarget();
        FormerStep = GRAPHIC_SYSTEM::GetMainFrameClock()->TimeStep;
        FormerTime = GRAPHIC_SYSTEM::GetMainFrameClock()->Time;
        Randomizer.Install();
        // Seeded after the generator is installed, so that the seed applies to the generator the
        // emitter draws from.
        SetRandomSeed(77);
        Manager = new GRAPHIC_PARTICLE_SYSTEM_MANAGER();
        Manager->InitializePool();
        FormerManager = GRAPHIC_PARTICLE_SYSTEM_MANAGER::SetInstance(Manager.Get());
        Camera = new SPATIAL_PERSPECTIVE_CAMERA();
        Target.PushCamera(Camera.Get());
        Camera->ObserverMatrix.Value = MATH_MATRIX_4X4::Identity;
        // The inverse is set as well because the billboard's corner axes are taken from it.
        Camera->InverseObserverMatrix.Value = MATH_MATRIX_4X4::Identity;
        Camera->ObserverProjectionMatrix.Value = MATH_MATRIX_4X4::Identity;
        Target.SetViewport(0, 0, WIDTH, HEIGHT);
    }
    void TearDown() override
    {
        // The camera is null when SetUp returned early; nothing was pushed then, so there is
        // nothing to pop.
        if (!Camera.IsNull())
            Target.PopCamera();
        GRAPHIC_PARTICLE_SYSTEM_MANAGER::SetInstance(FormerManager.Get());
        Manager.Reset();
        Randomizer.Restore();
        if (GRAPHIC_SYSTEM::GetMainFrameClock() != nullptr)
        {
            // Done before a possible shutdown, because the clock is reached through the graphic
            // system.
            GRAPHIC_SYSTEM::GetMainFrameClock()->TimeStep = FormerStep;
            GRAPHIC_SYSTEM::GetMainFrameClock()->Time = FormerTime;
        }
        if (ItStartsTheMainTarget)
            GRAPHIC_SYSTEM::Shutdown();
        // Put back after the shutdown, so that states changed by the drawing or the shutdown do
        // not stay in the cache that later tests see.
        GRAPHIC_RENDER_STATE_CACHE::Get() = SavedCache;
        InvalidateCachedDeviceStates();
        GraphicTextureDrawTest::TearDown();
    }

    GRAPHIC_RENDER_STATE_CACHE SavedCache;
    PERSISTENT_TEST_FOLDER Folder;
    GRAPHIC_TEST_CURRENT_RENDER_TARGET Target;
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> Camera;
    MATH_TEST_RANDOMIZER Randomizer;
    COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM_MANAGER> Manager;
    COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM_MANAGER> FormerManager;
    // False until SetUp has found no main target, so a set-up that ended early does not shut down
    // a target it never started.
    bool ItStartsTheMainTarget = false;
    PRIMITIVE_TIME FormerStep;
    PRIMITIVE_TIME FormerTime;
};

TEST_F(GraphicParticleDrawTest, ASeededAdditiveSystemOfWhiteParticlesLightsThePixelsWhereTheyProject)
{
    COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> system(new GRAPHIC_PARTICLE_SYSTEM());
    GRAPHIC_PARTICLE_SYSTEM_EMITTER *emitter = new GRAPHIC_PARTICLE_SYSTEM_EMITTER();
    system->RootPipelineObject = emitter;
    // Set by hand, since the updates run before the system is drawn for the first time.
    system->ItIsInView = true;
    // The box is flat at depth 0.5, inside the clip range. Its edge at 0.7 plus a half size of
    // 0.05 ends at 0.75, which keeps the picture's corners black.
    emitter->EmitterShape = new GRAPHIC_PARTICLE_EMITTER_SHAPE_BOX(MATH_VECTOR_3(-0.7f, -0.7f, 0.5f),
                                                                   MATH_VECTOR_3(0.7f, 0.7f, 0.5f));
    // Without speed the particles stay where they were emitted, within the box.
    emitter->EmissionSpeed = MATH_RANDOM_REAL_PARAMETER(0.0f);
    emitter->EmissionRate = MATH_RANDOM_REAL_PARAMETER(100.0f);
    // Half of white: one particle gives mid grey, and 0.5 + 0.5 = 1 makes two on one spot full
    // white.
    emitter->Color = MATH_RANDOM_COLOR_PARAMETER(MATH_VECTOR_4(0.5f, 0.5f, 0.5f, 1.0f));
    emitter->Size = MATH_RANDOM_REAL_PARAMETER(0.05f);
    emitter->NextPipelineObject = new GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_VISUALIZER();
    ASSERT_TRUE(Manager->AllocateParticleBlock(*system)) << TakePendingErrorMessage();
    ASSERT_EQ(TakePendingErrorMessage(), "");
    for (INT32 frame = 1; frame <= 4; ++frame)
    {
        GRAPHIC_SYSTEM::GetMainFrameClock()->Time = PRIMITIVE_TIME(0.02f * REAL32(frame));
        GRAPHIC_SYSTEM::GetMainFrameClock()->TimeStep = PRIMITIVE_TIME(0.02f);
        Manager->Update();
    }

    EXPECT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, BLACK, 1.0f, 0));
    Target.Begin();
    system->Render();
    Target.RenderNodeTables();
    Target.End();
    const std::vector<UINT8> pixels = ReadBack();

    // Every live particle's centre is lit; where two overlap, their halves of white add up.
    std::set<std::pair<INT32, INT32>> lit_pixels;
    INT32 live_count = 0;
    for (INT32 index = 0; index < system->GetParticleSet().ParticleCount; ++index)
    {
        const GRAPHIC_PARTICLE &particle = system->GetParticleSet().ParticleArray[index];
        if (particle.Mask == 0)
            continue;
        ++live_count;
        // Maps -1..1 to 0..WIDTH: X = -0.7 gives 0.3 x 0.5 = 0.15 of the width. Rows count from
        // the top, so Y is turned round: Y = 0.7 gives 0.15 of the height.
        const INT32 x = INT32((particle.WorldPosition.X + 1.0f) * 0.5f * REAL32(WIDTH));
        const INT32 row = INT32((1.0f - particle.WorldPosition.Y) * 0.5f * REAL32(HEIGHT));
        const UINT32 pixel = GetPixel(pixels, x, row);
        // Half of 255 is 127.5, so 0x7F accepts rounding either way; a lower bound is used because
        // overlapping particles are brighter.
        EXPECT_GE((pixel >> 16) & 0xFF, 0x7Fu) << "particle " << index << " at " << x << ", " << row;
        EXPECT_EQ((pixel >> 16) & 0xFF, pixel & 0xFF) << "grey";
        lit_pixels.insert({x, row});
    }
    // A rate of 100 over four steps of 0.02 s makes 8 units; 7 is accepted because rounding can
    // hold the last one back.
    EXPECT_GE(live_count, 7);
    EXPECT_EQ(GetPixel(pixels, 1, 1), BLACK) << "outside the box";
    EXPECT_EQ(GetPixel(pixels, WIDTH - 2, HEIGHT - 2), BLACK) << "outside the box";

    // Two particles on one spot add their light.
    GRAPHIC_PARTICLE_SET &set = system->GetParticleSet();
    for (INT32 index = 0; index < set.ParticleCount; ++index)
    {
        // Only the records 0 and 1 stay live; a mask of 0 marks the others as free, so their new
        // position does not matter.
        set.ParticleArray[index].Mask = index < 2 ? 1 : 0;
        set.ParticleArray[index].Position = MATH_VECTOR_3(0.0f, 0.0f, 0.5f);
    }
    // The visualizer is run directly, not through the manager's update, so the emitter cannot add
    // particles and the vertices hold just these two.
    system->GetVisualizerList()[0]->Process(set);
    EXPECT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, BLACK, 1.0f, 0));
    Target.Begin();
    system->Render();
    Target.RenderNodeTables();
    Target.End();
    const std::vector<UINT8> added = ReadBack();
    EXPECT_EQ(GetPixel(added, WIDTH / 2, HEIGHT / 2), WHITE);
    // The half size of 0.05 covers 0.05 x WIDTH / 2 pixels, so 8 pixels lie beyond the quad as
    // long as WIDTH is below 320.
    EXPECT_EQ(GetPixel(added, WIDTH / 2 + 8, HEIGHT / 2), BLACK) << "beyond the quad's half size of 0.05";
}
