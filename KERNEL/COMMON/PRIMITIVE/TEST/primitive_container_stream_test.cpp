/*
 * Checks, with GoogleTest, that the primitive containers come back unchanged after being written
 * through their meta types and read again. Most counted containers go through RoundTrip, which
 * hands back a second object to compare with the first, while the vector, line table and
 * compressed table are serialized straight into objects that the test owns. Several tests also
 * take the written bytes, change a count or append data in a copy, and feed that copy to
 * ReadBinary to see what is refused, replaced or merged. An empty error message means success
 * throughout.
 */
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_compressed_natural_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_dictionary_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_hash_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_line_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_list_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_rope_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_set_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_tree_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_vector_of_.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
typedef PRIMITIVE_HASH_OF_<INT32, UINT32> INTEGER_HASH;
typedef PRIMITIVE_TREE_OF_<INT32, UINT32> INTEGER_TREE;

// Reads four bytes as a little-endian word, so 40, 0, 0, 0 gives 40. The range is not checked:
// position + 3 must lie inside the vector, which is why callers assert the size first.
UINT32 WordAt(const std::vector<UINT8> &bytes, size_t position)
{
    // Each byte is widened before the shift, because a UINT8 would otherwise promote to a signed
    // int and a top byte of 128 or more would not fit after shifting by 24.
    return UINT32(bytes[position]) | (UINT32(bytes[position + 1]) << 8) |
           (UINT32(bytes[position + 2]) << 16) | (UINT32(bytes[position + 3]) << 24);
}

// Writes the object to a stream with header, closes it and reads it back as a new object.
template <typename OBJECT> COUNTED_REF_TO_<OBJECT> RoundTrip(OBJECT &object)
{
    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    stream.WriteObject(object.GetMetaType(), &object);
    stream.Close();
    EXPECT_EQ(TakePendingErrorMessage(), "");
    // The same stream is opened again, so the read consumes exactly what was just written. Errors
    // of the write were taken above and cannot be mistaken for errors of the read.
    stream.OpenMetaInput();
    COUNTED_REF_TO_<META_COUNTED_OBJECT> read_object(stream.ReadObject(object.GetMetaType()));
    stream.Close();
    EXPECT_EQ(TakePendingErrorMessage(), "");
    // The cast is unchecked and relies on the object having been read with the meta type it was
    // written with. A null result stays null, so callers test IsNull before using the reference.
    return COUNTED_REF_TO_<OBJECT>(static_cast<OBJECT *>(read_object.Get()));
}

// Returns (value, key) pairs in iteration order, so comparing two results also compares the order
// of entries that share a chain.
std::vector<std::pair<INT32, UINT32>> GetEntries(INTEGER_HASH &table)
{
    std::vector<std::pair<INT32, UINT32>> entries;
    PRIMITIVE_HASH_ITERATOR iterator;
    table.StartIteration(iterator);
    // The iterator moves first and the node is then fetched from it again. A null node ends the
    // walk, so an empty table gives an empty vector.
    for (auto *node = INTEGER_HASH::GetIteratorNode(iterator); node != nullptr;
         table.AdvanceIterator(iterator), node = INTEGER_HASH::GetIteratorNode(iterator))
        entries.emplace_back(node->Value, node->Key);
    return entries;
}

// Gives the tree the same (value, key) form, in the order its iterator visits the nodes.
std::vector<std::pair<INT32, UINT32>> GetEntries(INTEGER_TREE &tree)
{
    std::vector<std::pair<INT32, UINT32>> entries;
    INTEGER_TREE::PRIMITIVE_TREE_ITERATOR iterator;
    for (tree.InitializeIterator(iterator); iterator.HasNode(); tree.AdvanceIterator(iterator))
        entries.emplace_back(iterator.GetNode()->Item, iterator.GetNode()->Key);
    return entries;
}

// Works for list and set alike, since both offer GetItemCount and GetItem. Copying into
// std::string makes later comparisons go by content instead of by pointer.
template <typename BODY> std::vector<std::string> GetTexts(BODY &body)
{
    std::vector<std::string> texts;
    for (INT32 index = 0; index < body.GetItemCount(); ++index)
        texts.push_back(body.GetItem(index).GetCharacters());
    return texts;
}
} // namespace

