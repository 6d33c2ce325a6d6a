/*
 * Checks two shaders that hold a table of other shaders: one draws a mesh with a single entry
 * chosen by the camera's distance, the other draws it with its entries in turn. Marking entries
 * write their number to a recording device, so a draw becomes a list of text lines showing which
 * entries ran and in what order. The fixture supplies camera, mesh and device, and puts back the
 * global render-state cache, which the multi-pass checks set by hand. The last test writes nested
 * tables to bytes, reads them back and then tries shortened copies.
 */
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/TEST/graphic_mesh_test_support.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_test_current_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_lod_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_multi_pass_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_renderstate_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// A shader that marks its draws on the device with its number, as a texture-factor state.
class MARKING_SHADER : public GRAPHIC_SHADER
{
public:
    explicit MARKING_SHADER(UINT32 number) : Number(number) {}
    void Render(GRAPHIC_MESH &) override
    {
        // The call goes straight to the device and past the render-state cache, so a repeated
        // number is recorded again.
        GRAPHIC_SYSTEM::GetDevice()->SetRenderState(HOST_RENDER_STATE_TEXTURE_FACTOR, Number);
    }

    UINT32 Number;
};

// A recording device, a current target with a camera, the render-state cache kept aside, and a
// mesh to draw.
class GraphicLodMultiPassShaderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Copied before a test writes to the cache; without the way back in TearDown, a depth
        // function set by one test would reach the next.
        SavedCache = GRAPHIC_RENDER_STATE_CACHE::Get();
        Camera = new SPATIAL_PERSPECTIVE_CAMERA();
        Camera->ObserverMatrix.Value = MATH_MATRIX_4X4::Identity;
        Target.PushCamera(Camera.Get());
        Mesh = new GRAPHIC_MESH();
    }
    void TearDown() override
    {
        Target.PopCamera();
        GRAPHIC_RENDER_STATE_CACHE::Get() = SavedCache;
        ClearPendingError();
    }

    // Draws the mesh with the shader and returns the device lines it made.
    std::vector<std::string> Draw(GRAPHIC_SHADER &shader)
    {
        // Setup calls and earlier draws are dropped, so a comparison covers this draw alone.
        Device->ClearLines();
        shader.Render(*Mesh);
        return Device->GetLineArray();
    }

    // Members are built in this order and destroyed in reverse, so the device exists before the
    // target and outlasts it.
    GRAPHIC_TEST_RECORDING_DEVICE Device;
    GRAPHIC_TEST_CURRENT_RENDER_TARGET Target;
    GRAPHIC_RENDER_STATE_CACHE SavedCache;
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> Camera;
    COUNTED_REF_TO_<GRAPHIC_MESH> Mesh;
};
} // namespace

TEST_F(GraphicLodMultiPassShaderTest, TheLodShaderDrawsNearSurfacesWithEntry0AndFarOnesWithEntry1)
{
    COUNTED_REF_TO_<GRAPHIC_LOD_SHADER> shader(new GRAPHIC_LOD_SHADER());
    shader->ShaderTable.SetItemCount(2);
    shader->ShaderTable[0] = new MARKING_SHADER(0);
    shader->ShaderTable[1] = new MARKING_SHADER(1);
    const REAL32 not_a_number = std::numeric_limits<REAL32>::quiet_NaN();
    // The distance is the length from eye to centre less the radius, and entry 0 serves distances
    // below 10: 11.99 - 2 = 9.99 takes entry 0, 12 - 2 = 10 takes entry 1. The eye at x = 5 proves
    // that the length starts at the camera, since from the origin the first case would give about
    // 10.99. Inside the sphere the result is negative, about 30.02 - 40 = -9.98, and still near. A
    // distance that is not a number fails the comparison and falls to entry 1.
    const struct
    {
        const char *Name;
        MATH_VECTOR_3 Eye;
        MATH_VECTOR_3 Center;
        REAL32 Radius;
        const char *Line;
    } case_array[] = {
        {"surface 9.99 away", {5, 0, 0}, {5, 0, 11.99f}, 2.0f, "SetRenderState 60 0"},
        {"surface 10 away", {5, 0, 0}, {5, 0, 12.0f}, 2.0f, "SetRenderState 60 1"},
        {"camera inside", {0, 0, 0}, {0, 30, 1}, 40.0f, "SetRenderState 60 0"},
        {"camera on the centre", {0, 0, 0}, {0, 0, 0}, 1.0f, "SetRenderState 60 0"},
        {"a unit away", {0, 0, 0}, {0, 1, 0}, 0.0f, "SetRenderState 60 0"},
        {"not a number", {0, 0, 0}, {not_a_number, 0, 0}, 1.0f, "SetRenderState 60 1"},
    };
    for (const auto &test_case : case_array)
    {
        Camera->ObserverMatrix.Position.Value = test_case.Eye;
        Mesh->RootBoundingSphere = GEOMETRIC_SPHERE(test_case.Center, test_case.Radius);
        EXPECT_EQ(Draw(*shader), std::vector<std::string>{test_case.Line}) << test_case.Name;
    }

    // The camera is still at the origin from the last case, so the distance is 50 - 1 = 49. The
    // shader draws nothing here rather than fall back to entry 0.
    shader->ShaderTable.SetItemCount(1);
    Mesh->RootBoundingSphere = GEOMETRIC_SPHERE(MATH_VECTOR_3(0, 0, 50), 1.0f);
    EXPECT_TRUE(Draw(*shader).empty()) << "far, and no entry 1";
    // The offset is (3, 4, 0), of length 5, and 5 - 1.5 = 3.5.
    EXPECT_FLOAT_EQ(
        GRAPHIC_LOD_SHADER::GetSurfaceDistance(MATH_VECTOR_3(1, 2, 3), MATH_VECTOR_3(4, 6, 3), 1.5f), 3.5f);
}

