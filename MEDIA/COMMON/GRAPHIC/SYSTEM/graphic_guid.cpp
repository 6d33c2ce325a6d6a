/*
 * Describes the four-word identifier to the meta system as a plain value, so that its words can be
 * found by name and offset.
 */
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_guid.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

META_DEFINE_CLASS_BUILDER(GRAPHIC_GUID)

void GRAPHIC_GUID::DefineMetaType(META_TYPE &type)
{
    // The null stands where an object class passes its parent's type; the flags below agree with
    // it.
    DefineClassMetaType(type, "GRAPHIC_GUID", sizeof(GRAPHIC_GUID), nullptr);
    type.SetItIsSimple(true);
    type.SetItIsObject(false);
}

void GRAPHIC_GUID::RegisterMetaMembers(META_TYPE &type)
{
    // The words share one type, and only the offset tells them apart, so each name must keep its
    // own field.
    META_TYPE *word_type = GetStaticMetaTypeOf<UINT32>();
    type.AddAttribute("value1", META_FIELD_OFFSET(GRAPHIC_GUID, Value1), word_type, META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("value2", META_FIELD_OFFSET(GRAPHIC_GUID, Value2), word_type, META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("value3", META_FIELD_OFFSET(GRAPHIC_GUID, Value3), word_type, META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("value4", META_FIELD_OFFSET(GRAPHIC_GUID, Value4), word_type, META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
}