TEST(ContainerStream, HashTableKeepsEntriesAndChainOrder)
{
    COUNTED_REF_TO_<INTEGER_HASH> table(new INTEGER_HASH);
    // Taking the key modulo 23 makes keys 0 to 16 occur twice: 5 and 28 both get key 5, with
    // values -15 and -84. These duplicates are what make the order within a chain observable.
    for (UINT32 key = 0; key < 40; ++key)
    {
        auto *node = new INTEGER_HASH::NODE_TYPE(INT32(key) * -3, key % 23);
        table->Insert(node);
    }
    ASSERT_EQ(table->GetBucketCount(), 64);

    // Plain binary form: identity, count, then value and key of each entry in iteration order.
    const std::vector<UINT8> bytes = WriteBinary(table->GetMetaType(), table.Get());
    // Identity and count take four bytes each, and each of the 40 entries takes a word for its
    // value and one for its key, 328 bytes in total.
    ASSERT_EQ(bytes.size(), 4u + 4u + 40u * 8u);
    EXPECT_EQ(WordAt(bytes, 4), 40u);
    const std::vector<std::pair<INT32, UINT32>> entries = GetEntries(*table);
    EXPECT_EQ(INT32(WordAt(bytes, 8)), entries[0].first);
    EXPECT_EQ(WordAt(bytes, 12), entries[0].second);

    COUNTED_REF_TO_<INTEGER_HASH> read_table = RoundTrip(*table);
    ASSERT_FALSE(read_table.IsNull());
    EXPECT_EQ(read_table->GetItemCount(), 40);
    EXPECT_EQ(read_table->GetBucketCount(), 64);
    EXPECT_EQ(GetEntries(*read_table), entries) << "same entries, each chain in its stored order";
    INTEGER_HASH::NODE_REF found;
    ASSERT_TRUE(read_table->FindNode(5, found));
    EXPECT_EQ(found->Value, -3 * 28) << "of two equal keys the later stays first";

    // A count the remaining bytes cannot hold is refused before the table is touched.
    std::vector<UINT8> cut(bytes.begin(), bytes.begin() + 8 + 3 * 8 + 4);
    // The copy keeps 28 bytes after the count, which is three and a half entries. Changing the low
    // count byte from 40 to 4 asks for 32 bytes, so the read must fail and leave the 40 entries in
    // place.
    cut[4] = 4;
    EXPECT_EQ(ReadBinary(read_table->GetMetaType(), read_table.Get(), cut), "bad item count");
    EXPECT_EQ(read_table->GetItemCount(), 40);
}

TEST(ContainerStream, ListsSetsAndDictionariesKeepTheirOrder)
{
    COUNTED_REF_TO_<PRIMITIVE_LIST_OF_<PRIMITIVE_TEXT>> list(new PRIMITIVE_LIST_OF_<PRIMITIVE_TEXT>);
    COUNTED_REF_TO_<PRIMITIVE_SET_OF_<PRIMITIVE_TEXT>> set(new PRIMITIVE_SET_OF_<PRIMITIVE_TEXT>);
    // The empty text in the middle shows that an item without characters still counts, and the
    // quotes show that such characters pass through unchanged.
    for (const char *text : {"one", "", "three \"quoted\""})
    {
        *static_cast<PRIMITIVE_TEXT *>(list->AddItem()) = text;
        *static_cast<PRIMITIVE_TEXT *>(set->AddItem()) = text;
    }
    const std::vector<std::string> expected = {"one", "", "three \"quoted\""};

    auto read_list = RoundTrip(*list);
    ASSERT_FALSE(read_list.IsNull());
    EXPECT_EQ(GetTexts(*read_list), expected);

    auto read_set = RoundTrip(*set);
    ASSERT_FALSE(read_set.IsNull());
    EXPECT_EQ(GetTexts(*read_set), expected);
    EXPECT_EQ(read_set->GetLastNode()->GetSet(), read_set.Get()) << "read nodes know their set";

    // An empty list reads back empty; a list read into one that held items replaces them.
    COUNTED_REF_TO_<PRIMITIVE_LIST_OF_<PRIMITIVE_TEXT>> empty(new PRIMITIVE_LIST_OF_<PRIMITIVE_TEXT>);
    const std::vector<UINT8> empty_bytes = WriteBinary(empty->GetMetaType(), empty.Get());
    // The list still holds its three texts here, so a count of zero afterwards proves that reading
    // replaces the content and does not append to it.
    EXPECT_EQ(ReadBinary(list->GetMetaType(), list.Get(), empty_bytes), "");
    EXPECT_EQ(list->GetItemCount(), 0);

    typedef PRIMITIVE_DICTIONARY_OF_<INT32, PRIMITIVE_TEXT> DICTIONARY;
    COUNTED_REF_TO_<DICTIONARY> dictionary(new DICTIONARY);
    dictionary->GetOrAddValue(PRIMITIVE_TEXT("zeta")) = 26;
    dictionary->GetOrAddValue(PRIMITIVE_TEXT("alpha")) = 1;
    dictionary->GetOrAddValue(PRIMITIVE_TEXT("")) = -1;
    auto read_dictionary = RoundTrip(*dictionary);
    ASSERT_FALSE(read_dictionary.IsNull());
    ASSERT_EQ(read_dictionary->GetItemCount(), 3);
    DICTIONARY::PRIMITIVE_DICTIONARY_ITERATOR iterator;
    read_dictionary->InitializeIterator(iterator);
    EXPECT_STREQ(iterator.GetItem()->Key.GetCharacters(), "zeta") << "entries keep insertion order";
    // GetOrAddValue would add a missing key, so the values alone are not enough. The count of 3
    // checked at the end shows that both lookups found entries that had been read.
    EXPECT_EQ(read_dictionary->GetOrAddValue(PRIMITIVE_TEXT("alpha")), 1);
    EXPECT_EQ(read_dictionary->GetOrAddValue(PRIMITIVE_TEXT("")), -1);
    EXPECT_EQ(read_dictionary->GetItemCount(), 3);
}

