/*
 * Supplies the common part of interface objects: layer 0 at construction, a runtime type under
 * META_OBJECT, and the layer as a reflected attribute.
 */
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_object.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

GRAPHIC_INTERFACE_OBJECT::GRAPHIC_INTERFACE_OBJECT() : LayerIndex(0)
{
    CheckFirstConstruction(this);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_INTERFACE_OBJECT)

void GRAPHIC_INTERFACE_OBJECT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_INTERFACE_OBJECT", sizeof(GRAPHIC_INTERFACE_OBJECT),
                        META_OBJECT::GetStaticMetaType());
}

void GRAPHIC_INTERFACE_OBJECT::RegisterMetaMembers(META_TYPE &type)
{
    // The field is reached by its offset, so the type given here must match the member's declared
    // INT32.
    type.AddAttribute("LayerIndex", META_FIELD_OFFSET(GRAPHIC_INTERFACE_OBJECT, LayerIndex),
                      GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
