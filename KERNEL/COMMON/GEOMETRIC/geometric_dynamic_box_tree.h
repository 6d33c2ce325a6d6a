#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_box.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_index_dispenser.h"

// A cluster of a dynamic box tree; the library gives it no operation.
class GEOMETRIC_DYNAMIC_CLUSTER : public META_OBJECT
{
public:
    META_DECLARE_CLASS()
};

// A box of a dynamic box tree: the first of its clusters (null when new; released with it).
class GEOMETRIC_DYNAMIC_BOX
{
public:
    COUNTED_REF_TO_<GEOMETRIC_DYNAMIC_CLUSTER> FirstCluster;

    META_DECLARE_VALUE_CLASS()
    // Adds the attribute FirstCluster.
    static void RegisterMetaMembers(META_TYPE &type);
};

// The boxes of a dynamic box tree.
class GEOMETRIC_DYNAMIC_BOX_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<GEOMETRIC_DYNAMIC_BOX>
{
public:
    META_DECLARE_CLASS()
};

// A box tree over moving boxes: its bounding box, its number of levels and its boxes. The
// library gives it construction and copy only.
class GEOMETRIC_DYNAMIC_BOX_TREE : public META_OBJECT
{
public:
    GEOMETRIC_BOX BoundingBox;
    INT32 LevelCount;
    GEOMETRIC_DYNAMIC_BOX_ARRAY BoxTable;
    PRIMITIVE_INDEX_DISPENSER IndexDispenser;

    // No level, no box, an index dispenser of 4 free indices; the bounding box unset.
    GEOMETRIC_DYNAMIC_BOX_TREE();
    // Takes nothing from the other: no box, an index dispenser without indices; the level count
    // and bounding box unset.
    GEOMETRIC_DYNAMIC_BOX_TREE(const GEOMETRIC_DYNAMIC_BOX_TREE &other);

    META_DECLARE_CLASS()
    // Adds the attributes BoundingBox, LevelCount and BoxTable.
    static void RegisterMetaMembers(META_TYPE &type);
};
