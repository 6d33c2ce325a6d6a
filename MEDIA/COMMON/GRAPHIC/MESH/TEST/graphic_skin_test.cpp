/*
 * Checks how a skin blends its vertices on the CPU by a table of bone matrices, when it does so,
 * and how it is stored, against a device that records its calls. MakeVertices turns a list of
 * cases into a vertex buffer, Skin->Render runs the shader, and ReadCpuWriteReals fetches what was
 * written to the dynamic buffer. Two routes are compared: the skin's own vertex update, called by
 * a small test shader, and GRAPHIC_SKINNING_SHADER, whose results differ in a few edge cases. The
 * skin's update runs once per frame, so tests call GRAPHIC_SYSTEM::CountFrame where they need
 * another.
 */
#include "MEDIA/COMMON/GRAPHIC/MESH/TEST/graphic_mesh_test_support.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_skin.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_test_current_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_skinning_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_profiler.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_simple_draw.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// One vertex at rest with its influences, and what each skinning makes of it.
struct SKIN_CASE
{
    const char *Name;
    MATH_VECTOR_3 Position;
    MATH_VECTOR_3 Normal;
    // Taken in order: a weight of 0 ends the blend, and the weights after it are not used.
    MATH_VECTOR_4 Weights;
    UINT8 Indices[4];
    // Position x, y, z and then normal x, y, z, as the skin's own update writes them.
    REAL32 SkinResult[6];
    // The same six reals from GRAPHIC_SKINNING_SHADER. Tests that compare the reals directly leave
    // both arrays at 0.
    REAL32 ShaderResult[6];
};

// A shader that runs the drawable's vertex update (or not) and draws it, counting its draws.
class SKIN_TEST_SHADER : public GRAPHIC_SHADER
{
public:
    explicit SKIN_TEST_SHADER(bool it_updates_vertices) : ItUpdatesVertices(it_updates_vertices) {}
    void Render(GRAPHIC_MESH &mesh) override
    {
        // Without the update the draw shows whatever the dynamic buffer already holds.
        if (ItUpdatesVertices)
            mesh.UpdateCpuWriteVertices();
        mesh.DrawPrimitives();
    }

    bool ItUpdatesVertices;
};

// The matrix that moves by the vector.
MATH_MATRIX_4X4 MakeTranslation(REAL32 x, REAL32 y, REAL32 z)
{
    MATH_MATRIX_4X4 matrix = MATH_MATRIX_4X4::Identity;
    // Points are row vectors, so the move sits in row 3.
    matrix.Element[3][0] = x;
    matrix.Element[3][1] = y;
    matrix.Element[3][2] = z;
    return matrix;
}

// A quarter turn about z, x to y.
MATH_MATRIX_4X4 MakeQuarterTurn()
{
    MATH_MATRIX_4X4 matrix = MATH_MATRIX_4X4::Identity;
    // Row 0 is where the x axis goes, (0, 1, 0), and row 1 is where the y axis goes, (-1, 0, 0).
    matrix.Element[0][0] = 0.0f;
    matrix.Element[0][1] = 1.0f;
    matrix.Element[1][0] = -1.0f;
    matrix.Element[1][1] = 0.0f;
    return matrix;
}

