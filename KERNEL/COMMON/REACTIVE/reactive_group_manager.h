#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_hash_of_.h"
#include "KERNEL/COMMON/REACTIVE/reactive_message_box.h"

// A group of receivers under a name: a message whose receiver is the group object is added to
// the box of every member at delivery, one message object shared by all.
class REACTIVE_GROUP_MANAGER : public META_OBJECT
{
public:
    // Member receiver's address -> weak link to the member's box; newest entry of a key first.
    typedef PRIMITIVE_HASH_OF_<REACTIVE_MESSAGE_BOX_LINK, UINT64> MEMBER_TABLE;

    // A group without members.
    REACTIVE_GROUP_MANAGER() = default;
    // A group is the manager's alone: it is not copied.
    REACTIVE_GROUP_MANAGER(const REACTIVE_GROUP_MANAGER &) = delete;
    REACTIVE_GROUP_MANAGER &operator=(const REACTIVE_GROUP_MANAGER &) = delete;

    // Adds the entry receiver -> box; an earlier entry of the receiver stays behind it.
    void AddMember(const META_OBJECT *receiver, const REACTIVE_MESSAGE_BOX_LINK &box);
    // Removes the first entry of the receiver; nothing when it is no member.
    void RemoveMember(const META_OBJECT *receiver);
    // Returns the number of entries.
    INT32 GetMemberCount() const { return MemberTable.GetItemCount(); }
    // Adds the message to the box of every member, in the table's iteration order; members
    // without a living box are passed over.
    void DeliverMessage(const REACTIVE_MESSAGE_REF &message);

    META_DECLARE_CLASS()

private:
    MEMBER_TABLE MemberTable;
};

// The counted reference by which a manager holds a group.
typedef COUNTED_REF_TO_<REACTIVE_GROUP_MANAGER> REACTIVE_GROUP_MANAGER_REF;
