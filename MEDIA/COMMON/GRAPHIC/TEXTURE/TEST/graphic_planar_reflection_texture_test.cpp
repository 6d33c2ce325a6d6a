/*
 * Checks the bookkeeping of planar reflections without looking at pixels: which planes share a
 * target, how a new target is set up, and what state holds while a reflection is drawn. A
 * recording device turns device calls into text lines, and a mesh notes the global render state at
 * the moment it is drawn. The pool, the main target, the state cache and the frame hooks are
 * shared by the whole process, so the fixture or the test itself saves what it changes and puts it
 * back. Tests that render push a camera on the main target first, then call RenderReflections,
 * which draws from a mirrored copy of it.
 */
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_render_test_support.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_surface_pool.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_planar_reflection_texture_target_pool.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/TEST/graphic_test_recording_device.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_planar_reflection_texture.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool_key.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// What a mesh saw when a reflection drew it.
struct REFLECTED_VIEW
{
    bool ItIsReflection;
    // While this is set the cull mode is meant to stay as the reflection turned it, even when a
    // shader asks for its own.
    bool ItIsCullingLocked;
    INT32 CullMode;
    // The slot in the system's table of render targets that was current during the draw.
    INT32 ViewIndex;
    GRAPHIC_RENDER_TARGET *Target;
    // Read from the camera on top of the current target, so it shows the mirrored eye and not the
    // view's.
    MATH_VECTOR_3 EyePosition;
};

// A mesh that notes what it sees when drawn.
class VIEW_NOTING_MESH : public TEST_RENDER_MESH
{
public:
    // Only a reference to the list is kept, so the test's vector has to outlive the mesh.
    explicit VIEW_NOTING_MESH(std::vector<REFLECTED_VIEW> &views) : TEST_RENDER_MESH("noting"), Views(views)
    {
    }
    void DrawPrimitives() override
    {
        const GRAPHIC_RENDER_STATE_CACHE &cache = GRAPHIC_RENDER_STATE_CACHE::Get();
        GRAPHIC_RENDER_TARGET &target = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget();
        // The values are given in the order of the struct's fields; a field moved there has to be
        // moved here too. They are copied at once, because the pool puts this state back before
        // RenderReflections returns.
        Views.push_back({GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::IsRenderingReflection(),
                         cache.CullingIsLocked, cache.CullMode, GRAPHIC_SYSTEM::GetCurrentViewIndex(),
                         GRAPHIC_SYSTEM::GetCurrentRenderTarget(),
                         target.GetTopCamera()->ObserverMatrix.Position.GetValue()});
    }

    std::vector<REFLECTED_VIEW> &Views;
};

// The frame's lighting updates seen.
INT32 LightingUpdateCount = 0;
void CountLightingUpdate()
{
    ++LightingUpdateCount;
}

// A camera whose copy is empty.
class UNCOPIED_CAMERA : public SPATIAL_PERSPECTIVE_CAMERA
{
public:
    // An empty reference leaves the pool with no camera to mirror, the case where nothing may be
    // pushed on the target.
    SPATIAL_CAMERA_REF CreateCopy() const override { return SPATIAL_CAMERA_REF(); }
};

