/*
 * Checks the array, reference and link types of the combat graph from three sides: their
 * registration, their text and binary forms, and their use from Lua. The helpers at the top turn a
 * value into text or bytes and back through its meta type, so the tests compare plain strings and
 * byte vectors. The Lua tests share a fixture that builds one state with three transitions and
 * publishes it as the global "state". Several tests depend on lifetimes: references keep their
 * target alive, links do not, and scopes are closed on purpose to show the difference.
 */
#include "COMMON/EXECUTION/game_judoka_pair_state.h"
#include "COMMON/GENERATED/game_judoka_pair_state_ref_array.h"
#include "KERNEL/COMMON/META/OBJECT/TEST/meta_lua_test_state.h"
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_type_table.h"
#include "KERNEL/COMMON/META/module_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// A state that records its tag when it is destroyed.
class RECORDED_STATE : public GAME_JUDOKA_PAIR_STATE
{
public:
    // The record is held by reference, so the vector must outlive the states; the test declares it
    // before the array that owns them.
    RECORDED_STATE(INT32 tag, std::vector<INT32> &record) : Tag(tag), Record(record) {}
    ~RECORDED_STATE() override { Record.push_back(Tag); }

private:
    INT32 Tag;
    std::vector<INT32> &Record;
};

// The text form of a value through its type.
std::string ToText(META_TYPE *type, void *value)
{
    META_TEXT text;
    type->ToText(value, text, META_TEXT_CONVERSION_ToText);
    return text.GetCharacters();
}

// The bytes of the value's attributes on a plain binary stream.
std::vector<UINT8> WriteAttributes(META_TYPE *type, void *value)
{
    TEST_MEMORY_STREAM stream;
    stream.OpenBinaryOutput();
    // The attributes are written directly, so the bytes of an array start with its count.
    type->SerializeAttributes(value, stream);
    stream.Close();
    return stream.Bytes;
}

// Reads the value's attributes from the bytes; returns the error raised, "" when none.
std::string ReadAttributes(META_TYPE *type, void *value, const std::vector<UINT8> &bytes)
{
    TEST_MEMORY_STREAM stream;
    stream.Bytes = bytes;
    stream.OpenBinaryInput();
    type->SerializeAttributes(value, stream);
    // Taking the error also clears it for the next call; while one is pending, SerializeAttributes
    // of these types returns at once and reads nothing.
    std::string error = TakePendingErrorMessage();
    stream.CloseBase();
    return error;
}

// The 4-byte little-endian count at the start of the bytes.
UINT32 ReadCount(const std::vector<UINT8> &bytes)
{
    // Fewer than four bytes give 0xFFFFFFFF, which matches no count expected here. Each byte is
    // widened before its shift, so the top byte cannot overflow a signed int; {3, 0, 0, 0} gives
    // 3.
    return bytes.size() < 4
               ? 0xFFFFFFFFu
               : UINT32(bytes[0]) | UINT32(bytes[1]) << 8 | UINT32(bytes[2]) << 16 | UINT32(bytes[3]) << 24;
}
} // namespace

