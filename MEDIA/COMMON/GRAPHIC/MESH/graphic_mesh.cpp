/*
 * Draws a mesh through its shader and vertex and index buffers, and keeps its derived data up to
 * date. Render hands the mesh to the shader, while DrawPrimitives binds the vertices and picks an
 * indexed or plain draw. UpdateCpuWriteVertices carries vertices to world space at most once per
 * frame, using the current render target's world matrix. The root bounding volumes instead use the
 * matrix bound through BindTransform. Serialize reads and writes with one sequence of calls, so
 * that sequence is the stored layout.
 */
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"

#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"
#include "KERNEL/COMMON/VARIABLE/variable_box.h"
#include "KERNEL/COMMON/VARIABLE/variable_sphere.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_pool.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <cstring>

namespace
{
// The point carried by the matrix with the homogeneous divide.
inline void TransformPoint(const MATH_MATRIX_4X4 &matrix, const REAL32 point[3], REAL32 result[3])
{
    const REAL32(&m)[4][4] = matrix.Element;
    const REAL32 x = point[0], y = point[1], z = point[2];
    // Points are row vectors, with the translation in row 3: x = 2 under a pure translation of 5
    // gives 7. For an affine matrix w is 1 and the divide changes nothing.
    const REAL32 w = x * m[0][3] + y * m[1][3] + z * m[2][3] + m[3][3];
    result[0] = (x * m[0][0] + y * m[1][0] + z * m[2][0] + m[3][0]) / w;
    result[1] = (x * m[0][1] + y * m[1][1] + z * m[2][1] + m[3][1]) / w;
    result[2] = (x * m[0][2] + y * m[1][2] + z * m[2][2] + m[3][2]) / w;
}

// The direction carried by the upper 3 x 3 of the matrix.
inline void TransformDirection(const MATH_MATRIX_4X4 &matrix, const REAL32 direction[3], REAL32 result[3])
{
    const REAL32(&m)[4][4] = matrix.Element;
    const REAL32 x = direction[0], y = direction[1], z = direction[2];
    // Row 3 is left out, so a translation does not affect a direction. The result is not
    // normalized: a uniform scale of 2 doubles its length.
    result[0] = x * m[0][0] + y * m[1][0] + z * m[2][0];
    result[1] = x * m[0][1] + y * m[1][1] + z * m[2][1];
    result[2] = x * m[0][2] + y * m[1][2] + z * m[2][2];
}

MATH_VECTOR_3 TransformPoint(const MATH_MATRIX_4X4 &matrix, const MATH_VECTOR_3 &point)
{
    const REAL32 source[3] = {point.X, point.Y, point.Z};
    REAL32 result[3];
    TransformPoint(matrix, source, result);
    return MATH_VECTOR_3(result[0], result[1], result[2]);
}

// Tells whether the format holds the slot as three reals.
bool HasThreeReals(const GRAPHIC_VERTEX_FORMAT &format, INT32 slot)
{
    return format.IsEnabled(slot) && format.ParameterTypeTable[slot] == GRAPHIC_VERTEX_PARAMETER_TYPE(8);
}

// Writes the three reals at the destination one by one: each store is one real wide, so that
// reading them back never waits on a wider load.
inline void StoreReals(UINT8 *destination, const REAL32 value_array[3])
{
    for (INT32 index = 0; index < 3; ++index)
        std::memcpy(destination + 4 * index, value_array + index, 4);
}

// Carries count vertices from the CPU-read block into the CPU-write data: position and normal,
// then tangent and binormal with IT_HAS_BINORMALS. The matrix is copied so that the writes are
// known not to change it.
template <bool IT_HAS_BINORMALS>
void WriteWorldSpaceVertices(const MATH_MATRIX_4X4 &world_matrix, const UINT8 *source,
                             const GRAPHIC_VERTEX_FORMAT &read_format, UINT8 *destination, INT32 write_stride,
                             INT32 count)
{
    const MATH_MATRIX_4X4 matrix = world_matrix;
    // The offsets are the same for every vertex, so they are looked up once before the loop. Slots
    // 0, 1, 7 and 8 hold position, normal, tangent and binormal.
    const INT32 read_stride = read_format.VertexByteCount;
    const INT32 position_offset = read_format.GetByteOffset(0);
    const INT32 normal_offset = read_format.GetByteOffset(1);
    const INT32 tangent_offset = read_format.GetByteOffset(7);
    const INT32 binormal_offset = read_format.GetByteOffset(8);
    for (INT32 vertex = 0; vertex < count; ++vertex)
    {
        REAL32 input[3];
        REAL32 output[3];
        // Copied out by memcpy, as a byte offset in the block does not promise the alignment of a
        // real.
        std::memcpy(input, source + position_offset, 12);
        TransformPoint(matrix, input, output);
        // The written layout is fixed, whatever the read format: position at byte 0, normal at 12,
        // tangent at 24 and binormal at 36.
        StoreReals(destination, output);
        std::memcpy(input, source + normal_offset, 12);
        TransformDirection(matrix, input, output);
        StoreReals(destination + 12, output);
        if constexpr (IT_HAS_BINORMALS)
        {
            std::memcpy(input, source + tangent_offset, 12);
            TransformDirection(matrix, input, output);
            StoreReals(destination + 24, output);
            std::memcpy(input, source + binormal_offset, 12);
            TransformDirection(matrix, input, output);
            StoreReals(destination + 36, output);
        }
        // The two strides advance separately. With a write stride of 56, bytes 48 to 55 of each
        // vertex stay untouched.
        source += read_stride;
        destination += write_stride;
    }
}
// Writes or reads the volume in the stored form of its variable field of the name.
template <typename FIELD, typename VALUE>
void SerializeVolumeField(META_STREAM &stream, const char *field_name, VALUE &value)
{
    FIELD field(VARIABLE_STACK_TABLE::GetInstanceFieldIdentifier(field_name), value);
    FIELD::GetStaticMetaType()->Serialize(&field, stream);
    // The field is a temporary, so what was read must be copied back. After an error the caller's
    // value is kept; when writing, the same value returns.
    if (!IsErrorPending())
        value = field.GetValue();
}
// Writes the shader as the pool key of its name (an empty name for none), filing the shader in
// the pool under it; or reads a key and takes the pool's shader of it.
void SerializeShaderKey(META_STREAM &stream, GRAPHIC_SHADER_REF &shader)
{
    // Counted, as the stream may hold what it carries.
    COUNTED_REF_TO_<GRAPHIC_SHADER_POOL_KEY> key(new GRAPHIC_SHADER_POOL_KEY());
    GRAPHIC_SHADER_POOL *pool = GRAPHIC_SHADER_POOL::GetInstance();
    if (stream.ItIsOutput())
    {
        key->SetFromName(shader.IsNull() ? PRIMITIVE_TEXT() : shader->Name);
        // A key already in the pool keeps the shader filed under it.
        if (!shader.IsNull() && pool != nullptr && !pool->Contains(*key))
            pool->SetShader(*key, shader);
    }
    GRAPHIC_SHADER_POOL_KEY::GetStaticMetaType()->Serialize(key.Get(), stream);
    // Only a read without error replaces the shader. Without a pool the result is a null
    // reference.
    if (!stream.ItIsOutput() && !IsErrorPending())
        shader = pool != nullptr ? pool->GetShader(*key) : GRAPHIC_SHADER_REF();
}

} // namespace

