/*
 * Keeps the objects of a stream findable by id and by address, and alive where a reference holds
 * them. RegisterObject drops what the id held, appends a hold, takes the reference or link and
 * files the hold under its id. Both indexes store hold numbers, the hold index plus 1, so that 0
 * can mean none. Holds are only appended until Clear: a removed one is marked and keeps its place,
 * so the numbers stay valid. Releasing an object may run a destructor that calls back here, so the
 * table's own state is put in order before each release.
 */
#include "KERNEL/COMMON/META/STREAM/meta_stream_object_table.h"

#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_hash_key_of_.h"

namespace
{
// The first room of an index, in slots.
constexpr INT32 FIRST_SLOT_COUNT = 64;

// How many holds ahead of its release an object is fetched.
constexpr INT32 RELEASE_PREFETCH_DISTANCE = 8;

// The slot where a hash code starts its probe: the top bits of the multiplied code, so that
// addresses and ids alike spread over a power-of-two room.
inline INT32 GetFirstSlot(UINT32 hash_code, INT32 slot_count)
{
    // The product shifted right by 32 is below slot_count for every code: with 64 slots the top
    // six bits choose, so code 0x80000000 starts at slot 32.
    return INT32((UINT64(hash_code) * UINT64(slot_count)) >> 32);
}
} // namespace

UINT32 META_STREAM_OBJECT_TABLE::GetIdHashCode(INT32 id)
{
    return GetIntegerHashCode(UINT32(id));
}

META_STREAM_OBJECT_TABLE::META_STREAM_OBJECT_TABLE()
    : NextId(1), HoldBlockCount(0), HoldCount(0), LiveHoldCount(0), ItHasAddressIndex(false),
      LastFoundHoldIndex(NO_INDEX), ItHasLinkHolds(false)
{
}

META_STREAM_OBJECT_TABLE::~META_STREAM_OBJECT_TABLE()
{
    // Clear keeps the blocks for reuse, so they still have to be freed after it.
    Clear();
    FreeHoldBlocks(HoldBlockArray, HoldBlockCount);
    HoldBlockCount = 0;
}

void META_STREAM_OBJECT_TABLE::Clear()
{
    // The holds are released after the table is empty: releasing an object may run its
    // destructor.
    HOLD_BLOCK_ARRAY hold_blocks;
    hold_blocks.SwapItems(HoldBlockArray);
    const INT32 hold_block_count = HoldBlockCount;
    HoldBlockCount = 0;
    const INT32 hold_count = HoldCount;
    HoldCount = 0;
    // Only the count drops to 0. FileIdHold writes zeros to the entries it takes back in, so old
    // hold numbers never show again.
    DirectHoldNumberArray.SetStorage(0, 0, DirectHoldNumberArray.GetCurrentCapacity());
    IdIndex.SlotArray.SetItemCount(0);
    IdIndex.UsedSlotCount = 0;
    AddressIndex.Clear();
    ItHasAddressIndex = false;
    LastFoundHoldIndex = NO_INDEX;
    LiveHoldCount = 0;
    NextId = 1;
    const bool it_has_link_holds = ItHasLinkHolds;
    ItHasLinkHolds = false;
    // The links go first: they hold parts of heap objects (an embedded text or array), whose
    // storage goes with the heap object once its reference is released.
    for (INT32 index = 0; it_has_link_holds && index < hold_count; ++index)
    {
        const HOLD &hold = GetHold(hold_blocks, index);
        if (!hold.ItIsRemoved && hold.Kind == HOLD_KIND::Link)
            ReleaseHold(hold);
    }
    // Newest holds go first. Removed ones are skipped because RemoveHold has already released what
    // they held.
    for (INT32 index = hold_count - 1; index >= 0; --index)
    {
        // The objects read long ago are out of the cache: each is fetched a few holds ahead.
        if (index >= RELEASE_PREFETCH_DISTANCE)
            __builtin_prefetch(GetHold(hold_blocks, index - RELEASE_PREFETCH_DISTANCE).Holder, 1);
        const HOLD &hold = GetHold(hold_blocks, index);
        if (!hold.ItIsRemoved && hold.Kind != HOLD_KIND::Link)
            ReleaseHold(hold);
    }
    // The blocks stay for the next holds unless the releases entered new ones.
    if (HoldBlockCount == 0)
    {
        HoldBlockArray.SwapItems(hold_blocks);
        HoldBlockCount = hold_block_count;
    }
    else
        FreeHoldBlocks(hold_blocks, hold_block_count);
}

