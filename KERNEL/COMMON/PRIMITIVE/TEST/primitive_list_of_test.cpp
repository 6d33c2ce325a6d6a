/*
 * Checks the linked containers, namely list, set and dictionary, along with the fixed-size inline
 * vector and the type descriptions that these templates register. The nodes form a circular chain,
 * so much of the work is to show that additions and removals keep both directions consistent and
 * that no node stays alive through the ring. The fixture counts the blocks allocated since a test
 * began, and a recording item type shows the order of destruction. Iterators and the position a
 * list remembers must not keep nodes alive.
 */
#include "KERNEL/COMMON/PRIMITIVE/primitive_list_of_.h"
#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_identifier.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_dictionary_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_set_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_vector_of_.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
typedef PRIMITIVE_LIST_OF_<INT32> INT32_LIST;

// Shared by all tests and created on first use, so the fixture has to empty it before each test.
std::vector<INT32> &DestroyedItems()
{
    static std::vector<INT32> items;
    return items;
}

// An item that records its value when it is destroyed.
struct RECORDED_ITEM
{
    // Starts at 0 and is set through the address that AddItem returns; the destructor records
    // whatever it holds at that time.
    INT32 Value = 0;
    ~RECORDED_ITEM() { DestroyedItems().push_back(Value); }
    // Known to the reflection system by name only.
    static META_TYPE *GetStaticMetaType()
    {
        return FindMetaType("TEST_RECORDED_ITEM", sizeof(RECORDED_ITEM));
    }
};

// Has no members of its own and serves only as a counted object for the pool test; the reference
// count comes from its base.
class TEST_RESOURCE : public META_OBJECT
{
public:
    // Known to the reflection system by name only.
    static META_TYPE *GetStaticMetaType() { return FindMetaType("TEST_RESOURCE", sizeof(TEST_RESOURCE)); }
};

// Gives each test an empty destruction record and a baseline for the block count. The order in
// SetUp matters: the baseline is read last, after the record has its storage.
class LinkedContainerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Clearing keeps the capacity, and these tests record at most four items each, so the 16
        // reserved places are never outgrown while blocks are being counted.
        DestroyedItems().clear();
        // The record's own storage must not count as a block of the containers.
        DestroyedItems().reserve(16);
        LiveCount = GetLiveAllocationCount();
    }
    // Blocks allocated since the test began.
    INT32 GetNewBlockCount() const { return GetLiveAllocationCount() - LiveCount; }

    INT32 LiveCount = 0;
};

// Fills the list with the items 0 .. count - 1.
void FillList(INT32_LIST &list, INT32 count)
{
    // New items go to the end of the list, so in a list that starts empty each item equals its
    // index.
    for (INT32 index = 0; index < count; ++index)
        *static_cast<INT32 *>(list.AddItem()) = index;
}

// Returns the items from the first node along the next references, and checks that the
// previous links walk the same chain backwards.
std::vector<INT32> GetItems(INT32_LIST &list)
{
    std::vector<INT32> items;
    INT32_LIST::PRIMITIVE_LIST_ITERATOR iterator;
    // The chain has no null at its end, so the walk relies on the iterator becoming empty after
    // the last node.
    for (list.InitializeIterator(iterator); iterator.HasNode(); list.AdvanceIterator(iterator))
        items.push_back(*iterator.GetItem());
    std::vector<INT32> backward_items;
    INT32_LIST::NODE *node = list.GetLastNode();
    // Going backwards from the first node leads to the last one again, so the item count has to
    // end this loop. Inserting at the front turns the backward walk into forward order.
    for (INT32 index = 0; index < list.GetItemCount(); ++index, node = node->PreviousNode.Get())
        backward_items.insert(backward_items.begin(), node->Item);
    EXPECT_EQ(items, backward_items);
    return items;
}
} // namespace