TEST(GameGeneratedTypes, BuildGeneratedRegistersTheEightTypesAndBothScriptClasses)
{
    const MODULE_ENTRY *entry = nullptr;
    for (INT32 index = 0; index < GetModuleCount(); ++index)
    {
        if (std::string(GetModuleEntry(index).Name) == "BUILD_GENERATED")
            entry = &GetModuleEntry(index);
    }
    // An assertion that stops the test, because the lines below dereference the entry.
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->DependencyList, "MEMORY META");
    EXPECT_STREQ(entry->LibraryName, "QOR_KERNEL");
    EXPECT_EQ(entry->ShutdownFunction, nullptr);
    // The init function runs before the lookups below, which expect the types and script classes
    // it registers.
    entry->RunInitFunction();

    // One expected type: an ItemTypeName of nullptr means that the type is not an array and must
    // have no item type.
    struct CASE
    {
        const char *Name;
        bool ItIsReference;
        bool ItIsLink;
        const char *ItemTypeName;
    };
    const CASE cases[] = {
        {"GAME_COMBAT_PARAMETER_CONDITION_ARRAY", false, false, "GAME_COMBAT_PARAMETER_CONDITION"},
        {"GAME_JUDOKA_PAIR_STATE_LINK", false, true, nullptr},
        {"GAME_JUDOKA_PAIR_STATE_REF", true, false, nullptr},
        {"GAME_JUDOKA_PAIR_STATE_REF_ARRAY", false, false, "GAME_JUDOKA_PAIR_STATE_REF"},
        {"GAME_JUDOKA_PAIR_STATE_TRANSITION_ARRAY", false, false, "GAME_JUDOKA_PAIR_STATE_TRANSITION"},
        {"GAME_JUDOKA_PAIR_STATE_TRANSITION_CONDITION_ARRAY", false, false,
         "GAME_JUDOKA_PAIR_STATE_TRANSITION_CONDITION"},
        {"GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK", false, true, nullptr},
        {"GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK_ARRAY", false, false,
         "GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK"},
    };
    for (const CASE &test_case : cases)
    {
        META_TYPE *type = META_TYPE_TABLE::GetInstance().GetType(META_TEXT(test_case.Name));
        ASSERT_NE(type, nullptr) << test_case.Name;
        EXPECT_FALSE(type->ItIsSimple()) << test_case.Name;
        EXPECT_EQ(type->ItIsReference(), test_case.ItIsReference) << test_case.Name;
        EXPECT_EQ(type->ItIsLink(), test_case.ItIsLink) << test_case.Name;
        if (test_case.ItemTypeName == nullptr)
            EXPECT_EQ(type->GetItemType(), nullptr) << test_case.Name;
        else
        {
            ASSERT_NE(type->GetItemType(), nullptr) << test_case.Name;
            EXPECT_STREQ(type->GetItemType()->GetName().GetCharacters(), test_case.ItemTypeName);
        }
    }
    // The names are collected first so that they can be counted: exactly 1 catches a missing
    // binding as well as one registered twice.
    std::vector<std::string> binding_names;
    for (INT32 index = 0; index < GetLuaBindingCount(); ++index)
        binding_names.push_back(GetLuaBinding(index).GetName());
    for (const char *name :
         {"GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK", "GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK_ARRAY"})
        EXPECT_EQ(std::count(binding_names.begin(), binding_names.end(), name), 1) << name;
}

TEST(GameGeneratedTypes, ArraysGrowByStepsKeepTheirBlockAndDestroyTheLastItemsFirst)
{
    std::vector<INT32> record;
    GAME_JUDOKA_PAIR_STATE_REF_ARRAY array;
    // From an empty array the block is exact, 5 items for a count of 5. Growing an existing block
    // rounds up to the step instead, so 7 items get a capacity of 8.
    array.SetItemCount(5);
    EXPECT_EQ(array.GetCurrentCapacity(), 5) << "a first block holds exactly the count";
    array.SetItemCount(7);
    EXPECT_EQ(array.GetCurrentCapacity(), 8) << "step 4: the next multiple of 4 above 7";
    for (INT32 index = 0; index < 7; ++index)
        array[index] = new RECORDED_STATE(index, record);

    // Items 3 to 6 go, the last one first, and items 0 to 2 stay in the same block of 8.
    array.SetItemCount(3);
    EXPECT_EQ(array.GetItemCount(), 3);
    EXPECT_EQ(array.GetCurrentCapacity(), 8) << "shrinking keeps the block";
    EXPECT_EQ(record, (std::vector<INT32>{6, 5, 4, 3}));

    array.SetItemCount(0);
    EXPECT_EQ(array.GetCurrentCapacity(), 0) << "emptying frees a block of more than one item";
    EXPECT_EQ(record, (std::vector<INT32>{6, 5, 4, 3, 2, 1, 0}));

    // Contrast with the emptying above: the block of 8 was freed, but a block of one item is kept
    // when the count returns to 0.
    array.SetItemCount(1);
    array.SetItemCount(0);
    EXPECT_EQ(array.GetCurrentCapacity(), 1) << "a block of one item stays";
}

