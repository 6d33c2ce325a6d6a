/*
 * Implements the reflected types of the built-in scalars: allocation, logging, text conversion,
 * copying and streaming of one value. The template methods pass a typed pointer to the LogValue
 * and ConvertValue overloads, so the compiler picks the routine for each scalar. Type objects are
 * made on demand: each builder's Get keeps one static slot, which is filled on first use and
 * answered from then on.
 */
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <cstring>
#include <type_traits>

static_assert(sizeof(uintptr_t) == sizeof(UINT64), "addresses handed to scripts are UINT64 values");

namespace
{
void LogValue(const CHAR *value)
{
    LogCharacter(value);
}
void LogValue(const UINT8 *value)
{
    LogUnsignedByte(value);
}
void LogValue(const INT8 *value)
{
    LogByte(value);
}
void LogValue(const bool *value)
{
    LogBool(value);
}
void LogValue(const UINT16 *value)
{
    LogUnsignedShort(value);
}
void LogValue(const INT16 *value)
{
    LogShort(value);
}
void LogValue(const UINT32 *value)
{
    LogUnsignedInteger(value);
}
void LogValue(const INT32 *value)
{
    LogInteger(value);
}
void LogValue(const REAL32 *value)
{
    LogReal(value);
}
void LogValue(const REAL64 *value)
{
    LogDouble(value);
}
void LogValue(const UINT128 *value)
{
    // Logged as four 32-bit words, Word[0] first.
    for (INT32 index = 0; index < 4; ++index)
        LogUnsignedInteger(&value->Word[index]);
}
void LogValue(const UINT64 *value)
{
    // The cast makes the argument match "%llu" whichever 64-bit integer type UINT64 names.
    LogFormat("%llu", static_cast<unsigned long long>(*value));
}

void ConvertValue(CHAR *value, META_TEXT &text, INT32 flags)
{
    // An empty text reads as 0: its only byte is the NUL.
    text.ConvertCharacter(value, flags);
}
void ConvertValue(UINT8 *value, META_TEXT &text, INT32 flags)
{
    text.ConvertUInt8(value, flags);
}
void ConvertValue(INT8 *value, META_TEXT &text, INT32 flags)
{
    text.ConvertInt8(value, flags);
}
void ConvertValue(bool *value, META_TEXT &text, INT32 flags)
{
    text.ConvertBool(value, flags);
}
void ConvertValue(UINT16 *value, META_TEXT &text, INT32 flags)
{
    text.ConvertUInt16(value, flags);
}
void ConvertValue(INT16 *value, META_TEXT &text, INT32 flags)
{
    text.ConvertInt16(value, flags);
}
void ConvertValue(UINT32 *value, META_TEXT &text, INT32 flags)
{
    text.ConvertUInt32(value, flags);
}
void ConvertValue(INT32 *value, META_TEXT &text, INT32 flags)
{
    text.ConvertInt32(value, flags);
}
void ConvertValue(REAL32 *value, META_TEXT &text, INT32 flags)
{
    text.ConvertReal32(value, flags);
}
void ConvertValue(REAL64 *value, META_TEXT &text, INT32 flags)
{
    text.ConvertReal64(value, flags);
}
void ConvertValue(UINT128 *value, META_TEXT &text, INT32 flags)
{
    // Handled as four 32-bit parts, in line with the four words that LogValue writes.
    text.ConvertInt32Quad(value, flags);
}
void ConvertValue(UINT64 *value, META_TEXT &text, INT32 flags)
{
    text.ConvertUInt64(value, flags);
}

template <typename VALUE> META_TYPE *BuildScalarType(META_TYPE_REF &slot, const char *name)
{
    // Once the slot is filled the name is ignored and the existing type is returned, so later
    // calls build nothing.
    if (!slot.IsNull())
        return slot.Get();
    // The lambda below captures nothing, so the name reaches it through this static. Each VALUE
    // instantiates its own copy, and it must be set before BuildMetaType runs the lambda.
    static const char *type_name;
    type_name = name;
    return BuildMetaType(
        slot, []() -> META_TYPE * { return new META_SCALAR_TYPE_OF_<VALUE>(type_name); }, true, nullptr);
}
} // namespace

template <typename VALUE> void *META_SCALAR_TYPE_OF_<VALUE>::New() const
{
    // The memory comes from the engine allocator and no constructor runs, so Delete must hand it
    // back with FreeMemory and not with the delete operator.
    return AllocateMemory(sizeof(VALUE), 0);
}

template <typename VALUE> void META_SCALAR_TYPE_OF_<VALUE>::Delete(void *address) const
{
    FreeMemory(address, 0);
}

template <typename VALUE>
void META_SCALAR_TYPE_OF_<VALUE>::DumpObject(const void *address, INT32 indent) const
{
    LogIndentation(indent);
    LogFormat("[%p] %s = ", address, GetName().GetCharacters());
    LogValue(static_cast<const VALUE *>(address));
    LogText("\n");
}

template <typename VALUE>
void META_SCALAR_TYPE_OF_<VALUE>::ToText(void *address, META_TEXT &text, INT32 flags) const
{
    ConvertValue(static_cast<VALUE *>(address), text, flags);
}

template <typename VALUE>
void META_SCALAR_TYPE_OF_<VALUE>::CopyAttributes(void *destination, const void *source) const
{
    // With an error pending the destination keeps its old value. Otherwise memmove allows source
    // and destination to overlap or be the same address.
    if (!IsErrorPending())
        std::memmove(destination, source, sizeof(VALUE));
}

template <typename VALUE>
void META_SCALAR_TYPE_OF_<VALUE>::Serialize(void *address, META_STREAM &stream) const
{
    // A bool takes its own path because a byte read from a stream may be neither 0 nor 1, and must
    // not be copied raw into a bool. The header leaves bool without a plain stream byte count for
    // the same split.
    if constexpr (std::is_same_v<VALUE, bool>)
        SerializeBoolItems(stream, static_cast<bool *>(address), 1);
    else
        stream.SerializeBytes(address, INT32(sizeof(VALUE)));
}

// The slot is static inside each generated Get, so each scalar has exactly one, created when Get
// first runs.
#define DEFINE_SCALAR_BUILDER(VALUE, NAME)                                                                   \
    META_TYPE *META_TYPE_BUILDER_OF_<VALUE>::Get()                                                           \
    {                                                                                                        \
        static META_TYPE_REF type_slot;                                                                      \
        return BuildScalarType<VALUE>(type_slot, NAME);                                                      \
    }

// This list matches the declarations in the header. A further scalar needs an entry in both, plus
// a LogValue and a ConvertValue overload, since building its type instantiates the methods that
// call them.
DEFINE_SCALAR_BUILDER(CHAR, "CHAR")
DEFINE_SCALAR_BUILDER(UINT8, "UINT8")
DEFINE_SCALAR_BUILDER(INT8, "INT8")
DEFINE_SCALAR_BUILDER(bool, "bool")
DEFINE_SCALAR_BUILDER(UINT16, "UINT16")
DEFINE_SCALAR_BUILDER(INT16, "INT16")
DEFINE_SCALAR_BUILDER(UINT32, "UINT32")
DEFINE_SCALAR_BUILDER(INT32, "INT32")
DEFINE_SCALAR_BUILDER(REAL32, "REAL32")
DEFINE_SCALAR_BUILDER(REAL64, "REAL64")
DEFINE_SCALAR_BUILDER(UINT128, "UINT128")
DEFINE_SCALAR_BUILDER(UINT64, "UINT64")
