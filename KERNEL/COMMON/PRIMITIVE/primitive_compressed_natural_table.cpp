/*
 * Packs equally wide unsigned numbers into 32-bit words and reads them back. Items are addressed
 * by bit position, index times width, and ReadBits and WriteBits turn that position into one or
 * two words. The word array must always have the length GetWordCount gives for the current count
 * and width, so SetItemCount and SetBitCount resize it whenever either changes. The meta type at
 * the end stores the fields and checks that same rule once a table has been read back.
 */
#include "KERNEL/COMMON/PRIMITIVE/primitive_compressed_natural_table.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

namespace
{
// The low bit_count bits set; a shift by 32 is undefined, so 32 bits take their own path.
UINT32 GetLowBitMask(UINT32 bit_count)
{
    return bit_count >= 32 ? 0xFFFFFFFFu : (1u << bit_count) - 1u;
}
} // namespace

PRIMITIVE_COMPRESSED_NATURAL_TABLE::PRIMITIVE_COMPRESSED_NATURAL_TABLE()
    : ItemCount(0), MaximumItem(0), BitCount(0)
{
    CheckFirstConstruction(this);
}

UINT32 PRIMITIVE_COMPRESSED_NATURAL_TABLE::GetItem(INT32 item_index) const
{
    // A width of 0 means there are no words at all, and ReadBits would compute a last bit before
    // the first one, so this case must not reach it.
    if (BitCount == 0)
        return 0;
    // The product is taken in 64 bits because it can pass the 32-bit range: item 200,000,000 at 32
    // bits starts at bit 6,400,000,000.
    return ReadBits(UINT64(item_index) * BitCount, BitCount);
}

void PRIMITIVE_COMPRESSED_NATURAL_TABLE::SetItem(UINT32 value, INT32 item_index, UINT32 bit_count)
{
    if (bit_count == 0)
        return;
    // The position comes from the width passed in, not from BitCount, so a different width would
    // land on the bits of other items.
    WriteBits(UINT64(item_index) * bit_count, bit_count, value);
}

void PRIMITIVE_COMPRESSED_NATURAL_TABLE::SetItemCount(INT32 item_count)
{
    if (item_count < 0)
    {
        RAISE_ERROR(PRIMITIVE_ERROR, "a compressed table can't hold a negative number of items");
        return;
    }
    // Emptying also drops the width, so a table filled again needs SetBitCount before its items
    // can hold anything but 0.
    if (item_count == 0)
    {
        ItemCount = 0;
        MaximumItem = 0;
        BitCount = 0;
        BitPackTable.SetItemCount(0);
        return;
    }
    // While the width is still 0 this asks for no words; the count is kept, and a later
    // SetBitCount allocates for it.
    BitPackTable.SetItemCount(GetWordCount(item_count, BitCount));
    ItemCount = item_count;
}

void PRIMITIVE_COMPRESSED_NATURAL_TABLE::Clear()
{
    SetItemCount(0);
}

void PRIMITIVE_COMPRESSED_NATURAL_TABLE::SetBitCount(UINT32 bit_count)
{
    if (bit_count > 32)
    {
        RAISE_ERROR(PRIMITIVE_ERROR, "a compressed table holds at most 32 bits per item");
        return;
    }
    const UINT32 old_bit_count = BitCount;
    if (bit_count <= old_bit_count)
        return;
    // The array grows before any item moves, since the widened items need the new words; the old
    // words must survive the resize because the loop below still reads them.
    BitPackTable.SetItemCount(GetWordCount(ItemCount, bit_count));
    if (old_bit_count == 0)
    {
        // At width 0 every item read as 0, so clearing the words keeps those values at the new
        // width.
        for (INT32 word_index = 0; word_index < BitPackTable.GetItemCount(); ++word_index)
            BitPackTable[word_index] = 0;
    }
    else
    {
        // From the last item down: an item's new bits lie at or above its old ones and below
        // the new bits of the items after it, so nothing is overwritten before it is read.
        for (INT32 item_index = ItemCount - 1; item_index >= 0; --item_index)
        {
            // Going from 5 to 8 bits, item 6 is read from bits 30 to 34 and written to bits 48 to
            // 55, clear of items 0 to 5, which still occupy bits 0 to 29.
            const UINT32 value = ReadBits(UINT64(item_index) * old_bit_count, old_bit_count);
            WriteBits(UINT64(item_index) * bit_count, bit_count, value);
        }
    }
    // The old width stays in the field until every item has been moved.
    BitCount = bit_count;
}

bool PRIMITIVE_COMPRESSED_NATURAL_TABLE::IsConsistent() const
{
    // The sign test comes first so that a negative count never reaches GetWordCount, where the
    // cast to unsigned would make it huge.
    return ItemCount >= 0 && BitCount <= 32 &&
           BitPackTable.GetItemCount() == GetWordCount(ItemCount, BitCount);
}

