/*
 * Implements the parts of the base event that need one definition: its class tag, its command's
 * name, looked up by the state chart, and its reflected type.
 */
#include "KERNEL/COMMON/REACTIVE/reactive_base_event.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/REACTIVE/reactive_state_chart.h"

namespace
{
// The object whose address is the class tag.
char ClassTagObject;
} // namespace

META_TYPE *REACTIVE_BASE_EVENT::GetMetaType() const
{
    return GetStaticMetaType();
}

const void *REACTIVE_BASE_EVENT::GetStaticClassTag()
{
    // Only the address matters: IsKindOf compares it for equality, so a derived event with its own
    // tag doesn't match this one.
    return &ClassTagObject;
}

const char *REACTIVE_BASE_EVENT::GetCommandName() const
{
    return REACTIVE_STATE_CHART::GetCommandName(Command);
}

META_DEFINE_CLASS_BUILDER(REACTIVE_BASE_EVENT)

void REACTIVE_BASE_EVENT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "REACTIVE_BASE_EVENT", sizeof(REACTIVE_BASE_EVENT), nullptr);
}
