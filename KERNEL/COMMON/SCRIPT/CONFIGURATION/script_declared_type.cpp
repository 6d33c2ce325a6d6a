#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_declared_type.h"

#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/MEMORY/memory_allocator.h"
#include "KERNEL/COMMON/MEMORY/memory_static_instance.h"

#include <cstring>
#include <new>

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

// What the heap block of a declared object keeps after the object: its declared type, kept
// alive while the block lives, the allocator that made the block, and whether the declared
// attributes are still to be destroyed.
struct DECLARED_INSTANCE_RECORD
{
    COUNTED_REF_TO_<SCRIPT_DECLARED_TYPE> Type;
    INT32 OwnerIndex;
    bool ItHasLiveAttributes;
};

// The record at the end of the block of the header: the last 8-aligned place it fits in.
DECLARED_INSTANCE_RECORD *GetRecord(void *address, const MEMORY_BLOCK_HEADER &header)
{
    const size_t offset = (header.GetByteCount() - sizeof(DECLARED_INSTANCE_RECORD)) & ~size_t(7);
    return reinterpret_cast<DECLARED_INSTANCE_RECORD *>(OffsetAddress(address, INT32(offset)));
}

// Makes the header name the allocator.
void SetOwnerIndex(MEMORY_BLOCK_HEADER &header, INT32 allocator_index)
{
    header.Word1 = (header.Word1 & MEMORY_BLOCK_HEADER::MAGIC_MASK) | (UINT32(allocator_index) << 24);
}

// The allocator the blocks of declared objects are freed through. It makes no block: New takes
// one from the default allocator and names this one in its header.
class DECLARED_INSTANCE_ALLOCATOR : public MEMORY_ALLOCATOR
{
public:
    static DECLARED_INSTANCE_ALLOCATOR &GetInstance()
    {
        return GetStaticAllocatorInstance<DECLARED_INSTANCE_ALLOCATOR>();
    }

    // The record of the heap object at the address when this allocator frees its block, else null.
    DECLARED_INSTANCE_RECORD *FindRecord(const void *address) const
    {
        MEMORY_BLOCK_HEADER *header = IsHeapObject(address) ? GetPlainBlockHeader(address) : nullptr;
        if (header == nullptr || header->GetAllocatorIndex() != AllocatorIndex)
            return nullptr;
        return GetRecord(const_cast<void *>(address), *header);
    }

    // Gives the block the object of the type at the address lies in to this allocator.
    void Adopt(void *address, const SCRIPT_DECLARED_TYPE &type)
    {
        MEMORY_BLOCK_HEADER &header = *GetPlainBlockHeader(address);
        new (GetRecord(address, header)) DECLARED_INSTANCE_RECORD{
            COUNTED_REF_TO_<SCRIPT_DECLARED_TYPE>(const_cast<SCRIPT_DECLARED_TYPE *>(&type)),
            header.GetAllocatorIndex(), true};
        SetOwnerIndex(header, AllocatorIndex);
    }

    // Destroys the declared attributes still alive and the record, then gives the block back
    // to the allocator that made it.
    void Free(void *address, INT32 array_flag) override
    {
        if (address == nullptr)
            return;
        MEMORY_BLOCK_HEADER &header = *GetPlainBlockHeader(address);
        DECLARED_INSTANCE_RECORD *record = GetRecord(address, header);
        if (record->ItHasLiveAttributes)
        {
            record->ItHasLiveAttributes = false;
            record->Type->DestructDeclaredAttributes(address);
        }
        const INT32 owner_index = record->OwnerIndex;
        record->~DECLARED_INSTANCE_RECORD();
        SetOwnerIndex(header, owner_index);
        GetAllocator(owner_index)->Free(address, array_flag);
    }
};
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
    const bool it_is_object = (GetFlags() & META_TYPE_FLAG_Object) != 0;
    // The record of an object goes after it, 8-aligned.
    const size_t block_byte_count = it_is_object
                                        ? (size_t(byte_count) + 7) / 8 * 8 + sizeof(DECLARED_INSTANCE_RECORD)
                                        : size_t(byte_count);
    void *address = AllocateMemory(block_byte_count, 0);
    if (address == nullptr)
        return nullptr;
    Construct(address);
    if (it_is_object && GetPlainBlockHeader(address) != nullptr)
        DECLARED_INSTANCE_ALLOCATOR::GetInstance().Adopt(address, *this);
    return address;
}

bool SCRIPT_DECLARED_TYPE::MakesCountedObjects() const
{
    return GetAncestorCount() > 0 && GetAncestor(0)->GetOffset() == 0 &&
           GetAncestor(0)->GetType()->MakesCountedObjects();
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
    // A declared ancestor part of the same block leaves the record to the type that made it.
    DECLARED_INSTANCE_RECORD *record = DECLARED_INSTANCE_ALLOCATOR::GetInstance().FindRecord(address);
    if (record != nullptr && record->Type.Get() == this)
        record->ItHasLiveAttributes = false;
    for (INT32 index = GetAttributeCount() - 1; index >= 0; --index)
        GetAttribute(index)->GetType()->Destruct(GetAttribute(index)->GetAddress(address));
    for (INT32 index = GetAncestorCount() - 1; index >= 0; --index)
        GetAncestor(index)->GetType()->Destruct(OffsetAddress(address, GetAncestor(index)->GetOffset()));
}

void SCRIPT_DECLARED_TYPE::DestructDeclaredAttributes(void *address) const
{
    for (INT32 index = GetAttributeCount() - 1; index >= 0; --index)
        GetAttribute(index)->GetType()->Destruct(GetAttribute(index)->GetAddress(address));
    for (INT32 index = GetAncestorCount() - 1; index >= 0; --index)
        if (const SCRIPT_DECLARED_TYPE *ancestor_type =
                dynamic_cast<const SCRIPT_DECLARED_TYPE *>(GetAncestor(index)->GetType()))
            ancestor_type->DestructDeclaredAttributes(
                OffsetAddress(address, GetAncestor(index)->GetOffset()));
}

SCRIPT_DECLARED_TYPE *SCRIPT_DECLARED_TYPE::FindObjectType(const void *object)
{
    const DECLARED_INSTANCE_RECORD *record =
        object != nullptr ? DECLARED_INSTANCE_ALLOCATOR::GetInstance().FindRecord(object) : nullptr;
    return record != nullptr && record->ItHasLiveAttributes ? record->Type.Get() : nullptr;
}
