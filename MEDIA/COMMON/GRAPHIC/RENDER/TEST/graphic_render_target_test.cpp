/*
 * Checks the bookkeeping of a render target without a GL driver: cameras, node tables, passes,
 * nested viewports, copies and user interfaces. Meshes, passes, drawers and interfaces append
 * lines to one shared Log, so the order of drawing can be compared as a list of strings. Where
 * device calls matter, a recording device is registered and its lines are compared instead. Nodes
 * are added to the target first, and RenderNodeTables then runs the passes over them and ends the
 * frame. Tests that touch global caches, switches or the device put them back at their end.
 */
#include "HOST/DEVICE/host_recording_device.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_render_test_support.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_pass_drawer.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_static_cluster_table.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_profiler.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>

namespace
{
// A pass that logs each call with its index, the table it was given and the target's current
// pass index, and whose Initialize is counted.
class TEST_LOGGING_PASS : public GRAPHIC_RENDER_PASS
{
public:
    // Keeps a reference to the log, not a copy, so the log has to outlive the pass.
    TEST_LOGGING_PASS(std::string name, std::vector<std::string> &log) : Name(std::move(name)), Log(log) {}

    bool Initialize() override
    {
        ++InitializeCount;
        return true;
    }
    void RenderNodes(GRAPHIC_RENDER_NODE_TABLE &table) override
    {
        GRAPHIC_RENDER_TARGET &target = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget();
        // The table is recognised by its address in the current target, so a table of another
        // target would be logged as transparent.
        const char *kind = &table == &target.OpaqueNodeTable ? "opaque" : "transparent";
        Log.push_back(Name + " " + kind + " " + std::to_string(target.CurrentPassIndex));
        // The base class then draws the nodes, so each node's own line follows the line of the
        // pass.
        GRAPHIC_RENDER_PASS::RenderNodes(table);
    }
    void RenderStaticOpaque(GRAPHIC_STATIC_CLUSTER_TABLE &) override
    {
        // The static overrides only log and do not call the base class, so a cluster table needs
        // no real clusters here.
        Log.push_back(Name + " static opaque");
    }
    void RenderStaticTransparent(GRAPHIC_STATIC_CLUSTER_TABLE &) override
    {
        Log.push_back(Name + " static transparent");
    }

    std::string Name;
    std::vector<std::string> &Log;
    INT32 InitializeCount = 0;
};

// A drawer that logs what it is handed.
class TEST_LOGGING_DRAWER : public GRAPHIC_RENDER_PASS_DRAWER
{
public:
    explicit TEST_LOGGING_DRAWER(std::vector<std::string> &log) : Log(log) {}
    void Draw(META_OBJECT &drawable, bool it_is_static) override
    {
        // The cast holds only for drawables made by AddNode, which are all TEST_RENDER_MESH.
        Log.push_back("drawer " + static_cast<TEST_RENDER_MESH &>(drawable).Name +
                      (it_is_static ? " static" : ""));
    }

    std::vector<std::string> &Log;
};

// A target made current for the test, with a camera whose near plane is z = 1 looking along +z.
class GraphicRenderTargetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Previous = GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(&Target);
        Camera = new SPATIAL_PERSPECTIVE_CAMERA;
        Target.PushCamera(Camera.Get());
        // The depth of a point is its dot product with the normal minus the plane's distance, here
        // z - 1.
        Camera->Frustum.Value.PlaneArray[0] = GEOMETRIC_PLANE(MATH_VECTOR_3(0.0f, 0.0f, 1.0f), 1.0f);
        GlassShader = new TEST_RENDER_SHADER(true);
        PlainShader = new TEST_RENDER_SHADER(false);
    }
    // Target is destroyed with the fixture, after this, so it must no longer be the current one by
    // then.
    void TearDown() override { GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(Previous); }

    // A node of a new mesh with the shader, its sphere centred at the point.
    TEST_RENDER_NODE &AddNode(const std::string &name, GRAPHIC_SHADER *shader, REAL32 z = 0.0f)
    {
        COUNTED_REF_TO_<TEST_RENDER_MESH> mesh(new TEST_RENDER_MESH(name, &Log));
        mesh->Shader = shader;
        // Depth depends on z alone, as the near plane's normal is +z; the nonzero x and y would
        // show up in the depth if they were wrongly counted.
        mesh->RootBoundingSphere.Center = MATH_VECTOR_3(5.0f, -2.0f, z);
        // The deque keeps earlier nodes in place as it grows, so the references returned here, and
        // those the target holds, stay valid until the array is cleared.
        TEST_RENDER_NODE &node = NodeArray.emplace_back(mesh.Get());
        node.ShaderIdentifier = shader != nullptr ? shader->GetStateIdentifier() : 0;
        return node;
    }

    GRAPHIC_RENDER_TARGET Target;
    GRAPHIC_RENDER_TARGET *Previous = nullptr;
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> Camera;
    COUNTED_REF_TO_<GRAPHIC_SHADER> GlassShader;
    COUNTED_REF_TO_<GRAPHIC_SHADER> PlainShader;
    std::deque<TEST_RENDER_NODE> NodeArray;
    std::vector<std::string> Log;
};
} // namespace