// A recording device, a current target and a skin whose matrix table holds the bones: 0 moves by
// (0, 5, 0), 1 by (2, 0, 0), 2 by (10, 0, 0), 3 turns a quarter about z, 4 has w = 2.
class GraphicSkinTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Skin = new GRAPHIC_SKIN();
        MATH_MATRIX_4X4 halving = MATH_MATRIX_4X4::Identity;
        // A point through this bone gets w = 2, so only code that divides by w halves it.
        halving.Element[3][3] = 2.0f;
        const MATH_MATRIX_4X4 bone_array[5] = {MakeTranslation(0, 5, 0), MakeTranslation(2, 0, 0),
                                               MakeTranslation(10, 0, 0), MakeQuarterTurn(), halving};
        // A new skin already has a matrix table, so only its items need filling.
        MATH_MATRIX_4X4_ARRAY &table = Skin->SkinningMatrixTable->MatrixTable;
        table.SetItemCount(5);
        for (INT32 bone = 0; bone < 5; ++bone)
            table[bone] = bone_array[bone];
    }
    void TearDown() override
    {
        // The switch is static and would stay on for later tests; resetting it here also covers a
        // test that an assertion ended early.
        GRAPHIC_PROFILER::RenderBonesEnabled = false;
        ClearPendingError();
    }

    // Gives the skin a vertex buffer of the cases, with tangent and binormal slots when asked,
    // and a CPU-write stride of the given size (position and normal first).
    void MakeVertices(const std::vector<SKIN_CASE> &case_array, bool it_has_tangents = false,
                      INT32 write_real_count = 6)
    {
        COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> buffer(new GRAPHIC_VERTEX_BUFFER());
        const INT32 read = GRAPHIC_VERTEX_BUFFER::CPU_READ_FLAG;
        const INT32 written = GRAPHIC_VERTEX_BUFFER::GPU_READ_FLAG | GRAPHIC_VERTEX_BUFFER::CPU_WRITE_FLAG;
        buffer->EnableParameter(0, MakeParameterType(8), read | written);
        // Six or more reals make room for the normal after the position, a stride of 24 bytes.
        // With 3 the normal can still be read but is not written, which leaves 12 bytes.
        if (write_real_count >= 6)
            buffer->EnableParameter(1, MakeParameterType(8), read | written);
        else
            buffer->EnableParameter(1, MakeParameterType(8), read);
        if (it_has_tangents)
        {
            buffer->EnableParameter(7, MakeParameterType(8), read);
            buffer->EnableParameter(8, MakeParameterType(8), read);
        }
        if (write_real_count >= 12)
        {
            // Widens the stride to 48 bytes. Where the slots were enabled for reading above, these
            // flags add to that one: the tangent test reads and writes the same slots.
            buffer->EnableParameter(7, MakeParameterType(8), written);
            buffer->EnableParameter(8, MakeParameterType(8), written);
        }
        // Four real weights and four one-byte bone indices, read by the CPU only, so they take no
        // room in the written stride.
        buffer->EnableParameter(9, MakeParameterType(9), read);
        buffer->EnableParameter(10, MakeParameterType(1), read);
        buffer->SetVertexCount(INT32(case_array.size()));
        for (INT32 vertex = 0; vertex < INT32(case_array.size()); ++vertex)
        {
            const SKIN_CASE &test_case = case_array[size_t(vertex)];
            buffer->SetParameterVector3(test_case.Position, vertex, 0);
            buffer->SetParameterVector3(test_case.Normal, vertex, 1);
            buffer->SetParameterVector4(test_case.Weights, vertex, 9);
            buffer->SetParameterBytes(test_case.Indices, vertex, 10);
            if (it_has_tangents)
            {
                buffer->SetParameterVector3(MATH_VECTOR_3(1, 0, 0), vertex, 7);
                buffer->SetParameterVector3(MATH_VECTOR_3(0, 0, 1), vertex, 8);
            }
        }
        buffer->CreateGraphicsResources();
        Skin->VertexBuffer = buffer.Get();
        Skin->RenderVertexCount = INT32(case_array.size());
        // Format 1 makes one primitive of each vertex, so any number of cases can be drawn.
        Skin->PrimitiveFormat = GRAPHIC_PRIMITIVE_FORMAT(1);
    }

    // The reals of the CPU-write data, as the device holds them.
    std::vector<REAL32> ReadCpuWriteReals()
    {
        GRAPHIC_VERTEX_BUFFER &buffer = *Skin->VertexBuffer;
        const INT32 byte_count = buffer.VertexCount * buffer.CpuWriteVertexFormat.VertexByteCount;
        std::vector<REAL32> reals(size_t(byte_count) / 4);
        void *bytes = nullptr;
        // The lock is recorded like any other, so tests count locks before they call this. If it
        // fails, the reals stay 0.
        if (Device->LockBuffer(buffer.GetDynamicBuffer(), 0, 0, HOST_LOCK_READ_ONLY, bytes))
        {
            std::memcpy(reals.data(), bytes, size_t(byte_count));
            Device->UnlockBuffer(buffer.GetDynamicBuffer());
        }
        return reals;
    }

    GRAPHIC_TEST_RECORDING_DEVICE Device;
    GRAPHIC_TEST_CURRENT_RENDER_TARGET Target;
    COUNTED_REF_TO_<GRAPHIC_SKIN> Skin;
};

