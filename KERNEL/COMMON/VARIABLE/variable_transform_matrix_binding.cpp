/*
 * Describes the matrix binding to reflection, with its name, its size and a type whose copy goes
 * through the binding's own assignment.
 */
#include "KERNEL/COMMON/VARIABLE/variable_transform_matrix_binding.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

namespace
{
// A binding copies by binding the source's field, as its assignment does.
class VARIABLE_TRANSFORM_MATRIX_BINDING_TYPE : public META_TYPE
{
public:
    void CopyAttributes(void *destination, const void *source) const override
    {
        // With an error pending the destination keeps the field it was bound to. A plain byte copy
        // would leave the field's binding count too low.
        if (!IsErrorPending())
            *static_cast<VARIABLE_TRANSFORM_MATRIX_BINDING *>(destination) =
                *static_cast<const VARIABLE_TRANSFORM_MATRIX_BINDING *>(source);
    }
};
} // namespace

META_DEFINE_CLASS_BUILDER(
    VARIABLE_TRANSFORM_MATRIX_BINDING,
    META_CLASS_TYPE_OF_<VARIABLE_TRANSFORM_MATRIX_BINDING, VARIABLE_TRANSFORM_MATRIX_BINDING_TYPE>)

void VARIABLE_TRANSFORM_MATRIX_BINDING::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "VARIABLE_TRANSFORM_MATRIX_BINDING", sizeof(VARIABLE_TRANSFORM_MATRIX_BINDING),
                        nullptr);
}
