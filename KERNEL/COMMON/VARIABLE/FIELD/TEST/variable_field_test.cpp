/*
 * Pins down the header word of a variable field, the value kind a name implies, the stack table
 * that turns names into identifiers, and the streaming of fields and names. A stream carries the
 * name as text, so the stream tests write or hand-build bytes, read them back and compare
 * identifiers from the one shared table. No test here empties that table, so its entries stay from
 * one test to the next and the names entered in it begin with variable_test_. Numbering from 0 is
 * checked on a local table instead.
 */
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_field.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_name.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_value_kind.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The identifier of the name in the one stack table.
UINT16 GetIdentifier(const char *name)
{
    // Enters the name when it is new, so even a call made for a comparison can grow the shared
    // table.
    return VARIABLE_STACK_TABLE::GetInstance()->GetFieldIdentifier(PRIMITIVE_NAME(name));
}
} // namespace

TEST(VariableField, HeaderWords)
{
    EXPECT_EQ(VARIABLE_FIELD().Header, 0x8000FFFFu);
    EXPECT_EQ(VARIABLE_FIELD(0x1234).Header, 0x80001234u);

    VARIABLE_FIELD field(0x0042);
    // The constructor raises bit 31; clearing it first leaves 0x00000042, and two bindings of
    // 0x00010000 each then give 0x00020042.
    field.ClearItHasChanged();
    field.IncrementBindingCount();
    field.IncrementBindingCount();
    EXPECT_EQ(field.Header, 0x00020042u);
    EXPECT_EQ(field.GetBindingCount(), 2);
    EXPECT_EQ(field.GetIdentifier(), 0x0042);
    EXPECT_FALSE(field.ItHasChanged());
    // A copy keeps only the identifier: no binding, changed.
    const VARIABLE_FIELD copy(field);
    EXPECT_EQ(copy.Header, 0x80000042u);

    field.SetItHasChanged();
    // With the flag raised the header is 0x80020042, and taking off 0x00010000 must leave both the
    // flag and the identifier alone.
    field.DecrementBindingCount();
    EXPECT_EQ(field.Header, 0x80010042u);
    field.DecrementBindingCount();
    EXPECT_EQ(field.Header, 0x80000042u);
    // An unpaired removal keeps the count at 0 and touches nothing else.
    field.DecrementBindingCount();
    EXPECT_EQ(field.Header, 0x80000042u);

    // The count runs modulo 2^15 inside its bits.
    VARIABLE_FIELD full(0xFFFF);
    // All bits set means count 0x7FFF, flag raised and no identifier. One more binding wraps the
    // count to 0, and the carry must not reach bit 31, hence 0x8000FFFF.
    full.Header = 0xFFFFFFFFu;
    full.IncrementBindingCount();
    EXPECT_EQ(full.Header, 0x8000FFFFu);
}