TEST(GameGeneratedTypes, ReferencesAndLinksPrintAsAnAddressOrZero)
{
    GAME_JUDOKA_PAIR_STATE_REF reference;
    EXPECT_EQ(ToText(GAME_JUDOKA_PAIR_STATE_REF::GetStaticMetaType(), &reference), "0");

    // Declared outside the block below so that the link outlives the only owner of its state.
    GAME_JUDOKA_PAIR_STATE_LINK link;
    {
        GAME_JUDOKA_PAIR_STATE_REF owner(new GAME_JUDOKA_PAIR_STATE);
        link = owner.Get();
        EXPECT_EQ(ToText(GAME_JUDOKA_PAIR_STATE_LINK::GetStaticMetaType(), &link),
                  "@obj_" + std::to_string(reinterpret_cast<uintptr_t>(owner.Get())));
    }
    // The owner's scope has ended and the link did not keep the state alive, so it reads as null
    // and not as a stale address.
    EXPECT_EQ(ToText(GAME_JUDOKA_PAIR_STATE_LINK::GetStaticMetaType(), &link), "0") << "its state is gone";

    // This counted reference keeps the transition alive for the checks, since the array holds only
    // links.
    COUNTED_REF_TO_<GAME_JUDOKA_PAIR_STATE_TRANSITION> transition(new GAME_JUDOKA_PAIR_STATE_TRANSITION);
    GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK_ARRAY links;
    links.SetItemCount(2);
    links[1] = transition.Get();
    // Each item gives one line with its own text after "+=", so the unset item 0 prints as 0 and
    // item 1 as an address.
    EXPECT_EQ(ToText(GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK_ARRAY::GetStaticMetaType(), &links),
              "    += 0\n    += @obj_" + std::to_string(reinterpret_cast<uintptr_t>(transition.Get())) +
                  "\n");
    links.SetEmpty();
    EXPECT_EQ(ToText(GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK_ARRAY::GetStaticMetaType(), &links), "");
}

TEST(GameGeneratedTypes, ArraysStreamTheirCountThenTheirItems)
{
    META_TYPE *type = GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK_ARRAY::GetStaticMetaType();
    GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK_ARRAY written;
    written.SetItemCount(3);
    // Three unset links make the size easy to predict: 4 bytes of count and 3 * 4 bytes of null
    // references, 16 in all.
    const std::vector<UINT8> bytes = WriteAttributes(type, &written);
    EXPECT_EQ(ReadCount(bytes), 3u);
    EXPECT_EQ(bytes.size(), size_t(4 + 3 * 4)) << "three null object references";

    GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK_ARRAY read;
    // Starts with more items than the stream holds, so that the read has to shrink the array from
    // 5 to 3.
    read.SetItemCount(5);
    EXPECT_EQ(ReadAttributes(type, &read, bytes), "");
    EXPECT_EQ(read.GetItemCount(), 3) << "resized to the stored count";

    // Four 0xFF bytes are -1 as a signed count, which is raised to 0 and empties the array without
    // an error.
    EXPECT_EQ(ReadAttributes(type, &read, {0xFF, 0xFF, 0xFF, 0xFF}), "") << "a negative count reads as 0";
    EXPECT_EQ(read.GetItemCount(), 0);

    read.SetItemCount(2);
    // The count is 0x40000000, over a thousand million items, with a single byte left after it. An
    // item is taken to need at least one byte, so the read is refused before the array is resized.
    EXPECT_NE(ReadAttributes(type, &read, {0x00, 0x00, 0x00, 0x40, 0x00}), "")
        << "a count the bytes cannot hold";
    EXPECT_EQ(read.GetItemCount(), 2) << "nothing changes";
    // Two bytes cannot hold the 4-byte count, so the read fails before any item is reached.
    EXPECT_NE(ReadAttributes(type, &read, {0x02, 0x00}), "") << "a cut count";
}

