#include "COMMON/PRESENTATION/TEST/presentation_layout_draw_fixture.h"
#include "COMMON/PRESENTATION/game_audience_crowd.h"
#include "COMMON/PRESENTATION/game_audience_time_constant_evaluator.h"
#include "KERNEL/COMMON/MATH/TEST/math_test_randomizer.h"
#include "KERNEL/COMMON/MATH/math_randomizer.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_cluster_box_tree.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx_shader.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_2d_texture.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_region.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_cluster.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_zone.h"

#include <set>

namespace
{
// The spectators of the fixture stand: a row of eight triangles in the lower half of the
// screen, each two sharing their middle vertex with the next pair through the index buffer.
constexpr INT32 SPECTATOR_COUNT = 8;

// A stand of one zone, one cluster and one crowd mesh (position, colour and texture
// coordinates) drawn by a material of the packed plain white picture, on the device as
// positions of the clip space.
GRAPHIC_REGION_REF MakeStand()
{
    COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> buffer(new GRAPHIC_VERTEX_BUFFER);
    const INT32 read = GRAPHIC_VERTEX_BUFFER::GPU_READ_FLAG;
    buffer->EnableParameter(0, GRAPHIC_VERTEX_PARAMETER_TYPE(8), read);
    buffer->EnableParameter(2, GRAPHIC_VERTEX_PARAMETER_TYPE(0), read);
    buffer->EnableParameter(4, GRAPHIC_VERTEX_PARAMETER_TYPE(7), read);
    const INT32 vertex_count = SPECTATOR_COUNT * 2 + 1;
    buffer->SetVertexCount(vertex_count);
    for (INT32 vertex = 0; vertex < vertex_count; ++vertex)
    {
        // Even vertices along the bottom, odd ones the heads above.
        const REAL32 x = -0.9f + 0.1125f * REAL32(vertex);
        const REAL32 y = vertex % 2 == 0 ? -0.8f : -0.2f;
        buffer->SetParameterVector3(MATH_VECTOR_3(x, y, 0.5f), vertex, 0);
        buffer->SetParameterConverted(MATH_VECTOR_4(240.0f, 200.0f, 40.0f, 255.0f), vertex, 2);
        buffer->SetParameterVector2(MATH_VECTOR_2(0.0f, 0.0f), vertex, 4);
    }
    COUNTED_REF_TO_<GRAPHIC_INDEX_BUFFER> indices(new GRAPHIC_INDEX_BUFFER);
    indices->PrimitiveFormat = GRAPHIC_INDEX_BUFFER::TRIANGLE_LIST_FORMAT;
    indices->SetIndexCount(SPECTATOR_COUNT * 3);
    for (INT32 spectator = 0; spectator < SPECTATOR_COUNT; ++spectator)
    {
        indices->SetIndex(UINT16(spectator * 2), spectator * 3);
        indices->SetIndex(UINT16(spectator * 2 + 1), spectator * 3 + 1);
        indices->SetIndex(UINT16(spectator * 2 + 2), spectator * 3 + 2);
    }
    indices->SetPrimitiveCount(SPECTATOR_COUNT);
    buffer->CreateGraphicsResources();
    indices->CreateGraphicsResources();

    GRAPHIC_MESH_REF mesh(new GRAPHIC_MESH);
    mesh->VertexBuffer = buffer.Get();
    mesh->IndexBuffer = indices.Get();
    COUNTED_REF_TO_<GRAPHIC_FX_SHADER> material(new GRAPHIC_FX_SHADER);
    const COUNTED_REF_TO_<GRAPHIC_2D_TEXTURE> picture =
        GRAPHIC_2D_TEXTURE::CreateFromDdsFile(PRIMITIVE_TEXT("dummy"));
    picture->Create();
    material->TextureTable.GetOrAddValue(PRIMITIVE_TEXT("DiffuseTexture")) = picture.Get();
    mesh->Shader = material.Get();
    COUNTED_REF_TO_<GRAPHIC_STATIC_CLUSTER> cluster(new GRAPHIC_STATIC_CLUSTER);
    cluster->MeshTable.AppendItem(mesh);
    COUNTED_REF_TO_<SPATIAL_STATIC_CLUSTER_BOX_TREE> tree(new SPATIAL_STATIC_CLUSTER_BOX_TREE);
    tree->StaticClusterTable.AppendItem(SPATIAL_STATIC_CLUSTER_REF(cluster.Get()));
    GRAPHIC_STATIC_ZONE_REF zone(new GRAPHIC_STATIC_ZONE);
    zone->BoxTree = tree.Get();
    GRAPHIC_REGION_REF region(new GRAPHIC_REGION);
    region->StaticZoneTable.AppendItem(zone);
    return region;
}
} // namespace