TEST_F(GraphicLodMultiPassShaderTest, LaterPassesDrawUnderTheEqualDepthComparisonThroughTheCache)
{
    COUNTED_REF_TO_<GRAPHIC_MULTI_PASS_SHADER> shader(new GRAPHIC_MULTI_PASS_SHADER());
    EXPECT_TRUE(Draw(*shader).empty()) << "no pass";

    shader->ShaderTable.SetItemCount(1);
    shader->ShaderTable[0] = new MARKING_SHADER(0);
    // -1 matches neither comparison used here, so a depth change could not be swallowed by the
    // cache and would show as a line.
    GRAPHIC_RENDER_STATE_CACHE::Get().DepthFunction = -1;
    EXPECT_EQ(Draw(*shader), std::vector<std::string>{"SetRenderState 60 0"})
        << "one pass leaves the comparison";

    shader->ShaderTable.SetItemCount(3);
    shader->ShaderTable[1] = new MARKING_SHADER(1);
    shader->ShaderTable[2] = new MARKING_SHADER(2);
    // Value 3 of state 23 is the equal comparison, sent once before the second pass and kept for
    // the third; 4 follows after the last pass.
    EXPECT_EQ(Draw(*shader),
              (std::vector<std::string>{"SetRenderState 60 0", "SetRenderState 23 3", "SetRenderState 60 1",
                                        "SetRenderState 60 2", "SetRenderState 23 4"}));
    EXPECT_EQ(GRAPHIC_RENDER_STATE_CACHE::Get().DepthFunction, 4);

    GRAPHIC_RENDER_STATE_CACHE::Get().DepthFunction = 3;
    shader->ShaderTable[1] = nullptr;
    EXPECT_EQ(Draw(*shader),
              (std::vector<std::string>{"SetRenderState 60 0", "SetRenderState 60 2", "SetRenderState 23 4"}))
        << "the cache holds equal already; a missing pass is skipped";
}

TEST_F(GraphicLodMultiPassShaderTest, ShaderTablesSurviveAStreamNestedAndRefuseTruncation)
{
    COUNTED_REF_TO_<GRAPHIC_LOD_SHADER> lod(new GRAPHIC_LOD_SHADER());
    // Entry 1 stays null, so the round trip also covers an empty reference inside a nested table.
    lod->ShaderTable.SetItemCount(2);
    COUNTED_REF_TO_<GRAPHIC_RENDERSTATE_SHADER> near_shader(new GRAPHIC_RENDERSTATE_SHADER());
    near_shader->SortingHashValue = 17;
    lod->ShaderTable[0] = near_shader.Get();
    COUNTED_REF_TO_<GRAPHIC_MULTI_PASS_SHADER> passes(new GRAPHIC_MULTI_PASS_SHADER());
    passes->ShaderTable.SetItemCount(2);
    passes->ShaderTable[0] = lod.Get();
    passes->ShaderTable[1] = new GRAPHIC_RENDERSTATE_SHADER();

    const std::vector<UINT8> bytes = WriteMetaObject(*passes);
    COUNTED_REF_TO_<META_COUNTED_OBJECT> object;
    ASSERT_EQ(ReadMetaObject(bytes, GRAPHIC_MULTI_PASS_SHADER::GetStaticMetaType(), object), "");
    const GRAPHIC_MULTI_PASS_SHADER &read = static_cast<const GRAPHIC_MULTI_PASS_SHADER &>(*object);
    ASSERT_EQ(read.ShaderTable.GetItemCount(), 2);
    // An ASSERT, because the cast to GRAPHIC_LOD_SHADER below is valid only if the type matches.
    ASSERT_TRUE(read.ShaderTable[0]->IsExactly(GRAPHIC_LOD_SHADER::GetStaticMetaType()));
    EXPECT_TRUE(read.ShaderTable[1]->IsExactly(GRAPHIC_RENDERSTATE_SHADER::GetStaticMetaType()));
    const GRAPHIC_LOD_SHADER &read_lod = static_cast<const GRAPHIC_LOD_SHADER &>(*read.ShaderTable[0]);
    ASSERT_EQ(read_lod.ShaderTable.GetItemCount(), 2);
    ASSERT_FALSE(read_lod.ShaderTable[0].IsNull());
    EXPECT_EQ(read_lod.ShaderTable[0]->SortingHashValue, 17);
    EXPECT_TRUE(read_lod.ShaderTable[1].IsNull());

    // Prefixes of 0, 5, 10 bytes and so on must each give an error text; the longest is at least
    // two bytes short of the whole. The loop reads into object again, so checks through read and
    // read_lod belong above it.
    for (size_t cut = 0; cut + 1 < bytes.size(); cut += 5)
        EXPECT_NE(ReadMetaObject(std::vector<UINT8>(bytes.begin(), bytes.begin() + INT32(cut)),
                                 GRAPHIC_MULTI_PASS_SHADER::GetStaticMetaType(), object),
                  "")
            << "cut at " << cut;
}