TEST(VariableField, ValueKindsFollowTheName)
{
    struct CASE
    {
        const char *Name;
        INT32 Kind;
    };
    // Each row pairs a name with the kind number expected for it. Where several endings fit, the
    // more specific one decides: view_angle is 0 but spin_axis_angle is 4, and center_rotation is
    // 6 but root_rotation_velocity is 7. An ending inside a longer name counts only after an
    // underscore, so xrotation gives -1.
    const CASE case_array[] = {
        {"boolean_flag", 10},
        {"it_is_visible", 10},
        {"integer_value", 11},
        {"real_value", 0},
        // A prefix beats any suffix.
        {"real_translation", 0},
        {"real_rotation", 0},
        {"it_is_count", 10},
        {"bone_index", 11},
        {"bone_count", 11},
        {"walk_speed", 0},
        {"arm_influence", 0},
        {"blend_percentage", 0},
        {"reach_distance", 0},
        {"panel_width", 0},
        {"panel_height", 0},
        {"panel_depth", 0},
        {"node_visibility", 0},
        {"center_translation", 1},
        {"eye_position", 1},
        {"turn_axis", 1},
        {"root_translation_velocity", 1},
        {"_translation_velocity", 1},
        {"head_angulation", 2},
        {"head_rotor", 3},
        {"spin_axis_angle", 4},
        {"_axis_angle", 4},
        {"view_angle", 0},
        {"root_rotation_velocity", 7},
        {"_rotation_velocity", 7},
        {"head_quaternion", 5},
        {"center_rotation", 6},
        {"body_orientation", 6},
        {"color_vector_4", 7},
        {"bone_rotation_matrix", 8},
        {"local_to_world_transform_matrix", 9},
        {"hit_box", 12},
        {"view_cone", 13},
        {"view_plane_frustum", 14},
        {"bounding_sphere", 15},
        {"screen_rectangle", 16},
        // The whole name equal to a suffix without its '_'.
        {"influence", 0},
        {"rotation", 6},
        {"visibility", 0},
        {"translation_velocity", 1},
        {"transform_matrix", 9},
        {"index", 11},
        {"rectangle", 16},
        // Neither prefix nor suffix.
        {"rotation_of_head", -1},
        {"xrotation", -1},
        {"", -1},
        {"_", -1},
    };
    for (const CASE &test_case : case_array)
        EXPECT_EQ(GetFieldValueKind(test_case.Name), test_case.Kind) << test_case.Name;

    // Indexed by kind: kind 0 is one real, kinds 1 to 3 are three, kinds 4 to 7 are four. A real
    // takes 4 bytes, so kind 1 has 12 bytes and kind 7 has 16.
    const INT32 real_count_array[] = {1, 3, 3, 3, 4, 4, 4, 4};
    for (INT32 kind = 0; kind < 8; ++kind)
    {
        EXPECT_EQ(GetValueRealCount(kind), real_count_array[kind]) << kind;
        EXPECT_EQ(GetValueByteCount(kind), 4 * real_count_array[kind]) << kind;
    }
    // Both the kind of an unmatched name, -1, and the kinds from 8 on that are tried here report
    // size 0, although 8 and 16 are kinds that names do yield.
    EXPECT_EQ(GetValueRealCount(-1), 0);
    EXPECT_EQ(GetValueRealCount(8), 0);
    EXPECT_EQ(GetValueByteCount(16), 0);
}

TEST(VariableStackTable, IdentifiersAreDenseInFirstUseOrder)
{
    // A table of its own starts empty, so the expected identifiers do not depend on what other
    // tests entered in the shared one.
    VARIABLE_STACK_TABLE table;
    EXPECT_EQ(table.GetFieldIdentifier(PRIMITIVE_NAME("center_rotation")), 0);
    EXPECT_EQ(table.GetFieldIdentifier(PRIMITIVE_NAME("center_rotation")), 0);
    EXPECT_EQ(table.GetEntryCount(), 1);
    EXPECT_EQ(table.GetFieldIdentifier(PRIMITIVE_NAME("center_translation")), 1);
    EXPECT_EQ(table.GetFieldIdentifier(PRIMITIVE_NAME("head_something")), 2);
    // Asking again after other names have been added still finds the first entry, and the count
    // stays at 3.
    EXPECT_EQ(table.GetFieldIdentifier(PRIMITIVE_NAME("center_rotation")), 0);
    EXPECT_EQ(table.GetEntryCount(), 3);

    const VARIABLE_STACK_TABLE_ENTRY &entry = table.GetEntry(0);
    EXPECT_STREQ(entry.Name.GetNameCharacters(), "center_rotation");
    EXPECT_EQ(entry.ValueKind, 6);
    // GetFieldIdentifier gives a new entry the word 3; AddEntry, further down, stores the word its
    // caller passes.
    EXPECT_EQ(entry.InsertionWord, 3);
    // A fresh entry has weight 1 and zero reals in each slot.
    for (INT32 slot = 0; slot < VARIABLE_STACK_TABLE_ENTRY::SLOT_COUNT; ++slot)
    {
        EXPECT_EQ(entry.InfluenceWeightArray[slot], 1.0f);
        for (INT32 real = 0; real < VARIABLE_STACK_TABLE_ENTRY::SLOT_REAL_COUNT; ++real)
            EXPECT_EQ(entry.ValueSlotArray[slot][real], 0.0f);
    }
    EXPECT_EQ(table.GetEntry(1).ValueKind, 1);
    EXPECT_EQ(table.GetEntry(2).ValueKind, -1);

    // An existing name keeps its first kind and word.
    EXPECT_EQ(table.AddEntry(PRIMITIVE_NAME("center_translation"), 9, 7), 1);
    EXPECT_EQ(table.GetEntry(1).ValueKind, 1);
    EXPECT_EQ(table.GetEntry(1).InsertionWord, 3);
    // For a new name AddEntry stores the kind and word as passed and returns the new index, here 3
    // because three entries came before.
    EXPECT_EQ(table.AddEntry(PRIMITIVE_NAME("given_kind"), 9, 7), 3);
    EXPECT_EQ(table.GetEntry(3).ValueKind, 9);
    EXPECT_EQ(table.GetEntry(3).InsertionWord, 7);

    INT32 index = 0;
    EXPECT_TRUE(table.FindEntry(PRIMITIVE_NAME("head_something"), index));
    EXPECT_EQ(index, 2);
    // A miss still writes the index: it becomes the entry count, 4, which is the identifier the
    // next new name would get. The stream test below relies on this.
    EXPECT_FALSE(table.FindEntry(PRIMITIVE_NAME("never_entered_here"), index));
    EXPECT_EQ(index, 4);
}