// A recording device of 640 x 480, the main target over it, a fresh surface pool and a fresh
// reflection pool; the former pools afterwards.
class GraphicPlanarReflectionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (GRAPHIC_RENDER_SURFACE_POOL::HasInstance())
            SavedSurfacePool = GRAPHIC_RENDER_SURFACE_POOL::GetInstance();
        GRAPHIC_RENDER_SURFACE_POOL::SetInstance(new GRAPHIC_RENDER_SURFACE_POOL);
        if (GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::HasInstance())
            SavedPool = GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::GetInstance();
        GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::SetInstance(
            new GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL);
        // The main target may already exist; this records whether TearDown has to shut the system
        // down.
        ItStartsTheMainTarget = !GRAPHIC_SYSTEM::HasMainTarget();
        if (ItStartsTheMainTarget)
            GRAPHIC_SYSTEM::StartMainTarget();
        GRAPHIC_RENDER_TARGET &main_target = *GRAPHIC_SYSTEM::GetRenderTarget(0);
        SavedWidth = main_target.ViewportXPixelCount.GetValue();
        SavedHeight = main_target.ViewportYPixelCount.GetValue();
        // Odd on purpose: half of 641 is 320.5, so the expected width of 320 shows that the
        // halving rounds down.
        main_target.ViewportXPixelCount.SetValue(641);
        main_target.ViewportYPixelCount.SetValue(480);
        // Saved because a test switches it both ways.
        SavedHdr = GRAPHIC_SYSTEM::UseHDR;
    }
    void TearDown() override
    {
        GRAPHIC_SYSTEM::UseHDR = SavedHdr;
        GRAPHIC_RENDER_TARGET &main_target = *GRAPHIC_SYSTEM::GetRenderTarget(0);
        main_target.ViewportXPixelCount.SetValue(SavedWidth);
        main_target.ViewportYPixelCount.SetValue(SavedHeight);
        // Replaces the test's pool before a possible shutdown and before the surface pool is
        // changed, as its targets hold surfaces.
        GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::SetInstance(SavedPool.Get());
        if (ItStartsTheMainTarget)
            GRAPHIC_SYSTEM::Shutdown();
        GRAPHIC_RENDER_SURFACE_POOL::SetInstance(SavedSurfacePool.Get());
        // Drops any error still pending, so it cannot show up in a later test.
        ClearPendingError();
    }

    // Looks the instance up on each call, so it follows a test that swaps the pool midway. There
    // must be an instance, as the result is dereferenced.
    GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL &GetPool() const
    {
        return *GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::GetInstance();
    }

    GRAPHIC_RENDER_SURFACE_POOL_REF SavedSurfacePool;
    GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL_REF SavedPool;
    bool ItStartsTheMainTarget = false;
    bool SavedHdr = false;
    INT32 SavedWidth = 0;
    INT32 SavedHeight = 0;
};
} // namespace

TEST_F(GraphicPlanarReflectionTest, NearlyCoplanarPlanesShareATarget)
{
    struct CASE
    {
        const char *Name;
        GEOMETRIC_PLANE Second;
        bool ItIsShared;
    };
    const GEOMETRIC_PLANE floor(MATH_VECTOR_3(0, 1, 0), 0.0f);
    const CASE cases[] = {
        {"0.05 higher", {MATH_VECTOR_3(0, 1, 0), 0.05f}, true},
        {"0.05 lower", {MATH_VECTOR_3(0, 1, 0), -0.05f}, true},
        {"0.1 higher", {MATH_VECTOR_3(0, 1, 0), 0.1f}, false},
        {"a tilted normal", {MATH_VECTOR_3(0, 0.9995f, 0.03f), 0.0f}, false},
        {"the same plane", floor, true},
    };
    // The snap is 0.1 and the comparison is strict: a distance of 0.05 to either side shares the
    // target, a distance of 0.1 does not. The tilted normal leans by about 1.7 degrees, a dot
    // product of 0.9995 with the floor's, and that already needs a target of its own although the
    // distance is equal.
    for (const CASE &test_case : cases)
    {
        // A fresh pool for each case, so the table holds one target if the second plane shared the
        // first and two if it did not.
        GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::SetInstance(
            new GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL);
        const GRAPHIC_RENDER_TO_TEXTURE_TARGET_REF first =
            GetPool().GetReflectionTarget(floor, GEOMETRIC_SPHERE());
        const GRAPHIC_RENDER_TO_TEXTURE_TARGET_REF second =
            GetPool().GetReflectionTarget(test_case.Second, GEOMETRIC_SPHERE());
        EXPECT_EQ(first.Get() == second.Get(), test_case.ItIsShared) << test_case.Name;
        EXPECT_EQ(GetPool().TargetTable.GetItemCount(), test_case.ItIsShared ? 1 : 2) << test_case.Name;
    }
    // The cases above are chosen around this value and would have to change with it.
    EXPECT_FLOAT_EQ(GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::PlaneDistanceSnap, 0.1f);
}

