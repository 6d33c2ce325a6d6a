/*
 * Checks a hash table with chained buckets: its hash codes, the growth of its bucket array, the
 * order of duplicates, removal and iteration. Callers build the nodes; Insert puts a node at the
 * head of its chain, Append at the tail, and a lookup returns the first match from the head. Some
 * tests compare the live allocation count around an inner block, so the table and the node
 * references held outside must be gone when that block closes. Iterators do not keep their table
 * or node alive, so both can vanish during a walk.
 */
#include "KERNEL/COMMON/PRIMITIVE/primitive_hash_of_.h"
#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_hash.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <vector>

namespace
{
// The value type comes first and the key type second, in the same order as the arguments of the
// node's constructor.
typedef PRIMITIVE_HASH_OF_<INT32, UINT32> INTEGER_HASH;
typedef INTEGER_HASH::NODE_TYPE INTEGER_NODE;
typedef PRIMITIVE_HASH_OF_<INT32, PRIMITIVE_TEXT> TEXT_HASH;

// Takes the key before the value, the reverse of the node's constructor; with integers on both
// sides a swap would still compile. The new node is not kept here, so the table's references alone
// hold it afterwards.
void InsertValue(INTEGER_HASH &hash, UINT32 key, INT32 value)
{
    hash.Insert(new INTEGER_NODE(value, key));
}

// The values of the bucket's chain, from its head.
std::vector<INT32> GetChainValues(const INTEGER_HASH &hash, INT32 bucket_index)
{
    std::vector<INT32> values;
    // The raw pointers hold no reference, so the chain must not change during the walk. An empty
    // bucket has a null head and gives an empty vector.
    for (INTEGER_NODE *node = hash.GetBucketHead(bucket_index); node != nullptr;
         node = node->GetNextNode().Get())
        values.push_back(node->Value);
    return values;
}

// Returns the value of the first match from the head, so for a key with duplicates it shows which
// one a lookup prefers. A missing key gives NO_INDEX, so tests must not store that number as a
// value.
INT32 FindValue(const INTEGER_HASH &hash, UINT32 key)
{
    INTEGER_HASH::NODE_REF node;
    return hash.FindNode(key, node) ? node->Value : NO_INDEX;
}
} // namespace

TEST(PrimitiveHashTest, TextAndIntegerHashCodes)
{
    struct CASE
    {
        const char *Characters;
        UINT32 HashCode;
    } cases[] = {{"", 0x811C9DC5u}, {"a", 0x050C5D7Eu}, {"ab", 0x70772D38u}, {"foobar", 0x31F0B262u}};
    for (const CASE &test_case : cases)
    {
        // The same characters are hashed as a plain string and as a text object; both ways must
        // agree.
        EXPECT_EQ(GetTextHashCode(test_case.Characters), test_case.HashCode) << test_case.Characters;
        EXPECT_EQ(PRIMITIVE_TEXT(test_case.Characters).GetHashCode(), test_case.HashCode)
            << test_case.Characters;
    }
    // The hash runs to the first NUL, not to the count.
    PRIMITIVE_TEXT text;
    // The explicit count of 5 carries the NUL and the two characters behind it into the text. The
    // hash still equals that of "ab" in the table above.
    text.AppendCharacters("ab\0cd", 5);
    EXPECT_EQ(text.GetCharacterCount(), 5);
    EXPECT_EQ(text.GetHashCode(), 0x70772D38u);
    EXPECT_EQ(PRIMITIVE_TEXT().GetHashCode(), 0x811C9DC5u);

    // Both codes equal the key times 0x9E3779B1 modulo 2^32. For 7 the product is 0x4538453D7,
    // whose low 32 bits are 0x538453D7; for -1 it is the two's complement negation, 0x61C8864F.
    EXPECT_EQ(PRIMITIVE_HASH_KEY_OF_<UINT32>::GetHashCode(7), 0x538453D7u);
    EXPECT_EQ(PRIMITIVE_HASH_KEY_OF_<INT32>::GetHashCode(-1), 0x61C8864Fu);
}