TEST_F(LinkedContainerTest, OneNodeListIsItsOwnNeighbour)
{
    {
        INT32_LIST list;
        *static_cast<INT32 *>(list.AddItem()) = 7;
        INT32_LIST::NODE *node = list.GetFirstNode();
        ASSERT_NE(node, nullptr);
        // In a ring of one, the node refers to itself in both directions.
        EXPECT_EQ(node->NextNode.Get(), node);
        EXPECT_EQ(node->PreviousNode.Get(), node);
        EXPECT_EQ(list.GetLastNode(), node);
        // The item lies inside its node, so one item costs one block.
        EXPECT_EQ(GetNewBlockCount(), 1);

        // The removal has to break the node's reference to itself; otherwise the block would stay
        // allocated and the count below would not return to 0.
        list.RemoveNode(node);
        EXPECT_EQ(list.GetFirstNode(), nullptr);
        EXPECT_EQ(list.GetItemCount(), 0);
        EXPECT_EQ(GetNewBlockCount(), 0);
    }
    EXPECT_EQ(GetNewBlockCount(), 0);
}

TEST_F(LinkedContainerTest, RemovingNodesKeepsTheChainCircular)
{
    INT32_LIST list;
    FillList(list, 6);
    EXPECT_EQ(GetItems(list), (std::vector<INT32>{0, 1, 2, 3, 4, 5}));
    // Removes the item 0, then 3, which is index 2 of the remaining 1 to 5, then 5. First, middle
    // and last node are covered, leaving 1, 2, 4.
    list.RemoveNode(list.GetFirstNode());
    list.RemoveNode(list.GetIterator(2).GetNode());
    list.RemoveNode(list.GetLastNode());
    EXPECT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(GetItems(list), (std::vector<INT32>{1, 2, 4}));
    EXPECT_EQ(list.GetLastNode()->NextNode.Get(), list.GetFirstNode());
    EXPECT_EQ(list.GetFirstNode()->PreviousNode.Get(), list.GetLastNode());

    // Growing appends items with the value 0, and shrinking to 2 takes nodes from the end.
    list.SetItemCount(5);
    EXPECT_EQ(GetItems(list), (std::vector<INT32>{1, 2, 4, 0, 0}));
    list.SetItemCount(2);
    EXPECT_EQ(GetItems(list), (std::vector<INT32>{1, 2}));
    list.SetEmpty();
    EXPECT_EQ(list.GetFirstNode(), nullptr);
    // An empty list must not remember a position, since no node is left for it to refer to.
    EXPECT_EQ(list.GetPositionIndex(), NO_INDEX);
    EXPECT_EQ(GetNewBlockCount(), 0);
}

TEST_F(LinkedContainerTest, HeapListFreesItsNodesAndItself)
{
    COUNTED_REF_TO_<PRIMITIVE_LIST_OF_<RECORDED_ITEM>> list(new PRIMITIVE_LIST_OF_<RECORDED_ITEM>);
    for (INT32 value = 1; value <= 3; ++value)
        static_cast<RECORDED_ITEM *>(list->AddItem())->Value = value;
    // Called for its side effect: the list now remembers position 1, and that must not disturb its
    // destruction.
    list->GetIterator(1);
    list.Reset();
    // Destruction removes the last node first.
    EXPECT_EQ(DestroyedItems(), (std::vector<INT32>{3, 2, 1}));
    EXPECT_EQ(GetNewBlockCount(), 0);
}

