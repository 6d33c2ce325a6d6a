/*
 * Ties the update event to its own type, so that an event asked through its base class still
 * answers the derived type.
 */
#include "KERNEL/COMMON/REACTIVE/reactive_update_event.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_TYPE *REACTIVE_UPDATE_EVENT::GetMetaType() const
{
    return GetStaticMetaType();
}

META_DEFINE_CLASS_BUILDER(REACTIVE_UPDATE_EVENT)

void REACTIVE_UPDATE_EVENT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "REACTIVE_UPDATE_EVENT", sizeof(REACTIVE_UPDATE_EVENT),
                        REACTIVE_BASE_EVENT::GetStaticMetaType());
}
