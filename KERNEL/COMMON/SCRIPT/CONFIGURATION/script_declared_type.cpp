#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_declared_type.h"

#include "KERNEL/COMMON/MEMORY/memory.h"

#include <cstring>

namespace
{
// The alignment of an attribute of the byte count: the largest power of two not above it,
// at most 8.
INT32 GetAlignment(INT32 byte_count)
{
    INT32 alignment = 1;
    while (alignment * 2 <= byte_count && alignment < 8)
        alignment *= 2;
    return alignment;
}

UINT8 *OffsetAddress(void *address, INT32 offset)
{
    return static_cast<UINT8 *>(address) + offset;
}
} // namespace

SCRIPT_DECLARED_TYPE::SCRIPT_DECLARED_TYPE(const META_TEXT &name, META_TYPE *ancestor_type)
{
    SetName(name);
    SetItIsSimple(false);
    if (ancestor_type != nullptr)
    {
        AddAncestor(0, ancestor_type);
        SetByteCount(ancestor_type->GetByteCount());
        if (ancestor_type->IsObject())
            SetItIsObject(true);
    }
}

void SCRIPT_DECLARED_TYPE::AddDeclaredAttribute(const char *name, META_TYPE *attribute_type)
{
    const INT32 attribute_byte_count =
        attribute_type->GetByteCount() > 0 ? attribute_type->GetByteCount() : 0;
    const INT32 alignment = GetAlignment(attribute_byte_count);
    const INT32 offset = (GetByteCount() + alignment - 1) / alignment * alignment;
    AddAttribute(name, uintptr_t(offset), attribute_type, META_TEXT(), 0x30);
    SetByteCount(offset + attribute_byte_count);
}

void *SCRIPT_DECLARED_TYPE::New() const
{
    const INT32 byte_count = GetByteCount() > 0 ? GetByteCount() : 1;
    void *address = AllocateMemory(size_t(byte_count), 0);
    if (address == nullptr)
        return nullptr;
    Construct(address);
    return address;
}

void SCRIPT_DECLARED_TYPE::Delete(void *address) const
{
    if (address == nullptr)
        return;
    Destruct(address);
    FreeMemory(address, 0);
}

void SCRIPT_DECLARED_TYPE::Construct(void *address) const
{
    std::memset(address, 0, size_t(GetByteCount() > 0 ? GetByteCount() : 0));
    for (INT32 index = 0; index < GetAncestorCount(); ++index)
        GetAncestor(index)->GetType()->Construct(OffsetAddress(address, GetAncestor(index)->GetOffset()));
    for (INT32 index = 0; index < GetAttributeCount(); ++index)
        GetAttribute(index)->GetType()->Construct(GetAttribute(index)->GetAddress(address));
}

void SCRIPT_DECLARED_TYPE::Destruct(void *address) const
{
    for (INT32 index = GetAttributeCount() - 1; index >= 0; --index)
        GetAttribute(index)->GetType()->Destruct(GetAttribute(index)->GetAddress(address));
    for (INT32 index = GetAncestorCount() - 1; index >= 0; --index)
        GetAncestor(index)->GetType()->Destruct(OffsetAddress(address, GetAncestor(index)->GetOffset()));
}