TEST(PrimitiveHashTest, BucketCountGrowsAtFourItemsPerBucket)
{
    INTEGER_HASH hash;
    EXPECT_EQ(hash.GetBucketCount(), 1);
    for (INT32 item_count = 1; item_count <= 600; ++item_count)
    {
        InsertValue(hash, UINT32(item_count), item_count);
        // The bucket count grows by a factor of 8 as soon as the load would pass four: the 5th
        // item brings 8 buckets, the 33rd 64 and the 257th 512. The 600 items stay below the next
        // limit of 4 * 512 = 2048.
        const INT32 expected_bucket_count = item_count <= 4     ? 1
                                            : item_count <= 32  ? 8
                                            : item_count <= 256 ? 64
                                                                : 512;
        ASSERT_EQ(hash.GetBucketCount(), expected_bucket_count) << "after " << item_count << " items";
        ASSERT_EQ(hash.GetItemCount(), item_count);
    }
    // Looks up every key again after the last growth, since a node lost or misplaced by a rehash
    // would not show in the counts above.
    for (INT32 item_count = 1; item_count <= 600; ++item_count)
        ASSERT_EQ(FindValue(hash, UINT32(item_count)), item_count);
    EXPECT_EQ(FindValue(hash, 601), NO_INDEX);
}

TEST(PrimitiveHashTest, AlignedAddressesSpreadOverEveryBucket)
{
    // Keys spaced like objects of 8, 16 or 64 bytes: their low bits are always zero, yet the
    // chains stay near the load of four items per bucket.
    for (const UINT64 spacing : {8ull, 16ull, 64ull})
    {
        PRIMITIVE_HASH_OF_<INT32, UINT64> hash;
        // The largest offset is 1999 * 64 = 127936, below 2^17, so the keys share their upper bits
        // and differ only in a narrow middle range.
        const UINT64 base = 0x00007F3A12340000ull;
        for (INT32 index = 0; index < 2000; ++index)
            hash.Insert(
                new PRIMITIVE_HASH_OF_<INT32, UINT64>::NODE_TYPE(index, base + spacing * UINT64(index)));
        INT32 longest_chain = 0;
        for (INT32 bucket_index = 0; bucket_index < hash.GetBucketCount(); ++bucket_index)
        {
            INT32 length = 0;
            for (auto *node = hash.GetBucketHead(bucket_index); node != nullptr;
                 node = node->GetNextNode().Get())
                ++length;
            longest_chain = length > longest_chain ? length : longest_chain;
        }
        // 2000 items in 512 buckets give just under four per bucket, so 16 leaves room for uneven
        // chains. Taking the low bits of the key as the bucket would fail: at spacing 64 only 512
        // / 64 = 8 buckets would be used, with 250 nodes in each.
        EXPECT_LE(longest_chain, 16) << "spacing " << spacing << ", " << hash.GetBucketCount() << " buckets";
        PRIMITIVE_HASH_OF_<INT32, UINT64>::NODE_REF node;
        ASSERT_TRUE(hash.FindNode(base + spacing * 1234, node));
        EXPECT_EQ(node->Value, 1234);
    }
}

TEST(PrimitiveHashTest, DuplicatesAreFoundNewestFirstAndRemovedOneByOne)
{
    INTEGER_HASH hash;
    // Three items still fit the single bucket, so the chain reads 2, 100, 1 and the node of key 9
    // lies between the two nodes of key 5. Lookup and removal have to step over a foreign key.
    InsertValue(hash, 5, 1);
    InsertValue(hash, 9, 100);
    InsertValue(hash, 5, 2);
    EXPECT_EQ(FindValue(hash, 5), 2);
    EXPECT_TRUE(hash.HasKey(9));

    // Removing a key that is not there changes nothing, the item count included.
    hash.RemoveItem(77);
    EXPECT_EQ(hash.GetItemCount(), 3);

    // One call removes one node, the newest; the older duplicate then becomes the one a lookup
    // finds.
    hash.RemoveItem(5);
    EXPECT_EQ(hash.GetItemCount(), 2);
    EXPECT_EQ(FindValue(hash, 5), 1);
    hash.RemoveItem(5);
    EXPECT_FALSE(hash.HasKey(5));
    EXPECT_EQ(FindValue(hash, 9), 100);
    EXPECT_EQ(hash.GetItemCount(), 1);
}

