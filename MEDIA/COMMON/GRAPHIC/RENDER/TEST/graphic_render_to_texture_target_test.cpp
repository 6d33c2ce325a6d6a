/*
 * Runs the render-to-texture surfaces, their pool, the targets that own them and the passes that
 * feed or read those targets against a device that only records its calls as text lines. A test
 * clears the log, drives one object and compares the lines left behind with the handles and sizes
 * the object reports. Much of what is touched is process-wide: the device, the pool, the screen
 * hooks, the clear colour, the view index, the frame counter and the configuration. The fixture
 * swaps the first three around each test, and tests that change others put back what they saved.
 * Frames advance only by CountFrame, which is how the once-per-frame rules are tested.
 */
#include "HOST/DEVICE/host_recording_device.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_configuration.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_render_test_support.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_test_current_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_model.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_dynamic_environment_map_pass.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_dynamic_environment_map_to_texture_pass.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_dynamic_environment_map_to_texture_target.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_fake_sunlight_pass.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_projective_shadow_to_texture_target.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_surface_pool.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_static_cluster_table.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_2d_texture.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_dds_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// A fresh surface pool and a recording device for each test; the former pool and no device
// afterwards.
class GraphicRenderToTextureTargetTest : public testing::Test
{
protected:
    // The order matters: the pool is installed before its hooks are connected, and the former
    // hooks are saved and emptied before ConnectToScreen adds to them. Connecting earlier would
    // put the pool's hooks into SavedHooks and then wipe them.
    void SetUp() override
    {
        // Asks HasInstance first because GetInstance can make a pool on demand, and a pool made
        // only to be saved would outlive the test.
        if (GRAPHIC_RENDER_SURFACE_POOL::HasInstance())
            SavedPool = GRAPHIC_RENDER_SURFACE_POOL::GetInstance();
        Pool = new GRAPHIC_RENDER_SURFACE_POOL;
        GRAPHIC_RENDER_SURFACE_POOL::SetInstance(Pool.Get());
        HOST_PRESENTATION presentation;
        presentation.BackBufferWidth = 320;
        presentation.BackBufferHeight = 240;
        Device = new HOST_RECORDING_DEVICE(presentation);
        GRAPHIC_SYSTEM::SetDevice(Device);
        // Gives the viewport stack an entry of the back buffer's size. This is the 320 x 240
        // viewport that a surface's End is later expected to return to.
        GRAPHIC_SYSTEM::SetViewportStackEntry(320, 240);
        SavedHooks = GRAPHIC_SCREEN::GetDeviceHooks();
        GRAPHIC_SCREEN::SetDeviceHooks({});
        GRAPHIC_RENDER_SURFACE_POOL::ConnectToScreen();
    }
    // SavedPool is null when there was no pool before the test. SetInstance(nullptr) then leaves
    // GetInstance free to make one, unlike ReleaseInstance, so a test that released the pool does
    // not affect the next.
    void TearDown() override
    {
        GRAPHIC_SCREEN::SetDeviceHooks(SavedHooks);
        GRAPHIC_SYSTEM::SetDevice(nullptr);
        GRAPHIC_RENDER_SURFACE_POOL::SetInstance(SavedPool.Get());
    }

    // The device's lines that start with the text.
    std::vector<std::string> GetLines(const std::string &start) const
    {
        std::vector<std::string> lines;
        for (const std::string &line : Device->GetLineArray())
        {
            // With start position 0, rfind can match only at index 0, so this is a prefix test
            // that does not search the rest of the line.
            if (line.rfind(start, 0) == 0)
                lines.push_back(line);
        }
        return lines;
    }

    GRAPHIC_RENDER_SURFACE_POOL_REF SavedPool;
    // A counted reference, so the pool object stays alive for the test's own calls even after a
    // test releases the shared instance.
    GRAPHIC_RENDER_SURFACE_POOL_REF Pool;
    GRAPHIC_DEVICE_HOOKS SavedHooks = {};
    // The fixture reads the log through this pointer and never deletes it. A test that installs
    // another device must assign it here too, or GetLines would go on reading the former one.
    HOST_RECORDING_DEVICE *Device = nullptr;
};
} // namespace

TEST_F(GraphicRenderToTextureTargetTest, SurfacesMakeTheDeviceObjectsTheirParametersAskFor)
{
    // One row of parameters with the device lines they must cause. A null line means that no
    // object of that sort may be made, and ItAnswersDepth says whether GetTexture must give the
    // depth texture rather than the colour one.
    struct SURFACE_CASE
    {
        INT32 ColorFormat;
        INT32 DepthKind;
        bool ItHasDepthResult;
        const char *ColorLine;
        const char *DepthLine;
        bool ItAnswersDepth;
    };
    // The two rows with format 18 and kind 2 differ only in the depth result flag: without it the
    // depth is a plain depth-stencil surface that cannot be read as a texture, with it the depth
    // is a texture and becomes the surface's answer. The last row has both textures, and the depth
    // one wins.
    const SURFACE_CASE cases[] = {
        {3, 0, false, "CreateTexture 64 32 1 1 21", nullptr, false},
        {12, 1, false, "CreateTexture 64 32 1 1 113", "CreateDepthStencilSurface 64 32 77", false},
        {14, 3, false, "CreateTexture 64 32 1 1 114", "CreateDepthStencilSurface 64 32 80", false},
        {18, 2, false, nullptr, "CreateDepthStencilSurface 64 32 75", false},
        {18, 2, true, nullptr, "CreateTexture 64 32 1 2 75", true},
        {3, 3, true, "CreateTexture 64 32 1 1 21", "CreateTexture 64 32 1 2 80", true},
    };
    for (const SURFACE_CASE &test_case : cases)
    {
        SCOPED_TRACE(testing::Message() << test_case.ColorFormat << " " << test_case.DepthKind << " "
                                        << test_case.ItHasDepthResult);
        // Empties the log for each row, so that the Create lines gathered below come from this
        // row's surface alone.
        Device->ClearLines();
        GRAPHIC_RENDER_SURFACE_REF surface(new GRAPHIC_RENDER_SURFACE);
        surface->Create(test_case.ColorFormat, 64, 32, test_case.DepthKind, test_case.ItHasDepthResult);
        std::vector<std::string> made = GetLines("Create");
        std::vector<std::string> expected;
        // Colour comes before depth here because the surface must make its objects in that order;
        // the comparison below goes by position.
        for (const char *line : {test_case.ColorLine, test_case.DepthLine})
        {
            if (line != nullptr)
                expected.push_back(line);
        }
        // An assertion, not an expectation: with unequal counts the loop below would index past
        // the end of the shorter list.
        ASSERT_EQ(made.size(), expected.size()) << testing::PrintToString(made);
        // The table gives only the start of each line, so a match at position 0 is enough and any
        // further fields of the recorded line are left open.
        for (size_t index = 0; index < made.size(); ++index)
            EXPECT_EQ(made[index].rfind(expected[index], 0), 0u) << made[index];
        EXPECT_EQ(surface->ColorSurface != 0, test_case.ColorLine != nullptr);
        EXPECT_EQ(surface->DepthSurface != 0, test_case.DepthLine != nullptr);
        const HOST_TEXTURE_HANDLE result =
            test_case.ItAnswersDepth ? surface->DepthTexture : surface->ColorTexture;
        EXPECT_EQ(surface->GetTexture(), result);
        // Skips just the row {18, 2, false}, which has neither a colour texture nor a depth
        // texture, so there is no non-zero handle to expect.
        if (test_case.ItAnswersDepth || test_case.ColorLine != nullptr)
        {
            EXPECT_NE(surface->GetTexture(), 0u);
        }
        surface->ReleaseDeviceObjects();
        // The bitwise OR of the four handles is 0 only if each of them is 0, so one check covers
        // them all.
        EXPECT_EQ(surface->ColorTexture | surface->ColorSurface | surface->DepthTexture |
                      surface->DepthSurface,
                  0u);
    }
}

