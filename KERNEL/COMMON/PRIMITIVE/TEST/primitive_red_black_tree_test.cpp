/*
 * Checks a red-black tree of UINT32 keys and INT32 items through insertion, removal, lookup,
 * iteration, dumping, copying and its meta type. SetUp notes the sentinel's counts and the number
 * of live allocations as baselines. CheckTree does the structural work: it follows the links
 * through CheckSubtree, then walks the keys in order, and answers a text that the assertions
 * compare with "". Leak checks come after a tree is destroyed or cleared, when its nodes should be
 * gone.
 */
#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_tree_of_.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace
{
typedef PRIMITIVE_TREE_OF_<INT32, UINT32> TREE;
typedef PRIMITIVE_RED_BLACK_TREE_NODE NODE;

class RedBlackTreeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ClearPendingError();
        Sentinel = NODE::GetSentinel();
        // These are baselines, not fixed numbers: a tree that took or dropped a counted reference
        // on the shared sentinel would make CheckTree fail.
        SentinelReferenceCount = Sentinel->GetReferenceCount();
        SentinelLinkCount = Sentinel->GetLinkCount();
        // The tree's type is built by its first construction and kept: build it before counting.
        PRIMITIVE_RED_BLACK_TREE::GetStaticMetaType();
        LiveCount = GetLiveAllocationCount();
    }
    void TearDown() override { ClearPendingError(); }

    // Checks the rules of the tree and of the sentinel; returns the first fault, "" when none.
    std::string CheckTree(const TREE &tree) const
    {
        // The sentinel stands for every absent child and parent, so a rotation or removal that
        // wrote to it would disturb other lookups. It must stay black, link only to a sentinel and
        // keep both counts.
        if (Sentinel->GetColour() != NODE::BLACK_COLOUR || !Sentinel->GetLeftChild()->IsSentinel() ||
            !Sentinel->GetRightChild()->IsSentinel() || !Sentinel->GetParent()->IsSentinel() ||
            Sentinel->GetReferenceCount() != SentinelReferenceCount ||
            Sentinel->GetLinkCount() != SentinelLinkCount)
            return "the sentinel changed";
        // In an empty tree the root is the sentinel, which is black and has a sentinel parent, so
        // the checks below pass with a count of 0.
        const NODE *root = tree.GetRoot();
        if (root->GetColour() != NODE::BLACK_COLOUR)
            return "red root";
        if (!root->GetParent()->IsSentinel())
            return "the root has a parent";
        INT32 count = 0;
        std::string fault;
        CheckSubtree(root, count, fault);
        if (!fault.empty())
            return fault;
        if (count != tree.GetItemCount())
            return "count " + std::to_string(tree.GetItemCount()) + " for " + std::to_string(count) +
                   " nodes";
        // Zero is the smallest UINT32, so the first key can't fail. Equal neighbours are accepted
        // because a tree may hold duplicates.
        UINT32 previous_key = 0;
        for (const NODE *node = tree.GetFirst(); !node->IsSentinel(); node = tree.GetNext(node))
        {
            const UINT32 key = *static_cast<const UINT32 *>(node->GetKey());
            if (key < previous_key)
                return "keys out of order at " + std::to_string(key);
            previous_key = key;
        }
        return "";
    }
    // Returns the black height of the subtree, noting the first fault.
    static INT32 CheckSubtree(const NODE *node, INT32 &count, std::string &fault)
    {
        // A missing child has black height 1. A black leaf therefore returns 2 and a red leaf 1,
        // so a node with one black leaf and one missing child compares 2 with 1 and is a fault.
        if (node->IsSentinel())
            return 1;
        ++count;
        const NODE *left = node->GetLeftChild();
        const NODE *right = node->GetRightChild();
        if ((!left->IsSentinel() && left->GetParent() != node) ||
            (!right->IsSentinel() && right->GetParent() != node))
            fault = "a child does not link its parent";
        if (node->GetColour() == NODE::RED_COLOUR &&
            (left->GetColour() == NODE::RED_COLOUR || right->GetColour() == NODE::RED_COLOUR))
            fault = "red node with a red child";
        const INT32 left_height = CheckSubtree(left, count, fault);
        const INT32 right_height = CheckSubtree(right, count, fault);
        if (left_height != right_height)
            fault = "unequal black heights";
        return left_height + (node->GetColour() == NODE::BLACK_COLOUR ? 1 : 0);
    }
    // Returns the keys and values in iteration order.
    static std::vector<std::pair<UINT32, INT32>> GetEntries(TREE &tree)
    {
        std::vector<std::pair<UINT32, INT32>> entries;
        TREE::PRIMITIVE_TREE_ITERATOR iterator;
        for (tree.InitializeIterator(iterator); iterator.HasNode(); tree.AdvanceIterator(iterator))
            entries.push_back({iterator.GetNode()->Key, iterator.GetNode()->Item});
        return entries;
    }

    NODE *Sentinel = nullptr;
    UINT16 SentinelReferenceCount = 0;
    UINT16 SentinelLinkCount = 0;
    INT32 LiveCount = 0;
};

} // namespace

