#include "KERNEL/COMMON/REACTIVE/reactive_message_manager.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

#include <cstdint>

namespace
{
// The stand-alone manager: null, a manager, or the shut-down mark.
REACTIVE_MESSAGE_MANAGER *Instance = nullptr;

REACTIVE_MESSAGE_MANAGER *GetDeadInstance()
{
    return reinterpret_cast<REACTIVE_MESSAGE_MANAGER *>(std::uintptr_t(0xFFFFFFFFu));
}

void InitializeManager()
{
    REACTIVE_MESSAGE_MANAGER::GetInstance();
}

// The key of a receiver: its address, whole.
UINT64 GetReceiverKey(const void *receiver)
{
    return UINT64(std::uintptr_t(receiver));
}

// Tells whether the first due time sorts before the second: ascending, an unordered time
// (NaN) after every other, so that it never holds back a message that is due.
bool IsEarlier(const PRIMITIVE_TIME &first, const PRIMITIVE_TIME &second)
{
    const REAL32 first_seconds = first.GetSecondCount();
    const REAL32 second_seconds = second.GetSecondCount();
    if (first_seconds != first_seconds)
        return false;
    if (second_seconds != second_seconds)
        return true;
    return first_seconds < second_seconds;
}

// The quick sort stops at ranges of at most this many entries; one insertion pass finishes.
constexpr INT32 SMALL_RANGE_COUNT = 5;

typedef PRIMITIVE_PLAIN_ROPE_OF_<REACTIVE_TIMED_MESSAGE> TIMED_MESSAGE_ROPE;

// What the sort moves for a timed entry: its due time and where it stood in the queue.
struct SORT_KEY
{
    PRIMITIVE_TIME Time;
    INT32 Index;
};

void SwapEntries(SORT_KEY *keys, INT32 first, INT32 second)
{
    if (first == second)
        return;
    const SORT_KEY key = keys[first];
    keys[first] = keys[second];
    keys[second] = key;
}

// Orders the first, middle and last entries of [first, last] and leaves the median in the middle.
void OrderMedianOfThree(SORT_KEY *keys, INT32 first, INT32 middle, INT32 last)
{
    if (IsEarlier(keys[middle].Time, keys[first].Time))
        SwapEntries(keys, first, middle);
    if (IsEarlier(keys[last].Time, keys[middle].Time))
        SwapEntries(keys, middle, last);
    if (IsEarlier(keys[middle].Time, keys[first].Time))
        SwapEntries(keys, first, middle);
}

// Quick-sorts [first, last] down to ranges of at most SMALL_RANGE_COUNT entries, recursing into
// the smaller part so that the depth stays logarithmic.
void QuickSortRange(SORT_KEY *keys, INT32 first, INT32 last)
{
    while (last - first + 1 > SMALL_RANGE_COUNT)
    {
        const INT32 middle = first + (last - first) / 2;
        OrderMedianOfThree(keys, first, middle, last);
        const PRIMITIVE_TIME pivot = keys[middle].Time;
        // The ordered first and last entries bound both scans.
        INT32 low = first;
        INT32 high = last;
        for (;;)
        {
            do
                ++low;
            while (IsEarlier(keys[low].Time, pivot));
            do
                --high;
            while (IsEarlier(pivot, keys[high].Time));
            if (low >= high)
                break;
            SwapEntries(keys, low, high);
        }
        if (high - first < last - high)
        {
            QuickSortRange(keys, first, high);
            first = high + 1;
        }
        else
        {
            QuickSortRange(keys, high + 1, last);
            last = high;
        }
    }
}

// One insertion pass over the count keys.
void InsertionSort(SORT_KEY *keys, INT32 count)
{
    for (INT32 index = 1; index < count; ++index)
    {
        if (!IsEarlier(keys[index].Time, keys[index - 1].Time))
            continue;
        const SORT_KEY key = keys[index];
        INT32 place = index;
        for (; place > 0 && IsEarlier(key.Time, keys[place - 1].Time); --place)
            keys[place] = keys[place - 1];
        keys[place] = key;
    }
}

// Sorts the rope from the first entry by due time. The keys are sorted in one block, then the
// messages move to their places without being counted again.
void SortRope(TIMED_MESSAGE_ROPE &rope, INT32 first)
{
    const INT32 count = rope.GetItemCount() - first;
    PRIMITIVE_PLAIN_ARRAY_OF_<SORT_KEY> keys;
    PRIMITIVE_PLAIN_ARRAY_OF_<REACTIVE_MESSAGE_REF> messages;
    keys.SetItemCount(count);
    messages.SetItemCount(count);
    if (keys.GetItemCount() != count || messages.GetItemCount() != count)
        return;
    for (INT32 index = 0; index < count; ++index)
    {
        keys[index] = {rope[first + index].Time, index};
        messages[index].Swap(rope[first + index].Message);
    }
    QuickSortRange(keys.GetItemArray(), 0, count - 1);
    InsertionSort(keys.GetItemArray(), count);
    for (INT32 index = 0; index < count; ++index)
    {
        rope[first + index].Time = keys[index].Time;
        rope[first + index].Message.Swap(messages[keys[index].Index]);
    }
}

// Tells whether the rope is in ascending order already from the first entry.
bool IsSorted(const TIMED_MESSAGE_ROPE &rope, INT32 first)
{
    for (INT32 index = first + 1; index < rope.GetItemCount(); ++index)
    {
        if (IsEarlier(rope[index].Time, rope[index - 1].Time))
            return false;
    }
    return true;
}
} // namespace