// Begin must push one viewport and End pop it, with the device's target, depth surface and
// viewport switched each time. The full log is compared, so an extra or reordered device call
// fails the test as well.
TEST_F(GraphicRenderToTextureTargetTest, BeginAndEndSwitchTheRenderTargetAndNestTheViewport)
{
    GRAPHIC_RENDER_SURFACE_REF surface(new GRAPHIC_RENDER_SURFACE);
    surface->Create(3, 64, 32, 2, false);
    // Kept as a starting value because the stack already holds what SetUp put there; the test
    // checks the change by one, not an absolute depth.
    const INT32 depth = GRAPHIC_SYSTEM::GetViewportStackDepth();
    Device->ClearLines();
    surface->Begin();
    EXPECT_EQ(GRAPHIC_SYSTEM::GetViewportStackDepth(), depth + 1);
    EXPECT_EQ(Device->GetRenderTarget(), surface->ColorSurface);
    EXPECT_EQ(Device->GetDepthStencilSurface(), surface->DepthSurface);
    // The fourth argument ends up in the top byte of the recorded colour: 0x10, 0x20, 0x30, 0x40
    // is logged as 0x40102030.
    EXPECT_TRUE(surface->FillColor(0x10, 0x20, 0x30, 0x40));
    surface->End();
    EXPECT_EQ(GRAPHIC_SYSTEM::GetViewportStackDepth(), depth);
    EXPECT_EQ(Device->GetRenderTarget(), HOST_BACK_BUFFER_SURFACE);
    EXPECT_EQ(Device->GetDepthStencilSurface(), HOST_BACK_BUFFER_DEPTH_SURFACE);
    // Handles 1 and 2 in the last lines are the back buffer and its depth surface, as the two
    // checks above confirm. The viewport is set after the target in both halves, and End's
    // viewport is the 320 x 240 entry below the popped one.
    const std::vector<std::string> expected = {
        "SetRenderTarget " + std::to_string(surface->ColorSurface),
        "SetDepthStencilSurface " + std::to_string(surface->DepthSurface),
        "SetViewport 0 0 64 32 0 1",
        "ColorFill " + std::to_string(surface->ColorSurface) + " 0x40102030",
        "SetRenderTarget 1",
        "SetDepthStencilSurface 2",
        "SetViewport 0 0 320 240 0 1"};
    EXPECT_EQ(Device->GetLineArray(), expected);
}

TEST_F(GraphicRenderToTextureTargetTest, ASurfaceMadeWithoutADeviceIsMadeAtItsFirstBeginAndAfterItsRelease)
{
    // Taking the device away first makes Create store only its parameters; the handles stay 0
    // until a Begin finds a device.
    GRAPHIC_SYSTEM::SetDevice(nullptr);
    GRAPHIC_RENDER_SURFACE_REF surface(new GRAPHIC_RENDER_SURFACE);
    surface->Create(12, 16, 8, 1, false);
    EXPECT_EQ(surface->ColorSurface | surface->DepthSurface, 0u);
    HOST_PRESENTATION presentation;
    // Assigned to the fixture's member so that GetLines reads this device. Its log starts empty,
    // so the counts below need no clearing first.
    Device = new HOST_RECORDING_DEVICE(presentation);
    GRAPHIC_SYSTEM::SetDevice(Device);
    surface->Begin();
    surface->End();
    // Two objects, the colour texture and the depth surface, both made by the first Begin from the
    // parameters given to Create before there was a device.
    EXPECT_EQ(GetLines("Create").size(), 2u);
    EXPECT_EQ(GetLines("CreateTexture 16 8 1 1 113").size(), 1u);
    // Only both surfaces missing make the surface again.
    Device->ClearLines();
    surface->Begin();
    surface->End();
    EXPECT_TRUE(GetLines("Create").empty());
    // After a release both handles are 0 again, so the next Begin remakes the objects with the
    // same 16 x 8 size and formats. The log still dates from the last ClearLines, and the check
    // above showed it had no Create line, so each count of 1 belongs to this remaking.
    surface->ReleaseDeviceObjects();
    surface->Begin();
    surface->End();
    EXPECT_EQ(GetLines("CreateTexture 16 8 1 1 113").size(), 1u);
    EXPECT_EQ(GetLines("CreateDepthStencilSurface 16 8 77").size(), 1u);
}