// Increasing keys go in at the right end, which would turn a plain search tree into a chain of
// 1000 nodes. Checking after each insertion ties a fault to the key that caused it.
TEST_F(RedBlackTreeTest, IncreasingInsertionsKeepTheColourRules)
{
    {
        TREE tree;
        for (UINT32 key = 1; key <= 1000; ++key)
        {
            tree.Insert(INT32(key) * 3, key, false);
            ASSERT_EQ(CheckTree(tree), "") << key;
        }
        EXPECT_EQ(tree.GetItemCount(), 1000);
        EXPECT_TRUE(tree.HasKey(500u));
        EXPECT_FALSE(tree.HasKey(1001u));
    }
    EXPECT_EQ(GetLiveAllocationCount(), LiveCount);
}

TEST_F(RedBlackTreeTest, RandomInsertionsAndRemovalsKeepTheColourRules)
{
    std::mt19937 generator(1234);
    std::vector<UINT32> keys;
    for (UINT32 key = 1; key <= 1000; ++key)
        keys.push_back(key);
    const INT32 live_count = GetLiveAllocationCount();
    {
        TREE tree;
        std::shuffle(keys.begin(), keys.end(), generator);
        for (UINT32 key : keys)
        {
            // The item is three times the key, so a pair that comes apart during a later removal
            // can be recognised.
            tree.Insert(INT32(key) * 3, key, false);
            ASSERT_EQ(CheckTree(tree), "") << "inserting " << key;
        }
        std::shuffle(keys.begin(), keys.end(), generator);
        for (size_t index = 0; index < keys.size(); ++index)
        {
            tree.Remove(keys[index]);
            ASSERT_FALSE(IsErrorPending());
            ASSERT_EQ(CheckTree(tree), "") << "removing " << keys[index];
            ASSERT_FALSE(tree.HasKey(keys[index]));
            // Every value still goes with its key after the successor copies.
            if (index % 100 == 0)
            {
                for (const auto &[key, value] : GetEntries(tree))
                    ASSERT_EQ(value, INT32(key) * 3);
                // After the removal at index 0 there are 1000 - 0 - 1 = 999 entries, and at index
                // 900 there are 99.
                ASSERT_EQ(INT32(GetEntries(tree).size()), INT32(keys.size() - index - 1));
            }
        }
        EXPECT_TRUE(tree.GetRoot()->IsSentinel());
        EXPECT_EQ(tree.GetItemCount(), 0);
    }
    EXPECT_EQ(GetLiveAllocationCount(), live_count);
}

