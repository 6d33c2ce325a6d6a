/*
 * Files meshes into buckets by key and hands them back sorted within a bucket. The buckets are
 * chains threaded through the meshes' own NextMeshArray at LinkIndex, so inserting allocates
 * nothing, but a mesh can be in just one chain per link index. GetFirstMesh starts a walk and
 * GetNextMesh continues it; both rely on CollectNextBucket, which copies a chain into the scratch
 * array and sorts it there.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_static_mesh_table.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_node_iterator.h"

namespace
{
// The key of an opaque mesh: its shader's sorting key, 0 without a shader.
INT32 GetSortingKey(const GRAPHIC_MESH &mesh)
{
    return mesh.Shader.IsNull() ? 0 : mesh.Shader->SortingHashValue;
}

// The key of a transparent mesh: its shader's transparency priority, 0 without a shader.
INT32 GetPriority(const GRAPHIC_MESH &mesh)
{
    return mesh.Shader.IsNull() ? 0 : mesh.Shader->TransparencyPriority;
}

bool IsBeforeOpaque(const GRAPHIC_MESH &left, const GRAPHIC_MESH &right)
{
    return GetSortingKey(left) < GetSortingKey(right);
}

bool IsBeforeTransparent(const GRAPHIC_MESH &left, const GRAPHIC_MESH &right)
{
    // Reversed compared with the opaque order: priority 5 is drawn before priority 2.
    return GetPriority(left) > GetPriority(right);
}
} // namespace

GRAPHIC_STATIC_MESH_TABLE::GRAPHIC_STATIC_MESH_TABLE(INT32 link_index, bool it_is_transparent)
    : BucketCount(0), MinimumKey(0.0f), MaximumKey(1000.0f), EntryCount(0), LinkIndex(link_index),
      ItIsTransparent(it_is_transparent), CollectedCount(0), CurrentBucketIndex(0), Position(0)
{
    SetBucketCount(1);
    CheckFirstConstruction(this);
}

void GRAPHIC_STATIC_MESH_TABLE::SetBucketCount(INT32 bucket_count)
{
    BucketCount = bucket_count;
    BucketArray.SetItemCount(bucket_count);
    // Resizing drops what was filed, and new bucket heads must be null before the first insertion
    // links to them.
    Clear();
}

void GRAPHIC_STATIC_MESH_TABLE::Clear()
{
    // Just the heads are cleared. The meshes keep their old links, which InsertMesh overwrites
    // when they are filed again.
    for (INT32 index = 0; index < BucketArray.GetItemCount(); ++index)
        BucketArray[index] = nullptr;
    EntryCount = 0;
}

void GRAPHIC_STATIC_MESH_TABLE::InsertMesh(GRAPHIC_MESH &mesh, INT32 bucket_index)
{
    // Prepends, so A then B is chained as B, A. Inserting a mesh twice without a Clear between
    // would overwrite its link and corrupt the chain.
    mesh.NextMeshArray[LinkIndex] = BucketArray[bucket_index];
    BucketArray[bucket_index] = &mesh;
    ++EntryCount;
}

void GRAPHIC_STATIC_MESH_TABLE::InsertByDepth(GRAPHIC_MESH &mesh)
{
    InsertByKey(mesh, mesh.Depth);
}

void GRAPHIC_STATIC_MESH_TABLE::InsertByTransparencyPriority(GRAPHIC_MESH &mesh)
{
    InsertByKey(mesh, REAL32(GetPriority(mesh)));
}

void GRAPHIC_STATIC_MESH_TABLE::InsertByKey(GRAPHIC_MESH &mesh, REAL32 key)
{
    const REAL32 x = (key - MinimumKey) / (MaximumKey - MinimumKey);
    // Halves away from zero; a key that is not a number lands in bucket 0.
    INT32 bucket_index = 0;
    if (x > -0.5f && x < REAL32(BucketCount))
        bucket_index = INT32(x + 0.5f);
    else if (x >= REAL32(BucketCount))
        bucket_index = BucketCount - 1;
    // Rounding can reach BucketCount: with one bucket and keys from 0 to 1000, key 600 gives x =
    // 0.6, then INT32(1.1) = 1, which is brought back to 0.
    if (bucket_index > BucketCount - 1)
        bucket_index = BucketCount - 1;
    if (bucket_index < 0)
        bucket_index = 0;
    InsertMesh(mesh, bucket_index);
}

GRAPHIC_MESH *GRAPHIC_STATIC_MESH_TABLE::GetFirstMesh()
{
    // The array grows to hold every filed mesh, so even a single bucket holding them all fits; it
    // is not shrunk afterwards.
    if (ScratchArray.GetItemCount() < EntryCount)
        ScratchArray.SetItemCount(EntryCount);
    // CollectNextBucket increments before reading, so -1 makes it start at bucket 0.
    CurrentBucketIndex = -1;
    return CollectNextBucket();
}

GRAPHIC_MESH *GRAPHIC_STATIC_MESH_TABLE::GetNextMesh()
{
    if (++Position < CollectedCount)
        return ScratchArray[Position];
    return CollectNextBucket();
}

GRAPHIC_MESH *GRAPHIC_STATIC_MESH_TABLE::CollectNextBucket()
{
    // Both are reset before the end test, so calling GetNextMesh again after the last bucket still
    // returns null.
    CollectedCount = 0;
    Position = 0;
    if (++CurrentBucketIndex >= BucketCount)
        return nullptr;
    for (GRAPHIC_MESH *mesh = BucketArray[CurrentBucketIndex];
         mesh != nullptr && CollectedCount < ScratchArray.GetItemCount();
         mesh = mesh->NextMeshArray[LinkIndex])
        ScratchArray[CollectedCount++] = mesh;
    if (CollectedCount == 0)
        return nullptr;
    if (CollectedCount > 1)
    {
        // SortNodes takes the first and last index, both inclusive: three meshes are sorted as 0
        // to 2. Depth plays no part here; it has already chosen the bucket.
        if (ItIsTransparent)
            GRAPHIC_RENDER_NODE_ITERATOR::SortNodes(ScratchArray.GetItemArray(), 0, CollectedCount - 1,
                                                    &IsBeforeTransparent);
        else
            GRAPHIC_RENDER_NODE_ITERATOR::SortNodes(ScratchArray.GetItemArray(), 0, CollectedCount - 1,
                                                    &IsBeforeOpaque);
    }
    return ScratchArray[0];
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_STATIC_MESH_TABLE)

void GRAPHIC_STATIC_MESH_TABLE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_STATIC_MESH_TABLE", sizeof(GRAPHIC_STATIC_MESH_TABLE),
                        META_OBJECT::GetStaticMetaType());
}