REGISTER_MODULE_INIT(InitializeManager, "REACTIVE_MESSAGE_MANAGER", "MEMORY QOR_KERNEL", "");
REGISTER_MODULE_SHUTDOWN(REACTIVE_MESSAGE_MANAGER::RemoveInstance, "REACTIVE_MESSAGE_MANAGER", "", "");

REACTIVE_MESSAGE_MANAGER::REACTIVE_MESSAGE_MANAGER() : GroupMessageBox(new REACTIVE_MESSAGE_BOX)
{
    MessageQueue.SetBlockItemCount(MESSAGE_BLOCK_ITEM_COUNT);
    TimedMessageQueue.SetBlockItemCount(TIMED_MESSAGE_BLOCK_ITEM_COUNT);
}

void REACTIVE_MESSAGE_MANAGER::SendMessage(const PRIMITIVE_NAME &message_id,
                                           const PRIMITIVE_PROPERTY_SET &parameters, META_OBJECT *sender,
                                           META_OBJECT *receiver)
{
    AppendMessage(new REACTIVE_MESSAGE(message_id, parameters, sender, receiver));
}

void REACTIVE_MESSAGE_MANAGER::SendDelayedMessage(const PRIMITIVE_NAME &message_id,
                                                  const PRIMITIVE_PROPERTY_SET &parameters,
                                                  META_OBJECT *sender, META_OBJECT *receiver,
                                                  const PRIMITIVE_TIME &delay)
{
    SendMessageAt(message_id, parameters, sender, receiver, CurrentTime + delay);
}

void REACTIVE_MESSAGE_MANAGER::SendMessageAt(const PRIMITIVE_NAME &message_id,
                                             const PRIMITIVE_PROPERTY_SET &parameters, META_OBJECT *sender,
                                             META_OBJECT *receiver, const PRIMITIVE_TIME &time)
{
    AppendTimedMessage(new REACTIVE_MESSAGE(message_id, parameters, sender, receiver), time);
}

void REACTIVE_MESSAGE_MANAGER::SendMessageToGroup(const PRIMITIVE_NAME &message_id,
                                                  const PRIMITIVE_PROPERTY_SET &parameters,
                                                  META_OBJECT *sender, const PRIMITIVE_NAME &group_name)
{
    REACTIVE_GROUP_MANAGER *group = GetGroup(group_name);
    if (group != nullptr)
        SendMessage(message_id, parameters, sender, group);
}

