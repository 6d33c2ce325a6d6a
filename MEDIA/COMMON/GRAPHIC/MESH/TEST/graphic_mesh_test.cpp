/*
 * Checks how a mesh draws, moves its vertices into world space, is stored and read back, and
 * carries its bounding volumes along, against a device that writes its calls down as text lines.
 * Mesh->Render hands the mesh to its shader, whose Render first has the mesh update its CPU-write
 * vertices and then draw. The tests clear the device's lines just before the calls they measure,
 * then compare the new lines or read the dynamic buffer back. The update is tied to the frame
 * counter of GRAPHIC_SYSTEM, so a second one needs CountFrame first, or a fresh mesh.
 */
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_type_table.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/TEST/graphic_mesh_test_support.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_dynamic_worldspace_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_transparent_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_test_current_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// A shader that updates its meshes' CPU-write vertices and draws them, counting its renders.
class MESH_TEST_SHADER : public GRAPHIC_SHADER
{
public:
    void Render(GRAPHIC_MESH &mesh) override
    {
        // Counted before the draw, so a render whose draw the mesh refuses still counts.
        ++RenderCount;
        // The update must come before the draw, or the draw would show the vertices of an earlier
        // frame.
        mesh.UpdateCpuWriteVertices();
        mesh.DrawPrimitives();
    }

    INT32 RenderCount = 0;
};

// An index buffer of the indices, on the device.
COUNTED_REF_TO_<GRAPHIC_INDEX_BUFFER> MakeIndexBuffer(INT32 format, const std::vector<UINT16> &index_array)
{
    COUNTED_REF_TO_<GRAPHIC_INDEX_BUFFER> buffer(new GRAPHIC_INDEX_BUFFER());
    buffer->PrimitiveFormat = GRAPHIC_PRIMITIVE_FORMAT(format);
    // The count is set first, to give each SetIndex call below a slot to fill.
    buffer->SetIndexCount(INT32(index_array.size()));
    for (size_t index = 0; index < index_array.size(); ++index)
        buffer->SetIndex(index_array[index], INT32(index));
    return buffer;
}

// A recording device as the graphic system's, a current target of its own and a mesh drawn by a
// counting shader.
class GraphicMeshTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Shader = new MESH_TEST_SHADER();
        Mesh = new GRAPHIC_MESH();
        // The fixture keeps its own reference to the shader, so RenderCount can still be read
        // after a test sets Mesh->Shader to null.
        Mesh->Shader = Shader.Get();
    }
    void TearDown() override { ClearPendingError(); }

    // The reals of the CPU-write data of the mesh's vertex buffer, as the device holds them.
    std::vector<REAL32> ReadCpuWriteReals()
    {
        GRAPHIC_VERTEX_BUFFER &buffer = *Mesh->VertexBuffer;
        const INT32 byte_count = buffer.VertexCount * buffer.CpuWriteVertexFormat.VertexByteCount;
        // Four bytes make one real: 2 vertices of a 24-byte stride give 48 bytes, so 12 reals.
        // They start at 0 and stay 0 if the lock fails.
        std::vector<REAL32> reals(size_t(byte_count) / 4);
        void *bytes = nullptr;
        // This lock leaves a LockBuffer line of its own in the record, so a test either counts an
        // update's locks before it reads, or counts this one in.
        if (Device->LockBuffer(buffer.GetDynamicBuffer(), 0, 0, HOST_LOCK_READ_ONLY, bytes))
        {
            std::memcpy(reals.data(), bytes, size_t(byte_count));
            Device->UnlockBuffer(buffer.GetDynamicBuffer());
        }
        return reals;
    }

    // Declared first and therefore destroyed last: the mesh, the shader and the target are
    // released while the device still exists.
    GRAPHIC_TEST_RECORDING_DEVICE Device;
    GRAPHIC_TEST_CURRENT_RENDER_TARGET Target;
    COUNTED_REF_TO_<MESH_TEST_SHADER> Shader;
    COUNTED_REF_TO_<GRAPHIC_MESH> Mesh;
};
} // namespace

