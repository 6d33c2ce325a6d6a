/*
 * Describes a path point to the meta system so that its position and segment flags can be
 * streamed.
 */
#include "BEHAVIOR/COMMON/PATH/path_point.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

META_DEFINE_CLASS_BUILDER(PATH_POINT)

void PATH_POINT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "PATH_POINT", sizeof(PATH_POINT), META_OBJECT::GetStaticMetaType());
}

void PATH_POINT::RegisterMetaMembers(META_TYPE &type)
{
    // Node is left out, being a plain uncounted pointer: a point read into a new one keeps a null
    // node.
    type.AddAttribute("Position", META_FIELD_OFFSET(PATH_POINT, Position), MATH_VECTOR_3::GetStaticMetaType(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("SegmentFlags", META_FIELD_OFFSET(PATH_POINT, SegmentFlags),
                      GetStaticMetaTypeOf<UINT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