// Format 4 is the triangle list of GRAPHIC_INDEX_BUFFER. A FrameStamp of -1 lets the first update
// run for any frame counter from 0 up.
GRAPHIC_MESH::GRAPHIC_MESH()
    : PrimitiveFormat(GRAPHIC_PRIMITIVE_FORMAT(4)), RenderFirstVertexIndex(0), RenderVertexCount(0),
      BoundingSphere(VARIABLE_SPHERE::GetEmptySphere()), BoundingBox(GEOMETRIC_BOX::Empty),
      RootBoundingSphere(VARIABLE_SPHERE::GetEmptySphere()), RootBoundingBox(GEOMETRIC_BOX::Empty),
      ItIsReflective(false), Depth(0.0f), NextMeshArray(), FrameStamp(-1), ItHasReportedBadIndices(false)
{
    CheckFirstConstruction(this);
}

GRAPHIC_MESH::~GRAPHIC_MESH()
{
    // Checked first so that destroying a mesh asks for the pool only while one exists.
    if (!GRAPHIC_SHADER_POOL::HasInstance())
        return;
    GRAPHIC_SHADER_POOL *pool = GRAPHIC_SHADER_POOL::GetInstance();
    // The references are members, so they still hold their shaders while this body runs and the
    // raw pointers stay valid for the calls.
    pool->ReleaseShader(Shader.Get());
    pool->ReleaseShader(DynamicShadowLightShader.Get());
}

