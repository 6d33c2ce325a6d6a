/*
 * Keeps the messages delivered to one receiver and answers questions about them. The public
 * look-ups turn their arguments into a CRITERION, and FindMatchIndex alone scans the list, from
 * the oldest message on. FindMatch, GetMatch and TakeMatch differ only in what they do with the
 * index found: hand it out, hand out the message, or also remove it. Messages enter through
 * AddMessage at the end, so index order is arrival order. Group look-ups also need a manager, the
 * box's own or the message system's, to turn a group name into the group object.
 */
#include "KERNEL/COMMON/REACTIVE/reactive_message_box.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/REACTIVE/reactive_message_system.h"

REACTIVE_MESSAGE_BOX::REACTIVE_MESSAGE_BOX()
{
    // The block size is set while the list is still empty, before any message is stored.
    MessageList.SetBlockItemCount(BLOCK_ITEM_COUNT);
}

// Defined here, where REACTIVE_MESSAGE_MANAGER is a complete type; the header only declares it.
REACTIVE_MESSAGE_BOX::~REACTIVE_MESSAGE_BOX() = default;

void REACTIVE_MESSAGE_BOX::AddMessage(const REACTIVE_MESSAGE_REF &message)
{
    // Every look-up reads the messages it passes: the box holds no empty reference.
    if (message.IsNull())
        return;
    // Growing by one adds an item at the end, which the next line fills: with 3 messages the count
    // becomes 4 and the new message lands at index 3.
    MessageList.SetItemCount(MessageList.GetItemCount() + 1);
    MessageList.GetLastItem() = message;
}

bool REACTIVE_MESSAGE_BOX::FindMessage(const PRIMITIVE_NAME &message_id, INT32 &index) const
{
    // The criterion points at message_id instead of copying it, which holds because the look-up is
    // over before this statement ends.
    return FindMatch(MatchName(message_id), index);
}

bool REACTIVE_MESSAGE_BOX::FindMessage(const META_OBJECT *sender, INT32 &index) const
{
    return FindMatch(MatchSender(sender), index);
}

bool REACTIVE_MESSAGE_BOX::FindMessage(const PRIMITIVE_NAME &message_id, const META_OBJECT *sender,
                                       INT32 &index) const
{
    return FindMatch(MatchNameAndSender(message_id, sender), index);
}

bool REACTIVE_MESSAGE_BOX::FindGroupMessage(const PRIMITIVE_NAME &group_name, INT32 &index) const
{
    return FindMatch(MatchGroup(group_name), index);
}

bool REACTIVE_MESSAGE_BOX::FindGroupMessage(const PRIMITIVE_NAME &group_name,
                                            const PRIMITIVE_NAME &message_id, INT32 &index) const
{
    return FindMatch(MatchGroupAndName(group_name, message_id), index);
}

bool REACTIVE_MESSAGE_BOX::GetMessage(const PRIMITIVE_NAME &message_id, REACTIVE_MESSAGE_REF &message) const
{
    return GetMatch(MatchName(message_id), message);
}

bool REACTIVE_MESSAGE_BOX::GetMessage(const META_OBJECT *sender, REACTIVE_MESSAGE_REF &message) const
{
    return GetMatch(MatchSender(sender), message);
}

bool REACTIVE_MESSAGE_BOX::GetMessage(const PRIMITIVE_NAME &message_id, const META_OBJECT *sender,
                                      REACTIVE_MESSAGE_REF &message) const
{
    return GetMatch(MatchNameAndSender(message_id, sender), message);
}

bool REACTIVE_MESSAGE_BOX::GetGroupMessage(const PRIMITIVE_NAME &group_name,
                                           REACTIVE_MESSAGE_REF &message) const
{
    return GetMatch(MatchGroup(group_name), message);
}

bool REACTIVE_MESSAGE_BOX::GetGroupMessage(const PRIMITIVE_NAME &group_name, const PRIMITIVE_NAME &message_id,
                                           REACTIVE_MESSAGE_REF &message) const
{
    return GetMatch(MatchGroupAndName(group_name, message_id), message);
}

