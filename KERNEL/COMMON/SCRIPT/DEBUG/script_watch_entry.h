#pragma once

#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_expression_value.h"

// One named watch: a name, the variable it is bound to (none when the address is null) and
// the value last read or set.
class SCRIPT_WATCH_ENTRY
{
public:
    // No name, no variable, an empty value.
    SCRIPT_WATCH_ENTRY() : VariableAddress(nullptr) {}

    // Returns the name.
    const PRIMITIVE_NAME &GetName() const { return Name; }
    // Sets the name.
    void SetName(const PRIMITIVE_NAME &name) { Name = name; }
    // Binds the entry to the variable of the type at the address; null unbinds it.
    void BindVariable(void *variable_address, META_TYPE *variable_type);
    // Returns the address of the bound variable, null when unbound.
    void *GetVariableAddress() const { return VariableAddress; }
    // Sets the value.
    void SetValue(const SCRIPT_EXPRESSION_VALUE &value) { Value = value; }

    // Reads the given variable into the value, leaving the binding as it is; tells whether
    // the variable could be read.
    bool ReadVariable(void *variable_address, META_TYPE *variable_type);
    // Reads the bound variable into the value; nothing when unbound.
    void Refresh();
    // Refresh, then the value.
    const SCRIPT_EXPRESSION_VALUE &GetValue();

private:
    PRIMITIVE_NAME Name;
    void *VariableAddress;
    META_TYPE_REF VariableType;
    SCRIPT_EXPRESSION_VALUE Value;
};
