/*
 * Pairs a counted reference to a type with three independent marks, and turns the pair into text
 * or compares it. Copying and assigning share the type object and duplicate only the marks, so
 * changing a mark on one copy leaves the others as they were.
 */
#include "KERNEL/COMMON/META/TYPE/meta_qualified_type.h"

#include "KERNEL/COMMON/META/TYPE/meta_type.h"

META_QUALIFIED_TYPE::META_QUALIFIED_TYPE() : ReferenceMark(0), PointerMark(0), ConstMark(0)
{
}

META_QUALIFIED_TYPE::META_QUALIFIED_TYPE(META_TYPE *type, bool it_is_reference, bool it_is_pointer,
                                         bool it_is_constant)
    : Type(type), ReferenceMark(it_is_reference ? 1 : 0), PointerMark(it_is_pointer ? 1 : 0),
      ConstMark(it_is_constant ? 1 : 0)
{
}

META_QUALIFIED_TYPE::META_QUALIFIED_TYPE(const META_QUALIFIED_TYPE &other)
    : Type(other.Type), ReferenceMark(other.ReferenceMark), PointerMark(other.PointerMark),
      ConstMark(other.ConstMark)
{
}

META_QUALIFIED_TYPE &META_QUALIFIED_TYPE::operator=(const META_QUALIFIED_TYPE &other)
{
    Type = other.Type;
    ReferenceMark = other.ReferenceMark;
    PointerMark = other.PointerMark;
    ConstMark = other.ConstMark;
    return *this;
}

META_QUALIFIED_TYPE::~META_QUALIFIED_TYPE() = default;

void META_QUALIFIED_TYPE::SetType(META_TYPE *type)
{
    Type = type;
}

META_TEXT META_QUALIFIED_TYPE::GetText() const
{
    // Without a type the name part is empty, yet marks are still written around it.
    META_TEXT text(Type.IsNull() ? "" : Type->GetName().GetCharacters());
    if (ReferenceMark == 0 && PointerMark == 0 && ConstMark == 0)
        return text;
    if (ConstMark != 0)
        text = META_TEXT::AddCharactersBefore("const ", text);
    // The order is fixed: type CHAR with the const and reference marks gives "const CHAR&", and
    // with reference and pointer marks together "CHAR&*".
    if (ReferenceMark != 0)
        text.AppendCharacters("&");
    if (PointerMark != 0)
        text.AppendCharacters("*");
    return text;
}

void META_QUALIFIED_TYPE::Reset()
{
    Type.Reset();
    ReferenceMark = 0;
    PointerMark = 0;
    ConstMark = 0;
}

bool META_QUALIFIED_TYPE::operator==(const META_QUALIFIED_TYPE &other) const
{
    // Type objects are compared by address, so two distinct objects with equal names differ.
    return Type.Get() == other.Type.Get() && ReferenceMark == other.ReferenceMark &&
           PointerMark == other.PointerMark && ConstMark == other.ConstMark;
}
