/*
 * Ties a watch to a variable and, whenever the value is asked for, copies the variable's current
 * content into the entry.
 */
#include "KERNEL/COMMON/SCRIPT/DEBUG/script_watch_entry.h"

#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_variable_evaluator.h"

void SCRIPT_WATCH_ENTRY::BindVariable(void *variable_address, META_TYPE *variable_type)
{
    // A null type drops the address as well, so Refresh can test the address alone.
    VariableAddress = variable_type != nullptr ? variable_address : nullptr;
    VariableType = variable_type;
}

bool SCRIPT_WATCH_ENTRY::ReadVariable(void *variable_address, META_TYPE *variable_type)
{
    return variable_type != nullptr &&
           SCRIPT_VARIABLE_EVALUATOR::ReadValue(Value, variable_address, *variable_type);
}

void SCRIPT_WATCH_ENTRY::Refresh()
{
    if (VariableAddress != nullptr)
        ReadVariable(VariableAddress, VariableType.Get());
}

const SCRIPT_EXPRESSION_VALUE &SCRIPT_WATCH_ENTRY::GetValue()
{
    Refresh();
    return Value;
}