TEST(PrimitiveHashTest, RemovalReleasesOnlyNodesNoOneElseHolds)
{
    // Read before the table exists and compared after the block has closed, so a node kept alive
    // by a leftover reference shows up as a difference.
    const INT32 live_count = GetLiveAllocationCount();
    {
        // Three keys share the single bucket: the chain reads 3, 2, 1.
        INTEGER_HASH hash;
        for (UINT32 key = 1; key <= 3; ++key)
            InsertValue(hash, key, INT32(key));
        ASSERT_EQ(hash.GetBucketCount(), 1);
        // Declared after the table, so these references are released before it is destroyed.
        INTEGER_HASH::NODE_REF held_node, last_node;
        ASSERT_TRUE(hash.FindNode(2, held_node));
        ASSERT_TRUE(hash.FindNode(1, last_node));

        // A node held outside leaves the chain but keeps its successor.
        hash.RemoveItem(2);
        EXPECT_EQ(GetChainValues(hash, 0), (std::vector<INT32>{3, 1}));
        EXPECT_EQ(held_node->GetNextNode().Get(), last_node.Get());
        // The three references are last_node, the link from node 3 that now skips node 2, and the
        // link that the removed node 2 still has.
        EXPECT_EQ(last_node->GetReferenceCount(), 3);

        // A node only the chain holds is released; its successor's count is as before.
        const INT32 before_count = GetLiveAllocationCount();
        hash.RemoveItem(3);
        EXPECT_LT(GetLiveAllocationCount(), before_count);
        EXPECT_EQ(GetChainValues(hash, 0), (std::vector<INT32>{1}));
        // The bucket's own reference has taken the place of the link from node 3, so the count
        // stays at three.
        EXPECT_EQ(last_node->GetReferenceCount(), 3);
        EXPECT_EQ(hash.GetItemCount(), 1);

        hash.RemoveItem(1);
        EXPECT_EQ(hash.GetBucketHead(0), nullptr);
        // The bucket has let go; last_node and the link from the held node 2 remain.
        EXPECT_EQ(last_node->GetReferenceCount(), 2);
    }
    EXPECT_EQ(GetLiveAllocationCount(), live_count);
}