TEST_F(GraphicRenderTargetTest, ANewTargetIsReset)
{
    GRAPHIC_RENDER_TARGET target;
    EXPECT_EQ(target.GetTopCameraIndex(), -1);
    // The lowest 32-bit integer is the reset value of both indices, distinct from any index
    // counted from 0.
    EXPECT_EQ(target.CameraZoneIndex, INT32(0x80000000u));
    EXPECT_EQ(target.TableIndex, INT32(0x80000000u));
    EXPECT_EQ(target.CurrentPassIndex, 0);
    EXPECT_EQ(target.StaticClusterTable, nullptr);
    EXPECT_EQ(target.OpaqueNodeTable.BucketCount, 1);
    EXPECT_EQ(target.TransparentNodeTable.BucketCount, 1);
    EXPECT_EQ(target.GetPassCount(), 1);
    ASSERT_NE(target.GetPass(0), nullptr);
    // The exact type is checked, since a derived pass in slot 0 would also be a render pass.
    EXPECT_TRUE(target.GetPass(0)->IsExactly(GRAPHIC_RENDER_PASS::GetStaticMetaType()));
    EXPECT_EQ(0, std::memcmp(&target.WorldMatrix, &MATH_MATRIX_4X4::Identity, sizeof(MATH_MATRIX_4X4)));
    const VARIABLE_INTEGER *fields[] = {&target.ViewportXPixelIndex, &target.ViewportYPixelIndex,
                                        &target.ViewportXPixelCount, &target.ViewportYPixelCount};
    const char *names[] = {"viewport_x_pixel_index", "viewport_y_pixel_index", "viewport_x_pixel_count",
                           "viewport_y_pixel_count"};
    for (INT32 index = 0; index < 4; ++index)
    {
        EXPECT_EQ(fields[index]->GetValue(), 0) << names[index];
        EXPECT_STREQ(fields[index]->GetNameCharacters(), names[index]);
        EXPECT_EQ(fields[index]->GetBindingCount(), 0) << names[index];
    }

    // A reset gives a new plain pass and marks only the viewport fields that change.
    target.SetViewport(0, 7, 0, 9);
    GRAPHIC_RENDER_PASS *first_pass = target.GetPass(0);
    target.ViewportXPixelIndex.ClearItHasChanged();
    target.ViewportYPixelIndex.ClearItHasChanged();
    target.CameraZoneIndex = 3;
    target.Reset();
    EXPECT_NE(target.GetPass(0), first_pass);
    EXPECT_FALSE(target.ViewportXPixelIndex.ItHasChanged());
    EXPECT_TRUE(target.ViewportYPixelIndex.ItHasChanged());
    EXPECT_EQ(target.ViewportYPixelIndex.GetValue(), 0);
    EXPECT_EQ(target.CameraZoneIndex, INT32(0x80000000u));
}