// Follows the pool through its life: filling its 15 entries, lookup by owner, overflow, a device
// reset, and an entry freed and taken again. The steps build on each other, so their order cannot
// be changed freely.
TEST_F(GraphicRenderToTextureTargetTest, ThePoolFindsSurfacesByOwnerAndServesASixteenthUnpooled)
{
    std::vector<GRAPHIC_RENDER_TO_TEXTURE_TARGET_REF> targets;
    for (INT32 index = 0; index < 16; ++index)
        targets.push_back(GRAPHIC_RENDER_TO_TEXTURE_TARGET_REF(new GRAPHIC_RENDER_TO_TEXTURE_TARGET));
    TEST_DIAGNOSTICS diagnostics;
    // Targets 0 to 14 take entries 0 to 14 in order, which the checks on entries 14 and 3 rely on.
    // Filling the last entry must not warn yet.
    for (INT32 index = 0; index < 15; ++index)
        targets[index]->CreateSurface(3, 32, 32, 2, false);
    // Equal parameters, yet every target has its own surface.
    EXPECT_NE(targets[0]->Surface.Get(), targets[1]->Surface.Get());
    EXPECT_EQ(Pool->GetEntry(14), targets[14]->Surface.Get());
    EXPECT_EQ(diagnostics.GetCount(DIAGNOSTIC_KIND::Warning), 0);

    // The pool knows a surface by its owner, whatever is asked for.
    targets[0]->BeginSurface();
    targets[0]->End();
    GRAPHIC_RENDER_SURFACE *first = targets[0]->Surface.Get();
    // Asks for another format and size, but the pool finds this owner's entry and gives back the
    // same surface, still 32 wide and of format 3. A caller that wants new parameters must release
    // its surface first.
    targets[0]->CreateSurface(14, 128, 64, 0, false);
    EXPECT_EQ(targets[0]->Surface.Get(), first);
    EXPECT_EQ(first->Width, 32);
    EXPECT_EQ(first->ColorFormat, 3);

    // The sixteenth is served, held by its target only, and reported once.
    targets[15]->CreateSurface(3, 8, 8, 0, false);
    // The repeated call must not add a second warning, hence the expected count of 1 below.
    targets[15]->CreateSurface(3, 8, 8, 0, false);
    GRAPHIC_RENDER_SURFACE *unpooled = targets[15]->Surface.Get();
    ASSERT_NE(unpooled, nullptr);
    EXPECT_FALSE(Pool->HoldsSurface(unpooled));
    EXPECT_EQ(diagnostics.GetCount(DIAGNOSTIC_KIND::Warning), 1);
    EXPECT_NE(unpooled->ColorSurface, 0u);
    // Calls the hook that ConnectToScreen installed in SetUp, as a device reset would. Only the
    // device objects go: both surfaces stay linked to their targets with a colour handle of 0.
    GRAPHIC_SCREEN::GetDeviceHooks().ReleaseSurfacePool();
    EXPECT_EQ(unpooled->ColorSurface, 0u) << "a reset releases the unpooled surface too";
    EXPECT_EQ(first->ColorSurface, 0u);

    // Letting go of a pooled surface empties its entry for the next target.
    targets[3]->ReleaseSurface();
    EXPECT_EQ(Pool->GetEntry(3), nullptr);
    EXPECT_FALSE(targets[3]->Surface.IsValid());
    EXPECT_EQ(targets[3]->GetSurfaceFrame(), GRAPHIC_RENDER_SURFACE::NO_OWNER_FRAME);
    // Drops the unpooled surface's holder first. Entries 0 to 14 are still taken except number 3,
    // so the late target can only land there.
    targets[15].Reset();
    GRAPHIC_RENDER_TO_TEXTURE_TARGET_REF late(new GRAPHIC_RENDER_TO_TEXTURE_TARGET);
    late->CreateSurface(3, 8, 8, 0, false);
    EXPECT_EQ(Pool->GetEntry(3), late->Surface.Get());
    // A destroyed target gives its entry back.
    late.Reset();
    EXPECT_EQ(Pool->GetEntry(3), nullptr);
}

// Tells two empty states of the pool apart: after ReleaseInstance GetInstance answers null, while
// after SetInstance(nullptr) it makes a new pool. Code that runs after the release therefore has
// to cope with a null pool.
TEST_F(GraphicRenderToTextureTargetTest, ReleasedPoolIsNotMadeAgainUntilOneIsSet)
{
    GRAPHIC_RENDER_SURFACE_POOL::ReleaseInstance();
    EXPECT_FALSE(GRAPHIC_RENDER_SURFACE_POOL::HasInstance());
    EXPECT_EQ(GRAPHIC_RENDER_SURFACE_POOL::GetInstance(), nullptr);
    // Without a pool a target still gets a surface of its own.
    GRAPHIC_RENDER_TO_TEXTURE_TARGET target;
    target.CreateSurface(3, 8, 8, 0, false);
    EXPECT_TRUE(target.Surface.IsValid());
    GRAPHIC_RENDER_SURFACE_POOL::SetInstance(nullptr);
    EXPECT_NE(GRAPHIC_RENDER_SURFACE_POOL::GetInstance(), nullptr);
    EXPECT_TRUE(GRAPHIC_RENDER_SURFACE_POOL::HasInstance());
}

// The target's texture holds no image data of its own: size, device handle and state come from the
// target, and it must cope with having no surface yet and with the target being gone.
TEST_F(GraphicRenderToTextureTargetTest, TheTargetsTextureAnswersFromTheTarget)
{
    GRAPHIC_RENDER_TO_TEXTURE_TARGET_REF target(new GRAPHIC_RENDER_TO_TEXTURE_TARGET);
    GRAPHIC_RENDER_TO_TEXTURE_TARGET::TEXTURE &texture = *target->Texture;
    EXPECT_STREQ(texture.GetMetaType()->GetName().GetCharacters(), "TEXTURE");
    // Before CreateSurface the target has no surface, so the handle is 0 rather than an error.
    EXPECT_EQ(texture.GetDeviceTexture(), 0u);
    target->CreateSurface(3, 64, 32, 2, false);
    // CreateSurface also writes the asked size into the viewport fields, and the texture's width
    // and height are read from there.
    EXPECT_EQ(target->ViewportXPixelCount.GetValue(), 64);
    EXPECT_EQ(texture.GetWidth(), 64u);
    EXPECT_EQ(texture.GetHeight(), 32u);
    EXPECT_EQ(texture.GetDeviceTexture(), target->Surface->ColorTexture);
    const GRAPHIC_TEXTURE_STATES &states = texture.TextureStates;
    // Compared as one vector so that a failure prints all seven modes together. The order of the
    // two lists must stay the same.
    EXPECT_EQ((std::vector<INT32>{states.MimificationFilter, states.MagnificationFilter, states.UTilingMode,
                                  states.VTilingMode, states.WTilingMode, states.CompareMode,
                                  states.CompareFunction}),
              (std::vector<INT32>{1, 1, 1, 1, 2, 0, 0}));
    EXPECT_FALSE(states.Load8BitPerComponent);
    EXPECT_TRUE(states.Compress);
    EXPECT_EQ(target->ColorFormat, 3);
    EXPECT_EQ(target->DepthKind, 2);

    // The size follows the viewport fields.
    target->ViewportYPixelCount.SetValue(16);
    EXPECT_EQ(texture.GetHeight(), 16u);

    // Selecting notes the stage's cache, with no device call.
    Device->ClearLines();
    texture.Select(2);
    // Each stage has its own cache slot at the base index plus the stage number, so stage 2 is
    // read at base + 2. The slot holds the texture's state identifier, not its device handle.
    EXPECT_EQ(GetCachedDeviceState(GRAPHIC_CACHED_TEXTURE_STATE_INDEX + 2),
              UINT32(texture.GetStateIdentifier()));
    EXPECT_TRUE(Device->GetLineArray().empty());
    // Takes the stage number and overwrites that slot with 0xFFFFFFFF, so the stage no longer
    // counts as having this target's texture set.
    target->ForgetTextureSet(2);
    EXPECT_EQ(GetCachedDeviceState(GRAPHIC_CACHED_TEXTURE_STATE_INDEX + 2), 0xFFFFFFFFu);

    // A texture that outlives its target answers nothing.
    COUNTED_REF_TO_<GRAPHIC_RENDER_TO_TEXTURE_TARGET::TEXTURE> kept(&texture);
    // From here on only kept holds the texture. Its way back to the target must have been cut by
    // the target's end, or the calls below would reach a destroyed object.
    target.Reset();
    EXPECT_EQ(kept->GetWidth(), 0u);
    EXPECT_EQ(kept->GetDeviceTexture(), 0u);
    // There is no result to check: the call only has to return without a target to render.
    kept->Update();
}