void REACTIVE_MESSAGE_MANAGER::SendDelayedMessageToGroup(const PRIMITIVE_NAME &message_id,
                                                         const PRIMITIVE_PROPERTY_SET &parameters,
                                                         META_OBJECT *sender,
                                                         const PRIMITIVE_NAME &group_name,
                                                         const PRIMITIVE_TIME &delay)
{
    REACTIVE_GROUP_MANAGER *group = GetGroup(group_name);
    if (group != nullptr)
        SendDelayedMessage(message_id, parameters, sender, group, delay);
}

void REACTIVE_MESSAGE_MANAGER::SendMessageToGroupAt(const PRIMITIVE_NAME &message_id,
                                                    const PRIMITIVE_PROPERTY_SET &parameters,
                                                    META_OBJECT *sender, const PRIMITIVE_NAME &group_name,
                                                    const PRIMITIVE_TIME &time)
{
    REACTIVE_GROUP_MANAGER *group = GetGroup(group_name);
    if (group != nullptr)
        SendMessageAt(message_id, parameters, sender, group, time);
}

void REACTIVE_MESSAGE_MANAGER::AppendMessage(REACTIVE_MESSAGE *message)
{
    // Delivery and removals read every queued message: the queue holds no empty reference.
    if (META_COUNTED_OBJECT::IsNullOrDead(message))
        return;
    MessageQueue.SetItemCount(MessageQueue.GetItemCount() + 1);
    MessageQueue.GetLastItem() = message;
}

void REACTIVE_MESSAGE_MANAGER::AppendTimedMessage(REACTIVE_MESSAGE *message, const PRIMITIVE_TIME &time)
{
    TimedMessageQueue.SetItemCount(TimedMessageQueue.GetItemCount() + 1);
    REACTIVE_TIMED_MESSAGE &entry = TimedMessageQueue.GetLastItem();
    entry.Message = message;
    entry.Time = time;
}

template <typename TEST> void REACTIVE_MESSAGE_MANAGER::RemoveMatchingMessages(TEST it_matches)
{
    for (INT32 index = 0; index < MessageQueue.GetItemCount();)
    {
        if (it_matches(*MessageQueue[index]))
            MessageQueue.ResizeRange(index, 1, 0);
        else
            ++index;
    }
    for (INT32 index = FirstTimedIndex; index < TimedMessageQueue.GetItemCount();)
    {
        if (it_matches(*TimedMessageQueue[index].Message))
        {
            TimedMessageQueue.ResizeRange(index, 1, 0);
            if (index < SortedTimedEndIndex)
                --SortedTimedEndIndex;
        }
        else
            ++index;
    }
}

void REACTIVE_MESSAGE_MANAGER::RemoveMessages(const PRIMITIVE_NAME &message_id)
{
    RemoveMatchingMessages([&message_id](const REACTIVE_MESSAGE &message)
                           { return message.MessageID == message_id; });
}

void REACTIVE_MESSAGE_MANAGER::RemoveMessagesFromSender(const META_OBJECT *sender)
{
    RemoveMatchingMessages([sender](const REACTIVE_MESSAGE &message)
                           { return message.Sender.GetAddress() == sender; });
}

void REACTIVE_MESSAGE_MANAGER::RemoveMessagesToReceiver(const META_OBJECT *receiver)
{
    RemoveMatchingMessages([receiver](const REACTIVE_MESSAGE &message)
                           { return message.Receiver.GetAddress() == receiver; });
}

void REACTIVE_MESSAGE_MANAGER::RemoveAllMessages()
{
    RemoveAllImmediateMessages();
    RemoveAllTimedMessages();
}

