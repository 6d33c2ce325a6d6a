/*
 * Treats an enumeration value as four raw bytes, whatever its enumerators are. The constructor
 * sets the name, size and flags, and the other operations move or print those bytes. The builder
 * makes one such type per slot and enters it through BuildMetaType.
 */
#include "KERNEL/COMMON/META/TYPE/meta_enum_type.h"

#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <cstring>

namespace
{
constexpr INT32 ENUM_BYTE_COUNT = 4;
} // namespace

META_ENUM_TYPE::META_ENUM_TYPE(const char *name)
{
    SetName(META_TEXT(name));
    SetByteCount(ENUM_BYTE_COUNT);
    // Being simple lets GetMinimumStreamByteCount answer 4, so an array of 10 values must find 40
    // bytes in the stream.
    SetItIsSimple(true);
    SetItIsObject(false);
}

void *META_ENUM_TYPE::New() const
{
    void *address = AllocateMemory(ENUM_BYTE_COUNT, 0);
    if (address != nullptr)
        std::memset(address, 0, ENUM_BYTE_COUNT);
    return address;
}

void META_ENUM_TYPE::Delete(void *address) const
{
    FreeMemory(address, 0);
}

void META_ENUM_TYPE::DumpObject(const void *address, INT32 indent) const
{
    INT32 value;
    // Copied out rather than read through a cast pointer, so the address need not be aligned for
    // an INT32.
    std::memcpy(&value, address, ENUM_BYTE_COUNT);
    LogIndentation(indent);
    LogFormat("[%p] %s = %d\n", address, GetName().GetCharacters(), value);
}

void META_ENUM_TYPE::ToText(void *address, META_TEXT &text, INT32 flags) const
{
    text.ConvertBytes(address, ENUM_BYTE_COUNT, flags);
}

void META_ENUM_TYPE::CopyAttributes(void *destination, const void *source) const
{
    if (!IsErrorPending())
        std::memmove(destination, source, ENUM_BYTE_COUNT);
}

void META_ENUM_TYPE::Serialize(void *address, META_STREAM &stream) const
{
    stream.SerializeBytes(address, ENUM_BYTE_COUNT);
}

META_TYPE *BuildEnumMetaType(META_TYPE_REF &slot, const char *name)
{
    // A filled slot answers without looking at the name, so one slot must serve one name.
    if (!slot.IsNull())
        return slot.Get();
    // The builder's creation function takes no argument: the name goes through this slot.
    static const char *pending_name = nullptr;
    pending_name = name;
    return BuildMetaType(
        slot, []() -> META_TYPE * { return new META_ENUM_TYPE(pending_name); }, true, nullptr);
}
