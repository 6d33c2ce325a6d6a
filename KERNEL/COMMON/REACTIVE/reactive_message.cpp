/*
 * Builds messages and describes them to the reflection system. The class is declared as a
 * descendant of META_OBJECT, and its four data fields are published as attributes, each by name,
 * offset and type, so that code knowing only the META_TYPE can locate them in an object.
 */
#include "KERNEL/COMMON/REACTIVE/reactive_message.h"

#include "KERNEL/COMMON/META/TYPE/meta_attribute.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

// Only the parameter handle is copied, so the message and its creator refer to the same property
// set.
REACTIVE_MESSAGE::REACTIVE_MESSAGE(const PRIMITIVE_NAME &message_id, const PRIMITIVE_PROPERTY_SET &parameters,
                                   META_OBJECT *sender, META_OBJECT *receiver)
    : MessageID(message_id), Parameters(parameters), Sender(sender), Receiver(receiver)
{
}

META_DEFINE_CLASS_BUILDER(REACTIVE_MESSAGE)

void REACTIVE_MESSAGE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "REACTIVE_MESSAGE", sizeof(REACTIVE_MESSAGE), META_OBJECT::GetStaticMetaType());
}

void REACTIVE_MESSAGE::RegisterMetaMembers(META_TYPE &type)
{
    // A field's offset and type belong together: changing the type of a member means changing the
    // type named here as well.
    type.AddAttribute("MessageID", META_FIELD_OFFSET(REACTIVE_MESSAGE, MessageID),
                      PRIMITIVE_NAME::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_DescribedField);
    type.AddAttribute("Parameters", META_FIELD_OFFSET(REACTIVE_MESSAGE, Parameters),
                      PRIMITIVE_PROPERTY_SET::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_DescribedField);
    type.AddAttribute("Sender", META_FIELD_OFFSET(REACTIVE_MESSAGE, Sender),
                      META_OBJECT_LINK::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_DescribedField);
    type.AddAttribute("Receiver", META_FIELD_OFFSET(REACTIVE_MESSAGE, Receiver),
                      META_OBJECT_LINK::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_DescribedField);
}
