/*
 * Turns the meshes of the stands into animated spectators by giving each a second,
 * processor-written vertex stream and a shader of its own that shares one effect. Build walks
 * regions, zones, clusters and meshes; AddPart fills the stream, swaps the mesh's shader and
 * records both in two tables that run in step. The random phases and speeds are written once, when
 * a part is made; after that SetAnimationValue rewrites only the animation slot. The clock comes
 * from the caller, who also has to advance it.
 */
#include "COMMON/PRESENTATION/game_audience_crowd.h"

#include "COMMON/EXECUTION/game_mode_services.h"
#include "COMMON/PRESENTATION/game_audience_time_constant_evaluator.h"
#include "KERNEL/COMMON/MATH/math_randomizer.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_cluster_box_tree.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_transform_matrix_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_region.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_cluster.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_zone.h"

#include <cstring>
#include <vector>

namespace
{
// The stored types of the crowd stream's two slots: four reals and one real.
constexpr GRAPHIC_VERTEX_PARAMETER_TYPE SPECTATOR_TYPE = GRAPHIC_VERTEX_PARAMETER_TYPE(9);
constexpr GRAPHIC_VERTEX_PARAMETER_TYPE ANIMATION_TYPE = GRAPHIC_VERTEX_PARAMETER_TYPE(6);
// A spectator's phases (0 to 9), its speeds and the two constants the effect reads with them.
constexpr INT32 PHASE_COUNT = 10;
constexpr REAL32 MINIMUM_SPEED = 6.0f;
constexpr REAL32 MAXIMUM_SPEED = 12.0f;
constexpr REAL32 ANIMATION_OFFSET = -3.0f;
constexpr REAL32 ANIMATION_RANGE = 6.0f;
// Marks that no animation value has been set yet. AddPart writes 0 into the vertices in its place.
constexpr INT32 NO_ANIMATION_VALUE = INT32(0x80000000u);

// The crowd stream: the spectator slot and the animation slot.
GRAPHIC_VERTEX_FORMAT MakeCrowdFormat()
{
    GRAPHIC_VERTEX_FORMAT format;
    format.EnableParameter(GAME_AUDIENCE_CROWD::SPECTATOR_SLOT, SPECTATOR_TYPE, true);
    format.EnableParameter(GAME_AUDIENCE_CROWD::ANIMATION_SLOT, ANIMATION_TYPE, true);
    return format;
}

// Calls the visitor with every mesh of the region's zones, cluster by cluster.
template <typename VISITOR> void VisitRegionMeshes(const GRAPHIC_REGION &region, const VISITOR &visitor)
{
    for (INT32 zone_index = 0; zone_index < region.StaticZoneTable.GetItemCount(); ++zone_index)
    {
        const GRAPHIC_STATIC_ZONE *zone = region.StaticZoneTable[zone_index].Get();
        // A zone without a box tree has no cluster table to walk, so it is passed over.
        if (zone == nullptr || zone->BoxTree.IsNull())
            continue;
        const SPATIAL_STATIC_CLUSTER_REF_ARRAY &cluster_table = zone->BoxTree->StaticClusterTable;
        for (INT32 cluster_index = 0; cluster_index < cluster_table.GetItemCount(); ++cluster_index)
        {
            SPATIAL_STATIC_CLUSTER *cluster = cluster_table[cluster_index].Get();
            // The type is tested first because the static_cast below checks nothing at run time.
            if (cluster == nullptr ||
                !cluster->GetMetaType()->IsKindOf(GRAPHIC_STATIC_CLUSTER::GetStaticMetaType()))
                continue;
            const GRAPHIC_MESH_REF_ARRAY &mesh_table =
                static_cast<GRAPHIC_STATIC_CLUSTER *>(cluster)->MeshTable;
            for (INT32 mesh_index = 0; mesh_index < mesh_table.GetItemCount(); ++mesh_index)
                if (!mesh_table[mesh_index].IsNull())
                    visitor(*mesh_table[mesh_index]);
        }
    }
}
// The vertices of the mesh's triangles in draw order, three per triangle: a list or a strip,
// through the index buffer or not; none for any other primitive.
std::vector<INT32> GetTriangleCorners(GRAPHIC_MESH &mesh)
{
    std::vector<INT32> corners;
    GRAPHIC_INDEX_BUFFER *index_buffer = mesh.IndexBuffer.Get();
    // An index buffer's own format wins over the mesh's, which counts only for a mesh drawn
    // without indices.
    const GRAPHIC_PRIMITIVE_FORMAT format =
        index_buffer != nullptr ? index_buffer->PrimitiveFormat : mesh.PrimitiveFormat;
    const bool it_is_strip = format == GRAPHIC_INDEX_BUFFER::TRIANGLE_STRIP_FORMAT;
    if (!it_is_strip && format != GRAPHIC_INDEX_BUFFER::TRIANGLE_LIST_FORMAT)
        return corners;
    std::vector<INT32> sequence;
    if (index_buffer != nullptr)
    {
        // Indices are 16-bit and relative to BaseVertexIndex; adding it gives numbers into the
        // whole vertex buffer, which WriteSpectators needs. Index 4 with a base of 100 becomes
        // 104. If the table cannot be locked, the sequence stays empty, no corners come back and
        // each vertex ends up a spectator of its own.
        const UINT16 *indices = index_buffer->LockIndexTable();
        if (indices != nullptr)
            for (INT32 index = 0; index < index_buffer->GetIndexCount(); ++index)
                sequence.push_back(INT32(indices[index]) + index_buffer->BaseVertexIndex);
        index_buffer->UnlockIndexTable();
    }
    else
    {
        for (INT32 index = 0; index < mesh.RenderVertexCount; ++index)
            sequence.push_back(mesh.RenderFirstVertexIndex + index);
    }
    // A strip starts a triangle at each vertex, a list at every third. The sequence 0 1 2 3 4
    // gives (0,1,2), (1,2,3) and (2,3,4) as a strip but just (0,1,2) as a list, the two left over
    // being dropped. Testing first + 2 against the size, rather than subtracting 2 from it, keeps
    // an unsigned size below 2 from wrapping round. The turned winding of a strip's odd triangles
    // is not undone, as the corners serve only to group vertices.
    const size_t step = it_is_strip ? 1 : 3;
    for (size_t first = 0; first + 2 < sequence.size(); first += step)
        corners.insert(corners.end(), sequence.begin() + first, sequence.begin() + first + 3);
    return corners;
}
} // namespace

