#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

// The type of a 4-byte enumeration, known by its name only: a simple value type whose text
// form is "$" and two hexadecimal digits per byte, and whose stream form is its 4 bytes. Every
// enumeration type of the program shares these operations.
class META_ENUM_TYPE : public META_TYPE
{
public:
    // The enumeration type of the name: byte count 4, simple, no object.
    explicit META_ENUM_TYPE(const char *name);

    // Allocates one value, 0.
    void *New() const override;
    // Frees one value.
    void Delete(void *address) const override;
    // Writes "[address] NAME = value".
    void DumpObject(const void *address, INT32 indent) const override;
    // Writes the 4 bytes as "$" and hexadecimal digits, or reads such a text back.
    void ToText(void *address, META_TEXT &text, INT32 flags) const override;
    // Copies the 4 bytes unless an error is pending.
    void CopyAttributes(void *destination, const void *source) const override;
    // The 4 bytes, written or read.
    void Serialize(void *address, META_STREAM &stream) const override;
};

// The lazy builder of an enumeration type: the slot's type, made, named and entered in the
// type table (shared by name) on the first call.
META_TYPE *BuildEnumMetaType(META_TYPE_REF &slot, const char *name);

// Declares the builder of a C++ enumeration's type, so that generic instances (vectors,
// arrays) name the enumeration as their argument.
#define META_DECLARE_ENUM_BUILDER(ENUM)                                                                      \
    template <> struct META_TYPE_BUILDER_OF_<ENUM>                                                           \
    {                                                                                                        \
        static META_TYPE *Get();                                                                             \
    };

// Defines the builder META_DECLARE_ENUM_BUILDER declared: the enumeration type named ENUM.
#define META_DEFINE_ENUM_BUILDER(ENUM)                                                                       \
    META_TYPE *META_TYPE_BUILDER_OF_<ENUM>::Get()                                                            \
    {                                                                                                        \
        static META_TYPE_REF slot;                                                                           \
        return BuildEnumMetaType(slot, #ENUM);                                                               \
    }