// Expects the six reals of each vertex, from the skin's update or from the skinning shader.
void ExpectRows(const std::vector<REAL32> &reals, const std::vector<SKIN_CASE> &case_array, bool it_is_shader)
{
    // Ends this helper on a wrong size, before the loop could read past the end of the reals.
    ASSERT_EQ(reals.size(), case_array.size() * 6);
    for (size_t vertex = 0; vertex < case_array.size(); ++vertex)
    {
        const SKIN_CASE &test_case = case_array[vertex];
        const REAL32 *expected = it_is_shader ? test_case.ShaderResult : test_case.SkinResult;
        for (size_t index = 0; index < 6; ++index)
            EXPECT_NEAR(reals[vertex * 6 + index], expected[index], 1e-5f)
                << test_case.Name << (it_is_shader ? " (shader) " : " (skin) ") << index;
    }
}
} // namespace

// With halves on bones 0 and 1, (1, 1, 1) gives 0.5 * (1, 6, 1) + 0.5 * (3, 1, 1) = (2, 3.5, 1).
// In the tiny-weight case the skin stops at 0.0000005 and keeps 0.7 * (11, 1, 1) = (7.7, 0.7,
// 0.7), while the shader goes on and adds 0.3 * (1, 6, 1). The normal is not blended: the first
// bone alone turns it, even when that bone's weight is 0.
TEST_F(GraphicSkinTest, TheSkinAndTheSkinningShaderBlendEachVertexByTheirOwnRules)
{
    // Bones: 0 (0, 5, 0), 1 (2, 0, 0), 2 (10, 0, 0), 3 quarter turn, 4 w = 2.
    const std::vector<SKIN_CASE> case_array = {
        {"one bone",
         {1, 1, 1},
         {0, 0, 1},
         {1, 0, 0, 0},
         {0, 1, 2, 3},
         {1, 6, 1, 0, 0, 1},
         {1, 6, 1, 0, 0, 1}},
        {"two halves",
         {1, 1, 1},
         {0, 0, 1},
         {0.5f, 0.5f, 0, 0},
         {0, 1, 0, 0},
         {2, 3.5f, 1, 0, 0, 1},
         {2, 3.5f, 1, 0, 0, 1}},
        {"a tiny weight stops the skin only",
         {1, 1, 1},
         {0, 0, 1},
         {0.7f, 0.0000005f, 0.3f, 0},
         {2, 1, 0, 0},
         {7.7f, 0.7f, 0.7f, 0, 0, 1},
         {8.0000015f, 2.5000005f, 1.0000005f, 0, 0, 1}},
        {"a zero weight stops both",
         {1, 1, 1},
         {0, 0, 1},
         {1, 0, 0.5f, 0.5f},
         {1, 2, 3, 3},
         {3, 1, 1, 0, 0, 1},
         {3, 1, 1, 0, 0, 1}},
        {"first weight 0: no position, the normal still turned",
         {1, 2, 3},
         {1, 0, 0},
         {0, 1, 0, 0},
         {3, 0, 0, 0},
         {0, 0, 0, 0, 1, 0},
         {0, 0, 0, 0, 1, 0}},
        {"w = 2: only the shader divides",
         {4, 2, 6},
         {0, 1, 0},
         {1, 0, 0, 0},
         {4, 0, 0, 0},
         {4, 2, 6, 0, 1, 0},
         {2, 1, 3, 0, 1, 0}},
    };
    MakeVertices(case_array);
    Skin->Shader = new SKIN_TEST_SHADER(true);
    Skin->Render();
    ExpectRows(ReadCpuWriteReals(), case_array, false);
    EXPECT_TRUE(HasBalancedLock(*Device));

    // No frame is counted in between, so the shader has to write its own results although the skin
    // was already updated in this frame.
    Skin->Shader = new GRAPHIC_SKINNING_SHADER();
    // A world move that must not reach the vertices: the expected rows hold no trace of it, and
    // the shader has to set the world back to the identity before drawing.
    Target.WorldMatrix = MakeTranslation(1, 1, 1);
    Device->ClearLines();
    Skin->Render();
    ExpectRows(ReadCpuWriteReals(), case_array, true);
    EXPECT_EQ(Target.WorldMatrix.Element[3][0], 0.0f) << "the world is the identity";
    // Format 1, first vertex 0 and one primitive for each of the six cases.
    EXPECT_EQ(GetLinesStartingWith(*Device, "DrawPrimitive "),
              (std::vector<std::string>{"DrawPrimitive 1 0 6"}));
    EXPECT_TRUE(GetLinesStartingWith(*Device, "SetRenderState").empty()) << "no states of its own";
    EXPECT_TRUE(HasBalancedLock(*Device));
}