META_DEFINE_NAMED_CLASS(GAME_AUDIENCE_CROWD, "GAME_AUDIENCE_CROWD")

GAME_AUDIENCE_CROWD::GAME_AUDIENCE_CROWD() : AnimationValue(NO_ANIMATION_VALUE)
{
}

GAME_AUDIENCE_CROWD::~GAME_AUDIENCE_CROWD()
{
    Release();
}

// Adds to the tables without clearing them. A mesh met twice, or one sharing its vertex buffer
// with an earlier part, fails IsCrowdMesh because the buffer then has a processor-written stream,
// so a buffer backs one part at most.
void GAME_AUDIENCE_CROWD::Build(const GAME_MODE_SERVICES::AUDIENCE::STAND_REGION_ARRAY &stand_regions,
                                GAME_AUDIENCE_TIME_CONSTANT_EVALUATOR &time)
{
    if (GRAPHIC_SYSTEM::GetDevice() == nullptr)
        return;
    for (const GRAPHIC_REGION *region : stand_regions)
    {
        if (region == nullptr)
            continue;
        VisitRegionMeshes(*region,
                          [&](GRAPHIC_MESH &mesh)
                          {
                              if (IsCrowdMesh(mesh))
                                  AddPart(mesh, time);
                              else
                                  LogFormat(
                                      "The crowd skips a stand mesh whose vertices are not a crowd mesh's\n");
                          });
    }
}

bool GAME_AUDIENCE_CROWD::IsCrowdMesh(const GRAPHIC_MESH &mesh)
{
    // AddPart and SetAnimationValue use VertexBuffer without a null test and rely on this check
    // having passed.
    if (mesh.VertexBuffer.IsNull() || mesh.VertexBuffer->VertexCount <= 0)
        return false;
    const GRAPHIC_VERTEX_BUFFER &buffer = *mesh.VertexBuffer;
    const GRAPHIC_VERTEX_FORMAT &format = buffer.GpuReadVertexFormat;
    // Slots 1 to 3 are left untested, so a mesh without colour passes too. A byte count other than
    // 0 means that a processor-written stream is already attached.
    if (!format.IsEnabled(0) || !format.IsEnabled(4) || buffer.CpuWriteVertexFormat.VertexByteCount != 0)
        return false;
    // Slots 5 and 6 have to be free for the crowd's own stream; the loop refuses the later ones as
    // well.
    for (INT32 slot = 5; slot < GRAPHIC_VERTEX_FORMAT::PARAMETER_COUNT; ++slot)
        if (format.IsEnabled(slot))
            return false;
    return true;
}

