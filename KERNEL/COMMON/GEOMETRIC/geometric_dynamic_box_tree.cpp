/*
 * Makes the dynamic box tree and its parts known to the metadata system and defines the tree's
 * constructors. Each type supplies a name and a size; the box and the tree also list attributes by
 * field offset, so generic code can reach those fields without knowing the class. The box refers
 * to its first cluster through a counted reference, and the tree holds its boxes in an array.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_dynamic_box_tree.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_box.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_value_type.h"

META_DEFINE_NAMED_CLASS(GEOMETRIC_DYNAMIC_CLUSTER, "GEOMETRIC_DYNAMIC_CLUSTER")

META_DEFINE_CLASS_BUILDER(GEOMETRIC_DYNAMIC_BOX)

void GEOMETRIC_DYNAMIC_BOX::DefineMetaType(META_TYPE &type)
{
    DefineGeometricValueMetaType(type, "GEOMETRIC_DYNAMIC_BOX", sizeof(GEOMETRIC_DYNAMIC_BOX), false);
}

void GEOMETRIC_DYNAMIC_BOX::RegisterMetaMembers(META_TYPE &type)
{
    // The reference type is looked up by name and size, so both must match the counted reference
    // held in the field.
    AddGeometricAttribute(type, "FirstCluster", META_FIELD_OFFSET(GEOMETRIC_DYNAMIC_BOX, FirstCluster),
                          FindMetaType("GEOMETRIC_DYNAMIC_CLUSTER_REF",
                                       INT32(sizeof(COUNTED_REF_TO_<GEOMETRIC_DYNAMIC_CLUSTER>))));
}

META_DEFINE_NAMED_CLASS(GEOMETRIC_DYNAMIC_BOX_ARRAY, "GEOMETRIC_DYNAMIC_BOX_ARRAY")

GEOMETRIC_DYNAMIC_BOX_TREE::GEOMETRIC_DYNAMIC_BOX_TREE() : LevelCount(0), IndexDispenser(4)
{
    CheckFirstConstruction(this);
}

GEOMETRIC_DYNAMIC_BOX_TREE::GEOMETRIC_DYNAMIC_BOX_TREE(const GEOMETRIC_DYNAMIC_BOX_TREE &other)
    : META_OBJECT(other)
{
    CheckFirstConstruction(this);
}

META_DEFINE_CLASS_BUILDER(GEOMETRIC_DYNAMIC_BOX_TREE)

void GEOMETRIC_DYNAMIC_BOX_TREE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GEOMETRIC_DYNAMIC_BOX_TREE", sizeof(GEOMETRIC_DYNAMIC_BOX_TREE),
                        META_OBJECT::GetStaticMetaType());
}

void GEOMETRIC_DYNAMIC_BOX_TREE::RegisterMetaMembers(META_TYPE &type)
{
    typedef GEOMETRIC_DYNAMIC_BOX_TREE TREE;
    AddGeometricAttribute(type, "BoundingBox", META_FIELD_OFFSET(TREE, BoundingBox),
                          GEOMETRIC_BOX::GetStaticMetaType());
    AddGeometricAttribute(type, "LevelCount", META_FIELD_OFFSET(TREE, LevelCount),
                          GetStaticMetaTypeOf<INT32>());
    // IndexDispenser gets no attribute, so code that walks the attributes added here does not meet
    // it.
    AddGeometricAttribute(type, "BoxTable", META_FIELD_OFFSET(TREE, BoxTable),
                          GEOMETRIC_DYNAMIC_BOX_ARRAY::GetStaticMetaType());
}
