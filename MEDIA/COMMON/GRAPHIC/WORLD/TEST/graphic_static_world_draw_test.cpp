#include "HOST/DEVICE/host_device_codes.h"
#include "HOST/TEST/host_test_device.h"
#include "KERNEL/COMMON/SPATIAL/TEST/spatial_test_static_world.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_render_test_support.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_test_current_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_model.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_static_cluster_table.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_profiler.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/TEST/graphic_static_world_test_support.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
const HOST_VERTEX_ELEMENT POSITION_ELEMENTS[] = {{0, 0, HOST_VERTEX_FLOAT3, HOST_VERTEX_POSITION, 0}};

// A quad over the whole clip space at a depth, of one colour (0xAARRGGBB); its world box lies
// 10 to 12 ahead of the origin along -Z.
class TEST_SCREEN_QUAD_MESH : public GRAPHIC_MESH
{
public:
    TEST_SCREEN_QUAD_MESH(UINT32 color, REAL32 z, HOST_DECLARATION_HANDLE declaration)
        : Color(color), Z(z), Declaration(declaration)
    {
        RootBoundingBox =
            GEOMETRIC_BOX(MATH_VECTOR_3(-1.0f, -1.0f, -12.0f), MATH_VECTOR_3(1.0f, 1.0f, -10.0f));
        Shader = new TEST_RENDER_SHADER(false);
    }
    void DrawPrimitives() override
    {
        HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
        device->SetRenderState(HOST_RENDER_STATE_ALPHA_BLEND_ENABLE, 0);
        device->SetRenderState(HOST_RENDER_STATE_TEXTURE_FACTOR, Color);
        HOST_MATRIX identity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
        device->SetTransform(HOST_TRANSFORM_WORLD, identity);
        device->SetProgram(0);
        device->SetVertexDeclaration(Declaration);
        const float quad[4][3] = {{-1.0f, 1.0f, Z}, {1.0f, 1.0f, Z}, {-1.0f, -1.0f, Z}, {1.0f, -1.0f, Z}};
        device->DrawPrimitiveUser(HOST_PRIMITIVE_TRIANGLE_STRIP, 2, quad, sizeof(quad[0]));
    }

    UINT32 Color;
    REAL32 Z;
    HOST_DECLARATION_HANDLE Declaration;
};

// A sky box that draws its quad at once.
class TEST_SKY_OBJECT : public GRAPHIC_DYNAMIC_MODEL
{
public:
    explicit TEST_SKY_OBJECT(GRAPHIC_MESH *quad) : Quad(quad) {}
    void RenderImmediate() override { Quad->Render(); }

    GRAPHIC_MESH_REF Quad;
};

// The 64 x 48 GL device of the graphic system, a current target over it with a camera at the
// origin looking along -Z (focal distance 24 pixels), and a world of a hall around the camera
// whose portal at (-2, 0, -5), 3 wide, leads into a room holding a green quad and whose portal
// at (2.5, 0, -5) opens to the sky; the sky box is a blue quad.
class GraphicStaticWorldDrawTest : public HostDeviceTest
{
protected:
    void SetUp() override
    {
        HostDeviceTest::SetUp();
        if (HasFatalFailure())
            return;
        GRAPHIC_SYSTEM::SetDevice(Device);
        ASSERT_TRUE(Device->CreateVertexDeclaration(POSITION_ELEMENTS, 1, Declaration));
        HOST_MATRIX identity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
        Device->SetTransform(HOST_TRANSFORM_VIEW, identity);
        Device->SetTransform(HOST_TRANSFORM_PROJECTION, identity);
        Device->SetRenderState(HOST_RENDER_STATE_CULL_MODE, HOST_CULL_NONE);
        Device->SetRenderState(HOST_RENDER_STATE_Z_ENABLE, 1);
        Device->SetRenderState(HOST_RENDER_STATE_Z_WRITE_ENABLE, 1);
        Device->SetRenderState(HOST_RENDER_STATE_Z_FUNCTION, HOST_COMPARE_LESS_EQUAL);
        SavedPortals = GRAPHIC_PROFILER::PortalsEnabled;
        Target.SetViewport(0, 0, WIDTH, HEIGHT);
        Camera = MakeWalkCamera();
        Camera->PerspectiveMatrix.YAngle.Value = 2.0f * std::atan(1.0f);
        Target.PushCamera(Camera.Get());
        Camera->UpdateMatrices();
        GRAPHIC_STATIC_ZONE *hall = MakeTestZone(
            "hall", 0,
            {MakeTestCluster(MATH_VECTOR_3(-10.0f, -10.0f, -5.0f), MATH_VECTOR_3(10.0f, 10.0f, 10.0f))});
        GRAPHIC_STATIC_ZONE *room = MakeTestZone(
            "room", 1,
            {MakeTestCluster(MATH_VECTOR_3(-10.0f, -10.0f, -20.0f), MATH_VECTOR_3(10.0f, 10.0f, -5.0f),
                             {new TEST_SCREEN_QUAD_MESH(0xFF00FF00, 0.5f, Declaration)})});
        AddPortal(*hall, room, MATH_VECTOR_3(-2.0f, 0.0f, -5.0f), 1.5f);
        AddPortal(*hall, nullptr, MATH_VECTOR_3(2.5f, 0.0f, -5.0f), 1.5f);
        GRAPHIC_STATIC_ZONE_REF_ARRAY zones;
        zones.AppendItem(GRAPHIC_STATIC_ZONE_REF(hall));
        zones.AppendItem(GRAPHIC_STATIC_ZONE_REF(room));
        World.GetStaticWorld().SetZones(zones);
        World.SkyBox = new TEST_SKY_OBJECT(new TEST_SCREEN_QUAD_MESH(0xFF0000FF, 0.9f, Declaration));
    }
    void TearDown() override
    {
        Target.ClearFrame();
        GRAPHIC_PROFILER::PortalsEnabled = SavedPortals;
        World.SkyBox.Reset();
        World.GetStaticWorld().ZoneTable.SetItemCount(0);
        if (Device != nullptr)
        {
            Device->SetRenderState(HOST_RENDER_STATE_SCISSOR_TEST_ENABLE, 0);
            Device->ReleaseVertexDeclaration(Declaration);
            Device->Leave();
            GRAPHIC_SYSTEM::SetDevice(nullptr);
            Device = nullptr;
        }
        HostDeviceTest::TearDown();
    }