TEST_F(GraphicRenderTargetTest, PushedCamerasFollowTheTargetViewportUntilPopped)
{
    Target.SetViewport(0, 0, 320, 200);
    EXPECT_EQ(Target.GetTopCameraIndex(), 0);
    // The camera points at the target's own fields instead of copying their values, so a later
    // SetViewport reaches it without another push.
    EXPECT_EQ(Camera->GetViewportXPixelCount(), &Target.ViewportXPixelCount);
    EXPECT_EQ(Camera->GetViewportYPixelCount(), &Target.ViewportYPixelCount);
    EXPECT_EQ(Target.ViewportXPixelCount.GetBindingCount(), 1);

    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> second(new SPATIAL_PERSPECTIVE_CAMERA);
    Target.PushCamera(second.Get());
    EXPECT_EQ(Target.GetTopCamera(), second.Get());
    Target.PopCamera();
    EXPECT_EQ(Target.GetTopCamera(), Camera.Get());
    EXPECT_NE(second->GetViewportXPixelCount(), &Target.ViewportXPixelCount) << "its own size again";
    // Only the test's reference is left, so the pop released the one the target had taken.
    EXPECT_EQ(second->GetReferenceCount(), 1);

    // A sixth camera is refused with a check; popping past the bottom too.
    {
        TEST_DIAGNOSTICS diagnostics;
        // The fixture's camera holds index 0. Four pushes fill indices 1 to 4 and the fifth is
        // refused, which reports the first diagnostic.
        for (INT32 index = 0; index < 5; ++index)
            Target.PushCamera(second.Get());
        EXPECT_EQ(Target.GetTopCameraIndex(), 4);
        EXPECT_EQ(diagnostics.GetDiagnostics().size(), 1u);
        // Five pops bring the index from 4 to -1, and the sixth finds the stack empty and reports
        // the second diagnostic.
        for (INT32 index = 0; index < 6; ++index)
            Target.PopCamera();
        EXPECT_EQ(Target.GetTopCameraIndex(), -1);
        EXPECT_EQ(diagnostics.GetDiagnostics().size(), 2u);
    }
    // The same camera was on the stack four times; each accepted push took a reference, and each
    // pop gave one back.
    EXPECT_EQ(second->GetReferenceCount(), 1);
    // A camera that has been popped measures itself by its own default viewport again, so it keeps
    // no pointer into the target.
    EXPECT_EQ(Camera->GetViewportXPixelCount(), &Camera->PerspectiveMatrix.DefaultViewportXPixelCount);
    EXPECT_EQ(Target.ViewportXPixelCount.GetBindingCount(), 0);
}

TEST_F(GraphicRenderTargetTest, NodesGoToTheTableTheirShaderAsksFor)
{
    TEST_RENDER_NODE &far_glass = AddNode("far glass", GlassShader.Get(), 6.0f);
    TEST_RENDER_NODE &plain = AddNode("plain", PlainShader.Get());
    TEST_RENDER_NODE &bare = AddNode("no shader", nullptr);
    TEST_RENDER_NODE &near_glass = AddNode("near glass", GlassShader.Get(), 0.0f);
    // A node with no drawable has no shader to ask, and it is filed as opaque like the mesh
    // without a shader.
    TEST_RENDER_NODE &no_drawable = NodeArray.emplace_back();
    for (TEST_RENDER_NODE *node : {&far_glass, &plain, &bare, &near_glass, &no_drawable})
        Target.AddRenderNode(*node);
    EXPECT_EQ(Target.OpaqueNodeTable.GetNodeCount(), 3);
    EXPECT_EQ(Target.TransparentNodeTable.GetNodeCount(), 2);
    // The signed distance in front of the near plane z = 1.
    EXPECT_EQ(far_glass.DepthFromCamera, 5.0f);
    EXPECT_EQ(near_glass.DepthFromCamera, -1.0f);
    // The plain node lies at z = 0, so a computed depth would be -1; the 0 shows that none was
    // worked out.
    EXPECT_EQ(plain.DepthFromCamera, 0.0f) << "opaque nodes keep their depth";
    // The transparent table runs from the smallest depth upwards, so the near node comes first
    // though it was added later. GetNextNode carries on from where GetFirstNode started, so the
    // two are called in this order.
    EXPECT_EQ(Target.TransparentNodeTable.GetFirstNode(), &near_glass);
    EXPECT_EQ(Target.TransparentNodeTable.GetNextNode(), &far_glass);
}

