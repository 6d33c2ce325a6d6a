/*
 * Supplies the reflected type of message events, with REACTIVE_EVENT as its ancestor; GetMetaType
 * gives the same type through an object of unknown class.
 */
#include "KERNEL/COMMON/REACTIVE/reactive_message_event.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_TYPE *REACTIVE_MESSAGE_EVENT::GetMetaType() const
{
    return GetStaticMetaType();
}

META_DEFINE_CLASS_BUILDER(REACTIVE_MESSAGE_EVENT)

void REACTIVE_MESSAGE_EVENT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "REACTIVE_MESSAGE_EVENT", sizeof(REACTIVE_MESSAGE_EVENT),
                        REACTIVE_EVENT::GetStaticMetaType());
}