COUNTED_REF_TO_<REACTIVE_MESSAGE_BOX> REACTIVE_MESSAGE_MANAGER::CreateMessageBox(META_OBJECT *receiver)
{
    COUNTED_REF_TO_<REACTIVE_MESSAGE_BOX> box(new REACTIVE_MESSAGE_BOX);
    box->SetManager(this);
    MessageBoxTable.Insert(
        new MESSAGE_BOX_TABLE::NODE_TYPE(REACTIVE_MESSAGE_BOX_LINK(box.Get()), GetReceiverKey(receiver)));
    return box;
}

bool REACTIVE_MESSAGE_MANAGER::FindMessageBox(const META_OBJECT *receiver,
                                              REACTIVE_MESSAGE_BOX_LINK &box) const
{
    MESSAGE_BOX_TABLE::NODE_REF node;
    if (!MessageBoxTable.FindNode(GetReceiverKey(receiver), node))
        return false;
    box = node->Value;
    return true;
}

void REACTIVE_MESSAGE_MANAGER::RemoveMessageBox(const META_OBJECT *receiver)
{
    MessageBoxTable.RemoveItem(GetReceiverKey(receiver));
}

REACTIVE_MESSAGE_BOX *REACTIVE_MESSAGE_MANAGER::GetMessageBox(const META_OBJECT *receiver) const
{
    MESSAGE_BOX_TABLE::NODE_REF node;
    if (!MessageBoxTable.FindNode(GetReceiverKey(receiver), node))
        return nullptr;
    return node->Value.Get();
}

void REACTIVE_MESSAGE_MANAGER::SortTimedMessages()
{
    // Between two updates the queue only grows at its end, and the entries before the new ones
    // are in order: only the new ones and the last before them are read, and the whole queue is
    // sorted when they are out of order.
    const INT32 count = TimedMessageQueue.GetItemCount();
    if (SortedTimedEndIndex < FirstTimedIndex)
        SortedTimedEndIndex = FirstTimedIndex;
    if (SortedTimedEndIndex >= count)
        return;
    const INT32 first_checked_index =
        SortedTimedEndIndex > FirstTimedIndex ? SortedTimedEndIndex - 1 : FirstTimedIndex;
    SortedTimedEndIndex = count;
    if (IsSorted(TimedMessageQueue, first_checked_index))
        return;
    SortRope(TimedMessageQueue, FirstTimedIndex);
}

void REACTIVE_MESSAGE_MANAGER::DeliverMessage(const REACTIVE_MESSAGE_REF &message)
{
    const UINT64 key = GetReceiverKey(message->Receiver.GetAddress());
    MESSAGE_BOX_TABLE::NODE_REF node;
    if (!MessageBoxTable.FindNode(key, node))
        return;
    REACTIVE_MESSAGE_BOX *box = node->Value.Get();
    if (box == nullptr)
    {
        // The receiver's box is gone: so is its registration.
        MessageBoxTable.RemoveItem(key);
        return;
    }
    if (box == GroupMessageBox.Get())
    {
        // Only groups are registered with the marker box.
        REACTIVE_GROUP_MANAGER *group = static_cast<REACTIVE_GROUP_MANAGER *>(message->Receiver.Get());
        if (group != nullptr)
            group->DeliverMessage(message);
        return;
    }
    box->AddMessage(message);
}

