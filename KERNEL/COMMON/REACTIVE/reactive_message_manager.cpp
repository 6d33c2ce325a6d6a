#include "KERNEL/COMMON/REACTIVE/reactive_message_manager.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

#include <bit>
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

typedef PRIMITIVE_PLAIN_ROPE_OF_<REACTIVE_TIMED_MESSAGE> TIMED_MESSAGE_ROPE;

// The due time as an unsigned number in IsEarlier's order: negative times reversed below the
// positive ones, both zeros equal, every NaN last.
UINT32 GetTimeOrderKey(const PRIMITIVE_TIME &time)
{
    const REAL32 seconds = time.GetSecondCount();
    if (seconds != seconds)
        return 0xFFFFFFFFu;
    // Both zeros are the same time.
    if (seconds == 0.0f)
        return 0x80000000u;
    const UINT32 bits = std::bit_cast<UINT32>(seconds);
    return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
}

// The bits of the time key each pass of the radix sort takes, from the lowest.
constexpr INT32 RADIX_BIT_COUNT = 11;
constexpr INT32 RADIX_BUCKET_COUNT = 1 << RADIX_BIT_COUNT;
// Up to this many entries, one insertion pass sorts them.
constexpr INT32 SMALL_SORT_COUNT = 64;

// Sorts the rope from the first entry by due time. Each entry's time key and place in the
// queue are sorted together by a stable radix sort on the key, then the messages move to their
// places: entries of equal time keep their queue order.
void SortRope(TIMED_MESSAGE_ROPE &rope, INT32 first)
{
    const INT32 count = rope.GetItemCount() - first;
    PRIMITIVE_PLAIN_ARRAY_OF_<UINT64> keys;
    PRIMITIVE_PLAIN_ARRAY_OF_<UINT64> other_keys;
    PRIMITIVE_PLAIN_ARRAY_OF_<INT32> bucket_starts;
    PRIMITIVE_PLAIN_ARRAY_OF_<REACTIVE_MESSAGE_REF> messages;
    PRIMITIVE_PLAIN_ARRAY_OF_<PRIMITIVE_TIME> times;
    // Only the radix sort needs the second key array and the buckets.
    const INT32 other_count = count > SMALL_SORT_COUNT ? count : 0;
    const INT32 bucket_count = count > SMALL_SORT_COUNT ? RADIX_BUCKET_COUNT : 0;
    times.SetItemCount(count);
    keys.SetItemCount(count);
    other_keys.SetItemCount(other_count);
    bucket_starts.SetItemCount(bucket_count);
    messages.SetItemCount(count);
    if (keys.GetItemCount() != count || other_keys.GetItemCount() != other_count ||
        bucket_starts.GetItemCount() != bucket_count || messages.GetItemCount() != count ||
        times.GetItemCount() != count)
        return;
    // The key is the time key above the entry's index.
    for (INT32 index = 0; index < count; ++index)
    {
        keys[index] = UINT64(GetTimeOrderKey(rope[first + index].Time)) << 32 | UINT32(index);
        times[index] = rope[first + index].Time;
        messages[index].Swap(rope[first + index].Message);
    }
    UINT64 *source = keys.GetItemArray();
    UINT64 *target = other_keys.GetItemArray();
    INT32 *starts = bucket_starts.GetItemArray();
    // A few entries are sorted in place: the buckets would cost more than the entries.
    for (INT32 index = 1; count <= SMALL_SORT_COUNT && index < count; ++index)
    {
        const UINT64 key = source[index];
        INT32 place = index;
        for (; place > 0 && key < source[place - 1]; --place)
            source[place] = source[place - 1];
        source[place] = key;
    }
    for (INT32 shift = 32; count > SMALL_SORT_COUNT && shift < 64; shift += RADIX_BIT_COUNT)
    {
        for (INT32 bucket = 0; bucket < RADIX_BUCKET_COUNT; ++bucket)
            starts[bucket] = 0;
        for (INT32 index = 0; index < count; ++index)
            ++starts[(source[index] >> shift) & (RADIX_BUCKET_COUNT - 1)];
        INT32 position = 0;
        for (INT32 bucket = 0; bucket < RADIX_BUCKET_COUNT; ++bucket)
        {
            const INT32 entry_count = starts[bucket];
            starts[bucket] = position;
            position += entry_count;
        }
        for (INT32 index = 0; index < count; ++index)
            target[starts[(source[index] >> shift) & (RADIX_BUCKET_COUNT - 1)]++] = source[index];
        UINT64 *sorted = target;
        target = source;
        source = sorted;
    }
    for (INT32 index = 0; index < count; ++index)
    {
        const INT32 place = INT32(source[index] & 0xFFFFFFFFu);
        rope[first + index].Time = times[place];
        rope[first + index].Message.Swap(messages[place]);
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
