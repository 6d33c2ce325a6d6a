/*
 * Feeds arbitrary bytes to the mesh reader and puts whatever mesh comes out through its vertex
 * update, its drawing and its bounding volumes. The seeds are meshes built in memory and written
 * by the same stream code that reads them, so the fuzzer starts from well-formed input of several
 * mesh types. Each run installs a recording device for its own length and ends with the pending
 * error cleared, so that runs do not affect one another.
 */
#include "KERNEL/FUZZ/fuzz_target.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/FUZZ/graphic_mesh_fuzz_support.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_skin.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"

namespace
{
// Reads the input as a stored mesh (a transparent one and a skin among them) with its buffers, then draws
// it, updates its CPU-write vertices and its root volumes.
void ReadMesh(const UINT8 *bytes, size_t byte_count)
{
    // Declared before the object so that it is destroyed after it: the mesh and its buffers are
    // released while the device is still installed.
    GRAPHIC_MESH_FUZZ_DEVICE device;
    COUNTED_REF_TO_<META_COUNTED_OBJECT> object =
        ReadFuzzMeshObject(bytes, byte_count, GRAPHIC_MESH::GetStaticMetaType());
    // Input that fails to read, or that holds an object of another type, ends here.
    if (object.IsNull())
        return;
    GRAPHIC_MESH &mesh = static_cast<GRAPHIC_MESH &>(*object);
    // The current render target outlives a run, so its matrix is set anew and the result depends
    // on the input bytes alone.
    GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().WorldMatrix = MATH_MATRIX_4X4::Identity;
    mesh.UpdateCpuWriteVertices();
    mesh.DrawPrimitives();
    mesh.UpdateRootBoundingSphere();
    mesh.UpdateRootBoundingBox();
    // Errors raised by odd input are an expected outcome and must not be pending when the next
    // input starts.
    ClearPendingError();
}

// A mesh without index buffer, an indexed one with a CPU-write stream, and a transparent one.
void WriteMeshSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    COUNTED_REF_TO_<GRAPHIC_MESH> plain(new GRAPHIC_MESH());
    // The temporary reference lasts only to the end of the statement, so the mesh must hold its
    // own by then.
    plain->VertexBuffer = MakeFuzzVertexBuffer(6, false).Get();
    plain->RenderVertexCount = 6;
    plain->BoundingSphere = GEOMETRIC_SPHERE(MATH_VECTOR_3(1.0f, 0.0f, 0.0f), 2.0f);
    seed_array.push_back(WriteFuzzMeshSeed(*plain, false));

    COUNTED_REF_TO_<GRAPHIC_MESH> indexed(new GRAPHIC_MESH());
    indexed->VertexBuffer = MakeFuzzVertexBuffer(4, true).Get();
    // Six indices over four vertices wrap around: 0, 1, 2, 3, 0, 1.
    indexed->IndexBuffer = MakeFuzzIndexBuffer(4, 6, 4).Get();
    indexed->ItIsReflective = true;
    seed_array.push_back(WriteFuzzMeshSeed(*indexed, true));

    COUNTED_REF_TO_<GRAPHIC_TRANSPARENT_MESH> transparent(new GRAPHIC_TRANSPARENT_MESH());
    transparent->VertexBuffer = MakeFuzzVertexBuffer(6, false).Get();
    // Indices 0 to 5 make two triangles, one for each of the two face centers appended below.
    transparent->IndexBuffer = MakeFuzzIndexBuffer(4, 6, 6).Get();
    transparent->FaceCenterTable.AppendItem(MATH_VECTOR_3(0.0f, 0.0f, 1.0f));
    transparent->FaceCenterTable.AppendItem(MATH_VECTOR_3(0.0f, 0.0f, 2.0f));
    seed_array.push_back(WriteFuzzMeshSeed(*transparent, false));

    // Built by hand, since MakeFuzzVertexBuffer has no weights in slot 9 and no bone indices in
    // slot 10.
    COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> skin_buffer(new GRAPHIC_VERTEX_BUFFER());
    skin_buffer->EnableParameter(0, GRAPHIC_VERTEX_PARAMETER_TYPE(8), 7);
    skin_buffer->EnableParameter(1, GRAPHIC_VERTEX_PARAMETER_TYPE(8), 7);
    skin_buffer->EnableParameter(9, GRAPHIC_VERTEX_PARAMETER_TYPE(9), 1);
    skin_buffer->EnableParameter(10, GRAPHIC_VERTEX_PARAMETER_TYPE(1), 1);
    skin_buffer->SetVertexCount(3);
    // Bone 200 carries a weight of 0.25, while no matrix is added to the skin here, so the seed
    // leads straight to the handling of large bone indices. Bone 1 has weight zero.
    const UINT8 index_array[4] = {0, 3, 200, 1};
    for (INT32 vertex = 0; vertex < 3; ++vertex)
    {
        skin_buffer->SetParameterVector3(MATH_VECTOR_3(REAL32(vertex), 1.0f, 0.5f), vertex, 0);
        skin_buffer->SetParameterVector3(MATH_VECTOR_3(0.0f, 1.0f, 0.0f), vertex, 1);
        skin_buffer->SetParameterVector4(MATH_VECTOR_4(0.5f, 0.25f, 0.25f, 0.0f), vertex, 9);
        skin_buffer->SetParameterBytes(index_array, vertex, 10);
    }
    COUNTED_REF_TO_<GRAPHIC_SKIN> skin(new GRAPHIC_SKIN());
    skin->VertexBuffer = skin_buffer.Get();
    skin->RenderVertexCount = 3;
    seed_array.push_back(WriteFuzzMeshSeed(*skin, false));
}
} // namespace

FUZZ_TARGET(graphic_mesh, ReadMesh, WriteMeshSeeds);
