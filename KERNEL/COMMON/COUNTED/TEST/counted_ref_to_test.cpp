/*
 * Checks how owning references, links, volatile links and object accesses count on their targets,
 * and when an object is destroyed as opposed to when its storage is freed. TEST_OBJECT raises
 * DestroyedCount as it dies, and the fixture compares the live allocations with their number at
 * the start, so a test can watch the two events apart. SetUp restarts both figures before each
 * test, which is needed because DestroyedCount is shared by the whole file.
 */
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/COUNTED/counted_volatile_link_to_.h"
#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/META/OBJECT/meta_compoundable_object.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object_access.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object_ref.h"

#include <gtest/gtest.h>

namespace
{
INT32 DestroyedCount;

class TEST_OBJECT : public META_OBJECT
{
public:
    ~TEST_OBJECT() override { ++DestroyedCount; }
    // Lets one object hold the only reference on another, so that destroying the outer one
    // releases the inner one too.
    COUNTED_REF_TO_<TEST_OBJECT> Owned;
};

// Counts no destruction: its death shows through the links that turn null and through the block
// count.
class TEST_VOLATILE_OBJECT : public META_VOLATILE_OBJECT
{
};

class CountedTest : public testing::Test
{
protected:
    void SetUp() override
    {
        DestroyedCount = 0;
        LiveCount = GetLiveAllocationCount();
    }
    // Blocks allocated since the test began.
    INT32 GetNewBlockCount() const { return GetLiveAllocationCount() - LiveCount; }

    INT32 LiveCount = 0;
};
} // namespace

TEST_F(CountedTest, LastReleaseDestroysAndLastLinkFrees)
{
    TEST_OBJECT *object = new TEST_OBJECT;
    COUNTED_REF_TO_<TEST_OBJECT> reference(object);
    COUNTED_LINK_TO_<TEST_OBJECT> first_link(object), second_link(object);
    EXPECT_EQ(object->GetReferenceCount(), 1);
    EXPECT_EQ(object->GetLinkCount(), 2);
    EXPECT_TRUE(first_link.IsValid());

    reference.Reset();
    EXPECT_EQ(DestroyedCount, 1);
    // The object is destroyed, but its storage is the one block left, held by the two links.
    EXPECT_EQ(GetNewBlockCount(), 1);
    EXPECT_FALSE(first_link.IsValid());
    EXPECT_EQ(second_link.Get(), nullptr);
    EXPECT_TRUE(META_COUNTED_OBJECT::IsDead(object));

    first_link.Reset();
    // One of the two links remains, so the block must still be there; only the second Reset frees
    // it.
    EXPECT_EQ(GetNewBlockCount(), 1);
    second_link.Reset();
    EXPECT_EQ(GetNewBlockCount(), 0);
    EXPECT_EQ(DestroyedCount, 1);
}

TEST_F(CountedTest, ObjectsOutsideTheHeapSurviveACountOfZero)
{
    static TEST_OBJECT static_object;
    TEST_OBJECT stack_object;
    // Both objects go through the counts 0, 1, 0, and the return to 0 must not destroy them as it
    // would a heap object.
    for (TEST_OBJECT *object : {&static_object, &stack_object})
    {
        EXPECT_EQ(object->GetReferenceCount(), 0);
        COUNTED_REF_TO_<TEST_OBJECT> reference(object);
        EXPECT_EQ(object->GetReferenceCount(), 1);
        reference.Reset();
        EXPECT_EQ(object->GetReferenceCount(), 0);
        EXPECT_FALSE(META_COUNTED_OBJECT::IsDead(object));
    }
    // Has to be read before the end of the scope, where the destructor of stack_object adds one.
    EXPECT_EQ(DestroyedCount, 0);
}

TEST_F(CountedTest, AssigningTheHeldObjectChangesNoCounter)
{
    TEST_OBJECT object;
    COUNTED_REF_TO_<TEST_OBJECT> reference(&object);
    COUNTED_LINK_TO_<TEST_OBJECT> link(&object);
    // Assign returns at once when it is given the address already held, so one reference and one
    // link remain after the three assignments.
    reference = &object;
    reference = reference;
    link = &object;
    EXPECT_EQ(object.GetReferenceCount(), 1);
    EXPECT_EQ(object.GetLinkCount(), 1);
    link.Reset();
    EXPECT_EQ(object.GetLinkCount(), 0);
    EXPECT_EQ(object.GetReferenceCount(), 1);
}