TEST_F(GraphicRenderTargetTest, EveryPassDrawsTheOpaqueTableBeforeAnyDrawsTheTransparentOne)
{
    COUNTED_REF_TO_<TEST_LOGGING_PASS> first(new TEST_LOGGING_PASS("pass 0", Log));
    Target.SetFirstPass(first.Get());
    EXPECT_EQ(first->InitializeCount, 1);
    // The second frame repeats the first to show that nothing is left over: passes, nodes and the
    // world matrix must all start afresh.
    for (INT32 frame = 0; frame < 2; ++frame)
    {
        Log.clear();
        // The old nodes can be destroyed here because drawing the previous frame emptied the
        // tables that referred to them.
        NodeArray.clear();
        // The two plain passes log no line of their own, only the nodes they draw. Passes 1 to 3
        // thus show as one heading followed by the node list three times.
        GRAPHIC_RENDER_PASS *extra_passes[3] = {new TEST_LOGGING_PASS("pass 1", Log), new GRAPHIC_RENDER_PASS,
                                                new GRAPHIC_RENDER_PASS};
        COUNTED_REF_TO_<GRAPHIC_RENDER_PASS> second(extra_passes[0]);
        for (GRAPHIC_RENDER_PASS *pass : extra_passes)
            Target.AddRenderPass(pass);
        // The target took its own reference in AddRenderPass, so the test's can go and the end of
        // the frame may free the pass.
        second.Reset();
        // Identifiers 7, 3, 7 and depths 5, -1, 2.5.
        for (const auto &[name, identifier] : {std::pair{"seven a", 7}, {"three", 3}, {"seven b", 7}})
            AddNode(name, PlainShader.Get()).ShaderIdentifier = identifier;
        for (const auto &[name, z] : {std::pair{"five", 6.0f}, {"minus one", 0.0f}, {"two and a half", 3.5f}})
            AddNode(name, GlassShader.Get(), z);
        for (TEST_RENDER_NODE &node : NodeArray)
            Target.AddRenderNode(node);
        // A stale value the passes must overwrite. No mesh here has a bound transform, so the
        // matrix ends as the identity.
        Target.WorldMatrix.Element[3][0] = 9.0f;
        Target.RenderNodeTables();

        const std::vector<std::string> opaque = {"three", "seven a", "seven b"};
        const std::vector<std::string> transparent = {"minus one", "two and a half", "five"};
        // Four passes over three nodes give 12 node lines for each table, and the two logging
        // passes add one heading each, so a frame logs 28 lines.
        std::vector<std::string> expected = {"pass 0 opaque 0"};
        expected.insert(expected.end(), opaque.begin(), opaque.end());
        expected.push_back("pass 1 opaque 1");
        expected.insert(expected.end(), opaque.begin(), opaque.end());
        expected.insert(expected.end(), opaque.begin(), opaque.end());
        expected.insert(expected.end(), opaque.begin(), opaque.end());
        expected.push_back("pass 0 transparent 0");
        expected.insert(expected.end(), transparent.begin(), transparent.end());
        expected.push_back("pass 1 transparent 1");
        for (INT32 pass = 1; pass < 4; ++pass)
            expected.insert(expected.end(), transparent.begin(), transparent.end());
        // Equal identifiers keep no order.
        for (std::string &line : Log)
            if (line == "seven b")
                line = "seven a";
        for (std::string &line : expected)
            if (line == "seven b")
                line = "seven a";
        EXPECT_EQ(Log, expected) << "frame " << frame;

        // The end of the frame drops the added passes but keeps pass 0, which is why the extra
        // ones are made anew in each round.
        EXPECT_EQ(Target.GetPassCount(), 1);
        EXPECT_EQ(Target.GetPass(0), first.Get());
        EXPECT_EQ(first->GetReferenceCount(), 2) << "the target's and the test's";
        EXPECT_EQ(Target.OpaqueNodeTable.GetNodeCount(), 0);
        EXPECT_EQ(Target.TransparentNodeTable.GetFirstNode(), nullptr);
        EXPECT_EQ(Target.WorldMatrix.Element[3][0], 0.0f) << "the last drawable's matrix, the identity";
    }
    // Initialize ran in SetFirstPass and not again in either frame.
    EXPECT_EQ(first->InitializeCount, 1) << "only when it became pass 0";
}

TEST_F(GraphicRenderTargetTest, TheStaticWorldIsDrawnOnlyWhenItCollectedClusters)
{
    COUNTED_REF_TO_<TEST_LOGGING_PASS> first(new TEST_LOGGING_PASS("pass 0", Log));
    Target.SetFirstPass(first.Get());
    // A new table has collected no clusters, so the first frame logs no static lines even though
    // the target points at it.
    GRAPHIC_STATIC_CLUSTER_TABLE cluster_table;
    Target.StaticClusterTable = &cluster_table;
    Target.RenderNodeTables();
    EXPECT_EQ(Log, (std::vector<std::string>{"pass 0 opaque 0", "pass 0 transparent 0"}));
    EXPECT_EQ(Target.StaticClusterTable, nullptr) << "given back with the frame";

    Log.clear();
    // Set by hand in place of a walk that collects clusters; a count above 0 is enough for the
    // passes to get their static calls.
    cluster_table.ClusterCount = 2;
    Target.StaticClusterTable = &cluster_table;
    Target.AddRenderPass(new TEST_LOGGING_PASS("pass 1", Log));
    Target.RenderNodeTables();
    // There are four stages: static opaque, opaque nodes, static transparent, transparent nodes.
    // Each stage goes through all passes before the next begins, so nothing transparent is drawn
    // before the last opaque call.
    EXPECT_EQ(Log, (std::vector<std::string>{"pass 0 static opaque", "pass 1 static opaque",
                                             "pass 0 opaque 0", "pass 1 opaque 1",
                                             "pass 0 static transparent", "pass 1 static transparent",
                                             "pass 0 transparent 0", "pass 1 transparent 1"}));
    EXPECT_EQ(cluster_table.ClusterCount, 0) << "released: emptied for the next walk";
}