// The last argument of Insert decides what happens to an existing key: with false its item is
// replaced and the count stays 1, with true another node is added.
TEST_F(RedBlackTreeTest, DuplicateKeys)
{
    TREE tree;
    tree.Insert(1, 5u, false);
    tree.Insert(2, 5u, false);
    EXPECT_EQ(tree.GetItemCount(), 1);
    EXPECT_EQ(tree.FindNode(5u)->Item, 2);
    // Without a value an existing key stays as it is.
    const UINT32 key = 5;
    tree.PRIMITIVE_RED_BLACK_TREE::Insert(nullptr, &key, false);
    EXPECT_EQ(tree.GetItemCount(), 1);
    EXPECT_EQ(tree.FindNode(5u)->Item, 2);

    tree.Insert(3, 5u, true);
    tree.Insert(0, 4u, true);
    tree.PRIMITIVE_RED_BLACK_TREE::Insert(nullptr, &key, true);
    EXPECT_EQ(tree.GetItemCount(), 4);
    EXPECT_EQ(CheckTree(tree), "");
    // Equal keys iterate in the order of their insertion: 2 replaced 1 in the first node, 3 came
    // next, and the null item gave a node with 0.
    EXPECT_EQ(GetEntries(tree), (std::vector<std::pair<UINT32, INT32>>{{4, 0}, {5, 2}, {5, 3}, {5, 0}}));
}

// A node with two children stays in the tree when its key is removed, and takes over the key and
// item of the next node in order. A node pointer held across a removal can therefore stand for a
// different key afterwards.
TEST_F(RedBlackTreeTest, RemovalCopiesTheSuccessorIntoTheNode)
{
    TREE tree;
    for (UINT32 key = 1; key <= 7; ++key)
        tree.Insert(INT32(key) * 10, key, false);
    TREE::TREE_NODE *node = tree.FindNode(4u);
    ASSERT_FALSE(node->GetLeftChild()->IsSentinel());
    ASSERT_FALSE(node->GetRightChild()->IsSentinel());
    tree.Remove(4u);
    EXPECT_EQ(node->Key, 5u);
    EXPECT_EQ(node->Item, 50);
    // The pointer found for 4 now answers for 5, so the node that held 5 before is the one that
    // left the tree.
    EXPECT_EQ(tree.FindNode(5u), node);
    EXPECT_FALSE(tree.HasKey(4u));
    EXPECT_EQ(CheckTree(tree), "");
}

// Lookups that find nothing answer the sentinel rather than a null pointer, so callers test
// IsSentinel.
TEST_F(RedBlackTreeTest, EmptyAndOneNodeTrees)
{
    TREE tree;
    EXPECT_TRUE(tree.GetFirst()->IsSentinel());
    EXPECT_TRUE(tree.GetRoot()->IsSentinel());
    EXPECT_TRUE(GetEntries(tree).empty());
    const UINT32 key = 9;
    EXPECT_TRUE(tree.Find(&key)->IsSentinel());
    EXPECT_TRUE(tree.FindNotLess(&key)->IsSentinel());

    tree.Insert(1, 9u, false);
    EXPECT_EQ(tree.GetRoot()->GetColour(), NODE::BLACK_COLOUR);
    tree.Remove(9u);
    EXPECT_TRUE(tree.GetRoot()->IsSentinel());
    EXPECT_EQ(tree.GetItemCount(), 0);
    EXPECT_EQ(CheckTree(tree), "");

    // Removing an absent key raises and leaves the tree and the sentinel alone.
    tree.Insert(1, 3u, false);
    tree.Remove(9u);
    EXPECT_TRUE(IsErrorPending());
    ClearPendingError();
    EXPECT_EQ(tree.GetItemCount(), 1);
    EXPECT_EQ(CheckTree(tree), "");

    // A bare tree makes no node.
    PRIMITIVE_RED_BLACK_TREE bare_tree;
    bare_tree.Insert(nullptr, &key, false);
    // The error is left pending here; TearDown clears it so that it can't reach the next test.
    EXPECT_TRUE(IsErrorPending());
    EXPECT_EQ(bare_tree.GetItemCount(), 0);
}

TEST_F(RedBlackTreeTest, FindNotLessAnswersTheSmallestKeyNotBelow)
{
    TREE tree;
    for (UINT32 key = 10; key <= 100; key += 10)
        tree.Insert(INT32(key), key, false);
    // 0 lies below every key, 10 and 100 match exactly, and 15, 45 and 99 fall in gaps, where the
    // next multiple of ten is the answer.
    const struct
    {
        UINT32 Key;
        UINT32 Expected;
    } cases[] = {{0, 10}, {10, 10}, {15, 20}, {45, 50}, {99, 100}, {100, 100}};
    for (const auto &test_case : cases)
    {
        const NODE *node = tree.FindNotLess(&test_case.Key);
        ASSERT_FALSE(node->IsSentinel()) << test_case.Key;
        EXPECT_EQ(*static_cast<const UINT32 *>(node->GetKey()), test_case.Expected) << test_case.Key;
    }
    const UINT32 above = 101;
    EXPECT_TRUE(tree.FindNotLess(&above)->IsSentinel());
}

