#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/META/STREAM/meta_stream_address_index.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// The objects written to or read from one stream, by id from 1: an array of holds with an
// index by id and one by object address. The index by address is made at the first look-up by
// object, so that a reader that never looks an object up never fills it. Holds a reference on every heap
// object and a link on any other, except an object embedded in one being read, which is never counted itself:
// the table holds a reference on its owner instead.
class META_STREAM_OBJECT_TABLE
{
public:
    // How the table holds an object.
    enum class HOLD_KIND : UINT8
    {
        // A counted reference: the object owns its storage.
        Reference,
        // A link: the object belongs to a caller.
        Link,
        // Held through its owner: the object lives inside another one the stream reads.
        Embedded
    };

    // Empty; ids start at 1.
    META_STREAM_OBJECT_TABLE();
    // Releases every object and frees the room.
    ~META_STREAM_OBJECT_TABLE();
    META_STREAM_OBJECT_TABLE(const META_STREAM_OBJECT_TABLE &) = delete;
    META_STREAM_OBJECT_TABLE &operator=(const META_STREAM_OBJECT_TABLE &) = delete;

    // Releases every object and restarts ids at 1: links first, while every referenced object
    // still lives, then references. The room of the holds and of the direct ids stays for the
    // next objects.
    void Clear();
    // Takes the next id.
    INT32 TakeNextId() { return NextId++; }
    // Enters the object under the id, in place of what the id held: a heap object by reference,
    // any other by link.
    void RegisterObject(INT32 id, META_COUNTED_OBJECT *object);
    // Enters the object under the id, held as told; an embedded object is held through its
    // owner (null for an owner that is no counted object).
    void RegisterObject(INT32 id, META_COUNTED_OBJECT *object, HOLD_KIND hold_kind,
                        META_COUNTED_OBJECT *owner = nullptr);
    // Enters an object just made on the heap under the id, by reference, as RegisterObject does:
    // in a few steps when the id holds nothing and the room is there.
    void RegisterNewObject(INT32 id, META_COUNTED_OBJECT *object)
    {
        if (id >= 0 && id < DirectHoldNumberArray.GetItemCount() && DirectHoldNumberArray[id] == 0 &&
            IdIndex.UsedSlotCount == 0 && HoldCount < HoldBlockCount * HOLD_BLOCK_COUNT &&
            !ItHasAddressIndex && !META_COUNTED_OBJECT::IsNullOrDead(object)) [[likely]]
        {
            object->GetCountedObject()->AddReference();
            GetHold(HoldCount) = HOLD{object, object, id, HOLD_KIND::Reference, true, false};
            DirectHoldNumberArray[id] = ++HoldCount;
            ++LiveHoldCount;
            return;
        }
        RegisterObject(id, object, HOLD_KIND::Reference);
    }
    // Removes every object that lies in the bytes, before they are freed.
    void ForgetObjectsIn(const void *address, INT32 byte_count);
    // The id of the object: found or not.
    bool FindObjectId(const META_COUNTED_OBJECT *object, INT32 &id) const;
    // The object of the id, or null (also once it is destroyed).
    META_COUNTED_OBJECT *FindObject(INT32 id) const
    {
        // An id that was never entered is told at once.
        if (id >= 0 && id < DirectHoldNumberArray.GetItemCount() && DirectHoldNumberArray[id] == 0 &&
            IdIndex.UsedSlotCount == 0)
            return nullptr;
        return FindHeldObject(id);
    }
    // Tells whether the id holds an embedded object.
    bool IsEmbeddedObject(INT32 id) const;
    // Returns the number of objects entered.
    INT32 GetObjectCount() const { return LiveHoldCount; }

private:
    // What the table keeps of an object: its address, its id, how it is held and the counted
    // object whose reference or link holds it (the object's own, or an embedded object's
    // owner). A removed hold keeps its place and its object's address, with a null Holder.
    struct HOLD
    {
        META_COUNTED_OBJECT *Object;
        META_COUNTED_OBJECT *Holder;
        INT32 Id;
        HOLD_KIND Kind;
        // Whether the object's address still finds this hold (a later id may take it over).
        bool ItIsFoundByObject;
        bool ItIsRemoved;
    };
    // A slot of an open-addressed index: a key and its hold's index plus 1, 0 when the slot
    // is empty and REMOVED_SLOT once its hold left. An index's room is a power of two, at most
    // half used.
    template <typename KEY> struct INDEX_SLOT
    {
        KEY Key;
        INT32 HoldNumber;
    };
    template <typename KEY> struct HOLD_INDEX
    {
        PRIMITIVE_PLAIN_ARRAY_OF_<INDEX_SLOT<KEY>> SlotArray;
        INT32 UsedSlotCount = 0;

        // The slot of the key, NO_INDEX when none holds it.
        INT32 FindSlot(KEY key, UINT32 hash_code) const;
        // Puts the key and hold index in the first free slot of the hash code; the room must
        // have one.
        void InsertSlot(KEY key, UINT32 hash_code, INT32 hold_number);
        // Empties the index, with room for the count of keys.
        void Reset(INT32 key_count);
        // Tells whether one more key needs a rebuild.
        bool IsFull() const { return (UsedSlotCount + 1) * 2 > SlotArray.GetItemCount(); }
    };
    static constexpr INT32 REMOVED_SLOT = -1;

