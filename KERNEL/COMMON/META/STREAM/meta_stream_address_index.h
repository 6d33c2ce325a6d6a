#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// A map from object addresses to numbers (0 for none), kept by pages of 512 bytes of address:
// each page holds one number per 8-byte step, found through a hash of the page's address and
// a memory of the last page used. Objects made one after the other share pages, so their look-ups
// stay in a few cache lines. Addresses are taken at 8 bytes: two in one step share a number.
class META_STREAM_ADDRESS_INDEX
{
public:
    // Empty.
    META_STREAM_ADDRESS_INDEX();

    // Forgets every address; the room of the pages stays for the next ones.
    void Clear();
    // The number of the address, 0 for none.
    INT32 Find(const void *address) const
    {
        const UINT64 page_key = GetPageKey(address);
        const INT32 page = page_key == LastPageKey ? LastPageNumber : FindPage(page_key);
        return page == NO_INDEX ? 0
                                : EntryArray.GetItemArray()[page * PAGE_ENTRY_COUNT + GetEntryIndex(address)];
    }
    // Sets the number of the address (0 forgets it).
    void Set(const void *address, INT32 number);

private:
    static constexpr INT32 PAGE_SHIFT = 9;
    static constexpr INT32 STEP_SHIFT = 3;
    static constexpr INT32 PAGE_ENTRY_COUNT = 1 << (PAGE_SHIFT - STEP_SHIFT);

    // A slot of the page directory: the page's address key and its number plus 1, 0 when empty.
    struct PAGE_SLOT
    {
        UINT64 PageKey;
        INT32 PageNumber;
    };

    static UINT64 GetPageKey(const void *address)
    {
        return UINT64(reinterpret_cast<uintptr_t>(address)) >> PAGE_SHIFT;
    }
    static INT32 GetEntryIndex(const void *address)
    {
        return INT32((reinterpret_cast<uintptr_t>(address) >> STEP_SHIFT) & (PAGE_ENTRY_COUNT - 1));
    }
    // The page of the key, NO_INDEX for none; remembered as the last page, found or not.
    INT32 FindPage(UINT64 page_key) const;
    // Makes an empty page for the key and files it in the directory.
    INT32 AddPage(UINT64 page_key);
    // Puts the page in the first free slot of its key; the directory must have one.
    void InsertPageSlot(UINT64 page_key, INT32 page);

    // The room of the pages, one after the other, PAGE_ENTRY_COUNT numbers each; the first
    // PageCount are used.
    PRIMITIVE_PLAIN_ARRAY_OF_<INT32> EntryArray;
    INT32 PageCount;
    // Open-addressed, a power of two in room, at most half used.
    PRIMITIVE_PLAIN_ARRAY_OF_<PAGE_SLOT> DirectoryArray;
    mutable UINT64 LastPageKey;
    mutable INT32 LastPageNumber;
};
