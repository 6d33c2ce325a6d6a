#pragma once

#include "KERNEL/COMMON/MATH/math_matrix_3x3.h"
#include "KERNEL/COMMON/MATH/math_matrix_4x4.h"
#include "KERNEL/COMMON/MATH/math_matrix_4x4_array.h"
#include "KERNEL/COMMON/MATH/math_vector_4.h"
#include "KERNEL/COMMON/MATH/math_vector_4_array.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"

// A value a shader reads and the engine recomputes while drawing. EvaluationType says which
// getter yields it; each getter computes when called and answers a pointer into the evaluator
// (valid until the next evaluation), or null for a kind the class does not make.
class GRAPHIC_SHADER_CONSTANT_EVALUATOR : public META_OBJECT
{
public:
    // The value kinds of EvaluationType.
    enum KIND : UINT32
    {
        KIND_Vector4 = 1,
        KIND_Matrix4x4 = 2,
        KIND_Matrix3x3 = 3,
        KIND_MatrixTable = 4,
        KIND_Vector4Table = 5
    };

    // The kind of value made.
    UINT32 EvaluationType;
    // Carried and streamed only.
    UINT32 Identifier;

    // Kind 1, identifier 0.
    GRAPHIC_SHADER_CONSTANT_EVALUATOR();
    ~GRAPHIC_SHADER_CONSTANT_EVALUATOR() override = default;

    // True when the value may differ from the last one although the constants were already
    // evaluated in this frame.
    virtual bool HasChanged() { return false; }
    // True when the other evaluator would make the same value.
    virtual bool IsEqual(const GRAPHIC_SHADER_CONSTANT_EVALUATOR &) const { return false; }
    // The vector of kind 1, or null.
    virtual const MATH_VECTOR_4 *GetVector4() { return nullptr; }
    // The matrix of kind 2, or null.
    virtual const MATH_MATRIX_4X4 *GetMatrix4x4() { return nullptr; }
    // The matrix of kind 3, or null.
    virtual const MATH_MATRIX_3X3 *GetMatrix3x3() { return nullptr; }
    // The matrix table of kind 4, or null.
    virtual const MATH_MATRIX_4X4_ARRAY *GetMatrixTable() { return nullptr; }
    // The vector table of kind 5, or null.
    virtual const MATH_VECTOR_4_ARRAY *GetVector4Table() { return nullptr; }

    // The number of vertex-program registers the evaluator fills: 1, 4, 3, 0, or the table's
    // count for kind 5 (0 when it has none); 0 for any other kind.
    INT32 GetRegisterCount();
    // True when the other evaluator's type has exactly the name of this one's type.
    bool HasSameTypeName(const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const;

    GRAPHIC_DECLARE_CLASS()
    // Registers EvaluationType and Identifier, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};
