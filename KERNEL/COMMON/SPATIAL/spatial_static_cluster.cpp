#include "KERNEL/COMMON/SPATIAL/spatial_static_cluster.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

SPATIAL_STATIC_CLUSTER::SPATIAL_STATIC_CLUSTER()
    : BoundingBox(GEOMETRIC_BOX::Empty), NextClusterArray(), VisitStamp(NO_STAMP)
{
    CheckFirstConstruction(this);
}

bool SPATIAL_STATIC_CLUSTER::FindClosestHit(MATH_VECTOR_3 &, REAL32 &, const GEOMETRIC_SEGMENT &) const
{
    return false;
}

bool SPATIAL_STATIC_CLUSTER::FindClosestHitWithNormal(MATH_VECTOR_3 &, REAL32 &, MATH_VECTOR_3 &,
                                                      const GEOMETRIC_SEGMENT &) const
{
    return false;
}

void SPATIAL_STATIC_CLUSTER::Draw()
{
}

META_DEFINE_CLASS_BUILDER(SPATIAL_STATIC_CLUSTER)

void SPATIAL_STATIC_CLUSTER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "SPATIAL_STATIC_CLUSTER", sizeof(SPATIAL_STATIC_CLUSTER),
                        META_OBJECT::GetStaticMetaType());
}

void SPATIAL_STATIC_CLUSTER::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("BoundingBox", META_FIELD_OFFSET(SPATIAL_STATIC_CLUSTER, BoundingBox),
                      GEOMETRIC_BOX::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