void REACTIVE_MESSAGE_MANAGER::Update(const PRIMITIVE_TIME &step)
{
    CurrentTime += step;

    SortTimedMessages();
    // Messages queued while delivering stay for the next update.
    const INT32 timed_count = TimedMessageQueue.GetItemCount();
    // An unordered comparison (NaN) is not due. Each entry leaves the queue before its delivery,
    // so that removals made while delivering see only the entries still queued.
    while (FirstTimedIndex < timed_count && FirstTimedIndex < TimedMessageQueue.GetItemCount() &&
           CurrentTime >= TimedMessageQueue[FirstTimedIndex].Time)
    {
        const REACTIVE_MESSAGE_REF message = TimedMessageQueue[FirstTimedIndex].Message;
        TimedMessageQueue[FirstTimedIndex].Message.Reset();
        ++FirstTimedIndex;
        DeliverMessage(message);
    }
    if (2 * FirstTimedIndex >= TimedMessageQueue.GetItemCount())
    {
        TimedMessageQueue.ResizeRange(0, FirstTimedIndex, 0);
        SortedTimedEndIndex =
            SortedTimedEndIndex > FirstTimedIndex ? SortedTimedEndIndex - FirstTimedIndex : 0;
        FirstTimedIndex = 0;
    }

    const INT32 count = MessageQueue.GetItemCount();
    for (INT32 index = 0; index < count; ++index)
        DeliverMessage(MessageQueue[index]);
    MessageQueue.ResizeRange(0, count, 0);
}

void REACTIVE_MESSAGE_MANAGER::AddGroupMember(META_OBJECT *receiver, const PRIMITIVE_NAME &group_name)
{
    REACTIVE_MESSAGE_BOX_LINK box;
    FindMessageBox(receiver, box);
    GROUP_TABLE::NODE_REF node;
    if (!GroupTable.FindNode(group_name, node))
    {
        node = new GROUP_TABLE::NODE_TYPE(REACTIVE_GROUP_MANAGER_REF(new REACTIVE_GROUP_MANAGER), group_name);
        GroupTable.Insert(node.Get());
        MessageBoxTable.Insert(new MESSAGE_BOX_TABLE::NODE_TYPE(
            REACTIVE_MESSAGE_BOX_LINK(GroupMessageBox.Get()), GetReceiverKey(node->Value.Get())));
    }
    node->Value->AddMember(receiver, box);
}

void REACTIVE_MESSAGE_MANAGER::RemoveGroupMember(const META_OBJECT *receiver,
                                                 const PRIMITIVE_NAME &group_name)
{
    REACTIVE_GROUP_MANAGER *group = GetGroup(group_name);
    if (group != nullptr)
        group->RemoveMember(receiver);
}

bool REACTIVE_MESSAGE_MANAGER::HasGroup(const PRIMITIVE_NAME &group_name) const
{
    return GroupTable.HasKey(group_name);
}

REACTIVE_GROUP_MANAGER *REACTIVE_MESSAGE_MANAGER::GetGroup(const PRIMITIVE_NAME &group_name) const
{
    GROUP_TABLE::NODE_REF node;
    if (!GroupTable.FindNode(group_name, node))
        return nullptr;
    return node->Value.Get();
}

REACTIVE_MESSAGE_MANAGER *REACTIVE_MESSAGE_MANAGER::GetInstance()
{
    if (Instance == GetDeadInstance())
        return nullptr;
    if (Instance == nullptr)
        SetInstance(new REACTIVE_MESSAGE_MANAGER);
    return Instance;
}

void REACTIVE_MESSAGE_MANAGER::SetInstance(REACTIVE_MESSAGE_MANAGER *manager)
{
    if (manager == Instance)
        return;
    if (manager != nullptr)
        manager->AddReference();
    REACTIVE_MESSAGE_MANAGER *old_manager = Instance;
    Instance = manager;
    if (old_manager != nullptr && old_manager != GetDeadInstance())
        old_manager->Release();
}

bool REACTIVE_MESSAGE_MANAGER::HasInstance()
{
    return Instance != nullptr && Instance != GetDeadInstance();
}

void REACTIVE_MESSAGE_MANAGER::RemoveInstance()
{
    REACTIVE_MESSAGE_MANAGER *old_manager = Instance;
    Instance = GetDeadInstance();
    if (old_manager != nullptr && old_manager != GetDeadInstance())
        old_manager->Release();
}

META_DEFINE_NAMED_CLASS(REACTIVE_MESSAGE_MANAGER, "REACTIVE_MESSAGE_MANAGER")