TEST_F(RedBlackTreeTest, DumpKeysLogsInKeyOrderByDepth)
{
    TREE tree;
    for (UINT32 key = 1; key <= 3; ++key)
        tree.Insert(0, key, false);
    std::string dump_text;
    {
        // The collector receives diagnostics only while it lives, so the dump and the reading of
        // its text both happen inside this scope.
        TEST_DIAGNOSTICS diagnostics;
        tree.DumpKeys(0);
        dump_text = diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log);
    }
    // The text in square brackets is cut out so that the comparison doesn't depend on it. The
    // three insertions leave 2 as the root, and each level adds one tab: 1 and 3 have one, 2 has
    // none.
    EXPECT_EQ(std::regex_replace(dump_text, std::regex("\\[[^\\]]*\\]"), "[]"),
              "\t[] UINT32 = 1\n[] UINT32 = 2\n\t[] UINT32 = 3\n");
}

// Copying a tree copies no nodes: both trees hold the same root, whose reference count becomes 2,
// and the nodes outlive the first tree.
TEST_F(RedBlackTreeTest, CopiesShareTheirNodes)
{
    COUNTED_REF_TO_<TREE> tree(new TREE);
    tree->Insert(1, 1u, false);
    tree->Insert(2, 2u, false);
    TREE copy(*tree);
    EXPECT_EQ(copy.GetRoot(), tree->GetRoot());
    EXPECT_EQ(copy.GetItemCount(), 2);
    EXPECT_EQ(copy.GetRoot()->GetReferenceCount(), 2);
    tree.Reset();
    EXPECT_EQ(copy.FindNode(2u)->Item, 2);
    // Clear releases the last references while the copy itself is still in scope, so the count is
    // already back at its baseline below.
    copy.Clear();
    EXPECT_EQ(GetLiveAllocationCount(), LiveCount);
}

TEST_F(RedBlackTreeTest, InstancesRegisterTheirArgumentsAndNodeAttributes)
{
    const META_TYPE *tree_type = TREE::GetStaticMetaType();
    EXPECT_STREQ(tree_type->GetName().GetCharacters(), "PRIMITIVE_TREE_OF_<INT32,UINT32>");
    ASSERT_EQ(tree_type->GetAncestorCount(), 1);
    EXPECT_EQ(tree_type->GetAncestor(0)->GetType(), PRIMITIVE_RED_BLACK_TREE::GetStaticMetaType());
    EXPECT_TRUE(tree_type->IsKindOf(META_OBJECT::GetStaticMetaType()));
    ASSERT_EQ(tree_type->GetTemplateArgumentCount(), 2);
    EXPECT_EQ(tree_type->GetTemplateArgument(1).GetType(), GetStaticMetaTypeOf<UINT32>());

    TREE::TREE_NODE node(7, 9u);
    META_TYPE *node_type = node.GetMetaType();
    EXPECT_STREQ(node_type->GetName().GetCharacters(), "PRIMITIVE_TREE_NODE_OF_<INT32,UINT32>");
    ASSERT_EQ(node_type->GetAttributeCount(), 2);
    EXPECT_EQ(node_type->GetAttribute(0)->GetFlags(), META_ATTRIBUTE_PersistentField);
    void *address = nullptr;
    META_TYPE *key_type = nullptr;
    // The lookup by name yields the address of the field within this node along with its type, so
    // the key can be read without knowing the node's class.
    ASSERT_TRUE(node_type->GetAttributeAddress(&node, META_TEXT("Key"), address, key_type));
    EXPECT_EQ(address, &node.Key);
    EXPECT_EQ(key_type, GetStaticMetaTypeOf<UINT32>());
    EXPECT_EQ(*static_cast<UINT32 *>(address), 9u);
}