REACTIVE_MESSAGE *REACTIVE_MESSAGE_BOX::GetMessage(const PRIMITIVE_NAME &message_id) const
{
    return GetMatch(MatchName(message_id));
}

REACTIVE_MESSAGE *REACTIVE_MESSAGE_BOX::GetMessage(const PRIMITIVE_NAME &message_id,
                                                   const META_OBJECT *sender) const
{
    return GetMatch(MatchNameAndSender(message_id, sender));
}

REACTIVE_MESSAGE *REACTIVE_MESSAGE_BOX::GetGroupMessage(const PRIMITIVE_NAME &group_name,
                                                        const PRIMITIVE_NAME &message_id) const
{
    return GetMatch(MatchGroupAndName(group_name, message_id));
}

bool REACTIVE_MESSAGE_BOX::TakeMessage(const PRIMITIVE_NAME &message_id, REACTIVE_MESSAGE_REF &message)
{
    return TakeMatch(MatchName(message_id), message);
}

bool REACTIVE_MESSAGE_BOX::TakeMessage(const META_OBJECT *sender, REACTIVE_MESSAGE_REF &message)
{
    return TakeMatch(MatchSender(sender), message);
}

bool REACTIVE_MESSAGE_BOX::TakeMessage(const PRIMITIVE_NAME &message_id, const META_OBJECT *sender,
                                       REACTIVE_MESSAGE_REF &message)
{
    return TakeMatch(MatchNameAndSender(message_id, sender), message);
}

bool REACTIVE_MESSAGE_BOX::TakeGroupMessage(const PRIMITIVE_NAME &group_name, REACTIVE_MESSAGE_REF &message)
{
    return TakeMatch(MatchGroup(group_name), message);
}

bool REACTIVE_MESSAGE_BOX::TakeGroupMessage(const PRIMITIVE_NAME &group_name,
                                            const PRIMITIVE_NAME &message_id, REACTIVE_MESSAGE_REF &message)
{
    return TakeMatch(MatchGroupAndName(group_name, message_id), message);
}

bool REACTIVE_MESSAGE_BOX::HasMessage(const PRIMITIVE_NAME &message_id) const
{
    return FindMatchIndex(MatchName(message_id)) != NO_INDEX;
}

void REACTIVE_MESSAGE_BOX::SetManager(REACTIVE_MESSAGE_MANAGER *manager)
{
    // Only the group look-ups read this link; null sends them to the message system's manager.
    Manager = manager;
}

REACTIVE_MESSAGE_BOX::CRITERION REACTIVE_MESSAGE_BOX::MatchName(const PRIMITIVE_NAME &message_id)
{
    CRITERION criterion;
    criterion.MessageID = &message_id;
    return criterion;
}

REACTIVE_MESSAGE_BOX::CRITERION REACTIVE_MESSAGE_BOX::MatchSender(const META_OBJECT *sender)
{
    CRITERION criterion;
    // The flag is separate from the pointer because null is a sender that can be asked for:
    // MatchSender(nullptr) finds the first message without a sender.
    criterion.ItMatchesSender = true;
    criterion.Sender = sender;
    return criterion;
}

REACTIVE_MESSAGE_BOX::CRITERION REACTIVE_MESSAGE_BOX::MatchNameAndSender(const PRIMITIVE_NAME &message_id,
                                                                         const META_OBJECT *sender)
{
    // The conditions add up: a message must pass the sender test and the name test.
    CRITERION criterion = MatchSender(sender);
    criterion.MessageID = &message_id;
    return criterion;
}

REACTIVE_MESSAGE_BOX::CRITERION REACTIVE_MESSAGE_BOX::MatchGroup(const PRIMITIVE_NAME &group_name)
{
    CRITERION criterion;
    criterion.GroupName = &group_name;
    return criterion;
}

REACTIVE_MESSAGE_BOX::CRITERION REACTIVE_MESSAGE_BOX::MatchGroupAndName(const PRIMITIVE_NAME &group_name,
                                                                        const PRIMITIVE_NAME &message_id)
{
    CRITERION criterion = MatchGroup(group_name);
    criterion.MessageID = &message_id;
    return criterion;
}