TEST_F(GraphicMeshTest, AMeshDrawsItsOwnCountsWithoutIndicesAndTheIndexBuffersWithThem)
{
    Mesh->VertexBuffer = MakeVertexBuffer(10, 2).Get();
    Mesh->VertexBuffer->CreateGraphicsResources();
    // Format 4 takes three vertices for each primitive, so 6 vertices from vertex 3 on give the
    // line "DrawPrimitive 4 3 2": format, first vertex, primitive count.
    Mesh->PrimitiveFormat = GRAPHIC_PRIMITIVE_FORMAT(4);
    Mesh->RenderFirstVertexIndex = 3;
    Mesh->RenderVertexCount = 6;
    Device->ClearLines();
    Mesh->Render();
    EXPECT_EQ(GetLinesStartingWith(*Device, "Draw"), (std::vector<std::string>{"DrawPrimitive 4 3 2"}));

    // In format 5 each index after the second adds a primitive, so 6 indices make 4. The expected
    // line reads format 5, base 2, lowest index 0, 4 vertices (highest index 3, plus 1), start 0,
    // 4 primitives.
    Mesh->IndexBuffer = MakeIndexBuffer(5, {0, 1, 2, 2, 1, 3}).Get();
    Mesh->IndexBuffer->CreateGraphicsResources();
    Mesh->IndexBuffer->BaseVertexIndex = 2;
    Device->ClearLines();
    Mesh->Render();
    EXPECT_EQ(
        GetLinesStartingWith(*Device, "SetIndices"),
        (std::vector<std::string>{"SetIndices " + std::to_string(Mesh->IndexBuffer->GetDeviceBuffer())}));
    EXPECT_EQ(GetLinesStartingWith(*Device, "Draw"),
              (std::vector<std::string>{"DrawIndexedPrimitive 5 2 0 4 0 4"}))
        << "the mesh's own format and counts play no part";

    // The highest index 3 plus base 7 is 10, one past the last of the 10 vertices (0 to 9), so the
    // mesh must refuse the draw.
    Mesh->IndexBuffer->BaseVertexIndex = 7;
    TEST_DIAGNOSTICS diagnostics;
    Device->ClearLines();
    Mesh->Render();
    // The second refused render must add no further log text: a mesh that fails in every frame
    // reports it once.
    Mesh->Render();
    EXPECT_TRUE(GetLinesStartingWith(*Device, "Draw").empty()) << "index 3 plus base 7 passes 10 vertices";
    EXPECT_EQ(diagnostics.GetTexts(DIAGNOSTIC_KIND::Log).size(), 1u);

    Mesh->Shader = nullptr;
    Device->ClearLines();
    Mesh->Render();
    EXPECT_TRUE(Device->GetLineArray().empty()) << "no shader, no draw";
    // One plain render, one indexed and two refused ones make 4; the render without a shader never
    // reached it.
    EXPECT_EQ(Shader->RenderCount, 4);
}

TEST_F(GraphicMeshTest, TheWorldSpaceUpdateRunsOncePerFrameWhereTheCpuWriteStrideHoldsIt)
{
    // The vertices are (0, 0, 0) and (1, 2, 3), each with the normal (0, 1, 0): a CPU-write stride
    // of 24 bytes, just enough for the position and normal that the update writes.
    Mesh->VertexBuffer = MakeVertexBuffer(2, 7, 7).Get();
    Mesh->VertexBuffer->CreateGraphicsResources();
    Mesh->RenderVertexCount = 2;
    Target.WorldMatrix = MATH_MATRIX_4X4::Identity;
    // Row 3 holds the move, as points are row vectors: (1, 2, 3) becomes (2, 4, 6), and the normal
    // stays as it is.
    Target.WorldMatrix.Element[3][0] = 1.0f;
    Target.WorldMatrix.Element[3][1] = 2.0f;
    Target.WorldMatrix.Element[3][2] = 3.0f;
    Device->ClearLines();
    for (INT32 draw = 0; draw < 3; ++draw)
        Mesh->Render();
    EXPECT_EQ(GetLinesStartingWith(*Device, "LockBuffer").size(), 1u) << "three draws, one update";
    // The stamp is what holds back the second and third update: it equals the frame counter until
    // CountFrame moves the counter on.
    EXPECT_EQ(Mesh->GetFrameStamp(), GRAPHIC_SYSTEM::GetFrameCounter());
    EXPECT_EQ(ReadCpuWriteReals(), (std::vector<REAL32>{1, 2, 3, 0, 1, 0, 2, 4, 6, 0, 1, 0}));
    EXPECT_TRUE(HasBalancedLock(*Device));

    GRAPHIC_SYSTEM::CountFrame();
    // A quarter turn about z (x to y), then a move, with w = 2 everywhere.
    MATH_MATRIX_4X4 &matrix = Target.WorldMatrix;
    // Starting again from the identity drops the first move. Vertex (1, 2, 3) then gives x = -2 +
    // 4 = 2, y = 1, z = 3 and w = 2, so (1, 0.5, 1.5) after the division; the normal (0, 1, 0)
    // turns to (-1, 0, 0).
    matrix = MATH_MATRIX_4X4::Identity;
    matrix.Element[0][0] = 0.0f;
    matrix.Element[0][1] = 1.0f;
    matrix.Element[1][0] = -1.0f;
    matrix.Element[1][1] = 0.0f;
    matrix.Element[3][0] = 4.0f;
    matrix.Element[3][3] = 2.0f;
    Device->ClearLines();
    Mesh->Render();
    EXPECT_EQ(GetLinesStartingWith(*Device, "LockBuffer").size(), 1u) << "a new frame, a new update";
    EXPECT_EQ(ReadCpuWriteReals(), (std::vector<REAL32>{2, 0, 0, -1, 0, 0, 1, 0.5f, 1.5f, -1, 0, 0}))
        << "positions divided by w, normals by the 3 x 3 only";
}