// A target remembers the format, depth kind and size it was given, so it can ask for an equal
// surface when its link has been emptied. The values 12, 32, 16 and 1 are all checked again on the
// recovered surface.
TEST_F(GraphicRenderToTextureTargetTest, BeginSurfaceRecoversALostSurfaceAndStampsIt)
{
    GRAPHIC_RENDER_TO_TEXTURE_TARGET target;
    target.CreateSurface(12, 32, 16, 1, false);
    GRAPHIC_RENDER_SURFACE *surface = target.Surface.Get();
    // The link is lost (the pool entry is emptied behind the target's back).
    Pool->RemoveSurface(surface);
    ASSERT_FALSE(target.Surface.IsValid());
    // Moves the counter on after CreateSurface, so the stamp checked below has to come from Begin
    // in this frame.
    GRAPHIC_SYSTEM::CountFrame();
    target.Begin();
    ASSERT_TRUE(target.Surface.IsValid());
    // Read anew from the target: the pointer taken before the removal belongs to the former
    // surface and must not be used any more.
    GRAPHIC_RENDER_SURFACE &recovered = *target.Surface.Get();
    EXPECT_EQ(recovered.Owner, &target);
    EXPECT_EQ(recovered.OwnerFrame, GRAPHIC_SYSTEM::GetFrameCounter());
    EXPECT_EQ(recovered.Width, 32);
    EXPECT_EQ(recovered.Height, 16);
    EXPECT_EQ(recovered.ColorFormat, 12);
    EXPECT_EQ(recovered.DepthKind, 1);
    EXPECT_TRUE(target.IsRenderedThisFrame());
    target.End();
    // Counting a frame leaves the stamp alone. It now lies one behind the counter, and that
    // difference is what turns IsRenderedThisFrame false.
    GRAPHIC_SYSTEM::CountFrame();
    EXPECT_FALSE(target.IsRenderedThisFrame());
    EXPECT_EQ(target.GetSurfaceFrame(), GRAPHIC_SYSTEM::GetFrameCounter() - 1);
}

namespace
{
// File-level variables because the collector is installed as a plain function pointer and has no
// object to keep its results in. The test must zero the count before use.
INT32 CollectionCount = 0;
bool CollectedStaticOnly = false;

// Counts the collections.
void CountCollection(bool it_is_static_only)
{
    ++CollectionCount;
    // Keeps only the last call's argument, which is enough while the test expects a single
    // collection.
    CollectedStaticOnly = it_is_static_only;
}

// A pass that counts its node drawings and notes the current target and view meanwhile.
class COUNTING_PASS : public GRAPHIC_RENDER_PASS
{
public:
    // Draws nothing. The target calls it once for each node table, so one rendering of a target
    // adds 2 to RenderCount, and the noted target and view are those of the last call.
    void RenderNodes(GRAPHIC_RENDER_NODE_TABLE &) override
    {
        ++RenderCount;
        CurrentTarget = &GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget();
        ViewIndex = GRAPHIC_SYSTEM::GetCurrentViewIndex();
    }

    INT32 RenderCount = 0;
    GRAPHIC_RENDER_TARGET *CurrentTarget = nullptr;
    // Starts at -1, which is no view index the tests expect, so a pass that never ran cannot match
    // by chance.
    INT32 ViewIndex = -1;
};
} // namespace

// Update on the target's texture is what triggers the rendering. It may render once per frame,
// must clear to black whatever the global clear colour is, and must leave that colour, the view
// index and the device's target as they were.
TEST_F(GraphicRenderToTextureTargetTest, TheEnvironmentMapRendersOncePerFrameClearedToBlack)
{
    // The constructor's flag chooses the first pass: true gives a plain render pass, the default
    // gives the environment map's own pass.
    GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_TARGET plain_target(true);
    EXPECT_STREQ(plain_target.GetPass(0)->GetMetaType()->GetName().GetCharacters(), "GRAPHIC_RENDER_PASS");
    GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_TARGET target;
    EXPECT_EQ(target.GetPass(0)->GetMetaType(),
              GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_PASS::GetStaticMetaType());
    EXPECT_EQ(target.ItNeedsUpdate, 0);
    target.PrepareSurface();
    EXPECT_EQ(target.ItNeedsUpdate, 1);

    COUNTED_REF_TO_<COUNTING_PASS> pass(new COUNTING_PASS);
    // Replaces the target's own first pass with the counting one; the pass count of 1 checked
    // later shows that it is a replacement and not an addition.
    target.SetFirstPass(pass.Get());
    target.CreateSurface(3, 16, 16, 2, false);
    // While rendering, the target makes its table index the current view index, so the pass must
    // see 3 and the caller must find 0 again afterwards.
    target.TableIndex = 3;
    CollectionCount = 0;
    // The setter returns the collector it replaces. It is kept so that the process-wide one can be
    // put back at the end.
    const auto former_collector =
        GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_TARGET::SetVisibleGeometryCollector(
            &CountCollection);
    const RASTER_RGBA_REAL_PIXEL clear_color = GRAPHIC_SYSTEM::ClearColor;
    // A colour other than black, so that the Clear line with 0x00000000 proves the override and
    // the later comparison proves the restoring.
    GRAPHIC_SYSTEM::ClearColor = RASTER_RGBA_REAL_PIXEL(0.0f, 0.5f, 1.0f, 1.0f);
    GRAPHIC_SYSTEM::SetCurrentViewIndex(0);
    GRAPHIC_SYSTEM::CountFrame();
    Device->ClearLines();
    target.Texture->Update();
    // The second call in the same frame must do nothing: the counts below stay at one rendering,
    // one collection and one Clear.
    target.Texture->Update();
    EXPECT_EQ(pass->RenderCount, 2) << "the opaque and the transparent table, once";
    EXPECT_EQ(pass->CurrentTarget, &target);
    EXPECT_EQ(pass->ViewIndex, 3);
    EXPECT_EQ(CollectionCount, 1);
    EXPECT_TRUE(CollectedStaticOnly);
    EXPECT_EQ(GetLines("Clear"), (std::vector<std::string>{"Clear 7 0x00000000 1 0"}));
    EXPECT_EQ(GRAPHIC_SYSTEM::ClearColor, RASTER_RGBA_REAL_PIXEL(0.0f, 0.5f, 1.0f, 1.0f));
    EXPECT_EQ(GRAPHIC_SYSTEM::GetCurrentViewIndex(), 0);
    EXPECT_EQ(Device->GetRenderTarget(), HOST_BACK_BUFFER_SURFACE);
    EXPECT_EQ(target.GetPassCount(), 1);

    // The next frame renders again; a cluster table with clusters spares the collection.
    GRAPHIC_STATIC_CLUSTER_TABLE table;
    // A count of 1 is enough for the target to take its geometry from the table instead of calling
    // the collector.
    table.ClusterCount = 1;
    target.StaticClusterTable = &table;
    GRAPHIC_SYSTEM::CountFrame();
    target.Texture->Update();
    // Two calls per frame over two frames make 4, while the collection count stays at 1 from the
    // first frame.
    EXPECT_EQ(pass->RenderCount, 4);
    EXPECT_EQ(CollectionCount, 1);
    // The table is a local declared after the target and so is destroyed before it; the link is
    // cut first so that the target never holds a dead pointer.
    target.StaticClusterTable = nullptr;

    GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_TARGET::SetVisibleGeometryCollector(former_collector);
    GRAPHIC_SYSTEM::ClearColor = clear_color;
}

