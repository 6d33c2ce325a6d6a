/*
 * Hands one message to a whole group of receivers. Members are filed in a hash table under the
 * receiver's address, with a weak link to the box that takes their messages. DeliverMessage walks
 * the table and adds the same message reference to each box that is still alive.
 */
#include "KERNEL/COMMON/REACTIVE/reactive_group_manager.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

#include <cstdint>

namespace
{
// The key of a receiver: its address, whole.
UINT64 GetReceiverKey(const META_OBJECT *receiver)
{
    return UINT64(std::uintptr_t(receiver));
}
} // namespace

void REACTIVE_GROUP_MANAGER::AddMember(const META_OBJECT *receiver, const REACTIVE_MESSAGE_BOX_LINK &box)
{
    MemberTable.Insert(new MEMBER_TABLE::NODE_TYPE(box, GetReceiverKey(receiver)));
}

void REACTIVE_GROUP_MANAGER::RemoveMember(const META_OBJECT *receiver)
{
    MemberTable.RemoveItem(GetReceiverKey(receiver));
}

void REACTIVE_GROUP_MANAGER::DeliverMessage(const REACTIVE_MESSAGE_REF &message)
{
    PRIMITIVE_HASH_ITERATOR iterator;
    for (MemberTable.StartIteration(iterator); !iterator.IsEmpty(); MemberTable.AdvanceIterator(iterator))
    {
        const MEMBER_TABLE::NODE_TYPE *node = MEMBER_TABLE::GetIteratorNode(iterator);
        REACTIVE_MESSAGE_BOX *box = node != nullptr ? node->Value.Get() : nullptr;
        // A box that is gone yields null here; its entry is passed over but stays in the table
        // until RemoveMember.
        if (box != nullptr)
            box->AddMessage(message);
    }
}

META_DEFINE_CLASS_BUILDER(REACTIVE_GROUP_MANAGER)

void REACTIVE_GROUP_MANAGER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "REACTIVE_GROUP_MANAGER", sizeof(REACTIVE_GROUP_MANAGER),
                        META_OBJECT::GetStaticMetaType());
}
