/*
 * Checks that field bindings, held singly or in a block array, keep each field's binding count
 * equal to the entries that refer to it. The tests bind, copy, reassign, resize and destroy the
 * holders, reading the counts after these steps. The fields are declared before the holders and so
 * outlive them, which lets the last checks look at a field once its bindings are gone.
 */
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_binding.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_field_binding_array.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_field_path.h"

#include <gtest/gtest.h>

#include <vector>

TEST(VariableBinding, BindingsCountThemselvesInTheirField)
{
    VARIABLE_FIELD first(1);
    VARIABLE_FIELD second(2);
    {
        VARIABLE_BINDING empty;
        const VARIABLE_BINDING empty_copy(empty);
        EXPECT_EQ(empty_copy.GetField(), nullptr);

        VARIABLE_BINDING binding;
        binding.Bind(first);
        EXPECT_EQ(first.GetBindingCount(), 1);
        // Rebinding to the same field keeps its count.
        binding.Bind(first);
        EXPECT_EQ(first.GetBindingCount(), 1);
        // This copy lives to the end of the block and holds one count on first, so first stays at
        // 1 when binding moves to second.
        const VARIABLE_BINDING copy(binding);
        EXPECT_EQ(first.GetBindingCount(), 2);
        // Binding to another field moves one count.
        binding.Bind(second);
        EXPECT_EQ(first.GetBindingCount(), 1);
        EXPECT_EQ(second.GetBindingCount(), 1);
        // An empty source leaves the binding as it is.
        binding = empty;
        EXPECT_EQ(binding.GetField(), &second);
        // Assignment moves the count as Bind does: second drops from 1 to 0 and first rises from 1
        // to 2.
        binding = copy;
        EXPECT_EQ(binding.GetField(), &first);
        EXPECT_EQ(first.GetBindingCount(), 2);
        EXPECT_EQ(second.GetBindingCount(), 0);
        binding.Unbind();
        EXPECT_EQ(binding.GetField(), nullptr);
        EXPECT_EQ(first.GetBindingCount(), 1);
    }
    // With copy destroyed no binding is left, and each header must read as its constructor
    // argument under the top bit.
    EXPECT_EQ(first.Header, 0x80000001u);
    EXPECT_EQ(second.Header, 0x80000002u);
}

TEST(VariableFieldBindingArray, EntriesLiveInBlocksAndCountOnce)
{
    std::vector<VARIABLE_FIELD> field_array(500);
    VARIABLE_FIELD_BINDING_ARRAY array;
    EXPECT_EQ(array.GetBlockSize(), 512);
    for (INT32 index = 0; index < 1000; ++index)
    {
        // Entries 99, 199 and so on to 999 are empty. The others use each field twice, as index 0
        // and 500 do for field 0, while field 99 would fall only on empty entries and keeps count
        // 0.
        if (index % 100 == 99)
            array.AddEmptyEntry();
        else
            array.AddFieldAtPath(field_array[index % 500], VARIABLE_FIELD_PATH("ROOT\\NODE"));
    }
    EXPECT_EQ(array.GetCount(), 1000);
    EXPECT_EQ(array.GetBlockCount(), 2);
    EXPECT_EQ(array.GetField(0), &field_array[0]);
    EXPECT_EQ(array.GetField(99), nullptr);
    EXPECT_EQ(array.GetField(600), &field_array[100]);
    EXPECT_EQ(field_array[0].GetBindingCount(), 2);
    EXPECT_EQ(field_array[99].GetBindingCount(), 0);
    // Entries keep their cells while the array grows.
    VARIABLE_FIELD *&cell = array.GetCell(10);
    array.AddField(field_array[1]);
    EXPECT_EQ(&array.GetCell(10), &cell);

    {
        const VARIABLE_FIELD_BINDING_ARRAY copy(array);
        EXPECT_EQ(copy.GetCount(), 1001);
        EXPECT_EQ(copy.GetField(99), nullptr);
        EXPECT_EQ(field_array[0].GetBindingCount(), 4);
    }
    EXPECT_EQ(field_array[0].GetBindingCount(), 2);

    // The 1001 entries are laid out anew in blocks of 100, ten full and one holding a single
    // entry; order and counts must survive.
    array.SetBlockSize(100);
    EXPECT_EQ(array.GetBlockCount(), 11);
    EXPECT_EQ(array.GetField(600), &field_array[100]);
    EXPECT_EQ(field_array[1].GetBindingCount(), 3);

    // Only entries 0 and 1 remain, so field 1 loses its counts from entries 501 and 1000.
    array.SetCount(2);
    EXPECT_EQ(field_array[1].GetBindingCount(), 1);
    // Growing again must give null entries, not the fields cut off before.
    array.SetCount(5);
    EXPECT_EQ(array.GetField(4), nullptr);
    array.SetCount(0);
    EXPECT_EQ(array.GetBlockCount(), 0);
    for (const VARIABLE_FIELD &field : field_array)
        EXPECT_EQ(field.Header, 0x8000FFFFu);
}

TEST(VariableFieldBindingArray, TheDestructorAndAssignmentUnbind)
{
    VARIABLE_FIELD first;
    VARIABLE_FIELD second;
    VARIABLE_FIELD_BINDING_ARRAY kept;
    kept.AddField(second);
    {
        VARIABLE_FIELD_BINDING_ARRAY array;
        array.AddField(first);
        array.AddField(first);
        array = kept;
        EXPECT_EQ(first.GetBindingCount(), 0);
        EXPECT_EQ(second.GetBindingCount(), 2);
        // Self-assignment must not drop the entries before they are copied.
        array = array;
        EXPECT_EQ(second.GetBindingCount(), 2);
    }
    EXPECT_EQ(second.GetBindingCount(), 1);
}
