/*
 * Supplies what the links of a particle pipeline have in common: the successor, the passing on of
 * Start, the transform offset and a tolerant normalization. Start travels recursively from link to
 * link through the virtual successor methods, so a class with several successors only overrides
 * those. The chain must not lead back to itself, or the recursion would not end.
 */
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_pipeline_object.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_hierarchy_node.h"

#include <cmath>

// With all 32 bits set, the object concerns every particle whose Mask is not 0; a particle with
// Mask 0 concerns no object.
GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT::GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT()
    : ItIsLocal(false), MaskIndex(0xFFFFFFFFu)
{
}

GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT::~GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT() = default;

// The index is ignored here and in the two methods below, as there is a single successor. A class
// that returns a higher count must override all of them, or each index would give the same object.
void GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT::SetNextPipelineObject(
    INT32, GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT *object)
{
    NextPipelineObject = object;
}

bool GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT::HasNextPipelineObject(INT32) const
{
    return !NextPipelineObject.IsNull();
}

GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT *
GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT::GetNextPipelineObject(INT32) const
{
    return NextPipelineObject.Get();
}

void GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT::Start(GRAPHIC_PARTICLE_SYSTEM &system)
{
    const INT32 count = GetNextPipelineObjectCount();
    if (count < 2)
    {
        if (HasNextPipelineObject(0))
            GetNextPipelineObject(0)->Start(system);
        return;
    }
    // Branches are started in index order, each to its end before the next. An object reached
    // through two branches receives Start twice.
    for (INT32 index = 0; index < count; ++index)
    {
        if (HasNextPipelineObject(index))
            GetNextPipelineObject(index)->Start(system);
    }
}

// Only a translation is returned, so the rotation and scale of the node itself do not reach the
// particles through it.
MATH_VECTOR_3 GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT::GetTransformOffset() const
{
    if (TransformNode.IsNull())
        return MATH_VECTOR_3(0.0f, 0.0f, 0.0f);
    if (ItIsLocal)
        return TransformNode->LocalToParentMatrix.Value.GetTranslation();
    return TransformNode->GetWorldPosition();
}

MATH_VECTOR_3 GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT::NormalizeWithTolerance(const MATH_VECTOR_3 &vector,
                                                                              REAL32 tolerance)
{
    const REAL32 squared_length = vector.X * vector.X + vector.Y * vector.Y + vector.Z * vector.Z;
    const REAL32 squared_tolerance = tolerance * tolerance;
    // The bounds are (1 - e) and (1 + e) squared, which spares the square root for vectors that
    // are nearly unit. With e = 0.1 they are 0.81 and 1.21, so a length of 1.05, squared 1.1025,
    // is returned as it is.
    if (squared_length >= 1.0f - 2.0f * tolerance + squared_tolerance &&
        squared_length <= 1.0f + 2.0f * tolerance + squared_tolerance)
        return vector;
    // Catches the zero vector even with a tolerance of 0, so the division below never divides by
    // 0.
    if (squared_length >= -squared_tolerance && squared_length <= squared_tolerance)
        return MATH_VECTOR_3(0.0f, 0.0f, 0.0f);
    const REAL32 length = std::sqrt(squared_length);
    // For (0, 3, 4) the squared length is 25 and the result (0, 0.6, 0.8).
    return MATH_VECTOR_3(vector.X / length, vector.Y / length, vector.Z / length);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT)

void GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT",
                        sizeof(GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT), META_OBJECT::GetStaticMetaType());
}

void GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT::RegisterMetaMembers(META_TYPE &type)
{
    typedef GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT OBJECT;
    type.AddAttribute("ItIsLocal", META_FIELD_OFFSET(OBJECT, ItIsLocal), GetStaticMetaTypeOf<bool>(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("TransformNode", META_FIELD_OFFSET(OBJECT, TransformNode),
                      SPATIAL_DYNAMIC_HIERARCHY_NODE_REF::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("MaskIndex", META_FIELD_OFFSET(OBJECT, MaskIndex), GetStaticMetaTypeOf<UINT32>(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("NextPipelineObject", META_FIELD_OFFSET(OBJECT, NextPipelineObject),
                      GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT_REF::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
}
