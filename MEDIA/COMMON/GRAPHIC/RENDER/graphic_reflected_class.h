#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/META/TYPE/meta_type.h"

// The declarations of a reflected class of the render core: those of every reflected counted
// class (its lazy type getter, GetMetaType and Define) and the two type tests of an instance.
#define GRAPHIC_DECLARE_CLASS()                                                                              \
    META_DECLARE_CLASS()                                                                                     \
    /* Tells whether the object's type is exactly the type. */                                               \
    bool IsExactly(const META_TYPE *type) const                                                              \
    {                                                                                                        \
        return GetMetaType()->IsExactly(type);                                                               \
    }                                                                                                        \
    /* Tells whether the object's type is the type or derives from it. */                                    \
    bool IsKindOf(const META_TYPE *type) const                                                               \
    {                                                                                                        \
        return GetMetaType()->IsKindOf(type);                                                                \
    }

// The declarations of a counted array class of the render core over its holder items: empty at
// construction (the first construction of the class checks its virtual table), a copy copies
// the items, RemoveAllItems empties it, and its type's getter and Define.
#define GRAPHIC_DECLARE_ARRAY_CLASS(CLASS)                                                                   \
    /* Count 0, no block. */                                                                                 \
    CLASS()                                                                                                  \
    {                                                                                                        \
        CheckFirstConstruction(this);                                                                        \
    }                                                                                                        \
    /* Empty, then a copy of the other array's items, each held anew. */                                     \
    CLASS(const CLASS &other) : PRIMITIVE_COUNTED_ARRAY_OF_<ITEM_TYPE>(other)                                \
    {                                                                                                        \
        CheckFirstConstruction(this);                                                                        \
    }                                                                                                        \
    /* Copies the other array's items. */                                                                    \
    CLASS &operator=(const CLASS &other) = default;                                                          \
    /* Releases or drops every item, from the last to the first, and frees the block. */                     \
    void RemoveAllItems()                                                                                    \
    {                                                                                                        \
        SetItemCount(0);                                                                                     \
    }                                                                                                        \
    META_DECLARE_CLASS()