TEST_F(GraphicPlanarReflectionTest, ANewTargetIsHalfTheMainTargetWithTheFormatOfTheHdrSwitchAtItsMaking)
{
    // Off while the floor's target is made and on for the wall's, so the two should differ in
    // colour format.
    GRAPHIC_SYSTEM::UseHDR = false;
    const GEOMETRIC_PLANE floor(MATH_VECTOR_3(0, 1, 0), 0.25f);
    const GRAPHIC_RENDER_TO_TEXTURE_TARGET_REF plain =
        GetPool().GetReflectionTarget(floor, GEOMETRIC_SPHERE());
    GRAPHIC_SYSTEM::UseHDR = true;
    const GRAPHIC_RENDER_TO_TEXTURE_TARGET_REF wall =
        GetPool().GetReflectionTarget(GEOMETRIC_PLANE(MATH_VECTOR_3(1, 0, 0), 2.0f), GEOMETRIC_SPHERE());
    // Asked again with the switch now on, the floor's plane still gives its first target; a change
    // of the switch does not remake it.
    EXPECT_EQ(GetPool().GetReflectionTarget(floor, GEOMETRIC_SPHERE()).Get(), plain.Get()) << "kept";

    // Compared as one list so that a failure prints all the values together. The size is half of
    // 641 x 480, rounded down to 320 x 240.
    EXPECT_EQ((std::vector<INT32>{plain->ColorFormat, plain->ViewportXPixelCount.GetValue(),
                                  plain->ViewportYPixelCount.GetValue(), plain->DepthKind,
                                  plain->ItHasDepthResult}),
              (std::vector<INT32>{3, 320, 240, 2, 0}));
    EXPECT_EQ(wall->ColorFormat, 12);
    // Both targets use the one pass object that the pool owns.
    EXPECT_EQ(plain->GetPass(0), GetPool().ReflectionPass.Get());
    EXPECT_EQ(wall->GetPass(0), GetPool().ReflectionPass.Get());
    // Filed under the planes' four values, in the order made.
    GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::TARGET_TABLE::PRIMITIVE_DICTIONARY_ITERATOR iterator;
    // The walk also shows that the key is the plane as first asked for, with its distance of 0.25
    // unrounded.
    GetPool().TargetTable.InitializeIterator(iterator);
    ASSERT_TRUE(iterator.HasNode());
    EXPECT_TRUE(iterator.GetNode()->Item.Key == floor);
    EXPECT_EQ(iterator.GetNode()->Item.Value.Get(), plain.Get());
    GetPool().TargetTable.AdvanceIterator(iterator);
    ASSERT_TRUE(iterator.HasNode());
    EXPECT_TRUE(iterator.GetNode()->Item.Key == GEOMETRIC_PLANE(MATH_VECTOR_3(1, 0, 0), 2.0f));
}