TEST_F(CountedTest, SwappingExchangesTargetsAndKeepsTheCounts)
{
    COUNTED_REF_TO_<TEST_OBJECT> first(new TEST_OBJECT);
    COUNTED_REF_TO_<TEST_OBJECT> second;
    // A plain pointer adds no reference, so the count of 1 after the swap is the one that moved
    // from first to second.
    TEST_OBJECT *object = first.Get();
    first.Swap(second);
    EXPECT_TRUE(first.IsNull());
    EXPECT_EQ(second.Get(), object);
    EXPECT_EQ(object->GetReferenceCount(), 1);
    second.Reset();
    EXPECT_EQ(DestroyedCount, 1) << "the one reference left still owns the object";
}

TEST_F(CountedTest, ADeadObjectEmptiesWhatItIsAssignedTo)
{
    TEST_OBJECT *dead = new TEST_OBJECT;
    COUNTED_LINK_TO_<TEST_OBJECT> keeper(dead);
    // The temporary takes the only reference, 0 to 1, and its Reset destroys the object. The
    // keeper must be linked before this, or the storage would go too and dead could not be used
    // below.
    COUNTED_REF_TO_<TEST_OBJECT>(dead).Reset();
    ASSERT_TRUE(META_COUNTED_OBJECT::IsDead(dead));

    TEST_OBJECT alive;
    COUNTED_REF_TO_<TEST_OBJECT> reference(&alive);
    COUNTED_LINK_TO_<TEST_OBJECT> link(&alive);
    META_OBJECT_ACCESS access;
    access.Assign(&alive);
    // One count is from reference and one from access, which shows that a new access starts out
    // holding a reference.
    EXPECT_EQ(alive.GetReferenceCount(), 2);

    reference = dead;
    link = dead;
    access.Assign(dead);
    EXPECT_EQ(reference.Get(), nullptr);
    EXPECT_EQ(link.GetAddress(), nullptr);
    EXPECT_EQ(access.Get(), nullptr);
    // Both references and the link on alive were given up, although the dead object put nothing in
    // their place.
    EXPECT_EQ(alive.GetReferenceCount(), 0);
    EXPECT_EQ(alive.GetLinkCount(), 0);
    // This is the keeper's link alone: none of the three assignments added one to the dead object.
    EXPECT_EQ(META_COUNTED_OBJECT::GetLinkCountOf(dead), 1);
    keeper.Reset();
    EXPECT_EQ(GetNewBlockCount(), 0);
}

TEST_F(CountedTest, ANewTargetIsTakenBeforeTheOldOneIsReleased)
{
    TEST_OBJECT *outer = new TEST_OBJECT;
    TEST_OBJECT *inner = new TEST_OBJECT;
    COUNTED_REF_TO_<TEST_OBJECT> reference(outer);
    outer->Owned = inner;
    // Only the outer object keeps the inner one alive.
    reference = inner;
    // The inner count goes from 1 to 2 when reference takes it, then back to 1 as the dying outer
    // object releases Owned. Released in the other order, the outer object would have destroyed
    // the inner one before it was taken.
    EXPECT_EQ(DestroyedCount, 1);
    ASSERT_EQ(reference.Get(), inner);
    EXPECT_EQ(inner->GetReferenceCount(), 1);
    EXPECT_FALSE(META_COUNTED_OBJECT::IsDead(inner));
    reference.Reset();
    EXPECT_EQ(DestroyedCount, 2);
    EXPECT_EQ(GetNewBlockCount(), 0);
}

TEST_F(CountedTest, AssigningALivingObjectCountsAsAssigningDoes)
{
    TEST_OBJECT *outer = new TEST_OBJECT;
    TEST_OBJECT *inner = new TEST_OBJECT;
    COUNTED_REF_TO_<TEST_OBJECT> reference(outer);
    outer->Owned = inner;
    reference.AssignLiving(outer);
    EXPECT_EQ(outer->GetReferenceCount(), 1) << "the held object changes no counter";
    // Only the outer object keeps the inner one alive: it must be taken before the outer dies.
    reference.AssignLiving(inner);
    EXPECT_EQ(DestroyedCount, 1);
    ASSERT_EQ(reference.Get(), inner);
    EXPECT_EQ(inner->GetReferenceCount(), 1);
    // Null is allowed without a dead check: nothing is taken, and the last reference on the inner
    // object is released.
    reference.AssignLiving(nullptr);
    EXPECT_TRUE(reference.IsNull());
    EXPECT_EQ(DestroyedCount, 2);
    EXPECT_EQ(GetNewBlockCount(), 0);
}