TEST_F(GraphicMeshTest, BinormalsFollowInAWideStrideAndOtherStridesOnlyLock)
{
    struct CASE
    {
        const char *Name;
        // The flags for slots 7 and 8, the tangent and binormal; 0 leaves both slots out.
        INT32 TangentFlags;
        // The type of an extra element in slot 12 that widens the stride by 4 bytes, or -1 for
        // none.
        INT32 PaddingType;
        std::vector<REAL32> Reals;
    };
    const std::vector<REAL32> untouched(12, 0.0f);
    // Position, normal, tangent and binormal take 12 bytes each, 48 in all; the extra element
    // makes that 52, or 28 where only position and normal are there. The move of 4 along x takes
    // (1, 2, 3) to (5, 2, 3). At 28 bytes the update locks the buffer but writes nothing, so the
    // reals stay 0.
    const CASE case_table[] = {
        {"48 with binormals", 7, -1, {5, 2, 3, 0, 1, 0, 0, 0, 1, 0, 0, 1}},
        {"52 with binormals: the first 48 bytes", 7, 6, {5, 2, 3, 0, 1, 0, 0, 0, 1, 0, 0, 1, 0}},
        {"28 without binormals", 0, 6, std::vector<REAL32>(7, 0.0f)},
    };
    for (const CASE &test_case : case_table)
    {
        COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> buffer(new GRAPHIC_VERTEX_BUFFER());
        buffer->EnableParameter(0, MakeParameterType(8), 7);
        buffer->EnableParameter(1, MakeParameterType(8), 7);
        if (test_case.TangentFlags != 0)
        {
            buffer->EnableParameter(7, MakeParameterType(8), test_case.TangentFlags);
            buffer->EnableParameter(8, MakeParameterType(8), test_case.TangentFlags);
        }
        if (test_case.PaddingType >= 0)
            buffer->EnableParameter(12, MakeParameterType(test_case.PaddingType), 6);
        buffer->SetVertexCount(1);
        buffer->SetParameterVector3(MATH_VECTOR_3(1.0f, 2.0f, 3.0f), 0, 0);
        buffer->SetParameterVector3(MATH_VECTOR_3(0.0f, 1.0f, 0.0f), 0, 1);
        buffer->SetParameterVector3(MATH_VECTOR_3(0.0f, 0.0f, 1.0f), 0, 7);
        buffer->SetParameterVector3(MATH_VECTOR_3(0.0f, 0.0f, 1.0f), 0, 8);
        buffer->CreateGraphicsResources();
        // Each case needs a new mesh: no frame is counted inside the loop, so a mesh already
        // updated in this frame would skip the update.
        Mesh = new GRAPHIC_MESH();
        Mesh->Shader = Shader.Get();
        Mesh->VertexBuffer = buffer.Get();
        Target.WorldMatrix = MATH_MATRIX_4X4::Identity;
        Target.WorldMatrix.Element[3][0] = 4.0f;
        Device->ClearLines();
        Mesh->UpdateCpuWriteVertices();
        EXPECT_EQ(ReadCpuWriteReals(), test_case.Reals) << test_case.Name;
        // One of the two locks is the update's and the other comes from ReadCpuWriteReals just
        // above. The 28-byte case gives two as well, as the update locks before it leaves the
        // vertices alone.
        EXPECT_EQ(GetLinesStartingWith(*Device, "LockBuffer").size(), 2u)
            << test_case.Name << ": one lock, one read";
        EXPECT_TRUE(HasBalancedLock(*Device)) << test_case.Name;
    }

    // This mesh type leaves its vertices to its owner, so its update does not even lock the
    // buffer, unlike the plain mesh with the same buffer above.
    GRAPHIC_DYNAMIC_WORLDSPACE_MESH owner_written;
    owner_written.VertexBuffer = Mesh->VertexBuffer;
    Device->ClearLines();
    owner_written.UpdateCpuWriteVertices();
    EXPECT_TRUE(Device->GetLineArray().empty());
}