GRAPHIC_FX &GAME_AUDIENCE_CROWD::GetEffect()
{
    if (Effect.IsNull())
    {
        Effect = new GRAPHIC_FX;
        Effect->SetEffectFilePath(PRIMITIVE_TEXT(EFFECT_FILE_NAME));
    }
    // Tested on each call and not just at creation: an effect still uncompiled, for want of a
    // device or after a failed compile, is tried again for the next part.
    if (!Effect->IsCompiled() && GRAPHIC_SYSTEM::GetDevice() != nullptr)
        Effect->Compile();
    return *Effect;
}

// The stream comes first and the shader after it: if the lock fails, the method returns before
// touching the shader or the tables, and the mesh keeps its own shader.
void GAME_AUDIENCE_CROWD::AddPart(GRAPHIC_MESH &mesh, GAME_AUDIENCE_TIME_CONSTANT_EVALUATOR &time)
{
    GRAPHIC_VERTEX_BUFFER &buffer = *mesh.VertexBuffer;
    const std::vector<INT32> corners = GetTriangleCorners(mesh);
    // Attached before the lock and before a stride or offset is asked for, since those are read
    // from the buffer's CpuWriteVertexFormat.
    buffer.AttachCpuWriteFormat(MakeCrowdFormat());
    UINT8 *vertices = buffer.LockCpuWriteData();
    if (vertices == nullptr)
        return;
    const INT32 stride = buffer.CpuWriteVertexFormat.GetVertexByteCount();
    WriteSpectators(buffer, corners, vertices, stride);
    // A part made after SetAnimationValue has run must start with the current value: the next call
    // with that same value returns early and would not fill it in.
    const REAL32 animation = AnimationValue == NO_ANIMATION_VALUE ? 0.0f : REAL32(AnimationValue);
    // The two slots are interleaved, so the step from one vertex's value to the next is the whole
    // vertex's stride and not the size of one real.
    UINT8 *animation_slot = buffer.GetCpuWriteParameterPointer(ANIMATION_SLOT);
    for (INT32 vertex = 0; vertex < buffer.VertexCount; ++vertex)
        std::memcpy(animation_slot + vertex * stride, &animation, sizeof(animation));
    buffer.UnlockCpuWriteData();

    GRAPHIC_FX &effect = GetEffect();
    // Each part gets its own shader object so that its textures can differ, while ShareEffect ties
    // it to the one effect held by the crowd.
    COUNTED_REF_TO_<GRAPHIC_FX_SHADER> shader(new GRAPHIC_FX_SHADER);
    shader->Effect->SetEffectFilePath(effect.EffectFilePath);
    shader->Effect->ShareEffect(effect);
    // The spectators keep the pictures the stand's own material draws them with.
    if (!mesh.Shader.IsNull() && mesh.Shader->GetMetaType()->IsKindOf(GRAPHIC_FX_SHADER::GetStaticMetaType()))
    {
        // Copied while the mesh still refers to its old shader, since the assignment to
        // mesh.Shader below may drop the last reference to it. A shader of another kind leaves the
        // new table without textures.
        GRAPHIC_FX_SHADER::TEXTURE_TABLE &textures =
            static_cast<GRAPHIC_FX_SHADER &>(*mesh.Shader).TextureTable;
        GRAPHIC_FX_SHADER::TEXTURE_TABLE::PRIMITIVE_DICTIONARY_ITERATOR iterator;
        for (textures.InitializeIterator(iterator); iterator.HasNode(); textures.AdvanceIterator(iterator))
            shader->TextureTable.GetOrAddValue(iterator.GetNode()->Item.Key) = iterator.GetNode()->Item.Value;
    }
    GRAPHIC_FX::CONSTANT_TABLE &constants = shader->Effect->ShaderConstantTable;
    COUNTED_REF_TO_<GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR> projection(
        new GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR(
            GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR::MATRIX_TYPE_ObserverProjection));
    projection->EvaluationType = GRAPHIC_SHADER_CONSTANT_EVALUATOR::KIND_Matrix4x4;
    constants.GetOrAddValue(PRIMITIVE_TEXT("CameraProjection")) = projection.Get();
    // The same clock object goes into each part's constants, so one AddTime on it moves the whole
    // crowd.
    constants.GetOrAddValue(PRIMITIVE_TEXT("CurrentTime")) = &time;
    shader->SetSortingHashFromEffect();
    mesh.Shader = shader.Get();
    // Both tables grow together here and are emptied together in Release, so one index gives a
    // part in GetPart and its shader in GetShader.
    ShaderTable.AppendItem(shader);
    PartTable.AppendItem(GRAPHIC_MESH_REF(&mesh));
}

