/*
 * Gives REACTIVE_EVENT its reflected type, placed under the base event's type.
 */
#include "KERNEL/COMMON/REACTIVE/reactive_event.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_TYPE *REACTIVE_EVENT::GetMetaType() const
{
    return GetStaticMetaType();
}

META_DEFINE_CLASS_BUILDER(REACTIVE_EVENT)

void REACTIVE_EVENT::DefineMetaType(META_TYPE &type)
{
    // Fetching the ancestor through its getter builds it if this is its first use.
    DefineClassMetaType(type, "REACTIVE_EVENT", sizeof(REACTIVE_EVENT),
                        REACTIVE_BASE_EVENT::GetStaticMetaType());
}
