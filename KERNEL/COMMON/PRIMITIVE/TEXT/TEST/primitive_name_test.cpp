#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_hash_text.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name_text_table.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_static_text.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_identifier.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_volatile_name.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
// Interned while static objects are constructed, before any test runs.
const PRIMITIVE_NAME StaticName("NAME_OF_STATIC_INITIALISATION");

// Each test works on a fresh table; the process's table comes back afterwards.
class PrimitiveNameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ProcessTable = PRIMITIVE_NAME_TEXT_TABLE::GetInstance();
        PRIMITIVE_NAME_TEXT_TABLE::SetInstance(new PRIMITIVE_NAME_TEXT_TABLE);
    }
    void TearDown() override
    {
        PRIMITIVE_NAME_TEXT_TABLE::SetInstance(ProcessTable.Get());
        ClearPendingError();
    }
    static PRIMITIVE_NAME_TEXT_TABLE &GetTable() { return *PRIMITIVE_NAME_TEXT_TABLE::GetInstance(); }

    COUNTED_REF_TO_<PRIMITIVE_NAME_TEXT_TABLE> ProcessTable;
};
} // namespace

TEST(PrimitiveNameStaticTest, NamesWorkFromStaticInitialisationAndTheTableShutsDownWithTheModules)
{
    EXPECT_STREQ(StaticName.GetNameCharacters(), "NAME_OF_STATIC_INITIALISATION");
    EXPECT_EQ(PRIMITIVE_NAME("NAME_OF_STATIC_INITIALISATION"), StaticName);

    bool it_is_registered = false;
    for (INT32 index = 0; index < GetModuleCount(); ++index)
    {
        const MODULE_ENTRY &entry = GetModuleEntry(index);
        if (std::strcmp(entry.Name, "PRIMITIVE_NAME_TEXT_TABLE") == 0)
        {
            it_is_registered =
                entry.ShutdownFunction != nullptr && IsWordInList("MEMORY", entry.DependencyList);
            EXPECT_STREQ(entry.LibraryName, "QOR_KERNEL");
        }
    }
    EXPECT_TRUE(it_is_registered);
}

TEST_F(PrimitiveNameTest, EqualTextsShareOneIndexAndTheEmptyNameNeedsNoTable)
{
    PRIMITIVE_NAME_TEXT_TABLE::SetInstance(nullptr);
    PRIMITIVE_NAME empty("");
    PRIMITIVE_NAME unset;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty, unset);
    EXPECT_STREQ(empty.GetNameCharacters(), "");
    EXPECT_EQ(empty.GetHashCode(), 0x811C9DC5u);
    EXPECT_FALSE(PRIMITIVE_NAME_TEXT_TABLE::HasInstance());

    PRIMITIVE_NAME first("a");
    EXPECT_TRUE(PRIMITIVE_NAME_TEXT_TABLE::HasInstance());
    EXPECT_EQ(first.GetIndex(), 1);
    EXPECT_EQ(first.GetHashCode(), 0x050C5D7Eu);
    EXPECT_EQ(PRIMITIVE_NAME(PRIMITIVE_TEXT("a")), first);
    PRIMITIVE_NAME upper("A");
    EXPECT_EQ(upper.GetIndex(), 2);
    EXPECT_NE(upper, first);
    EXPECT_STREQ(upper.GetText().GetCharacters(), "A");
    EXPECT_TRUE(upper.GetText().IsPermanent());
    EXPECT_TRUE(PRIMITIVE_NAME().GetText().IsPermanent());
    EXPECT_EQ(GetTable().GetEntryCount(), 3);
}

