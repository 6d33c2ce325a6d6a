#pragma once

#include "KERNEL/COMMON/MATH/math_value_type.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

// What the geometric types share in their registration: the Define of a value and of a counted
// array, their persistent attributes, plain values streamed as their bytes, and the checked
// constructors of the counted arrays.

// Sets the name and byte count of a value type, its simple flag, the object flag off.
void DefineGeometricValueMetaType(META_TYPE &type, const char *name, INT32 byte_count, bool it_is_simple);
// Adds a persistent attribute (0x30).
void AddGeometricAttribute(META_TYPE &type, const char *name, uintptr_t offset, META_TYPE *attribute_type);
// Sets the Define of a counted array: name, byte count, object flag, item type (also as
// template argument when there is one) and the ancestor when given.
void DefineGeometricArrayMetaType(META_TYPE &type, const char *name, INT32 byte_count, META_TYPE *item_type,
                                  META_TYPE *ancestor_type);

// The builder, Define and Serialize of a plain value streamed as its raw bytes.
#define GEOMETRIC_DEFINE_RAW_VALUE(CLASS, BYTE_COUNT)                                                        \
    static_assert(sizeof(CLASS) == BYTE_COUNT);                                                              \
    META_DEFINE_CLASS_BUILDER(CLASS)                                                                         \
    void CLASS::DefineMetaType(META_TYPE &type)                                                              \
    {                                                                                                        \
        DefineGeometricValueMetaType(type, #CLASS, BYTE_COUNT, true);                                        \
    }                                                                                                        \
    void CLASS::Serialize(META_STREAM &stream)                                                               \
    {                                                                                                        \
        SerializeMathValue(stream, this, BYTE_COUNT);                                                        \
    }

// The constructors of a counted array: the first object of the class checks its virtual table.
#define GEOMETRIC_DEFINE_CHECKED_CONSTRUCTORS(CLASS, BASE)                                                   \
    CLASS::CLASS()                                                                                           \
    {                                                                                                        \
        CheckFirstConstruction(this);                                                                        \
    }                                                                                                        \
    CLASS::CLASS(const CLASS &other) : BASE(other)                                                           \
    {                                                                                                        \
        CheckFirstConstruction(this);                                                                        \
    }