TEST_F(GraphicRenderTargetTest, AFullPassListRefusesTheNextPass)
{
    TEST_DIAGNOSTICS diagnostics;
    COUNTED_REF_TO_<GRAPHIC_RENDER_PASS> pass(new GRAPHIC_RENDER_PASS);
    // Slot 0 is already taken by the target's own pass, so one call fewer than the capacity
    // succeeds and the last is refused with a diagnostic.
    for (INT32 index = 0; index < GRAPHIC_RENDER_TARGET::PASS_CAPACITY; ++index)
        Target.AddRenderPass(pass.Get());
    EXPECT_EQ(Target.GetPassCount(), GRAPHIC_RENDER_TARGET::PASS_CAPACITY);
    EXPECT_EQ(diagnostics.GetDiagnostics().size(), 1u);
    // The test's reference and one for each of the 19 accepted entries. The same pass may be added
    // repeatedly, and each entry counts separately.
    EXPECT_EQ(pass->GetReferenceCount(), 20);
    Target.ClearFrame();
    EXPECT_EQ(pass->GetReferenceCount(), 1);
}

TEST_F(GraphicRenderTargetTest, PassesDrawEachNodeWithItsTransformThroughTheScissorCache)
{
    // The recording device turns its calls into lines of text, which lets the test count the state
    // changes a pass really sends.
    HOST_RECORDING_DEVICE *device = new HOST_RECORDING_DEVICE(HOST_PRESENTATION());
    GRAPHIC_SYSTEM::SetDevice(device);
    // A reference into the global cache, so the cases below can plant a cached value directly; the
    // old value is saved to be put back at the end.
    INT32 &scissor_state = GRAPHIC_RENDER_STATE_CACHE::Get()
                               .FurtherFlagArray[GRAPHIC_RENDER_STATE_CACHE::SCISSOR_TEST_FLAG_INDEX];
    const INT32 saved_scissor_state = scissor_state;

    VARIABLE_TRANSFORM_MATRIX placement;
    placement.Value = MATH_MATRIX_4X4::Identity;
    placement.Value.Element[3][0] = 4.0f;
    TEST_RENDER_NODE &placed = AddNode("placed", PlainShader.Get());
    // Meshes without a shader are never drawn: this one keeps the plain shader under key 0.
    TEST_RENDER_NODE &unplaced = AddNode("unplaced", PlainShader.Get());
    // Key 0 also sorts this node before the placed one, although it was added second, which fixes
    // the order of the log lines below.
    unplaced.ShaderIdentifier = 0;
    TEST_RENDER_MESH &placed_mesh = static_cast<TEST_RENDER_MESH &>(*placed.GetDrawable());
    TEST_RENDER_MESH &unplaced_mesh = static_cast<TEST_RENDER_MESH &>(*unplaced.GetDrawable());
    placed_mesh.Transform.Bind(placement);
    // A wrong value planted in the mesh, so that finding 0 later proves the pass gave it the
    // identity and did not just leave the field alone.
    unplaced_mesh.DrawnWorldMatrix.Element[3][0] = 1.0f;
    Target.AddRenderNode(placed);
    Target.AddRenderNode(unplaced);
    // Set so that the check after the cases can show that drawing ordinary nodes turns it off.
    Target.ItDrawsStaticNodes = true;

    struct CASE
    {
        bool ItIsEnabled;
        // The value planted in the cache before the pass runs; -1 matches neither on nor off, so
        // it forces a call.
        INT32 CachedState;
        // How many times the device should be told to turn the scissor test off.
        INT32 SentCount;
    };
    // The cache spares the call while the switch is on; with it off the call always goes.
    const CASE cases[] = {{true, -1, 1}, {true, 1, 1}, {true, 0, 0}, {false, 0, 1}};
    const bool saved_switch = GRAPHIC_PROFILER::AllScissorTestsEnabled;
    GRAPHIC_RENDER_PASS pass;
    for (const CASE &test_case : cases)
    {
        GRAPHIC_PROFILER::AllScissorTestsEnabled = test_case.ItIsEnabled;
        scissor_state = test_case.CachedState;
        device->ClearLines();
        Log.clear();
        // Calling the pass directly, not through RenderNodeTables, leaves the nodes in the table,
        // so all four cases draw the same two.
        pass.RenderNodes(Target.OpaqueNodeTable);
        const std::vector<std::string> &lines = device->GetLineArray();
        // Counted over the whole pass, so one call has to serve both nodes.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "SetRenderState 174 0"), test_case.SentCount)
            << test_case.ItIsEnabled << " " << test_case.CachedState;
        if (test_case.ItIsEnabled)
        {
            EXPECT_EQ(scissor_state, 0);
        }
        EXPECT_EQ(Log, (std::vector<std::string>{"unplaced", "placed"}));
    }
    GRAPHIC_PROFILER::AllScissorTestsEnabled = saved_switch;
    EXPECT_FALSE(Target.ItDrawsStaticNodes);
    EXPECT_EQ(placed_mesh.DrawnWorldMatrix.Element[3][0], 4.0f);
    EXPECT_EQ(unplaced_mesh.DrawnWorldMatrix.Element[3][0], 0.0f) << "the identity";

    // Through a drawer: the vertices brought up to date, then the drawer with the flag false.
    Log.clear();
    // Another stale value; the placed mesh is drawn last, so its translation of 4 must replace the
    // 7.
    Target.WorldMatrix.Element[3][0] = 7.0f;
    TEST_LOGGING_DRAWER drawer(Log);
    pass.RenderNodesWithDrawer(Target.OpaqueNodeTable, drawer);
    // Each mesh is updated just before its own drawer call, and not all meshes ahead of all calls.
    // The mesh names do not appear alone, because the drawer takes the place of the mesh's own
    // drawing.
    EXPECT_EQ(Log, (std::vector<std::string>{"update unplaced", "drawer unplaced", "update placed",
                                             "drawer placed"}));
    EXPECT_EQ(Target.WorldMatrix.Element[3][0], 4.0f) << "the last drawable's matrix";

    // The matrix is a local while the mesh stays in NodeArray until the fixture goes, so the
    // binding must end here.
    placed_mesh.Transform.Unbind();
    scissor_state = saved_scissor_state;
    GRAPHIC_SYSTEM::SetDevice(nullptr);
}

