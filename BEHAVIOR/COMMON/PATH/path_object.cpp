/*
 * Sets the defaults of a path object and describes its fields to the meta system. Unlike a path
 * node, it has no segments, so its position can change without updating anything else.
 */
#include "BEHAVIOR/COMMON/PATH/path_object.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

PATH_OBJECT::PATH_OBJECT()
    : Flags(0), Number(0), OccupantCount(0), Position(0.0f, 0.0f, 0.0f), Radius(1.0f), InnerRadius(0.0f)
{
}

// No type class of its own is named: no field needs the special treatment on copying that a node's
// segment table gets.
META_DEFINE_CLASS_BUILDER(PATH_OBJECT)

void PATH_OBJECT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "PATH_OBJECT", sizeof(PATH_OBJECT), META_OBJECT::GetStaticMetaType());
}

void PATH_OBJECT::RegisterMetaMembers(META_TYPE &type)
{
    META_TYPE *unsigned_type = GetStaticMetaTypeOf<UINT32>();
    META_TYPE *real_type = GetStaticMetaTypeOf<REAL32>();
    type.AddAttribute("Name", META_FIELD_OFFSET(PATH_OBJECT, Name), PRIMITIVE_TEXT::GetStaticMetaType(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Flags", META_FIELD_OFFSET(PATH_OBJECT, Flags), unsigned_type, META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Number", META_FIELD_OFFSET(PATH_OBJECT, Number), unsigned_type, META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    // The one field here marked as described instead of persistent. An object saved with a count
    // of 3 and read into a new one has the constructor's 0. PATH_NODE leaves its own count
    // unregistered.
    type.AddAttribute("OccupantCount", META_FIELD_OFFSET(PATH_OBJECT, OccupantCount), unsigned_type,
                      META_TEXT(), META_ATTRIBUTE_DescribedField);
    type.AddAttribute("Position", META_FIELD_OFFSET(PATH_OBJECT, Position),
                      MATH_VECTOR_3::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Radius", META_FIELD_OFFSET(PATH_OBJECT, Radius), real_type, META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("InnerRadius", META_FIELD_OFFSET(PATH_OBJECT, InnerRadius), real_type, META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("PropertySet", META_FIELD_OFFSET(PATH_OBJECT, PropertySet),
                      PRIMITIVE_PROPERTY_SET::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
}