TEST_F(PrimitiveNameTest, FreedVolatileEntriesAreReusedMostRecentFirst)
{
    PRIMITIVE_VOLATILE_NAME abc("abc");
    const INT32 abc_index = abc.GetIndex();
    EXPECT_EQ(abc_index, 1);
    EXPECT_FALSE(abc.GetText().IsPermanent());
    abc.Clear();
    EXPECT_EQ(GetTable().GetFreeIndexCount(), 1);
    EXPECT_STREQ(GetTable().GetEntry(abc_index).GetCharacters(), "abc");

    // Asked again before any new text: the same entry, taken off the free stack.
    abc.SetText("abc");
    EXPECT_EQ(abc.GetIndex(), abc_index);
    EXPECT_EQ(GetTable().GetFreeIndexCount(), 0);
    EXPECT_EQ(abc.GetText().GetUseCount(), 1);

    // A new text first: it takes the entry, and "abc" makes a new one.
    abc.Clear();
    PRIMITIVE_NAME xyz("xyz");
    EXPECT_EQ(xyz.GetIndex(), abc_index);
    abc.SetText("abc");
    EXPECT_EQ(abc.GetIndex(), 2);
    EXPECT_EQ(xyz, PRIMITIVE_NAME("xyz"));

    // The most recently freed index is reused first.
    PRIMITIVE_VOLATILE_NAME other("other");
    abc.Clear();
    other.Clear();
    EXPECT_EQ(GetTable().GetFreeIndexCount(), 2);
    EXPECT_EQ(PRIMITIVE_NAME("first new").GetIndex(), 3);
    EXPECT_EQ(PRIMITIVE_NAME("second new").GetIndex(), 2);
    EXPECT_EQ(GetTable().GetEntryCount(), 4);
}

TEST_F(PrimitiveNameTest, VolatileNamesCountTheirUses)
{
    PRIMITIVE_VOLATILE_NAME first("shared");
    PRIMITIVE_VOLATILE_NAME second(first);
    PRIMITIVE_VOLATILE_NAME third;
    third = second;
    third = third;
    EXPECT_EQ(first.GetText().GetUseCount(), 3);
    second.SetText("shared");
    EXPECT_EQ(first.GetText().GetUseCount(), 3);
    second.SetText("");
    third.Clear();
    EXPECT_EQ(first.GetText().GetUseCount(), 1);
    EXPECT_EQ(GetTable().GetFreeIndexCount(), 0);
    {
        PRIMITIVE_VOLATILE_NAME scoped("scoped");
        EXPECT_EQ(scoped.GetHashCode(), PRIMITIVE_TEXT("scoped").GetHashCode());
    }
    EXPECT_EQ(GetTable().GetFreeIndexCount(), 1);

    // A permanent request makes the entry permanent: its volatile uses no longer free it.
    const PRIMITIVE_NAME permanent("shared");
    EXPECT_EQ(permanent.GetIndex(), first.GetIndex());
    EXPECT_TRUE(permanent.GetText().IsPermanent());
    first.Clear();
    EXPECT_EQ(GetTable().GetFreeIndexCount(), 1);
    EXPECT_STREQ(permanent.GetNameCharacters(), "shared");
    PRIMITIVE_VOLATILE_NAME again("shared");
    EXPECT_EQ(again.GetIndex(), permanent.GetIndex());
}

TEST_F(PrimitiveNameTest, ReusedEntriesKeepEveryOtherTextFindable)
{
    // Thousands of volatile names freed and replaced in a pinned pseudo-random order: every
    // reuse takes an old text out of the index, which moves the texts probed after it; each
    // text still held must answer its own index, and a dropped text must get a new entry.
    constexpr INT32 NAME_COUNT = 3000;
    std::vector<PRIMITIVE_VOLATILE_NAME> names(NAME_COUNT);
    std::map<std::string, INT32> held_indexes;
    std::vector<std::string> dropped_texts;
    UINT32 random_word = 12345u;
    const auto get_random = [&random_word](UINT32 count)
    {
        random_word = random_word * 1664525u + 1013904223u;
        return INT32((random_word >> 8) % count);
    };
    INT32 text_number = 0;
    for (INT32 round = 0; round < 4 * NAME_COUNT; ++round)
    {
        PRIMITIVE_VOLATILE_NAME &name = names[size_t(get_random(NAME_COUNT))];
        if (!name.IsEmpty())
        {
            dropped_texts.push_back(name.GetText().GetCharacters());
            held_indexes.erase(dropped_texts.back());
        }
        const std::string text = "text_" + std::to_string(text_number++);
        name.SetText(text.c_str());
        held_indexes[text] = name.GetIndex();
    }
    for (const auto &[text, index] : held_indexes)
        ASSERT_EQ(GetTable().FindOrAddName(text.c_str(), false), index) << text;
    // A dropped text (texts are never used twice) never answers the entry of a text still held.
    std::set<INT32> held_index_set;
    for (const auto &[text, index] : held_indexes)
        held_index_set.insert(index);
    ASSERT_GT(dropped_texts.size(), 100u);
    for (size_t position = 0; position < 100; ++position)
    {
        const std::string &text = dropped_texts[position];
        EXPECT_EQ(held_index_set.count(GetTable().FindOrAddName(text.c_str(), false)), 0u) << text;
    }
}