TEST(ContainerStream, VectorWritesItsCountAndItsItems)
{
    typedef PRIMITIVE_VECTOR_OF_<PRIMITIVE_TEXT, 2> TEXT_PAIR;
    TEXT_PAIR pair;
    pair[0] = "ab";
    pair[1] = "c";
    META_TYPE *type = TEXT_PAIR::GetStaticMetaType();
    const std::vector<UINT8> bytes = WriteBinary(type, &pair);
    // There is no identity in front here: the count 2 comes first, then each text as a four-byte
    // length followed by its characters without a terminator.
    EXPECT_EQ(bytes, (std::vector<UINT8>{2, 0, 0, 0, 2, 0, 0, 0, 'a', 'b', 1, 0, 0, 0, 'c'}));

    TEXT_PAIR read_pair;
    EXPECT_EQ(ReadBinary(type, &read_pair, bytes), "");
    EXPECT_STREQ(read_pair[0].GetCharacters(), "ab");
    EXPECT_STREQ(read_pair[1].GetCharacters(), "c");

    // A stored count other than two has no room in the vector.
    std::vector<UINT8> three = bytes;
    three[0] = 3;
    // Four zero bytes form the length of an empty third text, so the data is long enough for three
    // items and the count itself is what gets refused.
    three.insert(three.end(), 4, 0);
    EXPECT_EQ(ReadBinary(type, &read_pair, three), "bad vector item count");

    META_TEXT text;
    type->ToText(&pair, text, META_TEXT_CONVERSION_ToText);
    EXPECT_STREQ(text.GetCharacters(), "    += \"ab\"\n    += \"c\"\n");
}

TEST(ContainerStream, TreeWritesPairsInKeyOrder)
{
    COUNTED_REF_TO_<INTEGER_TREE> tree(new INTEGER_TREE);
    // Keys are inserted out of order, and each item is the negated key. 0xFFFFFFF0 would be -16 as
    // a signed number and sort before 3; compared unsigned it comes last.
    for (UINT32 key : {50u, 7u, 0xFFFFFFF0u, 19u, 3u})
        tree->Insert(-INT32(key), key, false);
    const std::vector<UINT8> bytes = WriteBinary(tree->GetMetaType(), tree.Get());
    ASSERT_EQ(bytes.size(), 4u + 4u + 5u * 8u);
    EXPECT_EQ(WordAt(bytes, 4), 5u);
    EXPECT_EQ(WordAt(bytes, 8), UINT32(-3));
    EXPECT_EQ(WordAt(bytes, 12), 3u);
    // The fifth pair starts at 8 + 4 * 8 = 40, with its item there and its key at 44.
    EXPECT_EQ(WordAt(bytes, 44), 0xFFFFFFF0u) << "keys compare unsigned";

    auto read_tree = RoundTrip(*tree);
    ASSERT_FALSE(read_tree.IsNull());
    EXPECT_EQ(GetEntries(*read_tree), GetEntries(*tree));

    // Reading clears the tree first, and a key stored twice updates its one node.
    std::vector<UINT8> twice = bytes;
    // The count must grow along with the appended pair of item 77 and key 7. Key 7 is already
    // stored with item -7, so six pairs end up as five nodes and the last item wins.
    twice[4] = 6;
    for (UINT32 word : {77u, 7u})
        for (INT32 shift = 0; shift < 32; shift += 8)
            twice.push_back(UINT8(word >> shift));
    COUNTED_REF_TO_<INTEGER_TREE> other(new INTEGER_TREE);
    // Key 1000 does not occur in the bytes, so its absence after the read shows that the old
    // content was dropped.
    other->Insert(1, 1000, false);
    EXPECT_EQ(ReadBinary(other->GetMetaType(), other.Get(), twice), "");
    EXPECT_EQ(other->GetItemCount(), 5);
    EXPECT_FALSE(other->HasKey(1000));
    ASSERT_NE(other->FindNode(7), nullptr);
    EXPECT_EQ(other->FindNode(7)->Item, 77);
}