TEST_F(GraphicRenderTargetTest, BeginAndEndNestTheViewportsAndForgetTheBoundObjects)
{
    HOST_RECORDING_DEVICE *device = new HOST_RECORDING_DEVICE(HOST_PRESENTATION());
    GRAPHIC_SYSTEM::SetDevice(device);
    const INT32 base_depth = GRAPHIC_SYSTEM::GetViewportStackDepth();
    ASSERT_EQ(base_depth, 0) << "no target begun outside a frame";
    INT32 x, y, width, height;
    GRAPHIC_SYSTEM::GetViewportStackEntry(base_depth, x, y, width, height);
    // Built from the bottom entry of the viewport stack, as the outermost End is expected to send
    // exactly that viewport to the device.
    const std::string base_viewport = "SetViewport " + std::to_string(x) + " " + std::to_string(y) + " " +
                                      std::to_string(width) + " " + std::to_string(height) + " 0 1";
    GRAPHIC_RENDER_STATE_CACHE &cache = GRAPHIC_RENDER_STATE_CACHE::Get();
    const INT32 saved_z_write = cache.ZWrite;
    // A known value, so that the check after Begin can tell a kept cache from a reset one.
    cache.ZWrite = 1;
    GRAPHIC_RENDER_TARGET inner;
    Target.SetViewport(0, 0, 64, 64);
    inner.SetViewport(10, 20, 30, 40);

    // Plants an identifier for a bound object. Begin must replace it with 0xFFFFFFFF, so that the
    // next bind is not skipped as already done.
    SetCachedDeviceState(3, 77);
    Target.Begin();
    EXPECT_EQ(GetCachedDeviceState(3), 0xFFFFFFFFu) << "the bound-object identifiers forgotten";
    EXPECT_EQ(cache.ZWrite, 1) << "the render-state cache kept";
    inner.Begin();
    const MATH_VECTOR_4 &viewport = GRAPHIC_RENDER_TARGET::GetViewport();
    EXPECT_EQ(viewport.X, 10.0f);
    // The four numbers come back in the order SetViewport took them, so the last one is the
    // height, 40.
    EXPECT_EQ(viewport.W, 40.0f);
    inner.End();
    Target.End();
    // Each Begin sends its own viewport and each End the one beneath it: the inner End returns to
    // 64 x 64 and the outer one to the base.
    EXPECT_EQ(device->GetLineArray(),
              (std::vector<std::string>{"SetViewport 0 0 64 64 0 1", "SetViewport 10 20 30 40 0 1",
                                        "SetViewport 0 0 64 64 0 1", base_viewport}));
    EXPECT_EQ(GRAPHIC_SYSTEM::GetViewportStackDepth(), base_depth);

    // The tenth nested Begin is refused, and so is an End without Begin.
    {
        TEST_DIAGNOSTICS diagnostics;
        // From depth 0, nine calls reach the last entry of the stack and the tenth is refused,
        // leaving the depth as it was.
        for (INT32 index = 0; index < 10; ++index)
            Target.Begin();
        EXPECT_EQ(GRAPHIC_SYSTEM::GetViewportStackDepth(), GRAPHIC_SYSTEM::VIEWPORT_STACK_SIZE - 1);
        EXPECT_EQ(diagnostics.GetDiagnostics().size(), 1u);
        // Nine calls undo the accepted ones and the tenth finds depth 0 and is refused, so the
        // total of diagnostics becomes two.
        for (INT32 index = 0; index < 10; ++index)
            Target.End();
        EXPECT_EQ(GRAPHIC_SYSTEM::GetViewportStackDepth(), 0);
        EXPECT_EQ(diagnostics.GetDiagnostics().size(), 2u);
    }
    cache.ZWrite = saved_z_write;
    GRAPHIC_SYSTEM::SetDevice(nullptr);
}