TEST_F(GraphicPlanarReflectionTest, AReadTextureTakesItsPlanesTargetAndAnswersItsSurfaceTexture)
{
    GRAPHIC_TEST_RECORDING_DEVICE device;
    GRAPHIC_PLANAR_REFLECTION_TEXTURE written;
    written.ReflectionPlane = GEOMETRIC_PLANE(MATH_VECTOR_3(0, 1, 0), 0.5f);
    written.ReceiverWorldBoundingSphere = GEOMETRIC_SPHERE(MATH_VECTOR_3(1, 2, 3), 4.0f);
    // Setting the plane alone takes no target; until one is acquired the texture answers null and
    // a device texture of 0.
    EXPECT_EQ(written.GetTarget(), nullptr);
    EXPECT_EQ(written.GetDeviceTexture(), 0u) << "no target";

    TEST_MEMORY_STREAM stream;
    GRAPHIC_PLANAR_REFLECTION_TEXTURE read;
    // Reading is what acquires the target here: the test makes no AcquireTarget call on the object
    // it reads into.
    WriteAndRead(*GRAPHIC_PLANAR_REFLECTION_TEXTURE::GetStaticMetaType(), &written, &read, stream);
    EXPECT_EQ(TakePendingErrorMessage(), "");
    EXPECT_TRUE(read.ReflectionPlane == written.ReflectionPlane);
    EXPECT_EQ(read.ReceiverWorldBoundingSphere.Radius, 4.0f);
    ASSERT_NE(read.GetTarget(), nullptr);
    // The pool is asked with an empty sphere although the texture has one of radius 4, so the same
    // answer also shows that the sphere does not separate targets.
    EXPECT_EQ(read.GetTarget(),
              GetPool()
                  .GetReflectionTarget(GEOMETRIC_PLANE(MATH_VECTOR_3(0, 1, 0), 0.5f), GEOMETRIC_SPHERE())
                  .Get());
    // Stops the test here if there is no surface, since the lines below dereference it.
    ASSERT_TRUE(read.GetTarget()->Surface.IsValid());
    EXPECT_NE(read.GetDeviceTexture(), 0u);
    EXPECT_EQ(read.GetDeviceTexture(), read.GetTarget()->Surface->GetTexture());
    // The texture reports no size of its own, even though its target has one.
    EXPECT_EQ(read.GetWidth() + read.GetHeight() + read.GetDepth(), 0u);
    GRAPHIC_TEXTURE_POOL_KEY key;
    read.SetPoolKey(key);
    GRAPHIC_TEXTURE_POOL_KEY expected;
    // The expected key goes through SetKey as well, so both texts are formed the same way. The key
    // is a fixed text and does not depend on the plane.
    expected.SetKey(PRIMITIVE_TEXT("key Planar Reflection Texture"));
    EXPECT_STREQ(key.KeyText.GetCharacters(), expected.KeyText.GetCharacters());
}