COUNTED_REF_TO_<GRAPHIC_MESH> GRAPHIC_MESH::GetReference()
{
    return COUNTED_REF_TO_<GRAPHIC_MESH>(this);
}

void GRAPHIC_MESH::Render()
{
    if (!Shader.IsNull())
        Shader->Render(*this);
}

void GRAPHIC_MESH::DrawPrimitives()
{
    if (VertexBuffer.IsNull())
        return;
    // Binding must precede either draw. A mesh without a shader passes null for the parameter
    // usage.
    VertexBuffer->Bind(Shader.IsNull() ? nullptr : &Shader->VertexParameterUsage);
    // An index buffer takes precedence: the mesh's own PrimitiveFormat, first vertex and vertex
    // count serve only the draw without indices.
    if (!IndexBuffer.IsNull())
        DrawIndexed(*IndexBuffer);
    else
        VertexBuffer->DrawPrimitives(PrimitiveFormat, RenderFirstVertexIndex, RenderVertexCount);
}

// Expects VertexBuffer to be set, which DrawPrimitives has checked; it is dereferenced here
// without a test.
void GRAPHIC_MESH::DrawIndexed(GRAPHIC_INDEX_BUFFER &index_buffer)
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (device == nullptr || index_buffer.GetDeviceBuffer() == 0 || index_buffer.GetPrimitiveCount() <= 0)
        return;
    // Summed in 64 bits so that a large base cannot overflow. Highest index 99 with base 20
    // reaches vertex 119, which needs at least 120 vertices; with 119 the draw is refused. A
    // negative base is refused as well.
    const INT64 last_vertex = INT64(index_buffer.GetHighestIndex()) + INT64(index_buffer.BaseVertexIndex);
    if (last_vertex >= INT64(VertexBuffer->VertexCount) || INT64(index_buffer.BaseVertexIndex) < 0)
    {
        // The flag limits the message to one per mesh, where a draw repeated each frame would
        // flood the log.
        if (!ItHasReportedBadIndices)
        {
            ItHasReportedBadIndices = true;
            LogFormat("Mesh not drawn: index %d plus base %d passes its %d vertices\n",
                      index_buffer.GetHighestIndex(), index_buffer.BaseVertexIndex,
                      VertexBuffer->VertexCount);
        }
        return;
    }
    device->SetIndices(index_buffer.GetDeviceBuffer());
    // Indices count from 0 to the highest before the base is added, so the vertex range is highest
    // plus one: 99 gives 100 vertices, which base 20 places at 20 to 119.
    device->DrawIndexedPrimitive(UINT32(index_buffer.PrimitiveFormat), index_buffer.BaseVertexIndex, 0,
                                 UINT32(index_buffer.GetHighestIndex() + 1), 0,
                                 UINT32(index_buffer.GetPrimitiveCount()));
}