TEST_F(LinkedContainerTest, GetIteratorStartsFromTheNearestKnownPosition)
{
    INT32_LIST list;
    FillList(list, 10);
    // The index equal to the item count is out of range and gives an iterator without a node.
    EXPECT_FALSE(list.GetIterator(10).HasNode());
    EXPECT_EQ(*list.GetIterator(9).GetItem(), 9);
    EXPECT_EQ(*list.GetIterator(0).GetItem(), 0);
    // Index 5 is neither the first nor the last node, and this lookup leaves it as the remembered
    // position.
    EXPECT_EQ(*list.GetIterator(5).GetItem(), 5);
    EXPECT_TRUE(list.HasPosition());
    EXPECT_EQ(list.GetPositionIndex(), 5);

    // Bend node 5's next reference to node 8: only a walk that starts at the remembered
    // node 5 reaches node 8 as index 6; walks from either end still find node 6.
    INT32_LIST::NODE *node_5 = list.GetIterator(5).GetNode();
    // Holds node 6 while the next line takes it out of node 5's reference; the backward walk
    // further down still has to reach it.
    COUNTED_REF_TO_<INT32_LIST::NODE> node_6(node_5->NextNode.Get());
    node_5->NextNode = node_6->NextNode->NextNode.Get();
    // One step from the remembered node 5, against three from the last node and six from the
    // first, so the bent reference is followed.
    EXPECT_EQ(*list.GetIterator(6).GetItem(), 8);

    // A change of the list forgets the position: the walk starts from the last node again.
    list.AddItem();
    EXPECT_FALSE(list.HasPosition());
    // With eleven items, index 6 is four steps back from the last node and six from the first. The
    // backward links were not bent, so the right node is found.
    EXPECT_EQ(*list.GetIterator(6).GetItem(), 6);
    // Restores the chain before it is walked forwards again and before the list is destroyed.
    node_5->NextNode = node_6.Get();
    EXPECT_EQ(GetItems(list), (std::vector<INT32>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
}

TEST_F(LinkedContainerTest, AdvanceIteratorStopsAfterTheLastNode)
{
    INT32_LIST list;
    INT32_LIST::PRIMITIVE_LIST_ITERATOR iterator;
    list.InitializeIterator(iterator);
    EXPECT_FALSE(iterator.HasNode());
    // Even without a node the iterator knows which list it belongs to.
    EXPECT_EQ(iterator.GetList(), &list);

    FillList(list, 3);
    iterator = list.GetIterator(2);
    list.AdvanceIterator(iterator);
    EXPECT_FALSE(iterator.HasNode());
    // Advancing an iterator that is already at its end leaves it there; it does not wrap round to
    // the first node.
    list.AdvanceIterator(iterator);
    EXPECT_FALSE(iterator.HasNode());

    // An iterator does not keep its node alive.
    iterator = list.GetIterator(1);
    list.RemoveNode(iterator.GetNode());
    EXPECT_FALSE(iterator.HasNode());
}

TEST_F(LinkedContainerTest, SetNodesLinkTheirSetAndDieAfterTheFirst)
{
    {
        PRIMITIVE_SET_OF_<RECORDED_ITEM> set;
        for (INT32 value = 1; value <= 4; ++value)
            static_cast<RECORDED_ITEM *>(set.AddItem())->Value = value;
        // Each node can lead back to the set that holds it, here checked at both ends.
        EXPECT_EQ(set.GetFirstNode()->GetSet(), &set);
        EXPECT_EQ(set.GetLastNode()->GetSet(), &set);
        EXPECT_EQ(set.GetItem(2).Value, 3);
    }
    // Not the order of the list above, which destroys its last item first: here the first item
    // goes last and the others go in insertion order.
    EXPECT_EQ(DestroyedItems(), (std::vector<INT32>{2, 3, 4, 1}));
    EXPECT_EQ(GetNewBlockCount(), 0);
}

TEST_F(LinkedContainerTest, DictionaryAppendsAMissingKeyOnce)
{
    {
        // The value type comes first and the key type second.
        PRIMITIVE_DICTIONARY_OF_<INT32, PRIMITIVE_TEXT> dictionary;
        INT32 &first_value = dictionary.GetOrAddValue("first");
        first_value = 1;
        dictionary.GetOrAddValue("second") = 2;
        dictionary.GetOrAddValue("third") = 3;
        // The address is unchanged after two more entries were added, so a reference to a value
        // stays usable while the dictionary grows.
        EXPECT_EQ(&dictionary.GetOrAddValue("first"), &first_value);
        EXPECT_EQ(dictionary.GetOrAddValue("third"), 3);
        EXPECT_EQ(dictionary.GetItemCount(), 3);
        EXPECT_TRUE(dictionary.HasKey("second"));
        // One key is a character short and the other has a trailing space; neither a prefix nor a
        // longer text counts as a match.
        EXPECT_FALSE(dictionary.HasKey("secon"));
        EXPECT_FALSE(dictionary.HasKey("second "));

        // Entries stay in insertion order.
        std::vector<std::string> keys;
        PRIMITIVE_DICTIONARY_OF_<INT32, PRIMITIVE_TEXT>::PRIMITIVE_DICTIONARY_ITERATOR iterator;
        for (dictionary.InitializeIterator(iterator); iterator.HasNode();
             dictionary.AdvanceIterator(iterator))
            keys.push_back(iterator.GetItem()->Key.GetCharacters());
        EXPECT_EQ(keys, (std::vector<std::string>{"first", "second", "third"}));

        // Removing an absent key does nothing, so the two calls together lower the count by one.
        dictionary.RemoveKey("second");
        dictionary.RemoveKey("absent");
        EXPECT_EQ(dictionary.GetItemCount(), 2);
        EXPECT_FALSE(dictionary.HasKey("second"));
        // The entry is new and starts at 0; the earlier value 2 went with the removed one.
        EXPECT_EQ(dictionary.GetOrAddValue("second"), 0);
        EXPECT_EQ(dictionary.GetItemCount(), 3);
    }
    EXPECT_EQ(GetNewBlockCount(), 0);
}

TEST_F(LinkedContainerTest, IdentifierKeysAreEqualByTheirHash)
{
    PRIMITIVE_DICTIONARY_OF_<PRIMITIVE_TEXT, PRIMITIVE_TEXT_IDENTIFIER> dictionary;
    dictionary.GetOrAddValue(PRIMITIVE_TEXT_IDENTIFIER("texture")) = "stone.dds";
    dictionary.GetOrAddValue(PRIMITIVE_TEXT_IDENTIFIER("font")) = "menu.fnt";
    const PRIMITIVE_TEXT key_text("texture");
    // An identifier built from a text object finds the entry stored under one built from a
    // literal.
    EXPECT_STREQ(dictionary.GetOrAddValue(PRIMITIVE_TEXT_IDENTIFIER(key_text)).GetCharacters(), "stone.dds");
    EXPECT_TRUE(dictionary.HasKey(PRIMITIVE_TEXT_IDENTIFIER("font")));
    // Letter case matters. HasKey adds nothing, so the count below is still two.
    EXPECT_FALSE(dictionary.HasKey(PRIMITIVE_TEXT_IDENTIFIER("Font")));
    EXPECT_EQ(dictionary.GetItemCount(), 2);
}

TEST_F(LinkedContainerTest, FindFromIteratorComparesOnlyTheNodesAfterItsStart)
{
    PRIMITIVE_DICTIONARY_OF_<INT32, INT32> dictionary;
    for (INT32 key = 10; key <= 13; ++key)
        dictionary.GetOrAddValue(key) = key * 2;
    PRIMITIVE_DICTIONARY_OF_<INT32, INT32>::PRIMITIVE_DICTIONARY_ITERATOR iterator;

    dictionary.InitializeIterator(iterator);
    // The iterator stands on key 10, which is not compared, so the search runs to the end and
    // leaves the iterator empty. A caller that wants the first entry included has to test it
    // separately.
    EXPECT_FALSE(dictionary.FindFromIterator(iterator, 10));
    EXPECT_FALSE(iterator.HasNode());

    dictionary.InitializeIterator(iterator);
    // On success the iterator stops at the match, so the next search continues behind key 12 and
    // does not come back to 11.
    ASSERT_TRUE(dictionary.FindFromIterator(iterator, 12));
    EXPECT_EQ(iterator.GetItem()->Value, 24);
    EXPECT_FALSE(dictionary.FindFromIterator(iterator, 11));
}

TEST_F(LinkedContainerTest, RemoveUnsharedValueDropsOnlyWhatNobodyElseHolds)
{
    {
        PRIMITIVE_DICTIONARY_OF_<COUNTED_REF_TO_<TEST_RESOURCE>, PRIMITIVE_TEXT> pool;
        COUNTED_REF_TO_<TEST_RESOURCE> shared(new TEST_RESOURCE), unshared(new TEST_RESOURCE);
        pool.GetOrAddValue("shared") = shared.Get();
        pool.GetOrAddValue("unshared") = unshared.Get();
        COUNTED_REF_TO_<TEST_RESOURCE> other_holder(shared);

        // Three references exist: shared, the pool's and other_holder. The third counts as another
        // user, so the entry stays.
        pool.RemoveUnsharedValue(shared.Get());
        EXPECT_TRUE(pool.HasKey("shared"));
        other_holder.Reset();
        // Now only the pool and the caller hold the object. These two are what the call allows
        // for, so the entry is removed and the caller's reference is the last one.
        pool.RemoveUnsharedValue(shared.Get());
        EXPECT_FALSE(pool.HasKey("shared"));
        EXPECT_EQ(shared->GetReferenceCount(), 1);

        pool.RemoveUnsharedValue(unshared.Get());
        EXPECT_FALSE(pool.HasKey("unshared"));
        EXPECT_TRUE(pool.IsEmpty());
        // An object the pool does not hold changes nothing.
        pool.GetOrAddValue("shared") = shared.Get();
        pool.RemoveUnsharedValue(unshared.Get());
        EXPECT_EQ(pool.GetItemCount(), 1);
    }
    EXPECT_EQ(GetNewBlockCount(), 0);
}

TEST_F(LinkedContainerTest, VectorHoldsItsItemsInline)
{
    typedef PRIMITIVE_VECTOR_OF_<PRIMITIVE_TEXT, 2> TEXT_PAIR;
    // The vector adds nothing to its items, neither a count nor a pointer; three INT32 take
    // exactly 12 bytes.
    static_assert(sizeof(TEXT_PAIR) == 2 * sizeof(PRIMITIVE_TEXT));
    static_assert(sizeof(PRIMITIVE_VECTOR_OF_<INT32, 3>) == 12);

    TEXT_PAIR pair;
    EXPECT_EQ(pair[0].GetCharacterCount(), 0);
    EXPECT_EQ(pair[1].GetCharacterCount(), 0);
    pair[0] = "left";
    pair[1] = "right";
    TEXT_PAIR copy;
    copy = pair;
    // Changes the source after the assignment; the copy must keep its own text.
    pair[1] = "changed";
    EXPECT_STREQ(copy[0].GetCharacters(), "left");
    EXPECT_STREQ(copy[1].GetCharacters(), "right");

    PRIMITIVE_VECTOR_OF_<INT32, 3> numbers;
    // The OR is 0 only if all three numbers are, so one check shows that each starts at 0.
    EXPECT_EQ(numbers[0] | numbers[1] | numbers[2], 0);
}

TEST_F(LinkedContainerTest, InstancesRegisterTheirArguments)
{
    PRIMITIVE_LIST_OF_<PRIMITIVE_TEXT> list;
    const META_TYPE *list_type = list.GetMetaType();
    EXPECT_STREQ(list_type->GetName().GetCharacters(), "PRIMITIVE_LIST_OF_<PRIMITIVE_TEXT>");
    EXPECT_EQ(list_type->GetItemType(), PRIMITIVE_TEXT::GetStaticMetaType());
    // Has to hold before argument 0 is read; the ancestor count below guards its index in the same
    // way.
    ASSERT_EQ(list_type->GetTemplateArgumentCount(), 1);
    EXPECT_EQ(list_type->GetTemplateArgument(0).GetType(), PRIMITIVE_TEXT::GetStaticMetaType());
    ASSERT_EQ(list_type->GetAncestorCount(), 1);
    EXPECT_EQ(list_type->GetAncestor(0)->GetType(), META_COLLECTION::GetStaticMetaType());
    // The registered size is that of the whole list object.
    EXPECT_EQ(list_type->GetByteCount(), INT32(sizeof(list)));

    PRIMITIVE_SET_OF_<PRIMITIVE_TEXT> set;
    EXPECT_STREQ(set.GetMetaType()->GetName().GetCharacters(), "PRIMITIVE_SET_OF_<PRIMITIVE_TEXT>");
    EXPECT_TRUE(set.GetMetaType()->IsKindOf(META_COLLECTION::GetStaticMetaType()));

    typedef PRIMITIVE_DICTIONARY_OF_<INT32, PRIMITIVE_TEXT> DICTIONARY;
    DICTIONARY dictionary;
    const META_TYPE *dictionary_type = dictionary.GetMetaType();
    // The registered name joins its arguments with a comma and no space, so a lookup by name has
    // to use that exact spelling.
    EXPECT_STREQ(dictionary_type->GetName().GetCharacters(),
                 "PRIMITIVE_DICTIONARY_OF_<INT32,PRIMITIVE_TEXT>");
    ASSERT_EQ(dictionary_type->GetTemplateArgumentCount(), 2);
    EXPECT_EQ(dictionary_type->GetTemplateArgument(1).GetType(), PRIMITIVE_TEXT::GetStaticMetaType());
    // Unlike list and set, the dictionary does not descend from META_COLLECTION.
    EXPECT_EQ(dictionary_type->GetAncestor(0)->GetType(), META_OBJECT::GetStaticMetaType());
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // template brackets.
    EXPECT_STREQ((PRIMITIVE_DICTIONARY_OF_<PRIMITIVE_TEXT, PRIMITIVE_TEXT_IDENTIFIER>::GetStaticMetaType()
                      ->GetName()
                      .GetCharacters()),
                 "PRIMITIVE_DICTIONARY_OF_<PRIMITIVE_TEXT,PRIMITIVE_TEXT_IDENTIFIER>");
    const META_TYPE *entry_type = DICTIONARY::ENTRY::GetStaticMetaType();
    EXPECT_STREQ(entry_type->GetName().GetCharacters(), "PRIMITIVE_DICTIONARY_NODE_OF_");
    // The entry type is known by name alone, without the arguments of its dictionary.
    EXPECT_TRUE(entry_type->IsPlaceholder());
}

TEST_F(LinkedContainerTest, VectorTypesNameTheirCountAndCopyItemByItem)
{
    typedef PRIMITIVE_VECTOR_OF_<PRIMITIVE_TEXT, 2> TEXT_PAIR;
    const META_TYPE *pair_type = TEXT_PAIR::GetStaticMetaType();
    EXPECT_STREQ(pair_type->GetName().GetCharacters(), "PRIMITIVE_VECTOR_OF_<PRIMITIVE_TEXT,2>");
    // The item count 2 is part of the name but not a template argument; only the item type is
    // listed.
    ASSERT_EQ(pair_type->GetTemplateArgumentCount(), 1);
    EXPECT_EQ(pair_type->GetTemplateArgument(0).GetType(), PRIMITIVE_TEXT::GetStaticMetaType());
    EXPECT_EQ(pair_type->GetByteCount(), INT32(sizeof(TEXT_PAIR)));
    EXPECT_STREQ((PRIMITIVE_VECTOR_OF_<REAL32, 12>::GetStaticMetaType()->GetName().GetCharacters()),
                 "PRIMITIVE_VECTOR_OF_<REAL32,12>");

    PRIMITIVE_VECTOR_OF_<INT32, 3> numbers, copy;
    numbers[0] = 4;
    numbers[1] = -5;
    numbers[2] = 6;
    // The destination comes first and the source second. The call works on untyped objects through
    // the type description, and each of the three items has to arrive.
    PRIMITIVE_VECTOR_OF_<INT32, 3>::GetStaticMetaType()->Copy(&copy, &numbers);
    EXPECT_EQ(copy[0], 4);
    EXPECT_EQ(copy[1], -5);
    EXPECT_EQ(copy[2], 6);
}