namespace
{
// Writes a 4 x 4 A8R8G8B8 DDS file.
void WriteDdsFile(const PRIMITIVE_TEXT &physical_path)
{
    // Size, pixel format and mipmap count are set before AllocateData, which takes no arguments
    // and has only the header to size the data by. The pixels are not filled in, since the tests
    // look only at size and path.
    COUNTED_REF_TO_<GRAPHIC_DDS_FILE> file(new GRAPHIC_DDS_FILE());
    file->Header.Width = 4;
    file->Header.Height = 4;
    file->SetPixelFormat(32, true, false, 0);
    file->SetMipmapCount(1);
    file->AllocateData();
    file->SaveTo(physical_path);
}

// Mounts the folder's "sky" directory as the root of the file system, afresh.
void MountFolder(PERSISTENT_TEST_FOLDER &folder)
{
    // Unmounting first keeps repeated calls from stacking mounts. The tests call this again after
    // adding files, so that the new files are looked up in a fresh mount.
    PERSISTENT_SYSTEM::GetInstance().UnmountAll();
    PERSISTENT_SYSTEM::GetInstance().MountInputDirectory("", folder.GetPhysicalPath("sky\\"), true, true,
                                                         false, true, false);
}
} // namespace

// Walks the sky texture through a missing file, a found file and a changed name. The configured
// name stands for a .tga file, which must exist, while the pixels come from the .dds file beside
// it.
TEST_F(GraphicRenderToTextureTargetTest, TheSkyTextureIsTheDdsFileOfTheConfiguredTargaName)
{
    // Holds a reference to the installed configuration, if there is one, so that it survives being
    // replaced and can be put back at the end.
    COUNTED_REF_TO_<SCRIPT_CONFIGURATION> former(SCRIPT_CONFIGURATION::GetInstance());
    COUNTED_REF_TO_<SCRIPT_CONFIGURATION> configuration(new SCRIPT_CONFIGURATION);
    SCRIPT_CONFIGURATION::RestoreInstance(*configuration);
    // A watcher left from earlier use would hold a value read from the former configuration.
    // Without it the next LoadSkyTexture makes a new one on this configuration.
    GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_TARGET::ReleaseSkyTextureWatcher();
    PERSISTENT_TEST_FOLDER folder;
    // Puts a file into the sky directory so that there is a directory to mount before any texture
    // is in it.
    folder.WriteFile("sky/.keep", "");
    MountFolder(folder);
    {
        // Kept in its own block so that it catches the messages of this one failed load only. A
        // missing sky is a log line and a null result, not a warning.
        TEST_DIAGNOSTICS diagnostics;
        EXPECT_TRUE(GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_TARGET::LoadSkyTexture().IsNull());
        EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log), "Sky texture not found\n");
    }
    // The Targa file is only tested: the DDS file of its base name is loaded.
    folder.WriteFile("sky/sky.tga", "not read");
    WriteDdsFile(folder.GetPhysicalPath("sky/sky.dds"));
    MountFolder(folder);
    COUNTED_REF_TO_<GRAPHIC_2D_TEXTURE> sky =
        GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_TARGET::LoadSkyTexture();
    ASSERT_FALSE(sky.IsNull());
    EXPECT_NE(sky->GetDeviceTexture(), 0u);
    // The 4 x 4 size is the one WriteDdsFile gives, so this line shows that the DDS file reached
    // the device, and only once.
    EXPECT_EQ(GetLines("CreateTexture 4 4").size(), 1u);
    EXPECT_EQ(sky->GetSourcePath().GetCharacters(), std::string("sky.dds"));
    EXPECT_TRUE(sky->TextureStates.Compress);
    EXPECT_EQ(sky->TextureStates.UTilingMode, 2);
    EXPECT_EQ(sky->TextureStates.VTilingMode, 2);

    // Another name from the configuration; the watcher is made once.
    configuration->SetValue("RENDERING\\ENVIRONMENT_MAP\\sky_texture", SCRIPT_EXPRESSION_VALUE("night"));
    // Setting a value alone is not enough to rely on: the notification is what brings the new name
    // to the watcher that LoadSkyTexture reads.
    configuration->NotifyWatchers();
    // The new name has no files yet, so the null answer shows that the load follows the changed
    // name and does not fall back to sky.dds.
    EXPECT_TRUE(GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_TARGET::LoadSkyTexture().IsNull());
    folder.WriteFile("sky/night.tga", "not read");
    WriteDdsFile(folder.GetPhysicalPath("sky/night.dds"));
    MountFolder(folder);
    sky = GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_TARGET::LoadSkyTexture();
    ASSERT_FALSE(sky.IsNull());
    EXPECT_EQ(sky->GetSourcePath().GetCharacters(), std::string("night.dds"));
    // Four loads have run by now, yet the configuration still has a single watcher.
    EXPECT_EQ(configuration->GetWatcherCount(), 1);

    GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_TARGET::ReleaseSkyTextureWatcher();
    PERSISTENT_SYSTEM::GetInstance().UnmountAll();
    if (!former.IsNull())
        SCRIPT_CONFIGURATION::RestoreInstance(*former);
}

