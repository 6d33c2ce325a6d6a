/*
 * Describes the message reference to the type system as a counted holder, marked as a reference,
 * with the message's own type as its single template argument.
 */
#include "KERNEL/COMMON/REACTIVE/reactive_message_ref.h"

#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"

META_DEFINE_CLASS_BUILDER(
    REACTIVE_MESSAGE_REF,
    META_CLASS_TYPE_OF_<REACTIVE_MESSAGE_REF, META_COUNTED_HOLDER_TYPE_OF_<REACTIVE_MESSAGE_REF>>)

void REACTIVE_MESSAGE_REF::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "REACTIVE_MESSAGE_REF", sizeof(REACTIVE_MESSAGE_REF), nullptr);
    type.AddTemplateArgument(META_QUALIFIED_TYPE(REACTIVE_MESSAGE::GetStaticMetaType(), false, false, false));
    type.SetItIsReference(true);
}
