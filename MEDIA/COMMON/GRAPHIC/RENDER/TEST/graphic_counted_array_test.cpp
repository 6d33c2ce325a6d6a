/*
 * Checks how the graphic arrays of references and links manage their blocks and their holds on
 * objects: the capacity after each change of count, what a move to a new block carries over, and
 * the order of release. The typed tests run on every array type in one list and compare the counts
 * of objects that the fixture owns. The plain tests build their own objects to cover dead links,
 * destruction order and an array of plain values, which treats a move differently.
 */
#include "KERNEL/COMMON/MEMORY/memory.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_object_hierarchy_store.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_bone_link_array.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_bone_ref.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_hierarchy_model_link_array.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_hierarchy_model_render_node_ref_array.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_light_ref_array.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_object_ref_array.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_image_identifier_ref_array.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_index_buffer_ref_array.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_interface_object_hierarchy_store_ref_array.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_interface_object_ref_array.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_irradiance_sample_point_ref_array.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_node_ref_array.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_transparent_mesh_face_camera_distance_array.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_vertex_buffer_ref_array.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace
{
// A header-less array of references, as objects embed them.
typedef PRIMITIVE_PLAIN_ARRAY_OF_<COUNTED_REF_TO_<GRAPHIC_RENDER_NODE>> PLAIN_RENDER_NODE_REF_ARRAY;

// The array's items hold links rather than references.
template <typename ARRAY>
constexpr bool ItHoldsLinks = std::is_base_of_v<
    COUNTED_LINK_TO_<std::remove_pointer_t<decltype(std::declval<typename ARRAY::ITEM_TYPE>().Get())>>,
    typename ARRAY::ITEM_TYPE>;

// The objects an array of the type holds, owned by the test.
template <typename ARRAY> class GraphicCountedArray : public testing::Test
{
public:
    // Both types are derived from the array, so the same fixture serves references and links:
    // TARGET is whatever an item's Get points to.
    typedef typename ARRAY::ITEM_TYPE ITEM;
    typedef std::remove_pointer_t<decltype(std::declval<ITEM>().Get())> TARGET;

    // Each owner holds one reference, which keeps its object alive whatever the array does, even
    // when the array only links to it.
    GraphicCountedArray()
    {
        for (COUNTED_REF_TO_<TARGET> &owner : Owners)
            owner = new TARGET();
    }

    // Fills the items from the first on with the owned objects.
    void Fill(ARRAY &array)
    {
        // Refills every item, kept or new, so each object ends up held once. The array may have at
        // most ten items, the number of owners.
        for (INT32 index = 0; index < array.GetItemCount(); ++index)
            array[index] = Owners[index].Get();
    }
    // Each owned object's count of holds by the array (references or links), as one text.
    std::string DescribeCounts() const
    {
        // One digit per owner. The owner's own reference is subtracted, but links need no such
        // correction: with three items filled, the first three objects have 2 references each and
        // the text is "1110000000".
        std::string text;
        for (const COUNTED_REF_TO_<TARGET> &owner : Owners)
            text +=
                std::to_string(ItHoldsLinks<ARRAY> ? owner->GetLinkCount() : owner->GetReferenceCount() - 1);
        return text;
    }

    // Ten matches the largest count in the steps and the length of their expected texts.
    COUNTED_REF_TO_<TARGET> Owners[10];
};

// A type added here needs a target that can be made without arguments, since the fixture creates
// ten of them.
typedef testing::Types<
    GRAPHIC_IRRADIANCE_SAMPLE_POINT_REF_ARRAY, GRAPHIC_BONE_LINK_ARRAY,
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL_LINK_ARRAY, GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE_REF_ARRAY,
    GRAPHIC_IMAGE_IDENTIFIER_REF_ARRAY, GRAPHIC_INDEX_BUFFER_REF_ARRAY, GRAPHIC_INTERFACE_OBJECT_REF_ARRAY,
    GRAPHIC_INTERFACE_OBJECT_HIERARCHY_STORE_REF_ARRAY, GRAPHIC_RENDER_NODE_REF_ARRAY,
    GRAPHIC_VERTEX_BUFFER_REF_ARRAY, GRAPHIC_DYNAMIC_LIGHT_REF_ARRAY, GRAPHIC_DYNAMIC_OBJECT_REF_ARRAY,
    PLAIN_RENDER_NODE_REF_ARRAY>
    HOLDER_ARRAY_TYPES;
TYPED_TEST_SUITE(GraphicCountedArray, HOLDER_ARRAY_TYPES);

// A render node that records its tag when it is destroyed.
class RECORDED_NODE : public GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE
{
public:
    // The record is kept by reference, so the vector must outlive every node.
    RECORDED_NODE(INT32 tag, std::vector<INT32> &record) : Tag(tag), Record(record) {}
    ~RECORDED_NODE() override { Record.push_back(Tag); }

private:
    INT32 Tag;
    std::vector<INT32> &Record;
};
} // namespace

