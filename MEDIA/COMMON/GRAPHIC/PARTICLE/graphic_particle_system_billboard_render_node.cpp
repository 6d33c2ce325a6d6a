/*
 * Turns a block of particles into quads that one dynamic mesh draws. Initialize has to run first:
 * it sizes the vertex and index buffers for the whole block, writes the data that stay fixed and
 * builds the shader. After that FillVertices packs the selected particles into the leading quads
 * and sets the primitive count, so the buffers keep their size while the drawn part varies. Both
 * work on Mesh and TransformRoot, and the slots enabled in MakeVertexBuffer have to agree with the
 * copies made in FillVertices.
 */
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_billboard_render_node.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_hierarchy_node.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_camera_position_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_vector_4_fixed_value.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_transform_matrix_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_2d_texture.h"

#include <cstring>

namespace
{
// The corners of a quad: their texture coordinates and corner indices.
constexpr REAL32 CORNER_COORDINATE_TABLE[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
constexpr REAL32 CORNER_INDEX_TABLE[4] = {1.0f, 0.0f, 3.0f, 2.0f};
// The indices of a quad's two triangles, from its first vertex.
constexpr INT32 QUAD_INDEX_TABLE[6] = {0, 1, 2, 0, 2, 3};

constexpr INT32 GPU_READ = GRAPHIC_VERTEX_BUFFER::GPU_READ_FLAG;
// For the slots that FillVertices rewrites; the corner slots are filled once, before the device
// resources are made, and do without the CPU flag.
constexpr INT32 CPU_WRITE = GRAPHIC_VERTEX_BUFFER::GPU_READ_FLAG | GRAPHIC_VERTEX_BUFFER::CPU_WRITE_FLAG;

// Copies the value to the slot of the quad's four vertices; the size is fixed so that the copies
// compile to plain moves.
template <size_t BYTE_COUNT>
void WriteQuadValue(UINT8 *slot_pointer, size_t stride, INT32 quad, const void *value)
{
    // A quad owns four consecutive vertices: with a stride of 48 bytes, quad 3 starts at byte 4 *
    // 3 * 48 = 576. The value must hold at least BYTE_COUNT bytes.
    UINT8 *vertex = slot_pointer + size_t(4 * quad) * stride;
    for (INT32 corner = 0; corner < 4; ++corner, vertex += stride)
        std::memcpy(vertex, value, BYTE_COUNT);
}

// The vertex buffer of count records with its static corner data, made on the device.
COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> MakeVertexBuffer(INT32 record_count)
{
    COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> buffer(new GRAPHIC_VERTEX_BUFFER());
    typedef GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_RENDER_NODE NODE;
    // The parameter types fix the copy sizes in FillVertices: type 8 is written there with 12
    // bytes, type 9 with 16 and type 7 with 8. A type changed here needs its copy changed there.
    buffer->EnableParameter(NODE::POSITION_SLOT, GRAPHIC_VERTEX_PARAMETER_TYPE(8), CPU_WRITE);
    buffer->EnableParameter(NODE::CORNER_COORDINATE_SLOT, GRAPHIC_VERTEX_PARAMETER_TYPE(7), GPU_READ);
    buffer->EnableParameter(NODE::COLOR_SLOT, GRAPHIC_VERTEX_PARAMETER_TYPE(9), CPU_WRITE);
    buffer->EnableParameter(NODE::SIZE_ROTATION_SLOT, GRAPHIC_VERTEX_PARAMETER_TYPE(7), CPU_WRITE);
    buffer->EnableParameter(NODE::VELOCITY_SLOT, GRAPHIC_VERTEX_PARAMETER_TYPE(8), CPU_WRITE);
    buffer->EnableParameter(NODE::CORNER_INDEX_SLOT, GRAPHIC_VERTEX_PARAMETER_TYPE(6), GPU_READ);
    buffer->SetVertexCount(4 * record_count);
    for (INT32 record = 0; record < record_count; ++record)
    {
        for (INT32 corner = 0; corner < 4; ++corner)
        {
            const INT32 vertex = 4 * record + corner;
            buffer->SetParameterVector2(
                MATH_VECTOR_2(CORNER_COORDINATE_TABLE[corner][0], CORNER_COORDINATE_TABLE[corner][1]), vertex,
                NODE::CORNER_COORDINATE_SLOT);
            UINT32 word;
            // The word carries the bits of the float unchanged, so 1.0f is stored as 0x3F800000
            // and not as the integer 1.
            std::memcpy(&word, &CORNER_INDEX_TABLE[corner], 4);
            buffer->SetParameterWord(word, vertex, NODE::CORNER_INDEX_SLOT);
        }
    }
    // The static corner data are in place by now, and nothing in this class writes them again.
    buffer->CreateGraphicsResources();
    return buffer;
}

// The triangle list of count records, made on the device.
COUNTED_REF_TO_<GRAPHIC_INDEX_BUFFER> MakeIndexBuffer(INT32 record_count)
{
    COUNTED_REF_TO_<GRAPHIC_INDEX_BUFFER> buffer(new GRAPHIC_INDEX_BUFFER());
    buffer->PrimitiveFormat = GRAPHIC_INDEX_BUFFER::TRIANGLE_LIST_FORMAT;
    buffer->SetIndexCount(6 * record_count);
    for (INT32 record = 0; record < record_count; ++record)
    {
        // Record 2 owns vertices 8 to 11 and fills indices 12 to 17 with 8, 9, 10, 8, 10, 11. The
        // indices have 16 bits and reach vertex 65535, so record_count must not exceed 16384.
        for (INT32 index = 0; index < 6; ++index)
            buffer->SetIndex(UINT16(4 * record + QUAD_INDEX_TABLE[index]), 6 * record + index);
    }
    buffer->CreateGraphicsResources();
    return buffer;
}
} // namespace

GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_RENDER_NODE::GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_RENDER_NODE() = default;

GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_RENDER_NODE::~GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_RENDER_NODE() = default;

META_OBJECT *GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_RENDER_NODE::GetDrawable() const
{
    return Mesh.Get();
}

void GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_RENDER_NODE::Initialize(GRAPHIC_PARTICLE_SYSTEM &system,
                                                               const PRIMITIVE_TEXT &texture_path)
{
    // This is the size of the whole block, free records included, so there is a quad for every
    // particle that can be alive at once.
    const INT32 record_count = system.GetParticleSet().ParticleCount;
    Mesh = new GRAPHIC_DYNAMIC_WORLDSPACE_MESH();
    COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> vertex_buffer = MakeVertexBuffer(record_count);
    COUNTED_REF_TO_<GRAPHIC_INDEX_BUFFER> index_buffer = MakeIndexBuffer(record_count);
    COUNTED_REF_TO_<GRAPHIC_FX_SHADER> shader(new GRAPHIC_FX_SHADER());
    CreateShader(system, *shader);
    Mesh->IndexBuffer = index_buffer.Get();
    // With an empty path or an absent file the shader gets neither the texture nor its weight
    // constant.
    if (texture_path.GetCharacterCount() > 0 && PERSISTENT_SYSTEM::GetInstance().HasInputFile(texture_path))
        SetTexture(texture_path, *shader);
    ShaderIdentifier = shader->GetStateIdentifier();
    Mesh->VertexBuffer = vertex_buffer.Get();
    Mesh->PrimitiveFormat = GRAPHIC_INDEX_BUFFER::TRIANGLE_LIST_FORMAT;
    Mesh->RenderVertexCount = 4 * record_count;
    Mesh->BoundingBox = system.BoundingBox;
    Mesh->BoundingSphere = system.BoundingSphere.GetValue();
    // The root bounds are updated only after the system's box and sphere have been copied into the
    // mesh.
    Mesh->UpdateRootBoundingBox();
    Mesh->UpdateRootBoundingSphere();
    if (system.ItHasBlending)
    {
        shader->Blend = true;
        shader->SourceBlendFunction = system.SourceBlendFunction;
        shader->DestinationBlendFunction = system.DestinationBlendFunction;
    }
    // This holds with and without blending: a quad drawn early must not hide, through the depth
    // buffer, another one behind it that is drawn later.
    shader->DepthWrite = false;
    Mesh->Shader = shader.Get();
    // Particles of a local system are stored relative to this node, and FillVertices needs it to
    // bring them into world space. For other systems the null reference means that positions are
    // used as they are.
    TransformRoot = system.ItIsLocal ? system.TransformRootNode.Get() : nullptr;
}

void GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_RENDER_NODE::CreateShader(GRAPHIC_PARTICLE_SYSTEM &,
                                                                 GRAPHIC_FX_SHADER &shader)
{
    typedef GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR EVALUATOR;
    shader.Effect->SetEffectFileInFolder(PRIMITIVE_TEXT(""), PRIMITIVE_TEXT(EFFECT_FILE_NAME));
    GRAPHIC_FX::CONSTANT_TABLE &table = shader.Effect->ShaderConstantTable;
    table.GetOrAddValue(PRIMITIVE_TEXT("CameraProjection")) =
        new EVALUATOR(EVALUATOR::MATRIX_TYPE_ObserverProjection);
    table.GetOrAddValue(PRIMITIVE_TEXT("CameraMatrix")) = new EVALUATOR(EVALUATOR::MATRIX_TYPE_Observer);
    table.GetOrAddValue(PRIMITIVE_TEXT("CameraPosition")) =
        new GRAPHIC_SHADER_CAMERA_POSITION_CONSTANT_EVALUATOR();
    // Without a device the effect file and the constants are still set; only the device resources
    // are left out.
    if (GRAPHIC_SYSTEM::GetDevice() != nullptr)
        shader.CreateDeviceResources();
    for (INT32 slot = 0; slot < GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE::PARAMETER_COUNT; ++slot)
        shader.VertexParameterUsage.VertexParameterUsedTable[slot] = true;
}

void GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_RENDER_NODE::SetTexture(const PRIMITIVE_TEXT &path,
                                                               GRAPHIC_FX_SHADER &shader)
{
    COUNTED_REF_TO_<GRAPHIC_2D_TEXTURE> texture = GRAPHIC_2D_TEXTURE::CreateFromDdsFile(path);
    // A failed load returns before either table is touched, so the shader stays in its untextured
    // state.
    if (texture.IsNull())
        return;
    texture->Create();
    shader.TextureTable.GetOrAddValue(PRIMITIVE_TEXT("DiffuseTexture")) = texture.Get();
    // The effect samples the picture only when told one is bound.
    shader.Effect->ShaderConstantTable.GetOrAddValue(PRIMITIVE_TEXT("DiffuseTextureWeight")) =
        new GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE(MATH_VECTOR_4(1.0f, 1.0f, 1.0f, 1.0f));
}

void GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_RENDER_NODE::FillVertices(const GRAPHIC_PARTICLE_SET &particle_set,
                                                                 UINT32 mask)
{
    if (Mesh.IsNull() || Mesh->VertexBuffer.IsNull() || Mesh->IndexBuffer.IsNull())
        return;
    GRAPHIC_VERTEX_BUFFER &buffer = *Mesh->VertexBuffer;
    // Normally equal to the record count given to Initialize; it bounds the loop below should the
    // set passed in hold more particles than the buffer has quads.
    const INT32 quad_capacity = buffer.VertexCount / 4;
    // The lock can yield null. The slot pointers are then null too and nothing is written, but the
    // loop still counts the quads so that the primitive count follows the particles.
    UINT8 *const locked = buffer.LockCpuWriteData();
    // The stride comes from the format of the CPU-written data, which is the layout the four slot
    // pointers walk through.
    const INT32 stride = buffer.CpuWriteVertexFormat.VertexByteCount;
    UINT8 *const position_pointer =
        locked == nullptr ? nullptr : buffer.GetCpuWriteParameterPointer(POSITION_SLOT);
    UINT8 *const color_pointer = locked == nullptr ? nullptr : buffer.GetCpuWriteParameterPointer(COLOR_SLOT);
    UINT8 *const size_pointer =
        locked == nullptr ? nullptr : buffer.GetCpuWriteParameterPointer(SIZE_ROTATION_SLOT);
    UINT8 *const velocity_pointer =
        locked == nullptr ? nullptr : buffer.GetCpuWriteParameterPointer(VELOCITY_SLOT);
    const MATH_MATRIX_4X4 *root_matrix =
        TransformRoot.IsNull() ? nullptr : &TransformRoot->LocalToWorldTransformMatrix.Value;
    INT32 quad = 0;
    for (INT32 index = 0; index < particle_set.ParticleCount && quad < quad_capacity; ++index)
    {
        const GRAPHIC_PARTICLE &particle = particle_set.ParticleArray[index];
        // A free record has mask 0 and shares no bit with any mask, so it drops out here. Since
        // quad advances only for accepted particles, the output has no gaps: masks 1, 0, 1 drawn
        // with mask 1 fill quads 0 and 1.
        if ((particle.Mask & mask) == 0)
            continue;
        if (locked != nullptr)
        {
            REAL32 position[4] = {particle.Position.X, particle.Position.Y, particle.Position.Z, 1.0f};
            // The fourth component of 1 lets the translation of the root matrix take effect. Only
            // the first three components of the result reach the vertex, hence the copy of 12
            // bytes.
            if (root_matrix != nullptr)
                root_matrix->GetRowProduct(position, particle.Position.X, particle.Position.Y,
                                           particle.Position.Z, 1.0f);
            const REAL32 size_rotation[2] = {particle.Size, particle.Rotation};
            WriteQuadValue<12>(position_pointer, size_t(stride), quad, position);
            WriteQuadValue<16>(color_pointer, size_t(stride), quad, &particle.Color);
            WriteQuadValue<8>(size_pointer, size_t(stride), quad, size_rotation);
            WriteQuadValue<12>(velocity_pointer, size_t(stride), quad, &particle.Velocity);
        }
        ++quad;
    }
    // Quads from this count on keep the data of earlier frames, and it is this limit that keeps
    // them from being drawn. With no accepted particle the count is 0.
    Mesh->IndexBuffer->SetPrimitiveCount(2 * quad);
    if (locked != nullptr)
        buffer.UnlockCpuWriteData();
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_RENDER_NODE)

void GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_RENDER_NODE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_RENDER_NODE",
                        sizeof(GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_RENDER_NODE),
                        GRAPHIC_PARTICLE_SYSTEM_RENDER_NODE::GetStaticMetaType());
}