TEST_F(CountedTest, VolatileLinksReadNullOnceTheirTargetDies)
{
    TEST_VOLATILE_OBJECT *target = new TEST_VOLATILE_OBJECT;
    COUNTED_REF_TO_<TEST_VOLATILE_OBJECT> reference(target);
    // Each link enters at the head of the target's list, so once copy is made the order is copy,
    // third, second, first.
    COUNTED_VOLATILE_LINK_TO_<TEST_VOLATILE_OBJECT> first(target), second(target), third(target);
    COUNTED_VOLATILE_LINK_TO_<TEST_VOLATILE_OBJECT> copy(second);
    EXPECT_EQ(copy.Get(), target);
    // Takes out the head of the list, then second from between third and first, so both ways of
    // closing the gap are run.
    copy.Unlink();
    second.Unlink();
    EXPECT_EQ(second.Get(), nullptr);
    second = target;
    // Three volatile links are in the list at this point, and none of them is counted.
    EXPECT_EQ(target->GetLinkCount(), 0);

    reference.Reset();
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_EQ(second.Get(), nullptr);
    EXPECT_EQ(third.Get(), nullptr);
    EXPECT_EQ(GetNewBlockCount(), 0);
}

TEST_F(CountedTest, AccessSwitchesBetweenReferenceAndLink)
{
    TEST_OBJECT object;
    COUNTED_REF_TO_<TEST_OBJECT> keeper(&object);
    META_OBJECT_ACCESS access;
    access.SetReference(&object);
    EXPECT_EQ(object.GetReferenceCount(), 2);
    // The switch gives up the access's reference, 2 to 1, and takes a link instead.
    access.SetLink(&object);
    EXPECT_EQ(object.GetReferenceCount(), 1);
    EXPECT_EQ(object.GetLinkCount(), 1);
    EXPECT_TRUE(access.ItIsLink());
    // The copy takes over the mode with the target, so it adds a second link and no reference.
    META_OBJECT_ACCESS copy(access);
    EXPECT_EQ(object.GetLinkCount(), 2);
    access.Reset();
    // Reset drops the target but leaves the mode as it was.
    EXPECT_EQ(access.GetMode(), META_OBJECT_ACCESS::LINK_MODE);
    EXPECT_EQ(object.GetLinkCount(), 1);
    // Changes mode on the same object: the copy's link goes, 1 to 0, and a reference comes, 1 to
    // 2.
    copy.Set(&object, META_OBJECT_ACCESS::REFERENCE_MODE);
    EXPECT_EQ(object.GetReferenceCount(), 2);
    EXPECT_EQ(object.GetLinkCount(), 0);
}

TEST_F(CountedTest, AccessHoldingTheLastReferenceSwitchesToALinkSafely)
{
    TEST_OBJECT *object = new TEST_OBJECT;
    META_OBJECT_ACCESS access;
    access.SetReference(object);
    // The link must be taken before the last reference is released, or the storage would be freed
    // together with the object.
    access.SetLink(object);
    // No reference is left: the object dies, the access's link keeps its storage.
    EXPECT_EQ(DestroyedCount, 1);
    EXPECT_EQ(access.Get(), nullptr);
    EXPECT_EQ(GetNewBlockCount(), 1);
    access.Reset();
    EXPECT_EQ(GetNewBlockCount(), 0);
}

TEST_F(CountedTest, PartsAreCountedOnTheirCompound)
{
    TEST_OBJECT compound;
    META_COMPOUNDABLE_OBJECT part;
    // Has to come before reference and access are set, since from here on what they take on part
    // is counted on compound.
    part.SetCompoundObject(&compound);
    META_OBJECT_REF reference(&part);
    META_OBJECT_ACCESS access;
    access.SetLink(&part);
    EXPECT_EQ(compound.GetReferenceCount(), 1);
    EXPECT_EQ(compound.GetLinkCount(), 1);
    EXPECT_EQ(part.GetReferenceCount(), 0);
    reference.Reset();
    access.Reset();
    EXPECT_EQ(compound.GetReferenceCount(), 0);
    EXPECT_EQ(compound.GetLinkCount(), 0);
}
