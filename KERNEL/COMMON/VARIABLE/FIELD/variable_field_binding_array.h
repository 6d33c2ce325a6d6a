#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_field.h"

class VARIABLE_FIELD_PATH;

// A list of field pointers kept in blocks that never move, each entry counting once in its
// field's binding count; entries may be null. Entry i lives in block i / BlockSize.
class VARIABLE_FIELD_BINDING_ARRAY
{
public:
    static constexpr INT32 DEFAULT_BLOCK_SIZE = 512;

    // Empty, 512 entries per block.
    VARIABLE_FIELD_BINDING_ARRAY() : Count(0), BlockSize(DEFAULT_BLOCK_SIZE) {}
    // The same entries in the same order, each a new binding.
    VARIABLE_FIELD_BINDING_ARRAY(const VARIABLE_FIELD_BINDING_ARRAY &other);
    // Replaces the entries by the other's, each a new binding.
    VARIABLE_FIELD_BINDING_ARRAY &operator=(const VARIABLE_FIELD_BINDING_ARRAY &other);
    // Removes every entry, unbinding each, and frees the blocks.
    virtual ~VARIABLE_FIELD_BINDING_ARRAY();

    // Removes every entry.
    virtual void SetEmpty() { SetCount(0); }
    // Grows by one null entry and returns its cell.
    virtual VARIABLE_FIELD **AddEmptyEntry();
    // Returns the number of cells the blocks must hold for the count: the count itself.
    virtual INT32 GetStorageCount(INT32 count) const { return count; }
    // Shrinking unbinds the dropped entries; growing adds null entries.
    virtual void SetCount(INT32 count);
    // Appends the field; the path is not kept.
    virtual void AddFieldAtPath(VARIABLE_FIELD &field, const VARIABLE_FIELD_PATH &path);
    // Appends the field as the last entry and counts the binding.
    virtual void AddField(VARIABLE_FIELD &field);

    // Rebuilds the blocks with the given number of entries each, keeping entries and counts.
    void SetBlockSize(INT32 block_size);
    // Returns the number of entries.
    INT32 GetCount() const { return Count; }
    // Returns the number of entries per block.
    INT32 GetBlockSize() const { return BlockSize; }
    // Returns the number of blocks.
    INT32 GetBlockCount() const { return BlockTable.GetItemCount(); }
    // Returns the field of the entry, null for an empty entry; the index is not checked.
    VARIABLE_FIELD *GetField(INT32 index) const { return BlockTable[index / BlockSize][index % BlockSize]; }
    // Returns the cell of the entry; the index is not checked.
    VARIABLE_FIELD *&GetCell(INT32 index) { return BlockTable[index / BlockSize][index % BlockSize]; }

private:
    // Appends copies of the other's entries.
    void AppendEntries(const VARIABLE_FIELD_BINDING_ARRAY &other);

    INT32 Count;
    PRIMITIVE_PLAIN_ARRAY_OF_<VARIABLE_FIELD **> BlockTable;
    INT32 BlockSize;
};
