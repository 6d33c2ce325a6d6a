/*
 * Describes an event to the meta type system, so that generic code can stream it or turn it into
 * text attribute by attribute. One function names the type and gives its size, the other adds the
 * four persistent fields.
 */
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_event.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

META_DEFINE_CLASS_BUILDER(VARIABLE_MOTION_EVENT)

void VARIABLE_MOTION_EVENT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "VARIABLE_MOTION_EVENT", sizeof(VARIABLE_MOTION_EVENT), nullptr);
}

void VARIABLE_MOTION_EVENT::RegisterMetaMembers(META_TYPE &type)
{
    // The order of these calls is the streamed order. Moving one changes the data format, and
    // adding one also outdates EVENT_BYTE_COUNT of the event array.
    type.AddAttribute("Time", META_FIELD_OFFSET(VARIABLE_MOTION_EVENT, Time),
                      PRIMITIVE_TIME::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Name", META_FIELD_OFFSET(VARIABLE_MOTION_EVENT, Name),
                      PRIMITIVE_NAME::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("CustomTypeName", META_FIELD_OFFSET(VARIABLE_MOTION_EVENT, CustomTypeName),
                      PRIMITIVE_NAME::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Type", META_FIELD_OFFSET(VARIABLE_MOTION_EVENT, Type), GetStaticMetaTypeOf<INT32>(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
}
