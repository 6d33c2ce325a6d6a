/*
 * Registers the pose with the reflection and streams it. The attributes give named access to the
 * two parts, while Serialize handles the whole object as one block of memory, so reordering the
 * fields would change the streamed layout.
 */
#include "KERNEL/COMMON/MATH/math_pose.h"

#include "KERNEL/COMMON/MATH/math_value_type.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(MATH_POSE)

void MATH_POSE::DefineMetaType(META_TYPE &type)
{
    DefineMathValueMetaType(type, "MATH_POSE", sizeof(MATH_POSE));
}

void MATH_POSE::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("Position", META_FIELD_OFFSET(MATH_POSE, Position), MATH_VECTOR_3::GetStaticMetaType(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Orientation", META_FIELD_OFFSET(MATH_POSE, Orientation),
                      MATH_ROTATION::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}

void MATH_POSE::Serialize(META_STREAM &stream)
{
    SerializeMathValue(stream, this, sizeof(MATH_POSE));
}
