#pragma once

#include "KERNEL/COMMON/VARIABLE/FIELD/variable_field.h"

// A consumer's pointer to a variable field that the field counts: while Field is set, the
// field's binding count includes this binding once. Owners unbind before the field goes.
class VARIABLE_BINDING
{
public:
    VARIABLE_FIELD *Field;

    // Bound to nothing.
    VARIABLE_BINDING() : Field(nullptr) {}
    // Bound to the other's field, when it has one.
    VARIABLE_BINDING(const VARIABLE_BINDING &other) : Field(nullptr)
    {
        if (other.Field != nullptr)
            Bind(*other.Field);
    }
    // Binds to the other's field, when it has one; an empty source changes nothing.
    VARIABLE_BINDING &operator=(const VARIABLE_BINDING &other)
    {
        if (other.Field != nullptr)
            Bind(*other.Field);
        return *this;
    }
    // Unbinds.
    ~VARIABLE_BINDING() { Unbind(); }

    // Lets go of the field held so far and counts itself in the new one; rebinding to the same
    // field leaves its count as it was.
    void Bind(VARIABLE_FIELD &field)
    {
        field.IncrementBindingCount();
        if (Field != nullptr)
            Field->DecrementBindingCount();
        Field = &field;
    }
    // Lets go of the field held, if any.
    void Unbind()
    {
        if (Field != nullptr)
            Field->DecrementBindingCount();
        Field = nullptr;
    }
    // Returns the bound field, null when unbound.
    VARIABLE_FIELD *GetField() const { return Field; }
};