namespace
{
// What a caster's hierarchy model saw when asked for its nodes: the current target, the table's
// count and the near plane.
struct CASTER_VIEW
{
    GRAPHIC_RENDER_TARGET *Target;
    INT32 TargetCount;
    REAL32 NearPlaneDistance;
};
// Shared by the noting models and the test, which must clear it before rendering. The target
// pointers in it are only for comparing and are valid no longer than the target itself.
std::vector<CASTER_VIEW> CasterViews;

// A hierarchy model that notes what it sees when asked for its nodes.
class VIEW_NOTING_MODEL : public GRAPHIC_DYNAMIC_HIERARCHY_MODEL
{
public:
    // Adds no nodes at all, only a record. It reads the near plane during the call because the
    // shadow target changes it just for the time of the rendering.
    void AddRenderNodes() override
    {
        GRAPHIC_RENDER_TARGET &target = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget();
        CasterViews.push_back({&target, GRAPHIC_SYSTEM::GetRenderTargetCount(),
                               target.GetTopCamera()->GetNearPlaneDistance()->GetValue()});
    }
};
} // namespace

// The shadow target appends itself to the global target table for the rendering, draws its caster
// with the near plane brought in, then undoes both. With count targets in the table before, it
// sits at index count, the table holds count + 1, and afterwards that slot is null again.
TEST_F(GraphicRenderToTextureTargetTest, TheProjectiveShadowRendersOnceAtTheTablesEndWithTheNearPlaneMoved)
{
    GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_TARGET target;
    // Comes before PrepareSurface, which takes the surface's 128 x 64 size from the viewport.
    target.SetViewport(0, 0, 128, 64);
    target.PrepareSurface();
    ASSERT_TRUE(target.Surface.IsValid());
    EXPECT_EQ((std::vector<INT32>{target.Surface->ColorFormat, target.Surface->Width, target.Surface->Height,
                                  target.Surface->DepthKind, target.Surface->ItHasDepthResult}),
              (std::vector<INT32>{3, 128, 64, 2, 0}));
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> camera(new SPATIAL_PERSPECTIVE_CAMERA);
    target.PushCamera(camera.Get());
    // 1.5 is the camera's own distance. The caster must see 0.2 instead, and 1.5 must be back
    // after the update.
    camera->SetNearPlaneDistance(1.5f);
    COUNTED_REF_TO_<COUNTING_PASS> pass(new COUNTING_PASS);
    target.SetFirstPass(pass.Get());
    // The target reaches the noting model through its caster: the caster's table of dynamic models
    // holds a link to the part, whose AddRenderNodes is called once per rendering.
    GRAPHIC_DYNAMIC_MODEL_REF caster(new GRAPHIC_DYNAMIC_MODEL);
    COUNTED_REF_TO_<VIEW_NOTING_MODEL> part(new VIEW_NOTING_MODEL);
    caster->DynamicModelTable.AppendItem(GRAPHIC_DYNAMIC_HIERARCHY_MODEL_LINK(part.Get()));
    target.Caster = caster.Get();
    CasterViews.clear();
    const INT32 count = GRAPHIC_SYSTEM::GetRenderTargetCount();
    GRAPHIC_SYSTEM::SetCurrentViewIndex(0);
    const RASTER_RGBA_REAL_PIXEL clear_color = GRAPHIC_SYSTEM::ClearColor;
    // White, so that the recorded clear to 0x00000000 can only come from the target's own
    // override.
    GRAPHIC_SYSTEM::ClearColor = RASTER_RGBA_REAL_PIXEL(1.0f, 1.0f, 1.0f, 1.0f);
    GRAPHIC_SYSTEM::CountFrame();
    Device->ClearLines();
    target.Texture->Update();
    target.Texture->Update();

    // Asserted because the lines below read element 0. One entry after two updates also shows that
    // the second update in a frame is skipped.
    ASSERT_EQ(CasterViews.size(), 1u);
    EXPECT_EQ(CasterViews[0].Target, &target);
    EXPECT_EQ(CasterViews[0].TargetCount, count + 1);
    EXPECT_FLOAT_EQ(CasterViews[0].NearPlaneDistance, 0.2f);
    EXPECT_EQ(pass->RenderCount, 2);
    EXPECT_EQ(pass->CurrentTarget, &target);
    EXPECT_EQ(pass->ViewIndex, count);
    EXPECT_EQ(GetLines("Clear"), (std::vector<std::string>{"Clear 7 0x00000000 1 0"}));
    EXPECT_FLOAT_EQ(camera->GetNearPlaneDistance()->GetValue(), 1.5f);
    EXPECT_EQ(GRAPHIC_SYSTEM::ClearColor, RASTER_RGBA_REAL_PIXEL(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(GRAPHIC_SYSTEM::GetRenderTargetCount(), count);
    EXPECT_EQ(GRAPHIC_SYSTEM::GetRenderTarget(count), nullptr);
    EXPECT_EQ(GRAPHIC_SYSTEM::GetCurrentViewIndex(), 0);
    EXPECT_EQ(Device->GetRenderTarget(), HOST_BACK_BUFFER_SURFACE);

    GRAPHIC_SYSTEM::CountFrame();
    target.Texture->Update();
    EXPECT_EQ(CasterViews.size(), 2u) << "the next frame draws again";

    GRAPHIC_SYSTEM::ClearColor = clear_color;
}

namespace
{
// A fresh configuration for the test's life, with no environment-map, sky or sunlight watcher
// before or after it, and no mount or render-state change left after it.
class ENVIRONMENT_CONFIGURATION
{
public:
    // The former configuration's watchers are dropped before the new one is installed, so the
    // classes under test must make theirs anew and read this test's values.
    ENVIRONMENT_CONFIGURATION()
        : Former(SCRIPT_CONFIGURATION::GetInstance()), Configuration(new SCRIPT_CONFIGURATION),
          SavedCache(GRAPHIC_RENDER_STATE_CACHE::Get())
    {
        ReleaseWatchers();
        SCRIPT_CONFIGURATION::RestoreInstance(*Configuration);
    }
    // The render-state cache is put back as a whole, so the cached device states are invalidated
    // right after it; otherwise they would still describe what the test had set. The watchers go
    // before the former configuration returns, so none made on the test's configuration is left.
    ~ENVIRONMENT_CONFIGURATION()
    {
        PERSISTENT_SYSTEM::GetInstance().UnmountAll();
        GRAPHIC_RENDER_STATE_CACHE::Get() = SavedCache;
        InvalidateCachedDeviceStates();
        ReleaseWatchers();
        if (!Former.IsNull())
            SCRIPT_CONFIGURATION::RestoreInstance(*Former);
    }
    // Static because it works only on process-wide objects; the constructor and the destructor
    // both need it.
    static void ReleaseWatchers()
    {
        GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS::ReleaseSharedObjects();
        GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_TARGET::ReleaseSkyTextureWatcher();
        GRAPHIC_RENDER_FAKE_SUNLIGHT_PASS::DisconnectFromScreen();
    }

    COUNTED_REF_TO_<SCRIPT_CONFIGURATION> Former;
    COUNTED_REF_TO_<SCRIPT_CONFIGURATION> Configuration;
    // A copy by value, taken before the test body runs, since the passes write to the one shared
    // cache.
    GRAPHIC_RENDER_STATE_CACHE SavedCache;
};

// A shader that asks for the reflection texture or not.
class REFLECTION_SHADER : public TEST_RENDER_SHADER
{
public:
    // Tells the base not to blend, in keeping with the test below, which draws only the opaque
    // node table.
    explicit REFLECTION_SHADER(bool it_needs) : TEST_RENDER_SHADER(false), ItNeeds(it_needs) {}
    bool NeedsReflectionTexture() const override { return ItNeeds; }

    bool ItNeeds;
};
} // namespace

// Checks both halves of the pass: SetUp, which takes the target's texture, the camera and the sky
// texture, and RenderNodes, which draws a mesh if the mesh is marked reflective or its shader asks
// for the reflection texture.
TEST_F(GraphicRenderToTextureTargetTest, TheEnvironmentMapPassTakesTheSkyTextureAndAddsReflectiveMeshesOnly)
{
    // Declared first and so destroyed last, after the pass and the target that were used under it.
    ENVIRONMENT_CONFIGURATION configuration;
    PERSISTENT_TEST_FOLDER folder;
    folder.WriteFile("sky/.keep", "");
    MountFolder(folder);
    COUNTED_REF_TO_<GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS> pass(
        new GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS);
    EXPECT_FALSE(pass->Initialize());
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> camera(new SPATIAL_PERSPECTIVE_CAMERA);
    COUNTED_REF_TO_<GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_TARGET> target(
        new GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_TARGET);
    {
        TEST_DIAGNOSTICS diagnostics;
        // Without a sky file SetUp still makes the shader and takes the texture and camera; only
        // the shader's texture table stays empty.
        pass->SetUp(target->Texture.Get(), camera.Get(), nullptr);
        EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log), "Sky texture not found\n");
    }
    ASSERT_FALSE(pass->ReflectionShader.IsNull());
    EXPECT_EQ(pass->ReflectionShader->TextureTable.GetItemCount(), 0);
    EXPECT_EQ(pass->EnvironmentTexture.Get(), target->Texture.Get());
    EXPECT_EQ(pass->EnvironmentCamera.Get(), camera.Get());

    folder.WriteFile("sky/sky.tga", "not read");
    WriteDdsFile(folder.GetPhysicalPath("sky/sky.dds"));
    MountFolder(folder);
    // Calling SetUp again on the same pass looks the sky texture up anew, which is how the file
    // added since then is found.
    pass->SetUp(target->Texture.Get(), camera.Get(), nullptr);
    GRAPHIC_GPU_SHADER &shader = *pass->ReflectionShader;
    ASSERT_EQ(shader.TextureTable.GetItemCount(), 1);
    ASSERT_FALSE(shader.TextureTable[0].IsNull());
    EXPECT_EQ(static_cast<GRAPHIC_2D_TEXTURE &>(*shader.TextureTable[0]).GetSourcePath().GetCharacters(),
              std::string("sky.dds"));
    // The sorting value is the texture's state identifier with bit 31 cleared: an identifier of
    // 0x80000005 would give 5.
    EXPECT_EQ(shader.SortingHashValue, shader.TextureTable[0]->GetStateIdentifier() & 0x7FFFFFFF);
    EXPECT_TRUE(shader.Blend);
    // One and One make the blend additive: the reflection is added to the colour already in the
    // target and darkens nothing.
    EXPECT_EQ(shader.SourceBlendFunction, GRAPHIC_BLEND_FUNCTION_One);
    EXPECT_EQ(shader.DestinationBlendFunction, GRAPHIC_BLEND_FUNCTION_One);
    EXPECT_EQ(pass->ReflectionDrawer.Shader.Get(), &shader);

    struct CASE
    {
        const char *Name;
        bool ItIsReflective;
        bool ItsShaderNeedsReflection;
        bool ItIsDrawn;
    };
    const CASE cases[] = {{"plain", false, false, false},
                          {"marked reflective", true, false, true},
                          {"shader needing the reflection", false, true, true}};
    std::vector<std::string> log;
    GRAPHIC_TEST_CURRENT_RENDER_TARGET scene;
    // Keeps the nodes, and through them their meshes, alive while the scene's tables refer to
    // them. Being declared after the scene, it is destroyed first, which is why ClearFrame runs at
    // the end of the test.
    std::vector<COUNTED_REF_TO_<TEST_RENDER_NODE>> nodes;
    std::vector<std::string> expected;
    for (const CASE &test_case : cases)
    {
        COUNTED_REF_TO_<TEST_RENDER_MESH> mesh(new TEST_RENDER_MESH(test_case.Name, &log));
        // Replaces the plain shader that the mesh's constructor set, so that each case controls
        // what its shader asks for.
        mesh->Shader = new REFLECTION_SHADER(test_case.ItsShaderNeedsReflection);
        mesh->ItIsReflective = test_case.ItIsReflective;
        nodes.emplace_back(new TEST_RENDER_NODE(mesh.Get()));
        scene.AddRenderNode(*nodes.back());
        if (test_case.ItIsDrawn)
            expected.push_back(test_case.Name);
    }
    pass->RenderNodes(scene.OpaqueNodeTable);
    // The meshes log their vertex updates as well as their drawings. Only drawings matter here, so
    // the update lines are taken out.
    log.erase(std::remove_if(log.begin(), log.end(),
                             [](const std::string &line) { return line.rfind("update ", 0) == 0; }),
              log.end());
    // Both lists are sorted because the test asks which meshes were drawn, not in what order. What
    // must remain is "marked reflective" and "shader needing the reflection".
    std::sort(log.begin(), log.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(log, expected);
    scene.ClearFrame();
}

// There is one environment map at a time, owned by one model. Setting it up for another model
// takes the camera from the former owner, and with the switch off the call makes neither pass nor
// camera.
TEST_F(GraphicRenderToTextureTargetTest, TheOwnersSetUpMakesTheConfiguredCameraOnlyWhileTheSwitchIsOn)
{
    ENVIRONMENT_CONFIGURATION configuration;
    PERSISTENT_TEST_FOLDER folder;
    folder.WriteFile("sky/.keep", "");
    MountFolder(folder);
    TEST_DIAGNOSTICS diagnostics;
    GRAPHIC_DYNAMIC_MODEL_REF first(new GRAPHIC_DYNAMIC_MODEL);
    GRAPHIC_DYNAMIC_MODEL_REF second(new GRAPHIC_DYNAMIC_MODEL);
    EXPECT_FALSE(GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS::ItIsEnabled) << "nothing turns it on";
    // The call has one effect even with the switch off: it makes the watchers, so the values set
    // below arrive by notification.
    GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS::SetUpEnvironmentMap(*first);
    EXPECT_EQ(GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS::GetCurrentPass(), nullptr);
    EXPECT_TRUE(first->EnvironmentCamera.IsNull());

    // The watchers came with the first call: a later change reaches them.
    configuration.Configuration->SetValue("RENDERING\\ENVIRONMENT_MAP\\camera_angle",
                                          SCRIPT_EXPRESSION_VALUE(60.0f));
    configuration.Configuration->SetValue("RENDERING\\ENVIRONMENT_MAP\\near_plane_distance",
                                          SCRIPT_EXPRESSION_VALUE(0.5f));
    // Delivers both changed values. It has to come before the next SetUpEnvironmentMap, which
    // builds the camera from what the watchers hold.
    configuration.Configuration->NotifyWatchers();
    GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS::ItIsEnabled = true;
    GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS::SetUpEnvironmentMap(*first);
    GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS *pass =
        GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS::GetCurrentPass();
    ASSERT_NE(pass, nullptr);
    ASSERT_NE(GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS::GetTarget(), nullptr);
    EXPECT_EQ(pass->EnvironmentTexture.Get(),
              GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS::GetTarget()->Texture.Get());
    EXPECT_EQ(GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS::GetCurrentOwner(), first.Get());
    ASSERT_FALSE(first->EnvironmentCamera.IsNull());
    EXPECT_EQ(pass->EnvironmentCamera.Get(), first->EnvironmentCamera.Get());
    const SPATIAL_PERSPECTIVE_CAMERA &camera = *first->EnvironmentCamera;
    // The configuration gives degrees and the matrix holds radians: 60 x 0.017453292 is about
    // 1.0472.
    EXPECT_FLOAT_EQ(camera.PerspectiveMatrix.YAngle.GetValue(), 60.0f * 0.017453292f);
    EXPECT_FLOAT_EQ(camera.PerspectiveMatrix.NearPlaneDistance.GetValue(), 0.5f);
    // No far plane was configured in this test, so 1000 is the default.
    EXPECT_FLOAT_EQ(camera.PerspectiveMatrix.FarPlaneDistance.GetValue(), 1000.0f);

    // Needs the switch still on. The second model gets a camera of its own and a new pass is made,
    // rather than the first one's being handed over.
    GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS::SetUpEnvironmentMap(*second);
    EXPECT_TRUE(first->EnvironmentCamera.IsNull()) << "the former owner lets its map go";
    EXPECT_FALSE(second->EnvironmentCamera.IsNull());
    EXPECT_NE(GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS::GetCurrentPass(), pass);
    EXPECT_EQ(GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS::GetCurrentOwner(), second.Get());
    // The switch is a process-wide flag that ReleaseWatchers does not set back, so the test turns
    // it off itself.
    GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS::ItIsEnabled = false;

    // Clears pass, target and owner together, so no shared object goes on referring to a model
    // after the test.
    GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS::ReleaseSharedObjects();
    EXPECT_EQ(GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS::GetCurrentPass(), nullptr);
    EXPECT_EQ(GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS::GetTarget(), nullptr);
    EXPECT_EQ(GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS::GetCurrentOwner(), nullptr);
}

// Initialize answers whether the pass can be used, and that depends on the sun texture. The camera
// and the shader are made either way, so a false answer still leaves both to look at.
TEST_F(GraphicRenderToTextureTargetTest, TheFakeSunlightPassNeedsASunTextureAndIsDroppedAtStartWithoutOne)
{
    ENVIRONMENT_CONFIGURATION configuration;
    COUNTED_REF_TO_<GRAPHIC_RENDER_FAKE_SUNLIGHT_PASS> pass(new GRAPHIC_RENDER_FAKE_SUNLIGHT_PASS);
    EXPECT_FALSE(pass->Initialize());
    ASSERT_FALSE(pass->SunCamera.IsNull());
    const SPATIAL_PERSPECTIVE_CAMERA &camera = *pass->SunCamera;
    // These are the values used with nothing configured; the angle of 90 degrees is about 1.5708
    // in radians.
    EXPECT_FLOAT_EQ(camera.PerspectiveMatrix.NearPlaneDistance.GetValue(), 14.2f);
    EXPECT_FLOAT_EQ(camera.PerspectiveMatrix.FarPlaneDistance.GetValue(), 1000.0f);
    EXPECT_FLOAT_EQ(camera.PerspectiveMatrix.YAngle.GetValue(), 90.0f * 0.017453292f);
    EXPECT_EQ(camera.ObserverMatrix.Position.GetValue(), MATH_VECTOR_3(100.0f, 100.0f, 100.0f));
    ASSERT_FALSE(pass->Shader.IsNull());
    EXPECT_TRUE(pass->Shader->Blend);
    EXPECT_EQ(pass->Shader->TextureTable.GetItemCount(), 0);

    COUNTED_REF_TO_<GRAPHIC_2D_TEXTURE> sun(new GRAPHIC_2D_TEXTURE);
    // The texture is given by hand, and the angle is changed along with it, so that the second
    // Initialize shows both being taken up on the same pass.
    pass->SunTexture = sun.Get();
    configuration.Configuration->SetValue("RENDERING\\FAKE_SUNLIGHT\\light_angle",
                                          SCRIPT_EXPRESSION_VALUE(30.0f));
    configuration.Configuration->NotifyWatchers();
    EXPECT_TRUE(pass->Initialize());
    // Read through the pass again and not through the earlier camera reference, since the second
    // Initialize may have made another camera. 30 degrees is about 0.5236 radians.
    EXPECT_FLOAT_EQ(pass->SunCamera->PerspectiveMatrix.YAngle.GetValue(), 30.0f * 0.017453292f);
    ASSERT_EQ(pass->Shader->TextureTable.GetItemCount(), 1);
    EXPECT_EQ(pass->Shader->TextureTable[0].Get(), sun.Get());
    EXPECT_EQ(pass->Shader->SortingHashValue, sun->GetStateIdentifier() & 0x7FFFFFFF);
    EXPECT_EQ(pass->Shader->SourceBlendFunction, GRAPHIC_BLEND_FUNCTION_One);
    EXPECT_EQ(pass->Shader->DestinationBlendFunction, GRAPHIC_BLEND_FUNCTION_One);
    EXPECT_EQ(pass->SunlightDrawer.Shader.Get(), pass->Shader.Get());

    // At the device's first start with the setting: made, then dropped for want of a texture.
    GRAPHIC_RENDER_FAKE_SUNLIGHT_PASS::ConnectToScreen();
    ASSERT_NE(GRAPHIC_SCREEN::GetDeviceHooks().CreateFakeSunlightPass, nullptr);
    GRAPHIC_SCREEN::GetDeviceHooks().CreateFakeSunlightPass();
    // The pass tested above was made directly and is not the shared instance. The hook makes its
    // own, which has no sun texture, so Initialize would answer false for it and no instance
    // remains.
    EXPECT_EQ(GRAPHIC_RENDER_FAKE_SUNLIGHT_PASS::GetInstance(), nullptr);
}