bool META_STREAM_OBJECT_TABLE::ReserveHold()
{
    // Blocks hold 256 holds each, so with two blocks the hold at index 512 is the first to need
    // another.
    if (HoldCount < HoldBlockCount * HOLD_BLOCK_COUNT)
        return true;
    // The item count of the block array is its room, not the number of blocks made: it goes 0, 16,
    // 32 and so on. A result still equal to the old room is taken as a failure to grow.
    const INT32 room = HoldBlockArray.GetItemCount();
    HOLD *block = static_cast<HOLD *>(AllocateMemory(sizeof(HOLD) * HOLD_BLOCK_COUNT, 1));
    if (block == nullptr ||
        (HoldBlockCount == room && HoldBlockArray.SetItemCount(room < 16 ? 16 : room * 2) == room))
    {
        FreeMemory(block, 1);
        if (!IsErrorPending())
            RAISE_ERROR(PRIMITIVE_ERROR, "out of memory");
        return false;
    }
    HoldBlockArray[HoldBlockCount++] = block;
    return true;
}

void META_STREAM_OBJECT_TABLE::FreeHoldBlocks(HOLD_BLOCK_ARRAY &block_array, INT32 block_count)
{
    for (INT32 index = 0; index < block_count; ++index)
        FreeMemory(block_array[index], 1);
    block_array.SetItemCount(0);
}

void META_STREAM_OBJECT_TABLE::RegisterObject(INT32 id, META_COUNTED_OBJECT *object)
{
    // An object outside the heap gets only a link, since its storage is not the table's to keep.
    RegisterObject(id, object, IsHeapObject(object) ? HOLD_KIND::Reference : HOLD_KIND::Link);
}

void META_STREAM_OBJECT_TABLE::RegisterObject(INT32 id, META_COUNTED_OBJECT *object, HOLD_KIND hold_kind,
                                              META_COUNTED_OBJECT *owner)
{
    // The former hold leaves before room is sought, so if ReserveHold fails the id finds nothing
    // afterwards.
    const INT32 former_hold_index = FindIdHold(id);
    if (former_hold_index != NO_INDEX)
        RemoveHold(former_hold_index);
    if (!ReserveHold())
        return;
    HOLD hold;
    hold.Object = object;
    hold.Holder = hold_kind == HOLD_KIND::Embedded ? owner : object;
    hold.Id = id;
    hold.Kind = hold_kind;
    hold.ItIsFoundByObject = true;
    hold.ItIsRemoved = false;
    // A null or dead holder is recorded as null. The hold is still entered and filed, and
    // ReleaseHold later has nothing to give back for it.
    if (META_COUNTED_OBJECT::IsNullOrDead(hold.Holder))
        hold.Holder = nullptr;
    else if (hold_kind == HOLD_KIND::Link)
    {
        hold.Holder->GetCountedObject()->AddLink();
        ItHasLinkHolds = true;
    }
    else
        hold.Holder->GetCountedObject()->AddReference();
    // The index is taken only now, because the release in RemoveHold above may have run a
    // destructor that entered holds of its own.
    const INT32 hold_index = HoldCount++;
    GetHold(hold_index) = hold;
    ++LiveHoldCount;
    // The hold must be stored and counted before this call, which may rebuild the id index from
    // the stored holds.
    FileIdHold(id, hold_index);
    if (!ItHasAddressIndex)
        return;
    // The address now finds the new id; an older id keeps the object.
    const INT32 former_hold_number = AddressIndex.Find(object);
    if (former_hold_number != 0)
        GetHold(former_hold_number - 1).ItIsFoundByObject = false;
    AddressIndex.Set(object, hold_index + 1);
    LastFoundHoldIndex = hold_index;
}

