#include "KERNEL/COMMON/META/STREAM/meta_stream_address_index.h"

#include <cstring>

namespace
{
constexpr INT32 FIRST_SLOT_COUNT = 64;
// No page has this key: addresses are shifted right.
constexpr UINT64 NO_PAGE_KEY = ~UINT64(0);

// Pages are filed by runs of this many neighbours: a run takes neighbouring slots, so that the
// next page of a run is found (or found missing) in the cache line of the last one.
constexpr INT32 RUN_PAGE_COUNT = 8;

// The slot where a page key starts its probe: the run's place comes from the top bits of its
// mixed key (the 64-bit finalizer of MurmurHash3), the page's place in the run from its low bits.
inline INT32 GetFirstSlot(UINT64 page_key, INT32 slot_count)
{
    UINT64 run_key = page_key / RUN_PAGE_COUNT;
    run_key ^= run_key >> 33;
    run_key *= 0xFF51AFD7ED558CCDull;
    run_key ^= run_key >> 33;
    const INT32 run = INT32((UINT64(UINT32(run_key >> 32)) * UINT64(slot_count / RUN_PAGE_COUNT)) >> 32);
    return run * RUN_PAGE_COUNT + INT32(page_key % RUN_PAGE_COUNT);
}
} // namespace

META_STREAM_ADDRESS_INDEX::META_STREAM_ADDRESS_INDEX()
    : PageCount(0), LastPageKey(NO_PAGE_KEY), LastPageNumber(NO_INDEX)
{
}

void META_STREAM_ADDRESS_INDEX::Clear()
{
    // The room of the pages and of the directory stays for the next addresses: a page is
    // emptied when it is taken, the directory here once it filed any.
    if (PageCount != 0)
        std::memset(static_cast<void *>(DirectoryArray.GetItemArray()), 0,
                    sizeof(PAGE_SLOT) * size_t(DirectoryArray.GetItemCount()));
    PageCount = 0;
    LastPageKey = NO_PAGE_KEY;
    LastPageNumber = NO_INDEX;
}

void META_STREAM_ADDRESS_INDEX::Set(const void *address, INT32 number)
{
    const UINT64 page_key = GetPageKey(address);
    INT32 page = page_key == LastPageKey ? LastPageNumber : FindPage(page_key);
    if (page == NO_INDEX)
    {
        if (number == 0)
            return;
        page = AddPage(page_key);
    }
    EntryArray.GetItemArray()[page * PAGE_ENTRY_COUNT + GetEntryIndex(address)] = number;
}

INT32 META_STREAM_ADDRESS_INDEX::FindPage(UINT64 page_key) const
{
    // A missing page is remembered too: it stays missing until AddPage, which remembers it.
    LastPageKey = page_key;
    LastPageNumber = NO_INDEX;
    const INT32 slot_count = DirectoryArray.GetItemCount();
    if (slot_count == 0)
        return NO_INDEX;
    const PAGE_SLOT *slots = DirectoryArray.GetItemArray();
    for (INT32 slot = GetFirstSlot(page_key, slot_count);; slot = (slot + 1) & (slot_count - 1))
    {
        if (slots[slot].PageNumber == 0)
            return NO_INDEX;
        if (slots[slot].PageKey == page_key)
        {
            LastPageNumber = slots[slot].PageNumber - 1;
            return LastPageNumber;
        }
    }
}

INT32 META_STREAM_ADDRESS_INDEX::AddPage(UINT64 page_key)
{
    const INT32 page = PageCount++;
    // The array is the pages' room, doubled when full.
    if (PageCount * PAGE_ENTRY_COUNT > EntryArray.GetItemCount())
        EntryArray.SetItemCount(page < 8 ? 8 * PAGE_ENTRY_COUNT : 2 * page * PAGE_ENTRY_COUNT);
    std::memset(EntryArray.GetItemArray() + page * PAGE_ENTRY_COUNT, 0, sizeof(INT32) * PAGE_ENTRY_COUNT);
    const INT32 slot_count = DirectoryArray.GetItemCount();
    if (PageCount * 2 > slot_count)
    {
        // The directory doubles; every page is filed again.
        PRIMITIVE_PLAIN_ARRAY_OF_<PAGE_SLOT> old_array;
        old_array.SwapItems(DirectoryArray);
        const INT32 new_count = slot_count == 0 ? FIRST_SLOT_COUNT : slot_count * 2;
        DirectoryArray.SetItemCount(new_count);
        std::memset(static_cast<void *>(DirectoryArray.GetItemArray()), 0,
                    sizeof(PAGE_SLOT) * size_t(new_count));
        for (INT32 slot = 0; slot < old_array.GetItemCount(); ++slot)
        {
            if (old_array[slot].PageNumber != 0)
                InsertPageSlot(old_array[slot].PageKey, old_array[slot].PageNumber - 1);
        }
    }
    InsertPageSlot(page_key, page);
    LastPageKey = page_key;
    LastPageNumber = page;
    return page;
}

void META_STREAM_ADDRESS_INDEX::InsertPageSlot(UINT64 page_key, INT32 page)
{
    const INT32 slot_count = DirectoryArray.GetItemCount();
    PAGE_SLOT *slots = DirectoryArray.GetItemArray();
    INT32 slot = GetFirstSlot(page_key, slot_count);
    while (slots[slot].PageNumber != 0)
        slot = (slot + 1) & (slot_count - 1);
    slots[slot].PageKey = page_key;
    slots[slot].PageNumber = page + 1;
}