TEST(VariableStackTable, TheEntryPointerFollowsTheGrowingTable)
{
    VARIABLE_STACK_TABLE *table = VARIABLE_STACK_TABLE::GetInstance();
    ASSERT_NE(table, nullptr);
    // Taken before the table grows, so that the checks after the loop show an early entry
    // surviving with its name and kind.
    const UINT16 first = GetIdentifier("variable_test_growth_first_rotation");
    std::vector<UINT16> identifier_array;
    // The temporary string lives until the end of the full expression, so the pointer from c_str
    // is valid throughout the call.
    for (INT32 index = 0; index < 300; ++index)
        identifier_array.push_back(GetIdentifier(("variable_test_growth_" + std::to_string(index)).c_str()));
    // New names entered one after another get consecutive identifiers; nothing else may enter a
    // name in between.
    for (INT32 index = 1; index < 300; ++index)
        EXPECT_EQ(identifier_array[index], identifier_array[index - 1] + 1);
    EXPECT_STREQ(VARIABLE_STACK_TABLE::GetInstanceEntry(first).Name.GetNameCharacters(),
                 "variable_test_growth_first_rotation");
    EXPECT_EQ(VARIABLE_STACK_TABLE::GetInstanceEntry(first).ValueKind, 6);
    // Compares addresses, not contents: the static access must reach the same object as the table
    // itself, even for the last entry added after growth.
    EXPECT_EQ(&VARIABLE_STACK_TABLE::GetInstanceEntry(identifier_array.back()),
              &table->GetEntry(identifier_array.back()));
    // NO_IDENTIFIER is no index of the table, so its name is the empty text.
    EXPECT_STREQ(VARIABLE_STACK_TABLE::GetEntryNameCharacters(VARIABLE_FIELD::NO_IDENTIFIER), "");
}

TEST(VariableField, StreamsCarryTheNameAndReadingEntersNewNames)
{
    VARIABLE_FIELD field(GetIdentifier("variable_test_stream_translation"));
    std::vector<UINT8> bytes = WriteBinary(VARIABLE_FIELD::GetStaticMetaType(), &field);
    const std::string name = "variable_test_stream_translation";
    // The layout is a 4-byte character count and then the characters without a terminator: 4 + 32
    // = 36 bytes for this name.
    ASSERT_EQ(bytes.size(), 4 + name.size());
    EXPECT_EQ(std::string(bytes.begin() + 4, bytes.end()), name);

    // Reading keeps the binding count and raises the flag.
    VARIABLE_FIELD read;
    // One binding and a lowered flag differ from a new field's state, so the checks below can tell
    // what reading kept and what it changed.
    read.IncrementBindingCount();
    read.ClearItHasChanged();
    EXPECT_EQ(ReadBinary(VARIABLE_FIELD::GetStaticMetaType(), &read, bytes), "");
    EXPECT_EQ(read.GetIdentifier(), field.GetIdentifier());
    EXPECT_EQ(read.GetBindingCount(), 1);
    EXPECT_TRUE(read.ItHasChanged());

    // A name never seen before enters the table with the kind its name implies.
    const std::string new_name = "variable_test_never_seen_before_sphere";
    INT32 index = 0;
    // The name must not have been entered earlier in the process. The failed search leaves in
    // index the identifier that reading is expected to assign.
    ASSERT_FALSE(VARIABLE_STACK_TABLE::GetInstance()->FindEntry(PRIMITIVE_NAME(new_name.c_str()), index));
    // Builds the stream by hand with the low byte of the count first; the name is shorter than 256
    // characters, so the other three bytes are 0.
    bytes = {UINT8(new_name.size()), 0, 0, 0};
    bytes.insert(bytes.end(), new_name.begin(), new_name.end());
    EXPECT_EQ(ReadBinary(VARIABLE_FIELD::GetStaticMetaType(), &read, bytes), "");
    EXPECT_EQ(read.GetIdentifier(), index);
    EXPECT_STREQ(read.GetNameCharacters(), new_name.c_str());
    EXPECT_EQ(VARIABLE_STACK_TABLE::GetInstanceEntry(read.GetIdentifier()).ValueKind, 15);

    // An unnamed field writes the empty name and reads back unnamed.
    VARIABLE_FIELD unnamed;
    bytes = WriteBinary(VARIABLE_FIELD::GetStaticMetaType(), &unnamed);
    EXPECT_EQ(bytes, (std::vector<UINT8>{0, 0, 0, 0}));
    // The target still holds the identifier of the sphere name, so this shows that an empty name
    // removes an identifier already set.
    EXPECT_EQ(ReadBinary(VARIABLE_FIELD::GetStaticMetaType(), &read, bytes), "");
    EXPECT_EQ(read.GetIdentifier(), VARIABLE_FIELD::NO_IDENTIFIER);
}