TEST_F(GraphicMeshTest, StoredMeshesComeBackWithTheirBuffersAndVolumes)
{
    Mesh->VertexBuffer = MakeVertexBuffer(4, 3).Get();
    Mesh->IndexBuffer = MakeIndexBuffer(4, {0, 1, 2, 2, 1, 3}).Get();
    Mesh->PrimitiveFormat = GRAPHIC_PRIMITIVE_FORMAT(5);
    Mesh->RenderFirstVertexIndex = 1;
    Mesh->RenderVertexCount = 3;
    Mesh->BoundingSphere = GEOMETRIC_SPHERE(MATH_VECTOR_3(1.0f, 2.0f, 3.0f), 4.0f);
    Mesh->RootBoundingBox =
        GEOMETRIC_BOX(MATH_VECTOR_3(-1.0f, -2.0f, -3.0f), MATH_VECTOR_3(5.0f, 6.0f, 7.0f));
    Mesh->ItIsReflective = true;
    // Neither buffer has been given device resources here, so a device buffer found after reading
    // was made by the read itself.
    const std::vector<UINT8> bytes = WriteMetaObject(*Mesh);

    COUNTED_REF_TO_<META_COUNTED_OBJECT> object;
    ASSERT_EQ(ReadMetaObject(bytes, GRAPHIC_MESH::GetStaticMetaType(), object), "");
    ASSERT_NE(object.Get(), nullptr);
    // A borrowed pointer: the object reference above keeps the read mesh alive.
    GRAPHIC_MESH *read = static_cast<GRAPHIC_MESH *>(object.Get());
    ASSERT_FALSE(read->VertexBuffer.IsNull());
    EXPECT_EQ(read->VertexBuffer->VertexCount, 4);
    EXPECT_NE(read->VertexBuffer->GetStaticBuffer(), 0u);
    ASSERT_FALSE(read->IndexBuffer.IsNull());
    EXPECT_EQ(read->IndexBuffer->GetHighestIndex(), 3);
    EXPECT_EQ(read->PrimitiveFormat, GRAPHIC_PRIMITIVE_FORMAT(5));
    EXPECT_EQ(read->RenderFirstVertexIndex, 1);
    EXPECT_EQ(read->RenderVertexCount, 3);
    EXPECT_EQ(read->BoundingSphere.Radius, 4.0f);
    EXPECT_EQ(read->RootBoundingBox.Maximum, MATH_VECTOR_3(5.0f, 6.0f, 7.0f));
    EXPECT_TRUE(read->ItIsReflective);
    // The written mesh had a shader from SetUp, but the shader does not come back with the mesh;
    // whoever reads one must set it before drawing.
    EXPECT_TRUE(read->Shader.IsNull());

    // A stream cut near its start, in its middle or one byte before its end must raise an error
    // instead of giving back a partial mesh as if it were whole.
    for (size_t cut : {size_t(3), bytes.size() / 2, bytes.size() - 1})
    {
        COUNTED_REF_TO_<META_COUNTED_OBJECT> hostile;
        EXPECT_NE(ReadMetaObject(std::vector<UINT8>(bytes.begin(), bytes.begin() + INT32(cut)),
                                 GRAPHIC_MESH::GetStaticMetaType(), hostile),
                  "")
            << cut;
        // A read that fails halfway must still have left the device as often as it entered it.
        EXPECT_TRUE(HasBalancedLock(*Device)) << cut;
    }
}