void GAME_AUDIENCE_CROWD::WriteSpectators(const GRAPHIC_VERTEX_BUFFER &buffer,
                                          const std::vector<INT32> &corners, UINT8 *vertices, INT32 stride)
{
    const INT32 vertex_count = buffer.VertexCount;
    UINT8 *spectator_slot = vertices + buffer.CpuWriteVertexFormat.GetByteOffset(SPECTATOR_SLOT);
    std::vector<bool> it_is_written(size_t(vertex_count), false);
    // Draws one phase and one speed per call and copies them to the corners not yet written. With
    // triangles (0,1,2) and (2,1,3) the first call fills vertices 0, 1 and 2, and the second gives
    // its new values to vertex 3 alone.
    const auto write_spectator = [&](const INT32 *triangle, INT32 corner_count)
    {
        const REAL32 values[4] = {REAL32(GetRandomInteger(0, PHASE_COUNT)),
                                  GetRandomRealInRange(MINIMUM_SPEED, MAXIMUM_SPEED), ANIMATION_OFFSET,
                                  ANIMATION_RANGE};
        for (INT32 corner = 0; corner < corner_count; ++corner)
        {
            const INT32 vertex = triangle[corner];
            // Index data can name a vertex outside the buffer; skipping it keeps the copy within
            // the locked memory.
            if (vertex < 0 || vertex >= vertex_count || it_is_written[size_t(vertex)])
                continue;
            std::memcpy(spectator_slot + vertex * stride, values, sizeof(values));
            it_is_written[size_t(vertex)] = true;
        }
    };

    for (size_t first = 0; first + 2 < corners.size(); first += 3)
        write_spectator(&corners[first], 3);
    // Also covers having no corners at all, as with a primitive that is neither list nor strip:
    // each vertex then draws its own phase and speed.
    for (INT32 vertex = 0; vertex < vertex_count; ++vertex)
        if (!it_is_written[size_t(vertex)])
            write_spectator(&vertex, 1);
}

void GAME_AUDIENCE_CROWD::SetAnimationValue(INT32 value)
{
    // Makes the call cheap enough for every update: an unchanged value returns before a buffer is
    // locked.
    if (value == AnimationValue)
        return;
    AnimationValue = value;
    const REAL32 animation = REAL32(value);
    for (INT32 index = 0; index < PartTable.GetItemCount(); ++index)
    {
        GRAPHIC_VERTEX_BUFFER &buffer = *PartTable[index]->VertexBuffer;
        // A part whose buffer cannot be locked is passed over so that the others still get the
        // value.
        if (buffer.LockCpuWriteData() == nullptr)
            continue;
        const INT32 stride = buffer.CpuWriteVertexFormat.GetVertexByteCount();
        UINT8 *animation_slot = buffer.GetCpuWriteParameterPointer(ANIMATION_SLOT);
        for (INT32 vertex = 0; vertex < buffer.VertexCount; ++vertex)
            std::memcpy(animation_slot + vertex * stride, &animation, sizeof(animation));
        buffer.UnlockCpuWriteData();
    }
}

// Gives up the crowd's own references; each mesh's Shader field stays as AddPart set it.
// AnimationValue is kept too, so the parts of a later Build start with the last value.
void GAME_AUDIENCE_CROWD::Release()
{
    ShaderTable.SetItemCount(0);
    PartTable.SetItemCount(0);
    Effect.Reset();
}

bool GAME_AUDIENCE_CROWD::ReadVertexValues(GRAPHIC_MESH &part, INT32 vertex, MATH_VECTOR_4 &spectator,
                                           REAL32 &animation)
{
    if (part.VertexBuffer.IsNull() || vertex < 0 || vertex >= part.VertexBuffer->VertexCount)
        return false;
    GRAPHIC_VERTEX_BUFFER &buffer = *part.VertexBuffer;
    // The slot is tested before the lock, so no lock is taken on a buffer without the stream. A
    // false return leaves both outputs as they were.
    if (!buffer.CpuWriteVertexFormat.IsEnabled(SPECTATOR_SLOT) || buffer.LockCpuWriteData() == nullptr)
        return false;
    const INT32 stride = buffer.CpuWriteVertexFormat.GetVertexByteCount();
    REAL32 values[4];
    std::memcpy(values, buffer.GetCpuWriteParameterPointer(SPECTATOR_SLOT) + vertex * stride, sizeof(values));
    std::memcpy(&animation, buffer.GetCpuWriteParameterPointer(ANIMATION_SLOT) + vertex * stride,
                sizeof(animation));
    buffer.UnlockCpuWriteData();
    spectator = MATH_VECTOR_4(values[0], values[1], values[2], values[3]);
    return true;
}
