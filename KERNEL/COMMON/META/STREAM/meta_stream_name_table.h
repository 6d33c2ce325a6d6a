#pragma once

#include "KERNEL/COMMON/META/COLLECTION/meta_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_hash_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_stepped_array_of_.h"

// The names written to or read from one stream, by index from 0, and a hash table from name to
// index; exact, case-sensitive comparison. The array grows 200 names at a time.
class META_STREAM_NAME_TABLE
{
public:
    // Growth step of the name array.
    static constexpr INT32 GROWTH_STEP = 200;

    // Empty, with the growth step.
    META_STREAM_NAME_TABLE() : NameArray(GROWTH_STEP) {}

    // Empties the table.
    void Reset();
    // Returns the index of the text, appending it when absent.
    INT32 FindOrAddName(const char *characters);
    // Makes the table count empty names long, for the names read from a trailer.
    void SetNameCount(INT32 count);
    // Stores the text at the index (below the count) and indexes it; of equal names the first
    // stored keeps the index.
    void SetName(INT32 index, const META_TEXT &text);
    // Returns the number of names.
    INT32 GetNameCount() const { return NameArray.GetItemCount(); }
    // Returns the name at the index (below the count).
    const META_TEXT &GetName(INT32 index) const { return NameArray[index]; }
    // Returns the number of slots of the name array.
    INT32 GetCapacity() const { return NameArray.GetCapacity(); }

private:
    typedef PRIMITIVE_HASH_OF_<INT32, META_TEXT> INDEX_HASH;

    PRIMITIVE_STEPPED_ARRAY_OF_<META_TEXT> NameArray;
    INDEX_HASH IndexHash;
};