TEST_F(GraphicRenderTargetTest, CopiesTakeTheSettingsAndTheSetup)
{
    GRAPHIC_STATIC_CLUSTER_TABLE cluster_table;
    // The settings all differ from what a new target holds, so a field that was not copied shows
    // up in the checks.
    Target.EyePosition = MATH_VECTOR_3(1.0f, 2.0f, 3.0f);
    Target.CameraZoneIndex = 4;
    Target.TableIndex = 5;
    Target.WorldMatrix.Element[3][1] = 6.0f;
    Target.ItDrawsStaticNodes = true;
    Target.ZoneVertexCenter = MATH_VECTOR_3(7.0f, 8.0f, 9.0f);
    Target.ZoneVertexScale = 10.0f;
    Target.SetViewport(1, 2, 3, 4);
    Target.AddRenderPass(new GRAPHIC_RENDER_PASS);
    Target.StaticClusterTable = &cluster_table;

    GRAPHIC_RENDER_TARGET settings_copy;
    // Differs from both the source's 10 and a cleared value, so it shows that the copy leaves the
    // scale alone.
    settings_copy.ZoneVertexScale = 0.5f;
    settings_copy.CopyRenderSettings(Target);
    EXPECT_EQ(settings_copy.EyePosition.Z, 3.0f);
    EXPECT_EQ(settings_copy.CameraZoneIndex, 4);
    EXPECT_EQ(settings_copy.TableIndex, 5);
    EXPECT_EQ(settings_copy.WorldMatrix.Element[3][1], 6.0f);
    EXPECT_TRUE(settings_copy.ItDrawsStaticNodes);
    EXPECT_EQ(settings_copy.ZoneVertexCenter.Y, 8.0f);
    EXPECT_EQ(settings_copy.ZoneVertexScale, 0.5f) << "the scale is not copied";
    EXPECT_EQ(settings_copy.GetTopCamera(), nullptr);
    // Only its own pass 0: copying the settings brings over neither the source's added pass nor
    // its camera.
    EXPECT_EQ(settings_copy.GetPassCount(), 1);

    GRAPHIC_RENDER_TARGET setup_copy;
    setup_copy.CopyRenderSetup(Target);
    EXPECT_EQ(setup_copy.GetTopCamera(), Camera.Get());
    EXPECT_EQ(setup_copy.ViewportYPixelCount.GetValue(), 4);
    EXPECT_EQ(setup_copy.GetPassCount(), 2);
    // The copy refers to the same pass and camera objects as the source and does not clone them,
    // so a change to one is seen by both targets.
    EXPECT_EQ(setup_copy.GetPass(1), Target.GetPass(1));
    EXPECT_EQ(setup_copy.StaticClusterTable, &cluster_table);
    EXPECT_EQ(setup_copy.EyePosition.X, 1.0f);
    setup_copy.StaticClusterTable = nullptr;
    // The fixture's target outlives the local cluster table, so it must not be left pointing at
    // it.
    Target.StaticClusterTable = nullptr;
}