void META_STREAM_OBJECT_TABLE::ForgetObjectsIn(const void *address, INT32 byte_count)
{
    const UINT8 *first = static_cast<const UINT8 *>(address);
    // Removal shifts nothing, so the walk can go on by index, and HoldCount is read at each pass
    // to take in holds that a destructor adds meanwhile.
    for (INT32 index = 0; index < HoldCount; ++index)
    {
        const UINT8 *object = reinterpret_cast<const UINT8 *>(GetHold(index).Object);
        // The object's own address is tested, not its holder's: an embedded object in the bytes is
        // dropped and its owner's reference released. The range is half open, so an object at
        // first + byte_count stays.
        if (!GetHold(index).ItIsRemoved && object >= first && object < first + byte_count)
            RemoveHold(index);
    }
}

bool META_STREAM_OBJECT_TABLE::FindObjectId(const META_COUNTED_OBJECT *object, INT32 &id) const
{
    // The hold last found or filed by address answers again while the index would find it.
    if (ItHasAddressIndex && LastFoundHoldIndex != NO_INDEX && LastFoundHoldIndex < HoldCount)
    {
        const HOLD &hold = GetHold(LastFoundHoldIndex);
        // The remembered index may be out of date, as the hold may since have been removed or have
        // lost its address to a later id. These tests make a stale one fall through to the index.
        if (hold.Object == object && hold.ItIsFoundByObject && !hold.ItIsRemoved)
        {
            id = hold.Id;
            return true;
        }
    }
    if (!ItHasAddressIndex)
        BuildAddressIndex();
    const INT32 hold_number = AddressIndex.Find(object);
    if (hold_number == 0 || GetHold(hold_number - 1).Object != object)
        return false;
    LastFoundHoldIndex = hold_number - 1;
    id = GetHold(hold_number - 1).Id;
    return true;
}

META_COUNTED_OBJECT *META_STREAM_OBJECT_TABLE::FindHeldObject(INT32 id) const
{
    const INT32 hold_index = FindIdHold(id);
    if (hold_index == NO_INDEX)
        return nullptr;
    META_COUNTED_OBJECT *object = GetHold(hold_index).Object;
    // A destroyed object gives null although its hold stays entered and still counts in
    // LiveHoldCount.
    return META_COUNTED_OBJECT::IsNullOrDead(object) ? nullptr : object;
}

bool META_STREAM_OBJECT_TABLE::IsEmbeddedObject(INT32 id) const
{
    const INT32 hold_index = FindIdHold(id);
    return hold_index != NO_INDEX && GetHold(hold_index).Kind == HOLD_KIND::Embedded;
}

template <typename KEY>
INT32 META_STREAM_OBJECT_TABLE::HOLD_INDEX<KEY>::FindSlot(KEY key, UINT32 hash_code) const
{
    const INT32 slot_count = SlotArray.GetItemCount();
    if (slot_count == 0)
        return NO_INDEX;
    const INDEX_SLOT<KEY> *slots = SlotArray.GetItemArray();
    // The mask wraps the probe, from slot 63 to slot 0 in a room of 64. Only an empty slot ends a
    // failed search; a removed one is passed over, since the key may have been placed beyond it.
    for (INT32 slot = GetFirstSlot(hash_code, slot_count);; slot = (slot + 1) & (slot_count - 1))
    {
        if (slots[slot].HoldNumber == 0)
            return NO_INDEX;
        if (slots[slot].HoldNumber != REMOVED_SLOT && slots[slot].Key == key)
            return slot;
    }
}