INT32 REACTIVE_MESSAGE_BOX::FindMatchIndex(const CRITERION &criterion) const
{
    // Past the block below, a null group can only mean that no group was asked for; the receiver
    // test in the loop relies on this.
    const void *group = nullptr;
    if (criterion.GroupName != nullptr)
    {
        const REACTIVE_MESSAGE_MANAGER *manager = GetGroupManager();
        group = manager != nullptr ? manager->GetGroup(*criterion.GroupName) : nullptr;
        // An unknown group, or no manager to ask, matches nothing, not even the messages without a
        // receiver.
        if (group == nullptr)
            return NO_INDEX;
    }
    const INT32 count = MessageList.GetItemCount();
    for (INT32 index = 0; index < count; ++index)
    {
        const REACTIVE_MESSAGE &message = *MessageList[index];
        if (criterion.MessageID != nullptr && message.MessageID != *criterion.MessageID)
            continue;
        if (criterion.ItMatchesSender && message.Sender.GetAddress() != criterion.Sender)
            continue;
        // A group's messages are those sent to it, and those without a receiver.
        const void *receiver = message.Receiver.GetAddress();
        // For a group at G and receivers A, null, G in that order, index 0 is skipped and index 1
        // is the answer; with no group in the criterion, the receiver is not tested and index 0
        // matches.
        if (group != nullptr && receiver != nullptr && receiver != group)
            continue;
        return index;
    }
    return NO_INDEX;
}

bool REACTIVE_MESSAGE_BOX::FindMatch(const CRITERION &criterion, INT32 &index) const
{
    const INT32 found_index = FindMatchIndex(criterion);
    // On a miss the caller's index keeps its old value, so the result must be tested before the
    // index is used.
    if (found_index == NO_INDEX)
        return false;
    index = found_index;
    return true;
}

bool REACTIVE_MESSAGE_BOX::GetMatch(const CRITERION &criterion, REACTIVE_MESSAGE_REF &message) const
{
    const INT32 index = FindMatchIndex(criterion);
    if (index == NO_INDEX)
        return false;
    message = MessageList[index];
    return true;
}

REACTIVE_MESSAGE *REACTIVE_MESSAGE_BOX::GetMatch(const CRITERION &criterion) const
{
    const INT32 index = FindMatchIndex(criterion);
    // The plain pointer carries no reference: it stays valid only while the box or another holder
    // keeps the message.
    return index == NO_INDEX ? nullptr : MessageList[index].Get();
}

bool REACTIVE_MESSAGE_BOX::TakeMatch(const CRITERION &criterion, REACTIVE_MESSAGE_REF &message)
{
    const INT32 index = FindMatchIndex(criterion);
    if (index == NO_INDEX)
        return false;
    // The reference is copied out before the entry goes, so the message survives its removal even
    // when the box held the last reference.
    message = MessageList[index];
    // One item is replaced by none: taking index 1 of A, B, C leaves A, C. C moves from index 2 to
    // 1, so an index found earlier may no longer fit.
    MessageList.ResizeRange(index, 1, 0);
    return true;
}

REACTIVE_MESSAGE_MANAGER *REACTIVE_MESSAGE_BOX::GetGroupManager() const
{
    // The box's own manager comes first; the message system is consulted only when the link holds
    // no address.
    if (Manager.GetAddress() != nullptr)
        return Manager.Get();
    // HasInstance is asked before GetInstance, so a group look-up made while no message system
    // exists simply finds no manager and ends as a miss.
    REACTIVE_MESSAGE_SYSTEM *system =
        REACTIVE_MESSAGE_SYSTEM::HasInstance() ? REACTIVE_MESSAGE_SYSTEM::GetInstance() : nullptr;
    return system != nullptr ? system->GetMessageManager() : nullptr;
}

META_DEFINE_NAMED_CLASS(REACTIVE_MESSAGE_BOX, "REACTIVE_MESSAGE_BOX")