namespace
{
// An interface that logs its name when it draws.
class TEST_LOGGING_USER_INTERFACE : public GRAPHIC_USER_INTERFACE
{
public:
    // The name and the layer are set on the base class's own fields, which the target uses for
    // searching and ordering.
    TEST_LOGGING_USER_INTERFACE(const char *name, INT32 layer_index, std::vector<std::string> &log) : Log(log)
    {
        InterfaceName.AssignCString(name);
        LayerIndex = layer_index;
    }
    void Render() override { Log.push_back(InterfaceName.GetCharacters()); }

    std::vector<std::string> &Log;
};
} // namespace

TEST_F(GraphicRenderTargetTest, TheTargetsInterfacesDrawByLayerAndAreFoundByName)
{
    COUNTED_REF_TO_<GRAPHIC_USER_INTERFACE> top(new TEST_LOGGING_USER_INTERFACE("top", 2, Log));
    COUNTED_REF_TO_<GRAPHIC_USER_INTERFACE> bottom(new TEST_LOGGING_USER_INTERFACE("bottom", 0, Log));
    COUNTED_REF_TO_<GRAPHIC_USER_INTERFACE> middle(new TEST_LOGGING_USER_INTERFACE("middle", 1, Log));
    // An empty name in the same layer as the middle one tests both the order among equals and a
    // search for empty text.
    COUNTED_REF_TO_<GRAPHIC_USER_INTERFACE> later(new TEST_LOGGING_USER_INTERFACE("", 1, Log));
    Target.AddUserInterface(top.Get());
    Target.AddUserInterface(middle.Get());
    Target.AddUserInterface(bottom.Get());
    Target.AddUserInterface(later.Get());
    // Adding the same interface again makes a second entry, so it is drawn twice in a frame.
    Target.AddUserInterface(middle.Get());
    Target.RenderUserInterfaces();
    // Equal layers keep the order they were added in.
    EXPECT_EQ(Log, (std::vector<std::string>{"bottom", "middle", "", "middle", "top"}));

    struct FIND_CASE
    {
        const char *Name;
        const GRAPHIC_USER_INTERFACE *Expected;
    };
    // The whole name has to match: a prefix, a trailing space or a different case finds nothing.
    const FIND_CASE find_cases[] = {{"middle", middle.Get()},
                                    {"", later.Get()},
                                    {"mid", nullptr},
                                    {"middle ", nullptr},
                                    {"Top", nullptr}};
    for (const FIND_CASE &find_case : find_cases)
        EXPECT_EQ(Target.FindUserInterface(PRIMITIVE_TEXT(find_case.Name)), find_case.Expected)
            << '"' << find_case.Name << '"';

    // Removing takes the first entry only; an absent interface changes nothing.
    Target.RemoveUserInterface(middle.Get());
    COUNTED_REF_TO_<GRAPHIC_USER_INTERFACE> absent(new TEST_LOGGING_USER_INTERFACE("absent", 0, Log));
    Target.RemoveUserInterface(absent.Get());
    Log.clear();
    Target.RenderUserInterfaces();
    EXPECT_EQ(Log, (std::vector<std::string>{"bottom", "", "middle", "top"}));
}

TEST_F(GraphicRenderTargetTest, ADestroyedTargetReleasesItsInterfaces)
{
    COUNTED_REF_TO_<GRAPHIC_USER_INTERFACE> user_interface(new TEST_LOGGING_USER_INTERFACE("panel", 0, Log));
    {
        GRAPHIC_RENDER_TARGET target;
        target.AddUserInterface(user_interface.Get());
        target.AddUserInterface(user_interface.Get());
        // One reference is the test's and one belongs to each of the two entries. The target's
        // destructor must give back both, or the count would not return to 1.
        EXPECT_EQ(user_interface->GetReferenceCount(), 3);
    }
    EXPECT_EQ(user_interface->GetReferenceCount(), 1);
}
