#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_type_table.h"

#include <type_traits>

// The type of a scalar value: a simple value type without ancestors or attributes, whose name,
// byte count and flags are set at construction. Its instances are raw bytes of the engine
// allocator; its text form is the meta text conversion of the value.
template <typename VALUE> class META_SCALAR_TYPE_OF_ : public META_TYPE
{
public:
    // The scalar type of the name.
    explicit META_SCALAR_TYPE_OF_(const char *name)
    {
        SetName(META_TEXT(name));
        SetByteCount(INT32(sizeof(VALUE)));
        SetItIsSimple(true);
        if constexpr (!std::is_same_v<VALUE, bool>)
            SetPlainStreamByteCount(INT32(sizeof(VALUE)));
    }

    // Allocates one uninitialised value.
    void *New() const override;
    // Frees one value.
    void Delete(void *address) const override;
    // Writes "[address] NAME = value".
    void DumpObject(const void *address, INT32 indent) const override;
    // The meta text conversion of the value.
    void ToText(void *address, META_TEXT &text, INT32 flags) const override;
    // Copies the bytes unless an error is pending.
    void CopyAttributes(void *destination, const void *source) const override;
    // The value's bytes, written or read; a bool read as any byte but 0 is true.
    void Serialize(void *address, META_STREAM &stream) const override;
};

// The lazy builder of a value type's type: the class's own GetStaticMetaType; specialised for
// the scalars below and for the generic instances.
template <typename VALUE> struct META_TYPE_BUILDER_OF_
{
    static META_TYPE *Get() requires requires { VALUE::GetStaticMetaType(); }
    {
        return VALUE::GetStaticMetaType();
    }
};

// Tells whether every one of the value types has a type: generic instances answer their own
// type only when their arguments do.
template <typename... VALUES>
constexpr bool META_ARE_REFLECTED = (requires { META_TYPE_BUILDER_OF_<VALUES>::Get(); } && ...);

// Returns the type of a value type.
template <typename VALUE> META_TYPE *GetStaticMetaTypeOf()
{
    return META_TYPE_BUILDER_OF_<VALUE>::Get();
}

// The lazy builders of the scalar types, each entered through RegisterType; UINT64 is the
// pointer-sized type of addresses handed to scripts ("GetInstanceAddress").
#define DECLARE_SCALAR_BUILDER(VALUE)                                                                        \
    template <> struct META_TYPE_BUILDER_OF_<VALUE>                                                          \
    {                                                                                                        \
        static META_TYPE *Get();                                                                             \
    };
DECLARE_SCALAR_BUILDER(CHAR)
DECLARE_SCALAR_BUILDER(UINT8)
DECLARE_SCALAR_BUILDER(INT8)
DECLARE_SCALAR_BUILDER(bool)
DECLARE_SCALAR_BUILDER(UINT16)
DECLARE_SCALAR_BUILDER(INT16)
DECLARE_SCALAR_BUILDER(UINT32)
DECLARE_SCALAR_BUILDER(INT32)
DECLARE_SCALAR_BUILDER(REAL32)
DECLARE_SCALAR_BUILDER(REAL64)
DECLARE_SCALAR_BUILDER(UINT128)
DECLARE_SCALAR_BUILDER(UINT64)
#undef DECLARE_SCALAR_BUILDER
