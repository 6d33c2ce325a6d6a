#pragma once

#include "KERNEL/COMMON/VARIABLE/FIELD/variable_binding.h"
#include "KERNEL/COMMON/VARIABLE/variable_transform_matrix.h"

class META_STREAM;

// A binding to a transform matrix field. Copies bind the same field (its binding count rises
// by one); the destructor unbinds. Reflected as a value whose stream form is empty: a binding
// links to a field of another object at run time, and the code that owns both binds it again.
class VARIABLE_TRANSFORM_MATRIX_BINDING : public VARIABLE_BINDING
{
public:
    // Bound to nothing.
    VARIABLE_TRANSFORM_MATRIX_BINDING() = default;

    // Binds to the matrix, letting go of the field held so far.
    void Bind(VARIABLE_TRANSFORM_MATRIX &matrix) { VARIABLE_BINDING::Bind(matrix); }
    // Returns the bound matrix, null when unbound.
    VARIABLE_TRANSFORM_MATRIX *GetTransformMatrix() const
    {
        return static_cast<VARIABLE_TRANSFORM_MATRIX *>(Field);
    }

    // Writes and reads nothing: the binding stays as it is.
    void Serialize(META_STREAM &) {}

    META_DECLARE_VALUE_CLASS()
};