// Rewrites the CPU-write data from the CPU-read block in world space. It needs both formats to be
// nonempty and the render target's WorldMatrix to be set beforehand, since the first call in a
// frame decides the result for that frame.
void GRAPHIC_MESH::UpdateCpuWriteVertices()
{
    if (VertexBuffer.IsNull())
        return;
    GRAPHIC_VERTEX_BUFFER &vertex_buffer = *VertexBuffer;
    const GRAPHIC_VERTEX_FORMAT &read_format = vertex_buffer.CpuReadVertexFormat;
    const INT32 write_stride = vertex_buffer.CpuWriteVertexFormat.VertexByteCount;
    if (read_format.VertexByteCount == 0 || write_stride == 0)
        return;
    const INT32 frame_counter = GRAPHIC_SYSTEM::GetFrameCounter();
    if (FrameStamp == frame_counter)
        return;
    UINT8 *destination = vertex_buffer.LockCpuWriteData();
    // Stamped before the null test, so a failed lock is not tried again until the frame counter
    // changes.
    FrameStamp = frame_counter;
    if (destination == nullptr)
        return;
    const MATH_MATRIX_4X4 &matrix = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().WorldMatrix;
    // The pointer addresses the position of the first vertex. Taking its offset off gives the
    // start of the vertex, to which the offsets of the other slots can be added.
    const UINT8 *source = vertex_buffer.GetCpuReadParameterPointer(0) - read_format.GetByteOffset(0);
    const bool it_reads_position_and_normal = HasThreeReals(read_format, 0) && HasThreeReals(read_format, 1);
    const bool it_has_binormals = HasThreeReals(read_format, 7) && HasThreeReals(read_format, 8);
    // Two vectors of 12 bytes make 24, and four make 48. At exactly 24 any tangent and binormal in
    // the read format are ignored; a combination that fits neither branch writes nothing.
    if (it_reads_position_and_normal && write_stride == 24)
        WriteWorldSpaceVertices<false>(matrix, source, read_format, destination, write_stride,
                                       vertex_buffer.VertexCount);
    else if (it_reads_position_and_normal && it_has_binormals && write_stride >= 48)
        WriteWorldSpaceVertices<true>(matrix, source, read_format, destination, write_stride,
                                      vertex_buffer.VertexCount);
    // Reached on every path after a successful lock, also when neither branch wrote.
    vertex_buffer.UnlockCpuWriteData();
}

void GRAPHIC_MESH::UpdateRootBoundingSphere()
{
    // Works on a copy, so BoundingSphere stays in mesh space and repeated updates do not add up.
    GEOMETRIC_SPHERE sphere = BoundingSphere;
    const VARIABLE_TRANSFORM_MATRIX *matrix = Transform.GetTransformMatrix();
    if (matrix != nullptr)
        sphere.Center = TransformPoint(matrix->GetValue(), sphere.Center);
    // The negated comparison also counts a NaN radius as empty, which a test for radius <= 0 would
    // miss.
    sphere.ItIsEmpty = !(sphere.Radius > 0.0f);
    if (!IsEqualVariableValue(RootBoundingSphere, sphere))
        RootBoundingSphere = sphere;
}

void GRAPHIC_MESH::UpdateRootBoundingBox()
{
    // Starts from the mesh's own box each time; without a bound matrix that box becomes the root
    // box unchanged.
    GEOMETRIC_BOX box = BoundingBox;
    const VARIABLE_TRANSFORM_MATRIX *matrix = Transform.GetTransformMatrix();
    if (matrix != nullptr)
        box = GEOMETRIC_BOX(TransformPoint(matrix->GetValue(), box.Minimum),
                            TransformPoint(matrix->GetValue(), box.Maximum));
    if (!IsEqualVariableValue(RootBoundingBox, box))
        RootBoundingBox = box;
}