TEST_F(GraphicSkinTest, IndicesOutsideTheTableAddNothingAndUnfitVerticesAreNotSkinned)
{
    const std::vector<SKIN_CASE> case_array = {
        {"outside first index", {1, 1, 1}, {0, 0, 1}, {0.5f, 0.5f, 0, 0}, {9, 1, 0, 0}, {0}, {0}},
    };
    MakeVertices(case_array);
    Skin->Shader = new SKIN_TEST_SHADER(true);
    // Bone 9 is outside the table of 5, so the normal is not written at all; its expected value is
    // whatever the buffer held before. The position gets only the half from bone 1, 0.5 * (3, 1,
    // 1) = (1.5, 0.5, 0.5).
    const std::vector<REAL32> before = ReadCpuWriteReals();
    Skin->Render();
    std::vector<REAL32> reals = ReadCpuWriteReals();
    EXPECT_EQ(reals, (std::vector<REAL32>{1.5f, 0.5f, 0.5f, before[3], before[4], before[5]}))
        << "bone 9 adds nothing and leaves the normal";

    Skin->Shader = new GRAPHIC_SKINNING_SHADER();
    Skin->Render();
    EXPECT_EQ(ReadCpuWriteReals(), reals);

    // Three reals for each vertex leave no room for a normal, so both routes must refuse to skin
    // and not even lock the buffer.
    MakeVertices(case_array, false, 3);
    for (GRAPHIC_SHADER *shader : {static_cast<GRAPHIC_SHADER *>(new SKIN_TEST_SHADER(true)),
                                   static_cast<GRAPHIC_SHADER *>(new GRAPHIC_SKINNING_SHADER())})
    {
        Skin->Shader = shader;
        // A new frame, so that a missing lock is due to the stride and not to an update already
        // done in this frame.
        GRAPHIC_SYSTEM::CountFrame();
        Device->ClearLines();
        Skin->Render();
        EXPECT_TRUE(GetLinesStartingWith(*Device, "LockBuffer").empty()) << "a 12-byte stride";
    }

    // Here the stride is wide enough, but the buffer has no weight or index slots to blend by.
    Skin->VertexBuffer = MakeVertexBuffer(3, 7, 7).Get();
    Skin->VertexBuffer->CreateGraphicsResources();
    GRAPHIC_SYSTEM::CountFrame();
    Device->ClearLines();
    Skin->Render();
    EXPECT_TRUE(GetLinesStartingWith(*Device, "LockBuffer").empty()) << "no weights or indices to read";
    EXPECT_FALSE(Skin->HasSkinnableVertices());
}