TEST(PrimitiveHashTest, LongChainsFindAndRemoveInChainOrder)
{
    // Pinned random inserts, appends, removals and finds over keys that share buckets at every
    // bucket count up to 512 and keys inserted many times, so that chains run well past the
    // first nodes the table keeps beside each bucket; some removed nodes are held elsewhere.
    // Per key, the values must come back newest inserted first, appended last.
    const INT32 live_count = GetLiveAllocationCount();
    {
        std::vector<UINT32> keys;
        for (UINT32 key = 1; keys.size() < 4; ++key)
        {
            // Hash codes with the same remainder modulo 512 also agree modulo 8 and 64, because
            // those bucket counts divide 512. The loop collects the first four such keys.
            if (PRIMITIVE_HASH_KEY_OF_<UINT32>::GetHashCode(key) % 512 == 7)
                keys.push_back(key);
        }
        for (UINT32 key = 1000; key < 1008; ++key)
            keys.push_back(key);
        INTEGER_HASH hash;
        // The reference result: each deque mirrors the nodes of one key in chain order, front for
        // the head and back for the tail.
        std::map<UINT32, std::deque<INT32>> model;
        std::vector<INTEGER_HASH::NODE_REF> held_nodes;
        // The fixed start value makes each run repeat the same steps, so a failing step number can
        // be reproduced. Adding or reordering draws changes the whole sequence.
        UINT32 random_word = 99u;
        const auto get_random = [&random_word](UINT32 count)
        {
            // The unsigned arithmetic wraps modulo 2^32. The lowest bits of such a generator
            // repeat quickly, the last one simply alternating, so the shift drops eight of them
            // before the remainder is taken.
            random_word = random_word * 1664525u + 1013904223u;
            return (random_word >> 8) % count;
        };
        for (INT32 step = 0; step < 4000; ++step)
        {
            const UINT32 key = keys[get_random(UINT32(keys.size()))];
            // Creates an empty deque for a key drawn for the first time, so removals and finds of
            // absent keys are covered too. References into a map stay valid when other keys are
            // added.
            std::deque<INT32> &values = model[key];
            // Of ten outcomes, 0 to 2 insert, 3 and 4 append, 5 to 7 remove, and 8 and 9 only look
            // up. Additions outnumber removals five to three, so with even draws 4000 steps leave
            // about 800 items.
            const UINT32 action = get_random(10);
            if (action < 3)
            {
                InsertValue(hash, key, step);
                values.push_front(step);
            }
            else if (action < 5)
            {
                hash.Append(new INTEGER_NODE(step, key));
                values.push_back(step);
            }
            else if (action < 8)
            {
                if (action == 7)
                {
                    // The reference must be taken before the removal, while the key still leads to
                    // the node. It is the node that RemoveItem takes out next, since both pick the
                    // first match.
                    INTEGER_HASH::NODE_REF node;
                    if (hash.FindNode(key, node))
                        held_nodes.push_back(node);
                }
                // Called even when the key has no node left; the model then stays empty and the
                // table must not change.
                hash.RemoveItem(key);
                if (!values.empty())
                    values.pop_front();
            }
            ASSERT_EQ(FindValue(hash, key), values.empty() ? NO_INDEX : values.front()) << "step " << step;
        }
        INT32 item_count = 0;
        for (const auto &[key, values] : model)
        {
            std::vector<INT32> chain_values;
            for (INTEGER_NODE *node = hash.GetBucketHead(hash.GetBucketIndex(key)); node != nullptr;
                 node = node->GetNextNode().Get())
            {
                // Other keys can share the bucket, so their nodes are passed over and only the
                // relative order within one key is compared.
                if (node->Key == key)
                    chain_values.push_back(node->Value);
            }
            EXPECT_EQ(chain_values, std::vector<INT32>(values.begin(), values.end())) << "key " << key;
            item_count += INT32(values.size());
        }
        EXPECT_EQ(hash.GetItemCount(), item_count);
        EXPECT_GT(held_nodes.size(), 10u);
        // Drained key by key, every chain ends empty.
        for (const auto &[key, values] : model)
        {
            // Removes exactly as many nodes as the model holds, so a surplus node would leave
            // HasKey true and a missing one would spoil the final count of zero.
            for (size_t count = values.size(); count > 0; --count)
                hash.RemoveItem(key);
            EXPECT_FALSE(hash.HasKey(key));
        }
        EXPECT_EQ(hash.GetItemCount(), 0);
    }
    EXPECT_EQ(GetLiveAllocationCount(), live_count);
}

TEST(PrimitiveHashTest, RehashKeepsTheOrderOfEachChain)
{
    // Ten keys, each inserted ten times: every rehash must keep the duplicates of a key in
    // their chain newest first.
    INTEGER_HASH hash;
    // The growth to 64 buckets comes with the 33rd item, when each key already has at least three
    // nodes. A rehash that walked a chain from its head and pushed each node onto a new head would
    // reverse them.
    for (INT32 value = 0; value < 100; ++value)
        InsertValue(hash, UINT32(value % 10), value);
    EXPECT_EQ(hash.GetBucketCount(), 64);
    for (UINT32 key = 0; key < 10; ++key)
    {
        std::vector<INT32> values;
        for (INTEGER_NODE *node = hash.GetBucketHead(hash.GetBucketIndex(key)); node != nullptr;
             node = node->GetNextNode().Get())
        {
            if (node->Key == key)
                values.push_back(node->Value);
        }
        // Must stop the test on a mismatch, because the loop below indexes ten entries.
        ASSERT_EQ(values.size(), 10u);
        for (INT32 index = 0; index < 10; ++index)
            EXPECT_EQ(values[size_t(index)], INT32(key) + 10 * (9 - index)) << "key " << key;
    }
}