TEST_F(PrimitiveNameTest, LongTextsAreToldApartByEveryCharacter)
{
    // Texts around the length the index keeps a copy of, differing only in their last
    // character, or one a prefix of the other: each keeps its own entry, freed and reused too.
    std::vector<std::string> texts;
    for (const size_t length : {1u, 15u, 16u, 46u, 47u, 48u, 49u, 64u, 200u})
    {
        const std::string stem(length - 1, 'k');
        texts.push_back(stem + "a");
        texts.push_back(stem + "b");
    }
    std::vector<PRIMITIVE_VOLATILE_NAME> names;
    for (const std::string &text : texts)
        names.emplace_back(text.c_str());
    std::set<INT32> indexes;
    for (size_t position = 0; position < texts.size(); ++position)
    {
        indexes.insert(names[position].GetIndex());
        EXPECT_STREQ(names[position].GetNameCharacters(), texts[position].c_str());
        EXPECT_EQ(PRIMITIVE_NAME(texts[position].c_str()).GetIndex(), names[position].GetIndex())
            << texts[position];
    }
    EXPECT_EQ(indexes.size(), texts.size());
    EXPECT_NE(PRIMITIVE_VOLATILE_NAME(std::string(47, 'k').c_str()).GetIndex(), names[8].GetIndex());

    // A freed long text is taken out of the index: asked again, it gets an entry anew.
    PRIMITIVE_VOLATILE_NAME long_name((std::string(60, 'z') + "1").c_str());
    const INT32 long_index = long_name.GetIndex();
    long_name.Clear();
    PRIMITIVE_VOLATILE_NAME other_name((std::string(60, 'z') + "2").c_str());
    EXPECT_EQ(other_name.GetIndex(), long_index);
    long_name.SetText((std::string(60, 'z') + "1").c_str());
    EXPECT_NE(long_name.GetIndex(), long_index);
    EXPECT_STREQ(GetTable().GetEntry(long_index).GetCharacters(), (std::string(60, 'z') + "2").c_str());
}

TEST_F(PrimitiveNameTest, TextsOfEveryLengthStayFindableThroughReuse)
{
    // Volatile texts of 1 to 150 characters freed and replaced in a pinned order, so that the
    // index's copies of them are dropped and packed anew many times as its room fills: each
    // text still held answers its own entry, whose characters are its own.
    constexpr size_t NAME_COUNT = 1000;
    std::vector<PRIMITIVE_VOLATILE_NAME> names(NAME_COUNT);
    std::vector<std::string> texts(NAME_COUNT);
    UINT32 random_word = 777u;
    for (INT32 round = 0; round < 20 * INT32(NAME_COUNT); ++round)
    {
        random_word = random_word * 1664525u + 1013904223u;
        const size_t position = (random_word >> 8) % NAME_COUNT;
        const size_t length = 1 + (random_word >> 18) % 150;
        std::string text = std::to_string(round) + "_";
        text.resize(std::max(length, text.size()), char('a' + round % 26));
        names[position].SetText(text.c_str());
        texts[position] = text;
    }
    for (size_t position = 0; position < NAME_COUNT; ++position)
    {
        if (texts[position].empty())
            continue;
        EXPECT_STREQ(names[position].GetNameCharacters(), texts[position].c_str());
        ASSERT_EQ(GetTable().FindOrAddName(texts[position].c_str(), false), names[position].GetIndex())
            << texts[position];
    }
}