TEST_F(GraphicMeshTest, AReadTransparentMeshKeepsItsTrianglesInMemoryAndSortsThemByDepth)
{
    COUNTED_REF_TO_<GRAPHIC_TRANSPARENT_MESH> mesh(new GRAPHIC_TRANSPARENT_MESH());
    mesh->VertexBuffer = MakeVertexBuffer(9, 2).Get();
    // Twelve indices make four triangles: (0, 1, 2), (3, 4, 5), (6, 7, 8) and (0, 4, 8). The face
    // centre table needs one centre for each, in the same order.
    mesh->IndexBuffer = MakeIndexBuffer(4, {0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 4, 8}).Get();
    mesh->Shader = Shader.Get();
    const REAL32 depth_array[4] = {2.0f, 0.5f, 1.0f, 3.0f};
    for (const REAL32 depth : depth_array)
        mesh->FaceCenterTable.AppendItem(MATH_VECTOR_3(0.0f, 0.0f, depth));
    COUNTED_REF_TO_<META_COUNTED_OBJECT> object;
    ASSERT_EQ(ReadMetaObject(WriteMetaObject(*mesh), GRAPHIC_TRANSPARENT_MESH::GetStaticMetaType(), object),
              "");
    ASSERT_NE(object.Get(), nullptr);
    GRAPHIC_TRANSPARENT_MESH *read = static_cast<GRAPHIC_TRANSPARENT_MESH *>(object.Get());
    EXPECT_EQ(read->GetFaceDistanceTable().GetItemCount(), 4);
    ASSERT_FALSE(read->IndexBuffer.IsNull());
    EXPECT_EQ(read->IndexBuffer->VertexIndexTable.GetItemCount(), 12);
    // The stored order stays in memory as the source for sorting, while a second index buffer on
    // the device takes the order to draw.
    EXPECT_EQ(read->IndexBuffer->GetDeviceBuffer(), 0u) << "in memory only";
    ASSERT_NE(read->GetDrawingIndexBuffer(), nullptr);
    const HOST_BUFFER_HANDLE drawing_buffer = read->GetDrawingIndexBuffer()->GetDeviceBuffer();
    EXPECT_NE(drawing_buffer, 0u);
    // Reading leaves the shader null, and without one Render draws nothing.
    read->Shader = Shader.Get();
    Device->ClearLines();
    read->Render();
    EXPECT_EQ(GetLinesStartingWith(*Device, "SetIndices"),
              (std::vector<std::string>{"SetIndices " + std::to_string(drawing_buffer)}));
    // Nine vertices (highest index 8, plus 1) and 12 / 3 = 4 primitives.
    EXPECT_EQ(GetLinesStartingWith(*Device, "Draw"),
              (std::vector<std::string>{"DrawIndexedPrimitive 4 0 0 9 0 4"}));

    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> camera(new SPATIAL_PERSPECTIVE_CAMERA());
    // With an identity observer matrix the depth of a face is simply the z of its centre. The
    // camera is current only for the sort, and is popped before its reference goes.
    camera->ObserverMatrix.Value = MATH_MATRIX_4X4::Identity;
    Target.PushCamera(camera.Get());
    read->SortFacesByDepth();
    Target.PopCamera();
    const UINT16 *sorted = read->GetDrawingIndexBuffer()->LockIndexTable();
    ASSERT_NE(sorted, nullptr);
    EXPECT_EQ(std::vector<UINT16>(sorted, sorted + 12),
              (std::vector<UINT16>{3, 4, 5, 6, 7, 8, 0, 1, 2, 0, 4, 8}))
        << "depths 2.0, 0.5, 1.0, 3.0: the 2nd, 3rd, 1st and 4th triangles";
    // The sorted pointer is valid only while the table is locked, so the indices were copied and
    // compared before this, and the lock check below needs the unlock done.
    read->GetDrawingIndexBuffer()->UnlockIndexTable();
    // Item 0 is now the triangle at depth 0.5, whose key is 50, a hundred times the depth.
    EXPECT_EQ(read->GetFaceDistanceTable()[0].DepthKey, 50);
    EXPECT_TRUE(HasBalancedLock(*Device));

    // Four triangles with three centres break the rule of one centre for each three indices, and
    // the read must refuse them.
    mesh->FaceCenterTable.SetItemCount(3);
    COUNTED_REF_TO_<META_COUNTED_OBJECT> hostile;
    const std::string error =
        ReadMetaObject(WriteMetaObject(*mesh), GRAPHIC_TRANSPARENT_MESH::GetStaticMetaType(), hostile);
    EXPECT_NE(error.find("3 face centres for 12 indices"), std::string::npos) << error;
}