TYPED_TEST(GraphicCountedArray, BlocksFollowTheCapacityRuleAndMovesKeepEveryCount)
{
    TypeParam array;
    struct STEP
    {
        INT32 Count;
        INT32 Capacity;
        bool ItMoves;
        const char *Counts;
    };
    // Each step starts from the block the previous one left, so the rows cannot be reordered: a
    // count of 4 gives capacity 6 when growing from 3, but 12 when shrinking from 10.
    const STEP steps[] = {
        {3, 3, true, "1110000000"},   // a first block holds exactly the count
        {4, 6, true, "1111000000"},   // 4 + 2
        {5, 6, false, "1111100000"},  // fits the block
        {6, 8, true, "1111110000"},   // 6 + 2
        {10, 12, true, "1111111111"}, // 10 + 2
        {4, 12, false, "1111000000"}, // 12 - 2 x 3 is not below 6: the block stays
        {0, 0, true, "0000000000"},   // all released and the block freed
        {1, 1, true, "1000000000"},   {0, 1, false, "0000000000"}, // a block of one item stays
        {2, 2, true, "1100000000"},
    };
    for (const STEP &step : steps)
    {
        // Taken before the resize, as a move is recognised by the change of address; gaining a
        // first block or losing the last one counts too, the address then being null on one side.
        const void *block = array.GetItemArray();
        array.SetItemCount(step.Count);
        this->Fill(array);
        const std::string name = "count " + std::to_string(step.Count);
        EXPECT_EQ(array.GetItemCount(), step.Count) << name;
        EXPECT_EQ(array.GetCurrentCapacity(), step.Capacity) << name;
        EXPECT_EQ(array.GetItemArray() != block, step.ItMoves) << name;
        EXPECT_EQ(this->DescribeCounts(), step.Counts) << name;
    }
    // The block of two is full, so this moves to one with a single spare place, where growing to
    // 4, 6 and 10 left two.
    array.AddItem();
    EXPECT_EQ(array.GetItemCount(), 3);
    EXPECT_EQ(array[2].Get(), nullptr) << "a new item holds null";
    EXPECT_EQ(array.GetCurrentCapacity(), 4);
}

TYPED_TEST(GraphicCountedArray, AMoveTakesEachItemAnewFromTheLastToTheFirst)
{
    TypeParam array;
    array.SetItemCount(3);
    this->Fill(array);
    // An empty item in the middle shows that a move keeps null as null and does not shift the
    // items after it.
    array[1].Reset();
    // The first block holds exactly 3, so a fourth item forces the move. No refill follows, so the
    // values read below are the carried ones.
    array.SetItemCount(4);
    EXPECT_EQ(array[0].Get(), this->Owners[0].Get());
    EXPECT_EQ(array[1].Get(), nullptr);
    EXPECT_EQ(array[2].Get(), this->Owners[2].Get());
    EXPECT_EQ(array[3].Get(), nullptr);
    // Objects 0 and 2 are held once each: a hold left behind by the old block would show as 2, a
    // lost one as 0.
    EXPECT_EQ(this->DescribeCounts(), "1010000000");
}