class GameAudienceCrowdDrawTest : public PresentationLayoutDrawTest
{
protected:
    void SetUp() override
    {
        Randomizer.Install();
        SetRandomSeed(11);
        PresentationLayoutDrawTest::SetUp();
        if (HasFatalFailure())
            return;
        // A camera whose projection is the identity: the stand is drawn in the clip space.
        Camera = new SPATIAL_PERSPECTIVE_CAMERA();
        Camera->ObserverMatrix.Value = MATH_MATRIX_4X4::Identity;
        Camera->ObserverProjectionMatrix.Value = MATH_MATRIX_4X4::Identity;
        Target->PushCamera(Camera.Get());
    }
    void TearDown() override
    {
        if (!Camera.IsNull())
            Target->PopCamera();
        PresentationLayoutDrawTest::TearDown();
        Randomizer.Restore();
    }

    MATH_TEST_RANDOMIZER Randomizer;
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> Camera;

    // Clears black, draws the crowd's one part with its shader and reads the pixels back.
    std::vector<UINT8> DrawCrowd(GAME_AUDIENCE_CROWD &crowd)
    {
        EXPECT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFF000000u, 1.0f, 0));
        const HOST_MATRIX identity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
        Device->SetTransform(HOST_TRANSFORM_WORLD, identity);
        Device->SetTransform(HOST_TRANSFORM_VIEW, identity);
        Device->SetTransform(HOST_TRANSFORM_PROJECTION, identity);
        crowd.GetPart(0).Render();
        return ReadBack();
    }
    // The number of lit pixels.
    INT32 CountLit(const std::vector<UINT8> &pixels)
    {
        INT32 count = 0;
        for (INT32 row = 0; row < SCREEN_HEIGHT; ++row)
            for (INT32 column = 0; column < SCREEN_WIDTH; ++column)
                count += (GetPixel(pixels, column, row) & 0x00FFFFFFu) != 0 ? 1 : 0;
        return count;
    }
};