TEST_F(GraphicSkinTest, ASkinIsSkinnedOncePerFrameAndAPlainShaderShowsTheLastUpdate)
{
    const std::vector<SKIN_CASE> case_array = {
        {"one bone", {1, 1, 1}, {0, 0, 1}, {1, 0, 0, 0}, {0, 0, 0, 0}, {0}, {0}},
    };
    MakeVertices(case_array);
    Skin->Shader = new SKIN_TEST_SHADER(true);
    // Three renders in one frame share one skinning, yet each still draws.
    GRAPHIC_SYSTEM::CountFrame();
    Device->ClearLines();
    for (INT32 pass = 0; pass < 3; ++pass)
        Skin->Render();
    EXPECT_EQ(GetLinesStartingWith(*Device, "LockBuffer").size(), 1u)
        << "shadow, reflection, main: one skinning";
    EXPECT_EQ(GetLinesStartingWith(*Device, "DrawPrimitive ").size(), 3u);

    GRAPHIC_SYSTEM::CountFrame();
    Device->ClearLines();
    Skin->Render();
    EXPECT_EQ(GetLinesStartingWith(*Device, "LockBuffer").size(), 1u) << "the next frame skins again";
    EXPECT_EQ(ReadCpuWriteReals(), (std::vector<REAL32>{1, 6, 1, 0, 0, 1}));

    // An update would now give (1, 1, 8). The shader that skips it leaves the (1, 6, 1) of the
    // frame before in the buffer, new frame or not.
    Skin->SkinningMatrixTable->MatrixTable[0] = MakeTranslation(0, 0, 7);
    Skin->Shader = new SKIN_TEST_SHADER(false);
    GRAPHIC_SYSTEM::CountFrame();
    Device->ClearLines();
    Skin->Render();
    EXPECT_TRUE(GetLinesStartingWith(*Device, "LockBuffer").empty());
    EXPECT_EQ(ReadCpuWriteReals(), (std::vector<REAL32>{1, 6, 1, 0, 0, 1})) << "the last update stays";
}

TEST_F(GraphicSkinTest, TangentsAndBinormalsFollowTheFirstBoneWhenTheReadFormatHasThem)
{
    const std::vector<SKIN_CASE> case_array = {
        {"turned", {1, 0, 0}, {1, 0, 0}, {1, 0, 0, 0}, {3, 0, 0, 0}, {0}, {0}},
    };
    // Bone 3 turns x to y, so position, normal and tangent, all (1, 0, 0), become (0, 1, 0); the
    // binormal (0, 0, 1) lies on the axis and stays.
    MakeVertices(case_array, true, 12);
    Skin->Shader = new SKIN_TEST_SHADER(true);
    Skin->Render();
    EXPECT_EQ(ReadCpuWriteReals(), (std::vector<REAL32>{0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1}));

    // The stride still has room for the tangent frame, but there is none to read.
    MakeVertices(case_array, false, 12);
    GRAPHIC_SYSTEM::CountFrame();
    // The buffer is new and nothing defines its last six reals, so they are compared with what
    // they held before the render. The frame was counted above, as otherwise the skin would skip
    // this update and the comparison would show nothing.
    const std::vector<REAL32> before = ReadCpuWriteReals();
    Skin->Render();
    const std::vector<REAL32> after = ReadCpuWriteReals();
    EXPECT_EQ(std::vector<REAL32>(after.begin() + 6, after.end()),
              std::vector<REAL32>(before.begin() + 6, before.end()))
        << "no tangent type in the read format: the tangent frame is not written";
}