TEST(GraphicCountedArray, GrowingALinkArrayCarriesAnEmptyLinkForADeadObjectAndFreesItsStorage)
{
    GRAPHIC_BONE_LINK_ARRAY links;
    GRAPHIC_BONE_REF living(new GRAPHIC_BONE());
    links.SetItemCount(2);
    links[0] = living.Get();
    {
        // The only reference to this bone ends with the scope, so the bone dies while the array
        // still links to it.
        GRAPHIC_BONE_REF dying(new GRAPHIC_BONE());
        links[1] = dying.Get();
    }
    EXPECT_EQ(links[1].Get(), nullptr);
    ASSERT_NE(links[1].GetAddress(), nullptr) << "the dead bone's storage is kept by the link";

    // Taken just before the growth, so that the difference covers only what the resize allocates
    // and frees.
    const INT32 live_count = GetLiveAllocationCount();
    links.SetItemCount(3);
    EXPECT_EQ(links.GetCurrentCapacity(), 4);
    EXPECT_EQ(links[0].Get(), living.Get());
    // The dead bone's address is not carried over, and with the old link gone nothing holds its
    // storage any longer.
    EXPECT_EQ(links[1].GetAddress(), nullptr);
    EXPECT_EQ(living->GetLinkCount(), 1);
    EXPECT_EQ(GetLiveAllocationCount(), live_count - 1) << "a new block, the old one and the dead bone freed";
}

TEST(GraphicCountedArray, ShrinkingAndDestroyingReleaseFromTheLastToTheFirst)
{
    std::vector<INT32> record;
    auto *array = new GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE_REF_ARRAY();
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE_REF_ARRAY *const address = array;
    // The link does not keep the array alive but keeps its storage, which lets IsDead read through
    // the address after the array is destroyed.
    COUNTED_LINK_TO_<GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE_REF_ARRAY> watcher(array);
    {
        // The only reference to the array, so the end of this scope destroys it.
        COUNTED_REF_TO_<GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE_REF_ARRAY> owner(array);
        array->SetItemCount(6);
        for (INT32 index = 0; index < 6; ++index)
            (*array)[index] = new RECORDED_NODE(index, record);
        // Nodes 0 to 2 must survive this, whether or not the block changes; their tags would
        // otherwise appear in the record.
        array->SetItemCount(3);
        EXPECT_EQ(record, (std::vector<INT32>{5, 4, 3}));
        // Cleared so that the next check sees only the nodes released by the array's destruction.
        record.clear();
    }
    EXPECT_EQ(record, (std::vector<INT32>{2, 1, 0}));
    EXPECT_TRUE(META_COUNTED_OBJECT::IsDead(address)) << "0xFFFF marks the array dead";
    EXPECT_EQ(watcher.Get(), nullptr);
}

TEST(GraphicCountedArray, TheFaceDistanceArrayDropsItsValuesWhenItMoves)
{
    GRAPHIC_TRANSPARENT_MESH_FACE_CAMERA_DISTANCE_ARRAY distances;
    distances.SetItemCount(3);
    EXPECT_EQ(distances.GetCurrentCapacity(), 3);
    // The face indices run from 1 to 3, so a 0 read later cannot be a carried value.
    for (INT32 index = 0; index < 3; ++index)
        distances[index] = {index + 1, 100 * (index + 1)};

    // Four items do not fit the block of 3. The reference arrays carry their items through such a
    // move, but here even the first three read 0.
    distances.SetItemCount(4);
    EXPECT_EQ(distances.GetCurrentCapacity(), 6);
    for (INT32 index = 0; index < 4; ++index)
        EXPECT_EQ(distances[index].FaceIndex, 0) << "a new block carries nothing over, item " << index;
    distances[0] = {7, 70};
    // Five items fit the block of 6, and the shrink to 2 below keeps it too, so item 0 still holds
    // {7, 70}.
    distances.SetItemCount(5);
    EXPECT_EQ(distances[0].FaceIndex, 7) << "a kept block keeps its values";
    distances.SetItemCount(2);
    EXPECT_EQ(distances.GetCurrentCapacity(), 6);
    EXPECT_EQ(distances[0].DepthKey, 70);
    // Emptying the array frees this block of 6, unlike the one-item block that the steps above
    // keep at count 0.
    distances.SetItemCount(0);
    EXPECT_EQ(distances.GetItemArray(), nullptr);
    EXPECT_EQ(distances.GetItemCount(), 0);
}
