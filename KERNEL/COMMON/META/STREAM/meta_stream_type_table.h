#pragma once

#include "KERNEL/COMMON/META/STREAM/meta_stream_type_entry.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_stepped_array_of_.h"

// The types written to or read from one stream and the layout block that describes them.
class META_STREAM_TYPE_TABLE
{
public:
    // Special offsets of the conversion records: skip the bytes, or read into a scratch value.
    static constexpr INT32 SKIPPED_ANCESTOR = 0xFFFF;
    static constexpr INT32 SCRATCH_ANCESTOR = 0xFFFE;
    static constexpr INT32 SKIPPED_ATTRIBUTE = -1;
    static constexpr INT32 SCRATCH_ATTRIBUTE = -2;

    // Empty: layout block size 1.
    META_STREAM_TYPE_TABLE() { Reset(); }
    // Clears the stream index and converted flag of every listed type, then empties the table.
    ~META_STREAM_TYPE_TABLE() { Reset(); }

    // Enters the type, its ancestors' and its attributes' types; returns its index.
    INT32 AddType(META_TYPE &type);
    // Writes or reads the layout block size, the entries and the layout block.
    void Serialize(class META_STREAM &stream);
    // Clears the stream index and converted flag of every listed type, then empties the table.
    void Reset();

    // Returns the number of entries.
    INT32 GetEntryCount() const { return EntryArray.GetItemCount(); }
    // Returns the entry at the index (below the count).
    META_STREAM_TYPE_ENTRY &GetEntry(INT32 index) { return EntryArray[index]; }
    // Returns the layout block size.
    INT32 GetLayoutByteCount() const { return LayoutByteCount; }
    // Returns the characters at a checked position of the layout block.
    const char *GetLayoutCharacters(INT32 position) const
    {
        return reinterpret_cast<const char *>(LayoutBlock.GetItemArray()) + position;
    }
    // Reads and writes the record fields at checked positions of the layout block.
    UINT32 GetLayoutWord(INT32 position) const;
    UINT16 GetLayoutHalf(INT32 position) const;
    void SetLayoutWord(INT32 position, UINT32 value);
    void SetLayoutHalf(INT32 position, UINT16 value);

private:
    // Lays the entries out in the layout block (output).
    void BuildLayoutBlock();
    // Checks the names and records of every entry read (input).
    bool CheckLayoutBlock();
    // Tells whether a NUL-terminated name starts at the position inside the block.
    bool IsNameInBlock(INT32 position) const;

    PRIMITIVE_STEPPED_ARRAY_OF_<META_STREAM_TYPE_ENTRY> EntryArray;
    INT32 LayoutByteCount;
    PRIMITIVE_PLAIN_ARRAY_OF_<UINT8> LayoutBlock;
};