TEST_F(PrimitiveNameTest, ShutdownMarksTheSlotDead)
{
    const PRIMITIVE_NAME kept("kept");
    PRIMITIVE_VOLATILE_NAME held("held");
    PRIMITIVE_NAME_TEXT_TABLE::Shutdown();
    EXPECT_TRUE(PRIMITIVE_NAME_TEXT_TABLE::IsShutDown());
    EXPECT_FALSE(PRIMITIVE_NAME_TEXT_TABLE::HasInstance());
    // Never created again.
    EXPECT_EQ(PRIMITIVE_NAME_TEXT_TABLE::GetInstance(), nullptr);
    EXPECT_STREQ(kept.GetNameCharacters(), "");

    PRIMITIVE_NAME late("late");
    EXPECT_TRUE(late.IsEmpty());
    EXPECT_TRUE(IsErrorPending());
    ClearPendingError();
    // Releasing a use after the shutdown does nothing.
    held.Clear();
    EXPECT_FALSE(IsErrorPending());
    EXPECT_FALSE(PRIMITIVE_NAME_TEXT_TABLE::HasInstance());
}

TEST(PrimitiveStaticTextTest, CopiesKeepTheBorrowedFlag)
{
    const INT32 live_count = GetLiveAllocationCount();
    {
        const PRIMITIVE_STATIC_TEXT empty;
        EXPECT_STREQ(empty.GetCharacters(), "");
        EXPECT_TRUE(empty.IsBorrowed());
        EXPECT_EQ(empty.GetCharacterCount(), 0);
        EXPECT_EQ(empty.GetHashCode(), 0x811C9DC5u);

        const char characters[] = "borrowed";
        PRIMITIVE_STATIC_TEXT borrowed;
        borrowed.SetBorrowed(characters);
        const PRIMITIVE_STATIC_TEXT borrowed_copy(borrowed);
        EXPECT_EQ(borrowed_copy.GetCharacters(), characters);
        EXPECT_TRUE(borrowed_copy.IsBorrowed());
        EXPECT_EQ(borrowed_copy.GetCharacterCount(), 8);

        PRIMITIVE_STATIC_TEXT owned;
        owned.Set(characters, 8, false);
        EXPECT_NE(owned.GetCharacters(), characters);
        EXPECT_FALSE(owned.IsBorrowed());
        PRIMITIVE_STATIC_TEXT owned_copy(owned);
        EXPECT_NE(owned_copy.GetCharacters(), owned.GetCharacters());
        EXPECT_STREQ(owned_copy.GetCharacters(), "borrowed");
        EXPECT_TRUE(owned_copy == borrowed);
        EXPECT_EQ(owned_copy.GetHashCode(), borrowed.GetHashCode());

        owned_copy = borrowed;
        EXPECT_EQ(owned_copy.GetCharacters(), characters);
        owned.Set(characters, 0, false);
        EXPECT_TRUE(owned.IsBorrowed());
        EXPECT_STREQ(owned.GetCharacters(), "");
        owned.Set("other", 5, false);
        EXPECT_FALSE(owned == borrowed);
    }
    EXPECT_EQ(GetLiveAllocationCount(), live_count);
}

TEST(PrimitiveTextIdentifierTest, IdentifiersAreTheHashesOfTheirTexts)
{
    EXPECT_EQ(PRIMITIVE_TEXT_IDENTIFIER("a").GetHash(), 0x050C5D7Eu);
    EXPECT_EQ(PRIMITIVE_TEXT_IDENTIFIER(""), PRIMITIVE_TEXT_IDENTIFIER(PRIMITIVE_TEXT()));
    EXPECT_EQ(PRIMITIVE_TEXT_IDENTIFIER("Hajime"), PRIMITIVE_TEXT_IDENTIFIER(PRIMITIVE_TEXT("Hajime")));
    EXPECT_NE(PRIMITIVE_TEXT_IDENTIFIER("Hajime"), PRIMITIVE_TEXT_IDENTIFIER("hajime"));
    EXPECT_EQ(PRIMITIVE_TEXT_IDENTIFIER().GetHash(), 0u);

    const PRIMITIVE_HASH_TEXT hash_text;
    EXPECT_TRUE(hash_text.Text.IsEmpty());
    EXPECT_EQ(hash_text.HashCode, 0xFFFFFFFFu);
    EXPECT_FALSE(hash_text.HashCodeIsValid);
}
