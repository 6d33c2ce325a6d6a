/*
 * Describes the timed message to the type system, its name, byte count and ancestor in one step
 * and its two fields in another.
 */
#include "KERNEL/COMMON/REACTIVE/reactive_timed_message.h"

#include "KERNEL/COMMON/META/TYPE/meta_attribute.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(REACTIVE_TIMED_MESSAGE)

void REACTIVE_TIMED_MESSAGE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "REACTIVE_TIMED_MESSAGE", sizeof(REACTIVE_TIMED_MESSAGE),
                        META_OBJECT::GetStaticMetaType());
}

void REACTIVE_TIMED_MESSAGE::RegisterMetaMembers(META_TYPE &type)
{
    // Each field is reached by its offset, so the type given here must change together with the
    // field's declared type.
    type.AddAttribute("Message", META_FIELD_OFFSET(REACTIVE_TIMED_MESSAGE, Message),
                      REACTIVE_MESSAGE_REF::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_DescribedField);
    type.AddAttribute("Time", META_FIELD_OFFSET(REACTIVE_TIMED_MESSAGE, Time),
                      PRIMITIVE_TIME::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_DescribedField);
}