TEST(GameGeneratedTypes, VectorsStreamTheirFixedCountAndRefuseAnother)
{
    GAME_JUDOKA_PAIR_STATE state;
    META_TYPE *filtered_type = GAME_JUDOKA_PAIR_STATE::GetStaticMetaType()
                                   ->GetAttributeByName("FilteredStateTransitionTableTable")
                                   ->GetType();
    const std::vector<UINT8> filtered_bytes =
        WriteBinary(filtered_type, &state.FilteredStateTransitionTableTable);
    // The vector has a fixed 19 entries and still writes its count. The whole is 4 + 19 * 8 = 156
    // bytes, as each empty array takes 8.
    EXPECT_EQ(ReadCount(filtered_bytes), 19u);
    EXPECT_EQ(filtered_bytes.size(), size_t(4 + 19 * 8))
        << "19 empty link arrays, each its identity and count";

    GAME_JUDOKA_PAIR_STATE_TRANSITION transition;
    transition.PlayerAction[0] = GAME_COMBAT_PLAYER_ACTION_Hip;
    transition.PlayerAction[1] = GAME_COMBAT_PLAYER_ACTION_Up;
    META_TYPE *action_type =
        GAME_JUDOKA_PAIR_STATE_TRANSITION::GetStaticMetaType()->GetAttributeByName("PlayerAction")->GetType();
    std::vector<UINT8> action_bytes = WriteBinary(action_type, &transition.PlayerAction);
    // The count 2 comes first, then the two actions as 4-byte little-endian values, 3 for Hip and
    // 7 for Up.
    EXPECT_EQ(action_bytes, (std::vector<UINT8>{2, 0, 0, 0, 3, 0, 0, 0, 7, 0, 0, 0}));

    // The count is raised to 3 and four bytes are added for a third item, so the data is long
    // enough and the error can come only from a count that differs from the fixed 2.
    action_bytes[0] = 3;
    action_bytes.insert(action_bytes.end(), {0, 0, 0, 0});
    GAME_JUDOKA_PAIR_STATE_TRANSITION read;
    EXPECT_NE(ReadBinary(action_type, &read.PlayerAction, action_bytes), "");
    // The fresh transition keeps its default action, which shows that the count is checked before
    // any item is stored.
    EXPECT_EQ(read.PlayerAction[0], GAME_COMBAT_PLAYER_ACTION_None) << "nothing was read";
}

namespace
{
// A state of three transitions, the first and the third showing their cue, in a Lua state.
class GameGeneratedLuaTest : public META_LUA_TEST_STATE
{
protected:
    void SetUp() override
    {
        META_LUA_TEST_STATE::SetUp();
        State_ = new GAME_JUDOKA_PAIR_STATE;
        // Owner takes a counted reference at once; State_ is only a raw pointer for easy access
        // and owns nothing.
        Owner = State_;
        for (INT32 index = 0; index < 3; ++index)
            State_->AddTransition(State_).ZoneLength = index + 1;
        State_->GetTransition(0)->SetBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItDisplayVisualCue, true);
        State_->GetTransition(2)->SetBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItDisplayVisualCue, true);
        // The bits are set before this call, because the filtered tables are built from them.
        State_->FillFilteredTables();
        State_->PushToLua(State);
        SetGlobal("state");
    }
    void TearDown() override
    {
        // The base teardown runs while Owner still holds the state; the fixture's own reference is
        // dropped last.
        META_LUA_TEST_STATE::TearDown();
        Owner.Reset();
    }

    GAME_JUDOKA_PAIR_STATE *State_ = nullptr;
    GAME_JUDOKA_PAIR_STATE_REF Owner;
};
} // namespace

TEST_F(GameGeneratedLuaTest, AFilteredTableListsTheTransitionsOfItsBitInOrder)
{
    // Table 15 belongs to the visual cue bit, set on the first and third transitions, so it holds
    // two links whose zone sizes are 1 and 3.
    EXPECT_EQ(EvaluateNumber("return state:GetFilteredTable(15):GetItemCount()"), 2.0);
    EXPECT_EQ(EvaluateNumber("return state:GetFilteredTable(15):GetItemAtIndex(0):GetValue():GetZoneSize()"),
              1.0);
    // A fractional index is cut, not rounded: 1.9 reads item 1, the third transition.
    EXPECT_EQ(
        EvaluateNumber("return state:GetFilteredTable(15):GetItemAtIndex(1.9):GetValue():GetZoneSize()"),
        3.0);
    // No transition in the fixture has the bit of table 14, so that table is empty.
    EXPECT_EQ(EvaluateNumber("return state:GetFilteredTable(14):GetItemCount()"), 0.0);
    // Valid indices are 0 and 1; index 2 equals the count and is already outside.
    EXPECT_EQ(Run("assert(state:GetFilteredTable(15):GetItemAtIndex(2) == nil)"), "") << "out of range: nil";
    EXPECT_EQ(Run("assert(state:GetFilteredTable(15):GetItemAtIndex(-1) == nil)"), "");
}