    // Clears the whole back buffer black, collects the world for the target and draws the
    // target's frame with the sky box.
    void DrawFrame()
    {
        ASSERT_TRUE(Device->SetViewport(HOST_VIEWPORT{0, 0, WIDTH, HEIGHT, 0.0f, 1.0f}));
        Device->SetRenderState(HOST_RENDER_STATE_SCISSOR_TEST_ENABLE, 0);
        GRAPHIC_RENDER_STATE_CACHE::Get()
            .FurtherFlagArray[GRAPHIC_RENDER_STATE_CACHE::SCISSOR_TEST_FLAG_INDEX] = 0;
        ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFF000000, 1.0f, 0));
        World.GetStaticWorld().CollectVisibleGeometry(&World, false);
        Target.Begin();
        World.DrawSkyBox();
        Target.RenderNodeTables();
        Target.End();
        Pixels = ReadBack();
    }
    // The pixel at a column and a row from the top, as 0xRRGGBB.
    UINT32 At(INT32 x, INT32 row_from_top) { return GetPixel(Pixels, x, row_from_top) & 0xFFFFFFu; }

    HOST_DECLARATION_HANDLE Declaration = 0;
    GRAPHIC_TEST_CURRENT_RENDER_TARGET Target;
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> Camera;
    GRAPHIC_WORLD World;
    std::vector<std::uint8_t> Pixels;
    bool SavedPortals = true;
};
} // namespace

TEST_F(GraphicStaticWorldDrawTest, TheRoomShowsOnlyThroughItsPortalAndTheSkyThroughTheSkyPortal)
{
    GRAPHIC_TEST_SKY_CONFIGURATION configuration(true);
    GRAPHIC_PROFILER::PortalsEnabled = true;
    DrawFrame();
    // The room's portal covers about columns 15 to 29 and rows 17 to 31, the sky's columns 36
    // to 50 of the same rows.
    EXPECT_EQ(At(22, 24), 0x00FF00u) << "the room through its portal";
    EXPECT_EQ(At(43, 24), 0x0000FFu) << "the sky through its portal";
    EXPECT_EQ(At(8, 24), 0x000000u) << "left of the room's portal";
    EXPECT_EQ(At(22, 8), 0x000000u) << "above it";
    EXPECT_EQ(At(22, 40), 0x000000u) << "below it";
    EXPECT_EQ(At(33, 24), 0x000000u) << "between the portals";
    EXPECT_EQ(At(58, 24), 0x000000u) << "right of the sky's portal";

    // Without portals every zone is drawn over the whole viewport; without sky portals the sky
    // is drawn once, unclipped, behind the room.
    GRAPHIC_PROFILER::PortalsEnabled = false;
    configuration.SetUseSkyPortals(false);
    DrawFrame();
    EXPECT_EQ(At(2, 2), 0x00FF00u);
    EXPECT_EQ(At(43, 24), 0x00FF00u);
    EXPECT_EQ(At(61, 45), 0x00FF00u);

    // With sky portals on but none seen, no sky at all.
    World.GetStaticWorld().ZoneTable[0]->PortalTable.SetItemCount(1);
    World.SkyBox = new TEST_SKY_OBJECT(new TEST_SCREEN_QUAD_MESH(0xFF0000FF, 0.1f, Declaration));
    configuration.SetUseSkyPortals(true);
    GRAPHIC_PROFILER::PortalsEnabled = true;
    DrawFrame();
    EXPECT_EQ(At(43, 24), 0x000000u);
    EXPECT_EQ(At(22, 24), 0x00FF00u);
}