    // FindObject past its quick answer.
    META_COUNTED_OBJECT *FindHeldObject(INT32 id) const;
    // The hash codes of the two keys.
    static UINT32 GetIdHashCode(INT32 id);
    // Rebuilds the index by id with room for its live holds, dropping removed slots.
    void RebuildIdIndex();
    // The hold of the id, NO_INDEX for none.
    INT32 FindIdHold(INT32 id) const;
    // Files the hold under the id: in the direct table when the id is small enough for it
    // to hold (it grows to about twice the live holds), else in the index by id.
    void FileIdHold(INT32 id, INT32 hold_index);
    // Takes the hold off its id.
    void UnfileIdHold(INT32 id, INT32 hold_index);
    // Files every hold by its object's address as if each had been filed at its registration:
    // the last hold of an address finds it unless that hold left.
    void BuildAddressIndex() const;
    // Takes the hold out of both indexes and releases what held its object.
    void RemoveHold(INT32 hold_index);
    // Releases the reference or the link of the hold.
    static void ReleaseHold(const HOLD &hold);

    // The holds live in blocks of HOLD_BLOCK_COUNT, which never move once made: growing copies
    // nothing.
    static constexpr INT32 HOLD_BLOCK_SHIFT = 8;
    static constexpr INT32 HOLD_BLOCK_COUNT = 1 << HOLD_BLOCK_SHIFT;
    typedef PRIMITIVE_PLAIN_ARRAY_OF_<HOLD *> HOLD_BLOCK_ARRAY;
    // Returns the hold at the index of the blocks; the index is not checked.
    static HOLD &GetHold(const HOLD_BLOCK_ARRAY &block_array, INT32 hold_index)
    {
        return block_array[hold_index >> HOLD_BLOCK_SHIFT][hold_index & (HOLD_BLOCK_COUNT - 1)];
    }
    // Returns the hold at the index, below HoldCount.
    HOLD &GetHold(INT32 hold_index) const { return GetHold(HoldBlockArray, hold_index); }
    // Makes room for one more hold: false, with "out of memory" raised, when no block is had.
    bool ReserveHold();
    // Frees the first count blocks.
    static void FreeHoldBlocks(HOLD_BLOCK_ARRAY &block_array, INT32 block_count);

    INT32 NextId;
    // The blocks of the holds, of which the first HoldCount are used: the first HoldBlockCount
    // items of the array, which doubles when full.
    HOLD_BLOCK_ARRAY HoldBlockArray;
    INT32 HoldBlockCount;
    INT32 HoldCount;
    INT32 LiveHoldCount;
    // The hold number (index plus 1, 0 for none) of each id below its count: ids come in
    // order from 1, so most are found without hashing; other ids go to the index by id.
    PRIMITIVE_PLAIN_ARRAY_OF_<INT32> DirectHoldNumberArray;
    HOLD_INDEX<INT32> IdIndex;
    // The hold number of each object address, once ItHasAddressIndex.
    mutable META_STREAM_ADDRESS_INDEX AddressIndex;
    mutable bool ItHasAddressIndex;
    // The hold the address index last answered or filed, NO_INDEX for none: an object written
    // is looked up again at once for its identity.
    mutable INT32 LastFoundHoldIndex;
    // Whether a hold by link was entered since the last clear.
    bool ItHasLinkHolds;
};