TEST(PrimitiveHashTest, AppendKeepsTheStoredOrder)
{
    INTEGER_HASH hash;
    for (INT32 value = 1; value <= 3; ++value)
        hash.Append(new INTEGER_NODE(value, 4));
    // Three items leave the table at one bucket, so bucket 0 holds the whole chain. The lookup
    // then finds the value appended first, the opposite of what Insert gives.
    EXPECT_EQ(GetChainValues(hash, 0), (std::vector<INT32>{1, 2, 3}));
    EXPECT_EQ(FindValue(hash, 4), 1);
}

TEST(PrimitiveHashTest, TextKeysCompareByLengthAndBytes)
{
    TEXT_HASH hash;
    const char *keys[] = {"ab", "abc", "", "ABC"};
    // Four items still share one bucket, so the key comparison alone has to tell them apart,
    // including a prefix and a different letter case.
    for (INT32 index = 0; index < 4; ++index)
        hash.Insert(new TEXT_HASH::NODE_TYPE(index, PRIMITIVE_TEXT(keys[index])));
    TEXT_HASH::NODE_REF node;
    for (INT32 index = 0; index < 4; ++index)
    {
        ASSERT_TRUE(hash.FindNode(PRIMITIVE_TEXT(keys[index]), node)) << keys[index];
        EXPECT_EQ(node->Value, index);
    }
    // The reference still holds the node of the last loop pass; a failed lookup must clear it
    // rather than leave the old match behind.
    EXPECT_FALSE(hash.FindNode(PRIMITIVE_TEXT("a"), node));
    EXPECT_TRUE(node.IsNull());
}

TEST(PrimitiveHashTest, RemoveAllItemsReleasesNodesAndGoesBackToOneBucket)
{
    const INT32 live_count = GetLiveAllocationCount();
    {
        INTEGER_HASH hash;
        // Clearing a table that has never held an item must work and leave its single bucket
        // usable.
        hash.RemoveAllItems();
        EXPECT_EQ(hash.GetBucketCount(), 1);
        EXPECT_EQ(hash.GetItemCount(), 0);

        // 40 items bring the table to 64 buckets, so the drop back to one bucket is a real change.
        for (INT32 value = 0; value < 40; ++value)
            InsertValue(hash, UINT32(value), value);
        INTEGER_HASH::NODE_REF kept_node;
        ASSERT_TRUE(hash.FindNode(17, kept_node));
        hash.RemoveAllItems();
        EXPECT_EQ(hash.GetBucketCount(), 1);
        EXPECT_EQ(hash.GetItemCount(), 0);
        EXPECT_FALSE(hash.HasKey(3));
        // A node held outside outlives the table's release, detached from the chain.
        EXPECT_EQ(kept_node->GetReferenceCount(), 1);
        EXPECT_TRUE(kept_node->GetNextNode().IsNull());
    }
    EXPECT_EQ(GetLiveAllocationCount(), live_count);
}