TEST_F(GameGeneratedLuaTest, OneArrayHasOneScriptObjectAndEachItemPushIsANewLink)
{
    GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK_ARRAY &table = State_->GetFilteredTable(15);
    // The counts are compared with a starting value taken here, so the test does not depend on how
    // many references the fixture already holds.
    const UINT16 reference_count = table.GetReferenceCount();
    EXPECT_EQ(Run("a = state:GetFilteredTable(15) b = state:GetFilteredTable(15) assert(rawequal(a, b))"),
              "");
    // Two pushes of the same array share one script object, so the count rises by one and not by
    // two.
    EXPECT_EQ(table.GetReferenceCount(), reference_count + 1);
    const META_COUNTED_OBJECT *transition = State_->GetTransition(0)->GetCountedObject();
    const UINT16 link_count = transition->GetLinkCount();
    // Collecting first removes leftover script objects, which could otherwise vanish later and
    // disturb the entry count.
    Collect();
    const INT32 entry_count = CountObjectEntries();
    // Both links are separate script objects, but their values are one shared transition object:
    // x, y and t make three new entries.
    EXPECT_EQ(Run("x = a:GetItemAtIndex(0) y = a:GetItemAtIndex(0) assert(not rawequal(x, y))"
                  " t = x:GetValue() assert(rawequal(t, y:GetValue()))"),
              "");
    EXPECT_EQ(transition->GetLinkCount(), link_count + 2) << "each script link holds its own link";
    EXPECT_EQ(CountObjectEntries(), entry_count + 3) << "both links and the transition";
    // Clearing y gives back its own link only, and x still points to the transition.
    EXPECT_EQ(Run("y:SetNull() assert(y:IsNull() and not x:IsNull())"), "");
    EXPECT_EQ(transition->GetLinkCount(), link_count + 1);
    // The globals must be cleared before the collection, since an object still reachable from a
    // script is not collected.
    EXPECT_EQ(Run("a, b, x, y, t = nil, nil, nil, nil, nil"), "");
    Collect();
    EXPECT_EQ(table.GetReferenceCount(), reference_count) << "\"__gc\" released the array";
    EXPECT_EQ(transition->GetLinkCount(), link_count) << "and the links";
}

TEST_F(GameGeneratedLuaTest, AScriptLinkReadsNullOnceItsTransitionIsGone)
{
    // A link made by a script starts as null, and its value is nil.
    EXPECT_EQ(Run("empty = GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK.new() assert(empty:IsNull())"
                  " assert(empty:GetValue() == nil)"),
              "");
    GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK_ARRAY array;
    array.SetItemCount(1);
    {
        // The counted reference lives only in this block; the array and the script link both point
        // to the transition without owning it.
        COUNTED_REF_TO_<GAME_JUDOKA_PAIR_STATE_TRANSITION> transition(new GAME_JUDOKA_PAIR_STATE_TRANSITION);
        array[0] = transition.Get();
        array.PushToLua(State);
        SetGlobal("array");
        EXPECT_EQ(Run("link = array:GetItemAtIndex(0) assert(not link:IsNull())"), "");
    }
    // The transition died with the block, so the link that the script kept now reads as null.
    EXPECT_EQ(Run("assert(link:IsNull()) assert(link:GetValue() == nil)"), "");
    EXPECT_EQ(ToText(GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK::GetStaticMetaType(), &array[0]), "0");
    // A link taken from the array after the death is null too, and clearing a link that is already
    // dead raises no error.
    EXPECT_EQ(
        Run("link2 = array:GetItemAtIndex(0) assert(link2:IsNull()) link:SetNull() assert(link:IsNull())"),
        "");
    // The array is a local of this test, so the script objects that refer to it are released and
    // collected before it goes out of scope.
    EXPECT_EQ(Run("array, link, link2 = nil, nil, nil"), "");
    Collect();
}
