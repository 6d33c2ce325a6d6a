#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"

// The visible static meshes of one zone for one frame, opaque or transparent: buckets of
// chains threaded through the meshes' own links of the table's link index, so that filling the
// table allocates nothing. Walked from bucket 0 up to the first empty bucket, each bucket sorted
// by the table's key. The table does not own its meshes.
class GRAPHIC_STATIC_MESH_TABLE : public META_OBJECT
{
public:
    INT32 BucketCount;
    // The head of each bucket's chain, null for an empty bucket.
    PRIMITIVE_PLAIN_ARRAY_OF_<GRAPHIC_MESH *> BucketArray;
    // The key range the buckets spread over.
    REAL32 MinimumKey;
    REAL32 MaximumKey;
    // The meshes inserted since the last clear.
    INT32 EntryCount;
    // The mesh link the table chains through.
    INT32 LinkIndex;
    // Whether the walk orders a bucket by descending transparency priority (else by ascending
    // sorting key).
    bool ItIsTransparent;

    // One bucket, keys from 0 to 1000, no mesh, for the link index and the order.
    GRAPHIC_STATIC_MESH_TABLE(INT32 link_index, bool it_is_transparent);
    GRAPHIC_STATIC_MESH_TABLE(const GRAPHIC_STATIC_MESH_TABLE &) = delete;
    GRAPHIC_STATIC_MESH_TABLE &operator=(const GRAPHIC_STATIC_MESH_TABLE &) = delete;

    // Empties the table and gives it the number of buckets.
    void SetBucketCount(INT32 bucket_count);
    // Empties every bucket; the meshes keep their links.
    void Clear();
    // Pushes the mesh in front of the bucket's chain.
    void InsertMesh(GRAPHIC_MESH &mesh, INT32 bucket_index);
    // Inserts the mesh in the bucket of its depth.
    void InsertByDepth(GRAPHIC_MESH &mesh);
    // Inserts the mesh in the bucket of its shader's transparency priority.
    void InsertByTransparencyPriority(GRAPHIC_MESH &mesh);

    // Starts a walk and returns its first mesh; null when bucket 0 is empty.
    GRAPHIC_MESH *GetFirstMesh();
    // Returns the next mesh of the walk, null after the last.
    GRAPHIC_MESH *GetNextMesh();

    GRAPHIC_DECLARE_CLASS()

private:
    // The current bucket's meshes, sorted; it only grows.
    PRIMITIVE_PLAIN_ARRAY_OF_<GRAPHIC_MESH *> ScratchArray;
    INT32 CollectedCount;
    INT32 CurrentBucketIndex;
    INT32 Position;

    // Inserts the mesh in the bucket of the key.
    void InsertByKey(GRAPHIC_MESH &mesh, REAL32 key);
    // Collects and sorts the next bucket; null when it is empty or none is left.
    GRAPHIC_MESH *CollectNextBucket();
};
