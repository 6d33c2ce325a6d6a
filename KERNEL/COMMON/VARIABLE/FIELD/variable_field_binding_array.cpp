/*
 * Keeps the binding counts of the listed fields in step with the entries while blocks are added
 * and freed. Adding a field counts it once, and SetCount takes that count back when it drops the
 * entry; copying, clearing and destruction all go through these two paths.
 */
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_field_binding_array.h"

#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

VARIABLE_FIELD_BINDING_ARRAY::VARIABLE_FIELD_BINDING_ARRAY(const VARIABLE_FIELD_BINDING_ARRAY &other)
    : Count(0), BlockSize(DEFAULT_BLOCK_SIZE)
{
    AppendEntries(other);
}

VARIABLE_FIELD_BINDING_ARRAY &
VARIABLE_FIELD_BINDING_ARRAY::operator=(const VARIABLE_FIELD_BINDING_ARRAY &other)
{
    // Without this test SetCount(0) would empty the source before it is copied.
    if (&other == this)
        return *this;
    SetCount(0);
    AppendEntries(other);
    return *this;
}

VARIABLE_FIELD_BINDING_ARRAY::~VARIABLE_FIELD_BINDING_ARRAY()
{
    // Not virtual from here: the array's own SetCount.
    VARIABLE_FIELD_BINDING_ARRAY::SetCount(0);
}

VARIABLE_FIELD **VARIABLE_FIELD_BINDING_ARRAY::AddEmptyEntry()
{
    const INT32 index = Count;
    // True when the index is the first past the last block: with 512 per block, index 512 gives 1
    // while one block exists.
    if (index / BlockSize >= BlockTable.GetItemCount())
    {
        VARIABLE_FIELD **block = new VARIABLE_FIELD *[BlockSize];
        BlockTable.AppendItem(block);
    }
    ++Count;
    VARIABLE_FIELD *&cell = GetCell(index);
    cell = nullptr;
    return &cell;
}

void VARIABLE_FIELD_BINDING_ARRAY::SetCount(INT32 count)
{
    if (count < 0)
    {
        PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate count >= 0");
        return;
    }
    while (Count < count)
        AddEmptyEntry();
    while (Count > count)
    {
        --Count;
        VARIABLE_FIELD *&cell = GetCell(Count);
        if (cell != nullptr)
            cell->DecrementBindingCount();
        cell = nullptr;
    }
    // Rounds up, so 513 entries keep two blocks, 512 keep one and 0 keep none.
    const INT32 block_count = (Count + BlockSize - 1) / BlockSize;
    while (BlockTable.GetItemCount() > block_count)
    {
        delete[] BlockTable.GetLastItem();
        BlockTable.SetItemCount(BlockTable.GetItemCount() - 1);
    }
}

void VARIABLE_FIELD_BINDING_ARRAY::AddFieldAtPath(VARIABLE_FIELD &field, const VARIABLE_FIELD_PATH &)
{
    AddField(field);
}

void VARIABLE_FIELD_BINDING_ARRAY::AddField(VARIABLE_FIELD &field)
{
    VARIABLE_FIELD **cell = AddEmptyEntry();
    *cell = &field;
    field.IncrementBindingCount();
}

void VARIABLE_FIELD_BINDING_ARRAY::SetBlockSize(INT32 block_size)
{
    if (block_size <= 0)
    {
        PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate block_size > 0");
        return;
    }
    if (block_size == BlockSize)
        return;
    // The fields move over as they are: each keeps its one count per entry.
    PRIMITIVE_PLAIN_ARRAY_OF_<VARIABLE_FIELD *> field_array;
    field_array.SetItemCount(Count);
    for (INT32 index = 0; index < Count; ++index)
    {
        field_array[index] = GetField(index);
        // An emptied cell is skipped by SetCount(0) below, so the field's count is not lowered.
        GetCell(index) = nullptr;
    }
    const INT32 count = Count;
    // Must run before BlockSize changes, because finding a cell divides by the size its block was
    // made with.
    SetCount(0);
    BlockSize = block_size;
    // Writes the cell directly, as AddField would count the binding a second time.
    for (INT32 index = 0; index < count; ++index)
        *AddEmptyEntry() = field_array[index];
}

void VARIABLE_FIELD_BINDING_ARRAY::AppendEntries(const VARIABLE_FIELD_BINDING_ARRAY &other)
{
    for (INT32 index = 0; index < other.Count; ++index)
    {
        VARIABLE_FIELD *field = other.GetField(index);
        if (field != nullptr)
            AddField(*field);
        else
            AddEmptyEntry();
    }
}