TEST(ContainerStream, RopesAndLineTablesKeepEveryItem)
{
    COUNTED_REF_TO_<PRIMITIVE_ROPE_OF_<INT32>> rope(new PRIMITIVE_ROPE_OF_<INT32>);
    // 300 items spread over three blocks, so the comparison below also crosses block boundaries.
    rope->SetItemCount(300);
    for (INT32 index = 0; index < 300; ++index)
        (*rope)[index] = index * 7 - 5;
    auto read_rope = RoundTrip(*rope);
    ASSERT_FALSE(read_rope.IsNull());
    ASSERT_EQ(read_rope->GetItemCount(), 300);
    EXPECT_EQ(read_rope->GetBlockCount(), 3);
    for (INT32 index = 0; index < 300; ++index)
        ASSERT_EQ((*read_rope)[index], index * 7 - 5) << index;

    PRIMITIVE_LINE_TABLE lines;
    // Each line keeps its line end, and the final one does not start a fourth, empty line.
    lines.SetSplitText(PRIMITIVE_TEXT("first\n\nthird\n"), '\n', false);
    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    PRIMITIVE_LINE_TABLE::GetStaticMetaType()->Serialize(&lines, stream);
    stream.Close();
    PRIMITIVE_LINE_TABLE read_lines;
    // The target starts with four lines, one more than will be read, so any leftover would show up
    // in the count.
    read_lines.SetSplitText(PRIMITIVE_TEXT("old\nlines\nhere\nfour\n"), '\n', false);
    stream.OpenMetaInput();
    // Serialize is the same call in both directions; how the stream was opened decides whether it
    // writes or reads.
    PRIMITIVE_LINE_TABLE::GetStaticMetaType()->Serialize(&read_lines, stream);
    stream.Close();
    EXPECT_EQ(TakePendingErrorMessage(), "");
    ASSERT_EQ(read_lines.GetItemCount(), 3);
    EXPECT_STREQ(read_lines[0].GetCharacters(), "first\n");
    EXPECT_STREQ(read_lines[1].GetCharacters(), "\n");
    EXPECT_STREQ(read_lines[2].GetCharacters(), "third\n");
}

TEST(ContainerStream, CompressedTableReadsBackOnlyWhenConsistent)
{
    PRIMITIVE_COMPRESSED_NATURAL_TABLE table;
    table.SetBitCount(5);
    table.SetItemCount(10);
    table.SetMaximumItem(31);
    // The largest item is 27, which fits both the five bits and the maximum of 31.
    for (INT32 index = 0; index < 10; ++index)
        table.SetItem(UINT32(index * 3), index, 5);

    META_TYPE *type = PRIMITIVE_COMPRESSED_NATURAL_TABLE::GetStaticMetaType();
    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    type->Serialize(&table, stream);
    stream.Close();
    PRIMITIVE_COMPRESSED_NATURAL_TABLE read_table;
    stream.OpenMetaInput();
    type->Serialize(&read_table, stream);
    stream.Close();
    EXPECT_EQ(TakePendingErrorMessage(), "");
    EXPECT_EQ(read_table.GetItemCount(), 10);
    EXPECT_EQ(read_table.GetMaximumItem(), 31u);
    EXPECT_EQ(read_table.GetBitCount(), 5u);
    for (INT32 index = 0; index < 10; ++index)
        EXPECT_EQ(read_table.GetItem(index), UINT32(index * 3));

    // Attributes in order: count, maximum, bit count, then the word array.
    const std::vector<UINT8> bytes = WriteBinary(type, &table);
    // Ten items of five bits need 50 bits, hence two 32-bit words and 28 bytes in total.
    ASSERT_EQ(bytes.size(), 3u * 4u + 4u + 4u + 2u * 4u) << "the word array carries its identity and count";
    struct CASE
    {
        size_t Position;
        UINT8 Value;
    };
    // Each case spoils one byte. A count of 200 needs 1000 bits while the array holds 64, a bit
    // count of 33 exceeds a word, and a bit count of 7 needs 70 bits, again more than 64.
    for (const CASE &test_case : {CASE{0, 200}, CASE{8, 33}, CASE{8, 7}})
    {
        std::vector<UINT8> bad = bytes;
        bad[test_case.Position] = test_case.Value;
        EXPECT_EQ(ReadBinary(type, &read_table, bad), "bad compressed table");
        // A refused read leaves the table empty, not with its earlier ten items, unlike the hash
        // table above.
        EXPECT_EQ(read_table.GetItemCount(), 0);
        EXPECT_EQ(read_table.GetBitPackTable().GetItemCount(), 0);
    }
}