TEST_F(GraphicMeshTest, RootVolumesFollowTheTransform)
{
    Mesh->BoundingSphere = GEOMETRIC_SPHERE(MATH_VECTOR_3(1.0f, 0.0f, 0.0f), 2.0f);
    Mesh->BoundingBox = GEOMETRIC_BOX(MATH_VECTOR_3(-1.0f, -1.0f, -1.0f), MATH_VECTOR_3(1.0f, 1.0f, 1.0f));
    // With no transform bound, the root volumes are copies of the mesh's own.
    Mesh->UpdateRootBoundingSphere();
    Mesh->UpdateRootBoundingBox();
    EXPECT_EQ(Mesh->RootBoundingSphere.Center, MATH_VECTOR_3(1.0f, 0.0f, 0.0f)) << "unbound: its own";
    EXPECT_EQ(Mesh->RootBoundingBox.Maximum, MATH_VECTOR_3(1.0f, 1.0f, 1.0f));

    VARIABLE_TRANSFORM_MATRIX placement;
    placement.Value = MATH_MATRIX_4X4::Identity;
    placement.Value.Element[3][1] = 5.0f;
    placement.Value.Element[3][3] = 2.0f;
    Mesh->Transform.Bind(placement);
    Mesh->UpdateRootBoundingSphere();
    Mesh->UpdateRootBoundingBox();
    // The centre (1, 0, 0) moves to (1, 5, 0) and is halved by w = 2. The radius is not scaled and
    // stays 2, while the box corner (-1, -1, -1) becomes (-1, 4, -1) / 2 = (-0.5, 2, -0.5).
    EXPECT_EQ(Mesh->RootBoundingSphere.Center, MATH_VECTOR_3(0.5f, 2.5f, 0.0f)) << "divided by w";
    EXPECT_EQ(Mesh->RootBoundingSphere.Radius, 2.0f);
    EXPECT_FALSE(Mesh->RootBoundingSphere.ItIsEmpty);
    EXPECT_EQ(Mesh->RootBoundingBox.Minimum, MATH_VECTOR_3(-0.5f, 2.0f, -0.5f));

    Mesh->BoundingSphere = GEOMETRIC_SPHERE(MATH_VECTOR_3(1.0f, 0.0f, 0.0f), 0.0f);
    Mesh->UpdateRootBoundingSphere();
    EXPECT_TRUE(Mesh->RootBoundingSphere.ItIsEmpty) << "a radius of 0";
    // The placement is local to this test and the mesh belongs to the fixture, which outlives it,
    // so the binding is undone first.
    Mesh->Transform.Unbind();
}

TEST(GraphicMeshBuildTest, TheBuildEntryRegistersTheMeshTypesAndTheResetHooks)
{
    const MODULE_ENTRY *entry = nullptr;
    for (INT32 index = 0; index < GetModuleCount(); ++index)
        if (std::string(GetModuleEntry(index).Name) == "BUILD_GRAPHIC_MESH")
            entry = &GetModuleEntry(index);
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->DependencyList, "MEMORY META");
    EXPECT_STREQ(entry->LibraryName, "QOR_KERNEL");
    // Empty hooks go in first, so that hooks found after the init function has run can only come
    // from it.
    const GRAPHIC_DEVICE_HOOKS saved_hooks = GRAPHIC_SCREEN::SetDeviceHooks(GRAPHIC_DEVICE_HOOKS());
    entry->RunInitFunction();
    // SetDeviceHooks returns the hooks it replaces, so one call both fetches the installed ones
    // and puts the saved ones back for other tests.
    const GRAPHIC_DEVICE_HOOKS hooks = GRAPHIC_SCREEN::SetDeviceHooks(saved_hooks);
    EXPECT_NE(hooks.SaveDynamicBuffers, nullptr);
    EXPECT_NE(hooks.RestoreDynamicBuffers, nullptr);
    for (const char *name :
         {"GRAPHIC_DYNAMIC_WORLDSPACE_MESH", "GRAPHIC_INDEX_BUFFER",
          "CALLABLE_VOID_METHOD_TABLE_REAL_CONNECTION_1_OF_<GRAPHIC_MESH,GEOMETRIC_BOX>",
          "CALLABLE_VOID_METHOD_TABLE_REAL_CONNECTION_1_OF_<GRAPHIC_MESH,GEOMETRIC_SPHERE>", "GRAPHIC_MESH",
          "GRAPHIC_TRANSPARENT_MESH", "GRAPHIC_VERTEX_BUFFER", "GRAPHIC_VERTEX_FORMAT", "GRAPHIC_MESH_REF",
          "GRAPHIC_MESH_REF_ARRAY", "GRAPHIC_SKIN", "GRAPHIC_SKIN_REF", "GRAPHIC_SKINNING_SHADER_REF"})
        EXPECT_TRUE(META_TYPE_TABLE::GetInstance().HasType(META_TEXT(name))) << name;
}