TEST_F(GraphicSkinTest, TheBoneOverlayLeavesTheDepthTestOnAndThePointSizeAt10)
{
    const std::vector<SKIN_CASE> case_array = {
        {"one", {1, 1, 1}, {0, 0, 1}, {1, 0, 0, 0}, {0, 0, 0, 0}, {0}, {0}}};
    MakeVertices(case_array);
    Skin->Shader = new SKIN_TEST_SHADER(false);
    // A shader without an update is enough here: only the states set for the overlay matter.
    GRAPHIC_PROFILER::RenderBonesEnabled = true;
    const GRAPHIC_RENDER_STATE_CACHE saved_cache = GRAPHIC_RENDER_STATE_CACHE::Get();
    for (const INT32 depth_test : {1, 0})
    {
        // The simple-draw set-up's default shader applied already: its states are cached.
        BeginSimpleDraw();
        // Changes the cached value alone, to see how the overlay starts from either state.
        GRAPHIC_RENDER_STATE_CACHE::Get().ZEnable = depth_test;
        Target.WorldMatrix = MakeTranslation(1, 2, 3);
        // Cleared after the simple-draw set-up, so that the states it sends are not counted.
        Device->ClearLines();
        Skin->Render();
        // State 7 is the depth test and 154 the point size, sent as the bits of a real: 1092616192
        // is 0x41200000, or 10.0. The overlay turns the depth test off, sets the size and turns
        // the test on again. When the cache already says 0, the first of these calls is left out.
        std::vector<std::string> expected = {"SetRenderState 154 1092616192", "SetRenderState 7 1"};
        if (depth_test == 1)
            expected.insert(expected.begin(), "SetRenderState 7 0");
        EXPECT_EQ(GetLinesStartingWith(*Device, "SetRenderState"), expected) << depth_test;
        EXPECT_EQ(GetLinesStartingWith(*Device, "Draw").size(), 1u) << "the skin alone";
        // On afterwards in both passes, also where it was off before the render.
        EXPECT_EQ(GRAPHIC_RENDER_STATE_CACHE::Get().ZEnable, 1);
        EXPECT_EQ(Target.WorldMatrix.Element[3][1], 0.0f);
    }
    // The cache is shared by the whole program, so later tests get it back as it was.
    GRAPHIC_RENDER_STATE_CACHE::Get() = saved_cache;
}

TEST_F(GraphicSkinTest, AStoredSkinComesBackWithItsBoneTableAndGetReferenceMakesANewSkin)
{
    // A skin stored without a table reads back without one: the reference is in the stream.
    for (const bool it_has_table : {true, false})
    {
        if (!it_has_table)
            Skin->SkinningMatrixTable = nullptr;
        const std::vector<UINT8> bytes = WriteMetaObject(*Skin);
        COUNTED_REF_TO_<META_COUNTED_OBJECT> object;
        ASSERT_EQ(ReadMetaObject(bytes, GRAPHIC_SKIN::GetStaticMetaType(), object), "");
        ASSERT_FALSE(object.IsNull());
        // Checked before the loop below, which reads into the same reference.
        EXPECT_EQ(static_cast<GRAPHIC_SKIN &>(*object).SkinningMatrixTable.IsNull(), !it_has_table);
        // Cuts at 0, 7, 14 and so on, from an empty stream up to one that lacks at least its last
        // two bytes; each must raise an error.
        for (size_t cut = 0; cut + 1 < bytes.size(); cut += 7)
            EXPECT_NE(ReadMetaObject(std::vector<UINT8>(bytes.begin(), bytes.begin() + INT32(cut)),
                                     GRAPHIC_SKIN::GetStaticMetaType(), object),
                      "")
                << "cut at " << cut;
    }

    // The second pass above left this skin without a table, so the table found in the reference
    // shows a newly made skin and not a copy of this one.
    COUNTED_REF_TO_<GRAPHIC_MESH> reference = Skin->GetReference();
    ASSERT_FALSE(reference.IsNull());
    EXPECT_NE(reference.Get(), Skin.Get());
    EXPECT_TRUE(reference->IsExactly(GRAPHIC_SKIN::GetStaticMetaType()));
    EXPECT_FALSE(static_cast<GRAPHIC_SKIN &>(*reference).SkinningMatrixTable.IsNull());
}
