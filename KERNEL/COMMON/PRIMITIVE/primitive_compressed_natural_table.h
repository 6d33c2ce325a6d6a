#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_uint32_array.h"

// A list of natural numbers stored with the same number of bits each, packed end to end into
// 32-bit words: bit k of the stream is bit k mod 32 of word k / 32, and item i takes the
// BitCount bits from bit i * BitCount upward, lowest first, possibly straddling two words.
// A plain value held inside its owner. Indices are not checked.
class PRIMITIVE_COMPRESSED_NATURAL_TABLE
{
public:
    // No item: all counts 0, no word.
    PRIMITIVE_COMPRESSED_NATURAL_TABLE();
    // Copies the three numbers and the words.
    PRIMITIVE_COMPRESSED_NATURAL_TABLE(const PRIMITIVE_COMPRESSED_NATURAL_TABLE &other) = default;
    PRIMITIVE_COMPRESSED_NATURAL_TABLE &operator=(const PRIMITIVE_COMPRESSED_NATURAL_TABLE &other) = default;
    // Frees the words.
    virtual ~PRIMITIVE_COMPRESSED_NATURAL_TABLE() = default;

    // Returns item i: 0 when BitCount is 0.
    UINT32 GetItem(INT32 item_index) const;
    // Writes the low bit_count bits of the value as item i, every other bit kept; bit_count 0
    // writes nothing. Callers pass the table's BitCount.
    void SetItem(UINT32 value, INT32 item_index, UINT32 bit_count);
    // Sizes the words for count items of BitCount bits (new words are not cleared) and stores
    // the count; 0 clears the table. A negative count raises an error and changes nothing.
    void SetItemCount(INT32 item_count);
    // Clears the table: ItemCount, MaximumItem and BitCount 0, no word.
    void Clear();
    // Widens every item in place to bit_count bits, keeping its value; a width not above the
    // current one changes nothing. A width above 32 raises an error and changes nothing.
    void SetBitCount(UINT32 bit_count);

    // Returns the number of items.
    INT32 GetItemCount() const { return ItemCount; }
    // Returns the largest value the table is meant to hold, as stored.
    UINT32 GetMaximumItem() const { return MaximumItem; }
    // Stores the largest value the table is meant to hold; nothing derives from it.
    void SetMaximumItem(UINT32 maximum_item) { MaximumItem = maximum_item; }
    // Returns the bits per item.
    UINT32 GetBitCount() const { return BitCount; }
    // Returns the packed words.
    const PRIMITIVE_UINT32_ARRAY &GetBitPackTable() const { return BitPackTable; }

    // Tells whether the numbers agree with the words: a count not below 0, at most 32 bits per
    // item, and exactly the words that count items of that width take.
    bool IsConsistent() const;

    // Returns the type of the object's class.
    virtual META_TYPE *GetMetaType() const { return GetStaticMetaType(); }
    META_DECLARE_VALUE_CLASS()
    // Adds the persistent attributes ItemCount, MaximumItem, BitCount and BitPackTable.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // Returns the number of words for count items of bit_count bits.
    static INT32 GetWordCount(INT32 item_count, UINT32 bit_count);
    // Returns the bit_count bits from the bit first_bit upward.
    UINT32 ReadBits(UINT64 first_bit, UINT32 bit_count) const;
    // Replaces the bit_count bits from the bit first_bit upward by the value's low bits.
    void WriteBits(UINT64 first_bit, UINT32 bit_count, UINT32 value);

    INT32 ItemCount;
    UINT32 MaximumItem;
    UINT32 BitCount;
    PRIMITIVE_UINT32_ARRAY BitPackTable;
};
