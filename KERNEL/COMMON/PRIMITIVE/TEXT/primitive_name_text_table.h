#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name_text.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name_text_index.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_rope_of_.h"

#include <cstdint>
#include <cstring>

// The process-wide table of name texts. Each text is stored once, in a rope of entries whose
// blocks never move, and found through an index from the entries' own characters to their
// indexes. Entry 0 is the empty text. Permanent entries live as long as the table; volatile
// entries count their uses and, at 0, go on a stack of free indexes for reuse.
class PRIMITIVE_NAME_TEXT_TABLE : public META_OBJECT
{
public:
    static constexpr INT32 ENTRY_BLOCK_ITEM_COUNT = 102;
    static constexpr INT32 FREE_INDEX_BLOCK_ITEM_COUNT = 512;

    // The three fields and entry 0, the empty text, permanent.
    PRIMITIVE_NAME_TEXT_TABLE();

    // Returns the table, creating it on first use; null once the table is shut down.
    static PRIMITIVE_NAME_TEXT_TABLE *GetInstance()
    {
        PRIMITIVE_NAME_TEXT_TABLE *table = Instance;
        return table != nullptr && table != GetDeadInstance() ? table : GetFirstInstance();
    }
    // Installs the table, taking a reference, and releases the one it replaces.
    static void SetInstance(PRIMITIVE_NAME_TEXT_TABLE *table);
    // Tells whether a living table is installed.
    static bool HasInstance();
    // Tells whether the table was shut down: no name may be looked up any more.
    static bool IsShutDown();
    // Releases the table and marks its slot dead, so that it is never created again.
    static void Shutdown();

    // Returns the index of the text, adding an entry when none holds it. A permanent request
    // makes a found volatile entry permanent. The empty text answers 0.
    INT32 FindOrAddName(const char *characters, bool it_is_permanent)
    {
        if (characters == nullptr || characters[0] == 0)
            return 0;
        const UINT32 character_count = UINT32(std::strlen(characters));
        const UINT32 hash_code = PRIMITIVE_NAME_TEXT_INDEX::GetHashCode(characters, character_count);
        PRIMITIVE_NAME_TEXT_INDEX::RECORD *record =
            TextIndex.FindRecord(characters, character_count, hash_code);
        if (record != nullptr && record->ItIsPermanent)
            return record->EntryIndex;
        return AddName(record, characters, character_count, hash_code, it_is_permanent);
    }
    // Counts one more volatile use of a non-permanent entry, taking it off the free stack.
    void AddUse(INT32 index);
    // Counts one use less of a non-permanent entry; the last one puts it on the free stack.
    void ReleaseUse(INT32 index);

    // Returns the entry of the index; the index is not checked.
    const PRIMITIVE_NAME_TEXT &GetEntry(INT32 index) const { return Entries[index]; }
    // Returns the number of entries, free ones included.
    INT32 GetEntryCount() const { return Entries.GetItemCount(); }
    // Returns the number of indexes on the free stack.
    INT32 GetFreeIndexCount() const { return FreeIndexes.GetItemCount(); }

    // Declared by name and byte count only.
    META_DECLARE_CLASS()

private:
    // The slot's mark once the table is shut down.
    static PRIMITIVE_NAME_TEXT_TABLE *GetDeadInstance()
    {
        return reinterpret_cast<PRIMITIVE_NAME_TEXT_TABLE *>(std::uintptr_t(0xFFFFFFFFu));
    }
    // GetInstance without a living table: creates it, or null once shut down.
    static PRIMITIVE_NAME_TEXT_TABLE *GetFirstInstance();
    // The rest of FindOrAddName past a permanent entry found: counts a use of the volatile entry
    // found (record not null), or adds an entry for the text.
    INT32 AddName(PRIMITIVE_NAME_TEXT_INDEX::RECORD *record, const char *characters, UINT32 character_count,
                  UINT32 hash_code, bool it_is_permanent);
    // Takes the index off the free stack, wherever it stands.
    void RemoveFreeIndex(INT32 index);
    // Returns a fresh entry's index: the most recently freed one, its old text dropped from
    // the text index, else a new last entry.
    INT32 TakeEntryIndex();

    // The slot of the table: constant-initialised, so names work from static initialisation on.
    static inline PRIMITIVE_NAME_TEXT_TABLE *Instance = nullptr;

    PRIMITIVE_NAME_TEXT_INDEX TextIndex;
    PRIMITIVE_PLAIN_ROPE_OF_<PRIMITIVE_NAME_TEXT> Entries;
    PRIMITIVE_PLAIN_ROPE_OF_<INT32> FreeIndexes;
};
