/*
 * Describes the range class to the meta type system: DefineMetaType gives its name, size and
 * object flag, with no base type, and RegisterMetaMembers adds both integers as persistent
 * attributes.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_range.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(PRIMITIVE_TEXT_RANGE)

void PRIMITIVE_TEXT_RANGE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "PRIMITIVE_TEXT_RANGE", sizeof(PRIMITIVE_TEXT_RANGE), nullptr);
    type.SetItIsObject(true);
}

void PRIMITIVE_TEXT_RANGE::RegisterMetaMembers(META_TYPE &type)
{
    // The virtual methods give the object a hidden pointer, so offsets must come from the fields.
    type.AddAttribute("FirstItemIndex", META_FIELD_OFFSET(PRIMITIVE_TEXT_RANGE, FirstItemIndex),
                      GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("ItemCount", META_FIELD_OFFSET(PRIMITIVE_TEXT_RANGE, ItemCount),
                      GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