TEST_F(GraphicPlanarReflectionTest, EachReflectionIsDrawnFromTheMirroredCameraWithCullingTurnedAndLocked)
{
    GRAPHIC_TEST_RECORDING_DEVICE device;
    GRAPHIC_RENDER_TARGET &view = *GRAPHIC_SYSTEM::GetRenderTarget(0);
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> camera(new SPATIAL_PERSPECTIVE_CAMERA);
    camera->ObserverMatrix.ItHasTargetPosition = true;
    // Mirrored in the plane y = 1, a height of 3 becomes 2 * 1 - 3 = -1, while x and z stay, which
    // gives the eye (0, -1, 5) expected below.
    camera->ObserverMatrix.Position.SetValue(MATH_VECTOR_3(0.0f, 3.0f, 5.0f));
    camera->SetTarget(MATH_VECTOR_3(0.0f, 0.0f, 0.0f));
    view.PushCamera(camera.Get());
    const GRAPHIC_RENDER_TO_TEXTURE_TARGET_REF target =
        GetPool().GetReflectionTarget(GEOMETRIC_PLANE(MATH_VECTOR_3(0, 1, 0), 1.0f), GEOMETRIC_SPHERE());
    std::vector<REFLECTED_VIEW> views;
    COUNTED_REF_TO_<VIEW_NOTING_MESH> mesh(new VIEW_NOTING_MESH(views));
    COUNTED_REF_TO_<TEST_RENDER_NODE> node(new TEST_RENDER_NODE(mesh.Get()));
    GRAPHIC_RENDER_STATE_CACHE &cache = GRAPHIC_RENDER_STATE_CACHE::Get();
    // The cache is shared by the process, so the whole of it is kept and put back at the end.
    const GRAPHIC_RENDER_STATE_CACHE saved_cache = cache;
    // A known starting value: the reflection should turn it to 0 for its draws and return it to 1.
    cache.CullMode = 1;
    // With one target in the table, the reflection should take slot 1 for its draws and free it
    // afterwards.
    GRAPHIC_SYSTEM::SetRenderTargetCount(1);
    GRAPHIC_SYSTEM::SetCurrentViewIndex(0);

    // The second round finds what the first left behind, such as a slot not freed, a lock not
    // released or a camera pushed twice.
    for (INT32 frame = 0; frame < 2; ++frame)
    {
        // Added anew for each frame. The count of frame + 1 views below would fail if a node from
        // the first frame were drawn again in the second.
        target->AddRenderNode(*node);
        // Forgets the lines recorded so far, so that the order checked below is this frame's
        // alone.
        device->ClearLines();
        GetPool().RenderReflections();
        ASSERT_EQ(views.size(), size_t(frame + 1));
        const REFLECTED_VIEW &seen = views.back();
        EXPECT_TRUE(seen.ItIsReflection);
        EXPECT_TRUE(seen.ItIsCullingLocked);
        EXPECT_EQ(seen.CullMode, 0);
        EXPECT_EQ(seen.ViewIndex, 1) << "the next slot of the table";
        EXPECT_EQ(seen.Target, target.Get());
        EXPECT_EQ(seen.EyePosition, MATH_VECTOR_3(0.0f, -1.0f, 5.0f)) << "mirrored in y = 1";
        // The mirroring works on a copy, which leaves the view's own camera where it was.
        EXPECT_NE(target->GetTopCamera(), camera.Get()) << "a copy";
        std::vector<std::string> lines;
        // Keeps just the lines that begin with one of the two prefixes; rfind with position 0
        // tests the start of the line.
        for (const std::string &line : device->GetLineArray())
            if (line.rfind("SetRenderState 22 ", 0) == 0 || line.rfind("Clear ", 0) == 0)
                lines.push_back(line);
        // Needed before front, the second line and back are read as three separate entries.
        ASSERT_GE(lines.size(), 3u);
        // The order matters: the turned state is set before the clear and the draws, and the other
        // value is set last, after them.
        EXPECT_EQ(lines.front(), "SetRenderState 22 3");
        EXPECT_EQ(lines[1].rfind("Clear 7 ", 0), 0u) << lines[1];
        EXPECT_EQ(lines.back(), "SetRenderState 22 2");
        EXPECT_FALSE(GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::IsRenderingReflection());
        EXPECT_FALSE(cache.CullingIsLocked);
        EXPECT_EQ(cache.CullMode, 1);
        EXPECT_EQ(GRAPHIC_SYSTEM::GetRenderTargetCount(), 1);
        EXPECT_EQ(GRAPHIC_SYSTEM::GetCurrentViewIndex(), 0);
        EXPECT_EQ(GRAPHIC_SYSTEM::GetRenderTarget(1), nullptr);
    }
    const SPATIAL_CAMERA *clone = target->GetTopCamera();
    // Another run, without nodes, must find the same camera object on the target: the copy is made
    // once and reused in later frames.
    GetPool().RenderReflections();
    EXPECT_EQ(target->GetTopCamera(), clone) << "cloned once";
    view.PopCamera();
    cache = saved_cache;
}

TEST_F(GraphicPlanarReflectionTest, TheFramesReflectionStepMakesThePoolWhilePlanarReflectionsAreOn)
{
    // ConnectToScreen changes the hooks of the whole process. The test takes out the one function
    // it needs and puts the former hooks back before the first assertion that could end it.
    const GRAPHIC_FRAME_HOOKS former_hooks = GRAPHIC_SCREEN::GetFrameHooks();
    GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::ConnectToScreen();
    void (*render_reflections)() = GRAPHIC_SCREEN::GetFrameHooks().RenderReflections;
    GRAPHIC_SCREEN::SetFrameHooks(former_hooks);
    ASSERT_NE(render_reflections, nullptr);
    for (const bool it_is_on : {false, true})
    {
        // Both rounds start without a pool, so the check shows whether the step itself made one:
        // not while the switch is off, but when it is on.
        GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::SetInstance(nullptr);
        GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::ItRendersPlanarReflections = it_is_on;
        render_reflections();
        EXPECT_EQ(GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::HasInstance(), it_is_on);
    }
    // Leaves the switch on for the tests that follow.
    GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::ItRendersPlanarReflections = true;
}