template <typename KEY>
void META_STREAM_OBJECT_TABLE::HOLD_INDEX<KEY>::InsertSlot(KEY key, UINT32 hash_code, INT32 hold_number)
{
    const INT32 slot_count = SlotArray.GetItemCount();
    INDEX_SLOT<KEY> *slots = SlotArray.GetItemArray();
    INT32 slot = GetFirstSlot(hash_code, slot_count);
    // Removed slots are not reused here, and an equal key is not looked for: the caller must have
    // taken the former hold off the key.
    while (slots[slot].HoldNumber != 0)
        slot = (slot + 1) & (slot_count - 1);
    slots[slot].Key = key;
    slots[slot].HoldNumber = hold_number;
    ++UsedSlotCount;
}

template <typename KEY> void META_STREAM_OBJECT_TABLE::HOLD_INDEX<KEY>::Reset(INT32 key_count)
{
    // Removed slots count as used until a rebuild, so that every probe meets an empty slot.
    INT32 slot_count = FIRST_SLOT_COUNT;
    // Four slots per key leave room to grow before the index is half used: 15 keys fit the first
    // 64 slots, while 20 keys ask for 84 and get 128.
    while (slot_count < (key_count + 1) * 4)
        slot_count *= 2;
    SlotArray.SetItemCount(slot_count);
    INDEX_SLOT<KEY> *slots = SlotArray.GetItemArray();
    for (INT32 slot = 0; slot < slot_count; ++slot)
        slots[slot].HoldNumber = 0;
    UsedSlotCount = 0;
}

void META_STREAM_OBJECT_TABLE::RebuildIdIndex()
{
    IdIndex.Reset(LiveHoldCount);
    for (INT32 hold_index = 0; hold_index < HoldCount; ++hold_index)
    {
        const HOLD &hold = GetHold(hold_index);
        // A hold the direct table already finds needs no slot. The hold number is compared as well
        // as the id, so that only the very hold filed there is left out.
        const bool it_is_direct = hold.Id >= 0 && hold.Id < DirectHoldNumberArray.GetItemCount() &&
                                  DirectHoldNumberArray[hold.Id] == hold_index + 1;
        if (!hold.ItIsRemoved && !it_is_direct)
            IdIndex.InsertSlot(hold.Id, GetIdHashCode(hold.Id), hold_index + 1);
    }
}

INT32 META_STREAM_OBJECT_TABLE::FindIdHold(INT32 id) const
{
    // A 0 here does not settle the matter: an id filed in the id index before the direct table
    // grew over it is still found there.
    if (id >= 0 && id < DirectHoldNumberArray.GetItemCount() && DirectHoldNumberArray[id] != 0)
        return DirectHoldNumberArray[id] - 1;
    if (IdIndex.UsedSlotCount == 0)
        return NO_INDEX;
    const INT32 slot = IdIndex.FindSlot(id, GetIdHashCode(id));
    return slot == NO_INDEX ? NO_INDEX : IdIndex.SlotArray[slot].HoldNumber - 1;
}

void META_STREAM_OBJECT_TABLE::FileIdHold(INT32 id, INT32 hold_index)
{
    // Most ids fall in the direct table as it stands: the rest is called apart, so that this
    // path saves no registers.
    if (id >= 0 && id < DirectHoldNumberArray.GetItemCount()) [[likely]]
    {
        DirectHoldNumberArray[id] = hold_index + 1;
        return;
    }
    [ this, id, hold_index ]() __attribute__((noinline))
    {
        INT32 direct_count = DirectHoldNumberArray.GetItemCount();
        // Far ids, as a hostile stream may hold, never make the direct table large.
        if (id >= direct_count && id >= 0 && INT64(id) < 2 * (INT64(LiveHoldCount) + FIRST_SLOT_COUNT))
        {
            // With one live hold the limit is 2 * (1 + 64) = 130: id 100 makes an empty table 128
            // entries long, while id 130 goes to the id index.
            INT32 new_count = direct_count < FIRST_SLOT_COUNT ? FIRST_SLOT_COUNT : direct_count;
            while (new_count <= id)
                new_count *= 2;
            DirectHoldNumberArray.SetItemCount(new_count);
            for (INT32 index = direct_count; index < new_count; ++index)
                DirectHoldNumberArray[index] = 0;
            direct_count = new_count;
        }
        if (id >= 0 && id < direct_count)
        {
            DirectHoldNumberArray[id] = hold_index + 1;
            return;
        }
        // An index without slots counts as full too, so the first key comes through the rebuild.
        // That walk files this hold along with the others, and a further insert would give it a
        // second slot.
        if (IdIndex.IsFull())
            RebuildIdIndex();
        else
            IdIndex.InsertSlot(id, GetIdHashCode(id), hold_index + 1);
    }
    ();
}