TEST(VariableField, HostileNamesLeaveTheFieldAsItWas)
{
    const std::vector<std::vector<UINT8>> hostile_array = {
        {},                                 // nothing
        {5, 0, 0},                          // a cut count
        {5, 0, 0, 0, 'a', 'b'},             // fewer characters than the count
        {0xFF, 0xFF, 0xFF, 0x7F, 'a'},      // a huge count
        {0x00, 0x00, 0x00, 0x80, 'a', 'b'}, // a negative count
    };
    // ReadBinary returns an error text, empty on success. Each input must give an error and leave
    // the target untouched, for a field and for a name alike.
    for (const std::vector<UINT8> &bytes : hostile_array)
    {
        // Identifier 7 need not exist in the table, because reading never looks up the old name.
        // With the flag lowered, a wrongly raised one would show in Header.
        VARIABLE_FIELD field(7);
        field.ClearItHasChanged();
        EXPECT_NE(ReadBinary(VARIABLE_FIELD::GetStaticMetaType(), &field, bytes), "") << bytes.size();
        EXPECT_EQ(field.Header, 0x00000007u) << bytes.size();
        VARIABLE_NAME name;
        name.Value = 3;
        EXPECT_NE(ReadBinary(VARIABLE_NAME::GetStaticMetaType(), &name, bytes), "") << bytes.size();
        EXPECT_EQ(name.Value, 3) << bytes.size();
    }
}

TEST(VariableName, HoldsAnIdentifierAndStreamsItsName)
{
    VARIABLE_NAME name;
    EXPECT_EQ(name.Value, NO_INDEX);
    EXPECT_STREQ(name.GetText(), "");
    name.SetText(PRIMITIVE_TEXT("variable_test_name_position"));
    // SetText goes through the same shared table, so looking the text up again yields the
    // identifier already stored.
    EXPECT_EQ(name.Value, GetIdentifier("variable_test_name_position"));
    EXPECT_STREQ(name.GetText(), "variable_test_name_position");

    const std::vector<UINT8> bytes = WriteBinary(VARIABLE_NAME::GetStaticMetaType(), &name);
    VARIABLE_NAME read;
    EXPECT_EQ(ReadBinary(VARIABLE_NAME::GetStaticMetaType(), &read, bytes), "");
    EXPECT_EQ(read.Value, name.Value);

    // None writes the empty name and reads back as none.
    const VARIABLE_NAME none;
    VARIABLE_NAME none_copy = none;
    // The target holds a real identifier from the read above, so NO_INDEX afterwards must come
    // from this read.
    EXPECT_EQ(ReadBinary(VARIABLE_NAME::GetStaticMetaType(), &read,
                         WriteBinary(VARIABLE_NAME::GetStaticMetaType(), &none_copy)),
              "");
    EXPECT_EQ(read.Value, NO_INDEX);
    EXPECT_EQ(VARIABLE_NAME::GetStaticMetaType()->GetByteCount(), 4);
}