TEST_F(GameAudienceCrowdDrawTest, TheStandsSpectatorsMoveWithTheClock)
{
    GRAPHIC_REGION_REF stand = MakeStand();
    COUNTED_REF_TO_<GAME_AUDIENCE_TIME_CONSTANT_EVALUATOR> time(new GAME_AUDIENCE_TIME_CONSTANT_EVALUATOR);
    COUNTED_REF_TO_<GAME_AUDIENCE_CROWD> crowd(new GAME_AUDIENCE_CROWD);
    crowd->Build({stand.Get()}, *time);
    ASSERT_EQ(crowd->GetPartCount(), 1);
    ASSERT_TRUE(crowd->GetShader(0).Effect->IsCompiled()) << "the packed crowd effect";
    // The crowd's material draws with the stand's picture.
    GRAPHIC_FX_SHADER::TEXTURE_TABLE &textures = crowd->GetShader(0).TextureTable;
    ASSERT_TRUE(textures.HasKey(PRIMITIVE_TEXT("DiffuseTexture")));
    EXPECT_EQ(std::string(GRAPHIC_FX_SHADER::GetTextureBaseName(
                              *textures.GetOrAddValue(PRIMITIVE_TEXT("DiffuseTexture")))
                              .GetCharacters()),
              "dummy");
    crowd->GetShader(0).FaceCulling = false;
    crowd->GetShader(0).DepthTest = false;

    // Every spectator's values: a phase 0 to 9, a speed 6 to 12, -3 and 6, the value written;
    // a vertex shared by two triangles keeps its first triangle's.
    crowd->SetAnimationValue(6);
    GRAPHIC_MESH &part = crowd->GetPart(0);
    std::set<REAL32> speeds;
    MATH_VECTOR_4 previous_spectator;
    for (INT32 vertex = 0; vertex < SPECTATOR_COUNT * 2 + 1; ++vertex)
    {
        MATH_VECTOR_4 spectator;
        REAL32 animation = 0.0f;
        ASSERT_TRUE(GAME_AUDIENCE_CROWD::ReadVertexValues(part, vertex, spectator, animation));
        EXPECT_EQ(spectator.X, REAL32(INT32(spectator.X)));
        EXPECT_GE(spectator.X, 0.0f);
        EXPECT_LE(spectator.X, 9.0f);
        EXPECT_GE(spectator.Y, 6.0f);
        EXPECT_LE(spectator.Y, 12.0f);
        EXPECT_EQ(spectator.Z, -3.0f);
        EXPECT_EQ(spectator.W, 6.0f);
        EXPECT_EQ(animation, 6.0f);
        // Vertex 2k+1 and 2k+2 are the second and third corners of triangle k.
        if (vertex % 2 == 0 && vertex > 0)
        {
            EXPECT_EQ(spectator.Y, previous_spectator.Y) << "vertex " << vertex;
        }
        previous_spectator = spectator;
        speeds.insert(spectator.Y);
    }
    EXPECT_EQ(speeds.size(), size_t(SPECTATOR_COUNT)) << "one speed a spectator";

    // Drawn at two times, the spectators stand at other heights.
    const std::vector<UINT8> first = DrawCrowd(*crowd);
    time->AddTime(0.37f);
    const std::vector<UINT8> second = DrawCrowd(*crowd);
    EXPECT_GT(CountLit(first), 1000);
    EXPECT_GT(CountLit(second), 1000);
    INT32 changed = 0;
    for (INT32 row = 0; row < SCREEN_HEIGHT; ++row)
        for (INT32 column = 0; column < SCREEN_WIDTH; ++column)
            changed += GetPixel(first, column, row) != GetPixel(second, column, row) ? 1 : 0;
    EXPECT_GT(changed, 200);

    // A calm crowd moves less than an excited one over the same time.
    crowd->SetAnimationValue(-4);
    const std::vector<UINT8> calm = DrawCrowd(*crowd);
    time->AddTime(-0.37f);
    const std::vector<UINT8> calm_before = DrawCrowd(*crowd);
    INT32 calm_changed = 0;
    for (INT32 row = 0; row < SCREEN_HEIGHT; ++row)
        for (INT32 column = 0; column < SCREEN_WIDTH; ++column)
            calm_changed += GetPixel(calm, column, row) != GetPixel(calm_before, column, row) ? 1 : 0;
    EXPECT_LT(calm_changed, changed);
}

TEST_F(GameAudienceCrowdDrawTest, AMeshOfAnotherLayoutIsNoCrowd)
{
    GRAPHIC_REGION_REF stand = MakeStand();
    GRAPHIC_MESH &mesh = *static_cast<GRAPHIC_STATIC_CLUSTER *>(
                              stand->StaticZoneTable[0]->BoxTree->StaticClusterTable[0].Get())
                              ->MeshTable[0];
    mesh.VertexBuffer->GpuReadVertexFormat.DisableParameter(4);
    COUNTED_REF_TO_<GAME_AUDIENCE_TIME_CONSTANT_EVALUATOR> time(new GAME_AUDIENCE_TIME_CONSTANT_EVALUATOR);
    COUNTED_REF_TO_<GAME_AUDIENCE_CROWD> crowd(new GAME_AUDIENCE_CROWD);
    crowd->Build({stand.Get(), nullptr}, *time);
    EXPECT_EQ(crowd->GetPartCount(), 0);
    EXPECT_EQ(mesh.VertexBuffer->CpuWriteVertexFormat.VertexByteCount, 0);
}