TEST_F(GraphicPlanarReflectionTest,
       EachTargetRunsTheLightingUpdateTakesTheViewsSettingsAndAnEmptyCopyIsSkipped)
{
    GRAPHIC_TEST_RECORDING_DEVICE device;
    const GRAPHIC_FRAME_HOOKS former_hooks = GRAPHIC_SCREEN::GetFrameHooks();
    // Starts from a copy of the present hooks, so that just the lighting step is replaced.
    GRAPHIC_FRAME_HOOKS hooks = former_hooks;
    hooks.UpdateLighting = &CountLightingUpdate;
    GRAPHIC_SCREEN::SetFrameHooks(hooks);
    LightingUpdateCount = 0;
    GRAPHIC_RENDER_TARGET &view = *GRAPHIC_SYSTEM::GetRenderTarget(0);
    // A value that matches no camera in the test, so finding it on a reflection target later
    // proves that it was copied from the view.
    view.EyePosition = MATH_VECTOR_3(4.0f, 5.0f, 6.0f);
    GRAPHIC_SYSTEM::SetRenderTargetCount(1);
    GRAPHIC_SYSTEM::SetCurrentViewIndex(0);
    const GRAPHIC_RENDER_TO_TEXTURE_TARGET_REF floor =
        GetPool().GetReflectionTarget(GEOMETRIC_PLANE(MATH_VECTOR_3(0, 1, 0), 0.0f), GEOMETRIC_SPHERE());
    const GRAPHIC_RENDER_TO_TEXTURE_TARGET_REF wall =
        GetPool().GetReflectionTarget(GEOMETRIC_PLANE(MATH_VECTOR_3(1, 0, 0), 0.0f), GEOMETRIC_SPHERE());

    COUNTED_REF_TO_<UNCOPIED_CAMERA> uncopied(new UNCOPIED_CAMERA);
    view.PushCamera(uncopied.Get());
    GetPool().RenderReflections();
    // Two planes, two targets, two updates: the lighting step runs for a target even when the
    // camera's copy is empty.
    EXPECT_EQ(LightingUpdateCount, 2) << "once per target";
    EXPECT_EQ(floor->GetTopCamera(), nullptr) << "an empty copy pushes nothing";
    // The table is back to one entry after a skipped camera as well.
    EXPECT_EQ(GRAPHIC_SYSTEM::GetRenderTargetCount(), 1);
    view.PopCamera();

    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> camera(new SPATIAL_PERSPECTIVE_CAMERA);
    view.PushCamera(camera.Get());
    GetPool().RenderReflections();
    // Two more updates on top of the first two. The targets that were left without a camera get
    // one now, so an empty copy does not rule them out for later frames.
    EXPECT_EQ(LightingUpdateCount, 4);
    for (const GRAPHIC_RENDER_TO_TEXTURE_TARGET_REF &target : {floor, wall})
    {
        EXPECT_NE(target->GetTopCamera(), nullptr);
        // The eye position is taken over as it stands, not mirrored; the mirroring shows in the
        // camera's matrix instead.
        EXPECT_EQ(target->EyePosition, MATH_VECTOR_3(4.0f, 5.0f, 6.0f)) << "the view's settings";
    }
    EXPECT_EQ(GRAPHIC_SYSTEM::GetRenderTargetCount(), 1);
    EXPECT_EQ(GRAPHIC_SYSTEM::GetCurrentViewIndex(), 0);
    view.PopCamera();
    // Put back so that later tests do not go on calling the counter.
    GRAPHIC_SCREEN::SetFrameHooks(former_hooks);
}
