#include "KERNEL/COMMON/META/STREAM/meta_stream_object_table.h"

#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_hash_iterator.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_stepped_array_of_.h"

UINT32 META_STREAM_OBJECT_TABLE::OBJECT_KEY::GetHashCode() const
{
    // Heap blocks are 8-aligned: the low three bits carry nothing.
    const UINT64 address = UINT64(reinterpret_cast<uintptr_t>(Object)) >> 3;
    return GetIntegerHashCode(UINT32(address) ^ UINT32(address >> 32));
}

META_STREAM_OBJECT_TABLE::META_STREAM_OBJECT_TABLE() : NextId(1), ObjectHash(new OBJECT_HASH)
{
}

META_STREAM_OBJECT_TABLE::~META_STREAM_OBJECT_TABLE()
{
    Clear();
    delete ObjectHash;
}

void META_STREAM_OBJECT_TABLE::Clear()
{
    // The holds go after the tables are emptied: releasing an object may run its destructor.
    OBJECT_HASH *object_hash = ObjectHash;
    ObjectHash = new OBJECT_HASH;
    IdHash.RemoveAllItems();
    NextId = 1;
    // The links go first: they hold parts of heap objects (an embedded text or array), whose
    // storage goes with the heap object once its reference is released.
    PRIMITIVE_HASH_ITERATOR iterator;
    object_hash->StartIteration(iterator);
    for (OBJECT_HASH::NODE_TYPE *node = OBJECT_HASH::GetIteratorNode(iterator); node != nullptr;
         object_hash->AdvanceIterator(iterator), node = OBJECT_HASH::GetIteratorNode(iterator))
        node->Value.Link.Reset();
    delete object_hash;
}

void META_STREAM_OBJECT_TABLE::RegisterObject(INT32 id, META_COUNTED_OBJECT *object)
{
    RegisterObject(id, object, IsHeapObject(object) ? HOLD_KIND::Reference : HOLD_KIND::Link);
}

void META_STREAM_OBJECT_TABLE::RegisterObject(INT32 id, META_COUNTED_OBJECT *object, HOLD_KIND hold_kind,
                                              META_COUNTED_OBJECT *owner)
{
    OBJECT_HASH::NODE_REF former;
    if (ObjectHash->FindNode(id, former))
    {
        IdHash.RemoveItem(OBJECT_KEY{former->Value.Object});
        ObjectHash->RemoveItem(id);
    }
    IdHash.RemoveItem(OBJECT_KEY{object});
    HOLD hold;
    hold.Object = object;
    hold.Kind = hold_kind;
    if (hold_kind == HOLD_KIND::Reference)
        hold.Reference = object;
    else if (hold_kind == HOLD_KIND::Link)
        hold.Link = object;
    else
        hold.Reference = owner;
    ObjectHash->Insert(new OBJECT_HASH::NODE_TYPE(hold, id));
    IdHash.Insert(new ID_HASH::NODE_TYPE(id, OBJECT_KEY{object}));
}

void META_STREAM_OBJECT_TABLE::ForgetObjectsIn(const void *address, INT32 byte_count)
{
    const UINT8 *first = static_cast<const UINT8 *>(address);
    PRIMITIVE_STEPPED_ARRAY_OF_<INT32> id_array;
    PRIMITIVE_HASH_ITERATOR iterator;
    for (ObjectHash->StartIteration(iterator); !iterator.IsEmpty(); ObjectHash->AdvanceIterator(iterator))
    {
        const OBJECT_HASH::NODE_TYPE *node = OBJECT_HASH::GetIteratorNode(iterator);
        const UINT8 *object = reinterpret_cast<const UINT8 *>(node->Value.Object);
        if (object >= first && object < first + byte_count)
            id_array.AppendItem(node->Key);
    }
    for (INT32 index = 0; index < id_array.GetItemCount(); ++index)
    {
        OBJECT_HASH::NODE_REF found;
        if (!ObjectHash->FindNode(id_array[index], found))
            continue;
        IdHash.RemoveItem(OBJECT_KEY{found->Value.Object});
        ObjectHash->RemoveItem(id_array[index]);
    }
}

bool META_STREAM_OBJECT_TABLE::FindObjectId(const META_COUNTED_OBJECT *object, INT32 &id) const
{
    ID_HASH::NODE_REF found;
    if (!IdHash.FindNode(OBJECT_KEY{object}, found))
        return false;
    id = found->Value;
    return true;
}

META_COUNTED_OBJECT *META_STREAM_OBJECT_TABLE::FindObject(INT32 id) const
{
    OBJECT_HASH::NODE_REF found;
    if (!ObjectHash->FindNode(id, found) || META_COUNTED_OBJECT::IsNullOrDead(found->Value.Object))
        return nullptr;
    return found->Value.Object;
}

bool META_STREAM_OBJECT_TABLE::IsEmbeddedObject(INT32 id) const
{
    OBJECT_HASH::NODE_REF found;
    return ObjectHash->FindNode(id, found) && found->Value.Kind == HOLD_KIND::Embedded;
}
