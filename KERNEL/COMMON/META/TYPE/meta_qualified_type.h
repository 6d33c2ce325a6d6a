#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/COLLECTION/meta_text.h"

class META_TYPE;

// A type with its marks, as a template argument, a method's result or a parameter: it holds
// a reference on its type.
class META_QUALIFIED_TYPE
{
public:
    // No type, no mark.
    META_QUALIFIED_TYPE();
    // The type with the reference, pointer and const marks.
    META_QUALIFIED_TYPE(META_TYPE *type, bool it_is_reference, bool it_is_pointer, bool it_is_constant);
    // Takes a reference on the other's type and copies its marks.
    META_QUALIFIED_TYPE(const META_QUALIFIED_TYPE &other);
    META_QUALIFIED_TYPE &operator=(const META_QUALIFIED_TYPE &other);
    // Releases the type.
    ~META_QUALIFIED_TYPE();

    // Returns the type, null when none.
    META_TYPE *GetType() const { return Type.Get(); }
    // Replaces the type.
    void SetType(META_TYPE *type);
    // Returns and sets the marks.
    bool ItIsReference() const { return ReferenceMark != 0; }
    bool ItIsPointer() const { return PointerMark != 0; }
    bool ItIsConstant() const { return ConstMark != 0; }
    void SetItIsReference(bool it_is_reference) { ReferenceMark = it_is_reference ? 1 : 0; }
    void SetItIsPointer(bool it_is_pointer) { PointerMark = it_is_pointer ? 1 : 0; }
    void SetItIsConstant(bool it_is_constant) { ConstMark = it_is_constant ? 1 : 0; }
    // The type's name; with marks "const " first when constant, then the name, "&" when a
    // reference and "*" when a pointer.
    META_TEXT GetText() const;
    // Releases the type and clears the three marks.
    void Reset();
    // Same type (identity) and same marks.
    bool operator==(const META_QUALIFIED_TYPE &other) const;

private:
    COUNTED_REF_TO_<META_TYPE> Type;
    UINT8 ReferenceMark;
    UINT8 PointerMark;
    UINT8 ConstMark;
};