void GRAPHIC_MESH::Serialize(META_STREAM &stream)
{
    // An error already pending leaves both the stream and the mesh untouched.
    if (IsErrorPending())
        return;
    // The order of these calls must stay the same for reading and writing; moving, adding or
    // removing one makes data stored earlier unreadable.
    GRAPHIC_VERTEX_BUFFER_REF::GetStaticMetaType()->Serialize(&VertexBuffer, stream);
    GRAPHIC_INDEX_BUFFER_REF::GetStaticMetaType()->Serialize(&IndexBuffer, stream);
    stream.SerializeUInt32(&PrimitiveFormat);
    stream.SerializeUInt32(&RenderFirstVertexIndex);
    stream.SerializeUInt32(&RenderVertexCount);
    SerializeVolumeField<VARIABLE_SPHERE>(stream, "bounding_sphere", BoundingSphere);
    SerializeVolumeField<VARIABLE_BOX>(stream, "bounding_box", BoundingBox);
    SerializeVolumeField<VARIABLE_SPHERE>(stream, "root_bounding_sphere", RootBoundingSphere);
    SerializeVolumeField<VARIABLE_BOX>(stream, "root_bounding_box", RootBoundingBox);
    GetStaticMetaTypeOf<bool>()->Serialize(&ItIsReflective, stream);
    // Shaders travel as pool keys, not as objects, so reading finds a shader only if the pool can
    // supply it.
    SerializeShaderKey(stream, Shader);
    SerializeShaderKey(stream, DynamicShadowLightShader);
}

// Tests the object's own meta type before the cast, so derived meshes pass, while null and other
// kinds of drawable give null.
GRAPHIC_MESH *GRAPHIC_MESH::GetMeshOf(META_OBJECT *drawable)
{
    if (drawable == nullptr || !drawable->GetMetaType()->IsKindOf(GetStaticMetaType()))
        return nullptr;
    return static_cast<GRAPHIC_MESH *>(drawable);
}

VARIABLE_TRANSFORM_MATRIX &GRAPHIC_MESH::BindTransform(VARIABLE_TRANSFORM_MATRIX &matrix)
{
    Transform.Bind(matrix);
    return matrix;
}

const MATH_MATRIX_4X4 &GRAPHIC_MESH::GetWorldMatrix() const
{
    const VARIABLE_TRANSFORM_MATRIX *matrix = Transform.GetTransformMatrix();
    // An unbound mesh yields the identity, so callers need no null test.
    return matrix != nullptr ? matrix->GetValue() : MATH_MATRIX_4X4::Identity;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_MESH)

void GRAPHIC_MESH::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_MESH", sizeof(GRAPHIC_MESH), META_OBJECT::GetStaticMetaType());
}

// Registration is separate from Serialize, which names its fields itself: a field added here is
// not streamed there without a call of its own. The bounding volumes and shaders appear only in
// Serialize.
void GRAPHIC_MESH::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("VertexBuffer", META_FIELD_OFFSET(GRAPHIC_MESH, VertexBuffer),
                      GRAPHIC_VERTEX_BUFFER_REF::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("IndexBuffer", META_FIELD_OFFSET(GRAPHIC_MESH, IndexBuffer),
                      GRAPHIC_INDEX_BUFFER_REF::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("PrimitiveFormat", META_FIELD_OFFSET(GRAPHIC_MESH, PrimitiveFormat),
                      GetStaticMetaTypeOf<GRAPHIC_PRIMITIVE_FORMAT>(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("RenderFirstVertexIndex", META_FIELD_OFFSET(GRAPHIC_MESH, RenderFirstVertexIndex),
                      GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("RenderVertexCount", META_FIELD_OFFSET(GRAPHIC_MESH, RenderVertexCount),
                      GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("ItIsReflective", META_FIELD_OFFSET(GRAPHIC_MESH, ItIsReflective),
                      GetStaticMetaTypeOf<bool>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