void META_STREAM_OBJECT_TABLE::UnfileIdHold(INT32 id, INT32 hold_index)
{
    if (id >= 0 && id < DirectHoldNumberArray.GetItemCount() && DirectHoldNumberArray[id] == hold_index + 1)
    {
        DirectHoldNumberArray[id] = 0;
        return;
    }
    if (IdIndex.UsedSlotCount == 0)
        return;
    const INT32 slot = IdIndex.FindSlot(id, GetIdHashCode(id));
    // The slot is marked rather than emptied, because a 0 would cut short the probes of keys
    // placed after it.
    if (slot != NO_INDEX && IdIndex.SlotArray[slot].HoldNumber == hold_index + 1)
        IdIndex.SlotArray[slot].HoldNumber = REMOVED_SLOT;
}

void META_STREAM_OBJECT_TABLE::BuildAddressIndex() const
{
    AddressIndex.Clear();
    ItHasAddressIndex = true;
    // Replays the registrations in order. If holds 0 and 1 share an address, it ends with number 2
    // and hold 0 loses its flag; should hold 1 be removed, the address finds nothing, and hold 0
    // does not get it back.
    for (INT32 hold_index = 0; hold_index < HoldCount; ++hold_index)
    {
        HOLD &hold = GetHold(hold_index);
        const INT32 former_hold_number = AddressIndex.Find(hold.Object);
        if (former_hold_number != 0)
            GetHold(former_hold_number - 1).ItIsFoundByObject = false;
        AddressIndex.Set(hold.Object, hold_index + 1);
        hold.ItIsFoundByObject = true;
    }
    // An address whose last hold left finds nothing.
    for (INT32 hold_index = 0; hold_index < HoldCount; ++hold_index)
    {
        HOLD &hold = GetHold(hold_index);
        if (hold.ItIsRemoved && hold.ItIsFoundByObject)
        {
            AddressIndex.Set(hold.Object, 0);
            hold.ItIsFoundByObject = false;
        }
    }
}

void META_STREAM_OBJECT_TABLE::RemoveHold(INT32 hold_index)
{
    // A copy, because the stored hold loses its Holder before the release that needs it.
    const HOLD hold = GetHold(hold_index);
    UnfileIdHold(hold.Id, hold_index);
    // The address is cleared only while it leads to this hold; otherwise the entry of a later id
    // for the same object would be lost.
    if (ItHasAddressIndex && hold.ItIsFoundByObject && AddressIndex.Find(hold.Object) == hold_index + 1)
        AddressIndex.Set(hold.Object, 0);
    GetHold(hold_index).ItIsRemoved = true;
    GetHold(hold_index).ItIsFoundByObject = false;
    GetHold(hold_index).Holder = nullptr;
    --LiveHoldCount;
    // Released last: the object's destructor may come back to the table.
    ReleaseHold(hold);
}

void META_STREAM_OBJECT_TABLE::ReleaseHold(const HOLD &hold)
{
    if (hold.Holder == nullptr)
        return;
    // A link is given back even when its object is dead, while a reference is released only on a
    // living one.
    if (hold.Kind == HOLD_KIND::Link)
        META_COUNTED_OBJECT::ReleaseLink(META_COUNTED_OBJECT::GetCountedObjectOf(hold.Holder));
    else if (!META_COUNTED_OBJECT::IsDead(hold.Holder))
        hold.Holder->GetCountedObject()->Release();
}