TEST(PrimitiveHashTest, IterationVisitsBucketsInOrderNewestFirst)
{
    INTEGER_HASH hash;
    PRIMITIVE_HASH_ITERATOR iterator;
    hash.StartIteration(iterator);
    // Starting on an empty table gives an iterator that is at its end at once, with no bucket.
    EXPECT_TRUE(iterator.IsEmpty());
    EXPECT_EQ(iterator.GetBucketIndex(), NO_INDEX);

    // Keys 0 to 5 occur three times and 6 to 11 twice, spread over 8 buckets, so the walk meets
    // duplicates as well as shared buckets.
    for (INT32 value = 0; value < 30; ++value)
        InsertValue(hash, UINT32(value % 12), value);
    std::vector<INT32> expected_values;
    for (INT32 bucket_index = 0; bucket_index < hash.GetBucketCount(); ++bucket_index)
    {
        const std::vector<INT32> chain = GetChainValues(hash, bucket_index);
        expected_values.insert(expected_values.end(), chain.begin(), chain.end());
    }
    std::vector<INT32> visited_values;
    INT32 last_bucket_index = 0;
    for (hash.StartIteration(iterator); !iterator.IsEmpty(); hash.AdvanceIterator(iterator))
    {
        // The index may stay the same from one node to the next of a chain, but it must not go
        // back.
        EXPECT_GE(iterator.GetBucketIndex(), last_bucket_index);
        last_bucket_index = iterator.GetBucketIndex();
        visited_values.push_back(INTEGER_HASH::GetIteratorNode(iterator)->Value);
    }
    EXPECT_EQ(visited_values, expected_values);
    EXPECT_EQ(visited_values.size(), 30u);
    // Running off the end also makes the iterator forget its table.
    EXPECT_EQ(iterator.GetTable(), nullptr);
}

TEST(PrimitiveHashTest, IterationSurvivesRemovalThroughWeakLinks)
{
    INTEGER_HASH hash;
    for (INT32 value = 0; value < 30; ++value)
        InsertValue(hash, UINT32(value), value);

    // Advancing first and removing the node left behind visits every node once.
    PRIMITIVE_HASH_ITERATOR iterator;
    INT32 visited_count = 0;
    hash.StartIteration(iterator);
    while (!iterator.IsEmpty())
    {
        // The key has to be read before the advance, because afterwards the iterator stands on
        // another node.
        const UINT32 key = INTEGER_HASH::GetIteratorNode(iterator)->Key;
        hash.AdvanceIterator(iterator);
        // Fifteen of the thirty keys are even, which leaves fifteen items after the loop.
        if (key % 2 == 0)
            hash.RemoveItem(key);
        ++visited_count;
    }
    EXPECT_EQ(visited_count, 30);
    EXPECT_EQ(hash.GetItemCount(), 15);

    // A node destroyed under the iterator reads as gone; the walk goes on with the next bucket.
    hash.StartIteration(iterator);
    const INT32 first_bucket_index = iterator.GetBucketIndex();
    hash.RemoveItem(INTEGER_HASH::GetIteratorNode(iterator)->Key);
    EXPECT_EQ(iterator.GetNode(), nullptr);
    // A missing node is not the end of the walk: the iterator still knows its table and bucket.
    // Loops must therefore test IsEmpty, and check the node separately if it may have been
    // removed.
    EXPECT_FALSE(iterator.IsEmpty());
    // Nodes left in the old bucket are passed over, because the link to them went with the removed
    // node. Advancing before the removal, as in the loop above, avoids that.
    hash.AdvanceIterator(iterator);
    EXPECT_GT(iterator.GetBucketIndex(), first_bucket_index);
    EXPECT_NE(INTEGER_HASH::GetIteratorNode(iterator), nullptr);

    // A table destroyed under the iterator reads as gone too.
    COUNTED_REF_TO_<INTEGER_HASH> heap_hash(new INTEGER_HASH);
    InsertValue(*heap_hash, 1, 1);
    PRIMITIVE_HASH_ITERATOR heap_iterator;
    heap_hash->StartIteration(heap_iterator);
    EXPECT_NE(heap_iterator.GetTable(), nullptr);
    // Drops the only reference, which destroys the table together with its node while the iterator
    // still points at them.
    heap_hash.Reset();
    EXPECT_EQ(heap_iterator.GetTable(), nullptr);
    EXPECT_EQ(heap_iterator.GetNode(), nullptr);
    heap_iterator.Reset();
    EXPECT_TRUE(heap_iterator.IsEmpty());
}
