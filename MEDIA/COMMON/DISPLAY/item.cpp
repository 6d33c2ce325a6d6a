/*
 * Describes ITEM to the meta type system, as a type under META_OBJECT's with two members
 * registered by byte offset, so fields may move within the class but a renamed field must be
 * renamed here too.
 */
#include "MEDIA/COMMON/DISPLAY/item.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

ITEM::ITEM()
{
    CheckFirstConstruction(this);
}

META_DEFINE_CLASS_BUILDER(ITEM)

void ITEM::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "ITEM", sizeof(ITEM), META_OBJECT::GetStaticMetaType());
}

void ITEM::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("TextLabel", META_FIELD_OFFSET(ITEM, TextLabel), PRIMITIVE_NAME::GetStaticMetaType(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Data", META_FIELD_OFFSET(ITEM, Data), META_OBJECT_REF::GetStaticMetaType(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
}