INT32 PRIMITIVE_COMPRESSED_NATURAL_TABLE::GetWordCount(INT32 item_count, UINT32 bit_count)
{
    // Rounds up to whole words: 7 items of 5 bits take 35 bits, and (35 + 31) / 32 gives 2. No
    // items or no width gives 0.
    return INT32((UINT64(item_count) * bit_count + 31) / 32);
}

UINT32 PRIMITIVE_COMPRESSED_NATURAL_TABLE::ReadBits(UINT64 first_bit, UINT32 bit_count) const
{
    // Needs bit_count from 1 to 32, so an item touches at most two words. Item 6 at 5 bits covers
    // bits 30 to 34: first word 0, last word 1, shift 30.
    const UINT64 last_bit = first_bit + bit_count - 1;
    const INT32 first_word = INT32(first_bit / 32);
    const INT32 last_word = INT32(last_bit / 32);
    const UINT32 shift = UINT32(first_bit % 32);
    if (first_word == last_word)
        return (BitPackTable[first_word] >> shift) & GetLowBitMask(bit_count);
    // A straddling item starts above bit 0 of its first word, so both shifts are below 32.
    const UINT32 low_part = BitPackTable[first_word] >> shift;
    // In that example the first word yields 2 bits, and the low 3 bits of the next word move up by
    // 2 to sit above them.
    const UINT32 high_part = (BitPackTable[last_word] & GetLowBitMask(UINT32(last_bit % 32) + 1))
                             << (32 - shift);
    return low_part | high_part;
}

void PRIMITIVE_COMPRESSED_NATURAL_TABLE::WriteBits(UINT64 first_bit, UINT32 bit_count, UINT32 value)
{
    const UINT64 last_bit = first_bit + bit_count - 1;
    const INT32 first_word = INT32(first_bit / 32);
    const INT32 last_word = INT32(last_bit / 32);
    const UINT32 shift = UINT32(first_bit % 32);
    const UINT32 item_mask = GetLowBitMask(bit_count);
    // For a straddling item the shift pushes the upper mask bits out of the word, leaving just the
    // part that belongs here: 5 bits at shift 30 give 0xC0000000.
    const UINT32 first_mask = item_mask << shift;
    BitPackTable[first_word] = (BitPackTable[first_word] & ~first_mask) | ((value << shift) & first_mask);
    if (first_word != last_word)
    {
        // Takes the bits that did not fit. Writing 22 (binary 10110) at bit 30 puts 10 at the top
        // of word 0 and 101 into the low 3 bits of word 1.
        const UINT32 last_mask = GetLowBitMask(UINT32(last_bit % 32) + 1);
        BitPackTable[last_word] =
            (BitPackTable[last_word] & ~last_mask) | ((value >> (32 - shift)) & last_mask);
    }
}

namespace
{
// The attributes travel by the default serialisation; a table read back whose numbers do not
// agree with its words would read past them, so it is cleared and an error raised.
class PRIMITIVE_COMPRESSED_NATURAL_TABLE_TYPE : public META_TYPE
{
public:
    void EndSerialize(void *address) const override
    {
        PRIMITIVE_COMPRESSED_NATURAL_TABLE &table =
            *static_cast<PRIMITIVE_COMPRESSED_NATURAL_TABLE *>(address);
        if (table.IsConsistent())
            return;
        // Clearing comes before the error, so the table is already empty and consistent when the
        // error is raised.
        table.Clear();
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "bad compressed table");
    }
};
} // namespace

// Names the type class above as the one for this table, which ties its EndSerialize check to the
// table.
META_DEFINE_CLASS_BUILDER(
    PRIMITIVE_COMPRESSED_NATURAL_TABLE,
    META_CLASS_TYPE_OF_<PRIMITIVE_COMPRESSED_NATURAL_TABLE, PRIMITIVE_COMPRESSED_NATURAL_TABLE_TYPE>)

void PRIMITIVE_COMPRESSED_NATURAL_TABLE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "PRIMITIVE_COMPRESSED_NATURAL_TABLE",
                        sizeof(PRIMITIVE_COMPRESSED_NATURAL_TABLE), nullptr);
}

void PRIMITIVE_COMPRESSED_NATURAL_TABLE::RegisterMetaMembers(META_TYPE &type)
{
    // Count, width and words must all be stored, as IsConsistent compares them after reading;
    // MaximumItem takes no part in that check.
    type.AddAttribute("ItemCount", META_FIELD_OFFSET(PRIMITIVE_COMPRESSED_NATURAL_TABLE, ItemCount),
                      GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("MaximumItem", META_FIELD_OFFSET(PRIMITIVE_COMPRESSED_NATURAL_TABLE, MaximumItem),
                      GetStaticMetaTypeOf<UINT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("BitCount", META_FIELD_OFFSET(PRIMITIVE_COMPRESSED_NATURAL_TABLE, BitCount),
                      GetStaticMetaTypeOf<UINT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("BitPackTable", META_FIELD_OFFSET(PRIMITIVE_COMPRESSED_NATURAL_TABLE, BitPackTable),
                      PRIMITIVE_UINT32_ARRAY::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
}
