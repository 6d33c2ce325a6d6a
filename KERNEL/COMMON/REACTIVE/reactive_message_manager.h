#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_hash_of_.h"
#include "KERNEL/COMMON/REACTIVE/reactive_group_manager.h"
#include "KERNEL/COMMON/REACTIVE/reactive_timed_message.h"

// Queues messages for immediate or timed delivery and delivers them into the boxes of their
// receivers. Receivers register a box; each Update advances the manager's own clock, delivers
// the timed messages that fell due, then every immediate message. Delivery only appends to
// boxes: it runs no code of the receivers. Messages for a receiver without a living box are
// dropped.
class REACTIVE_MESSAGE_MANAGER : public META_OBJECT
{
public:
    // Receiver's address -> weak link to its box; the newest registration of a key is found first.
    typedef PRIMITIVE_HASH_OF_<REACTIVE_MESSAGE_BOX_LINK, UINT64> MESSAGE_BOX_TABLE;
    // Group name -> group.
    typedef PRIMITIVE_HASH_OF_<REACTIVE_GROUP_MANAGER_REF, PRIMITIVE_NAME> GROUP_TABLE;
    // The number of immediate messages per block of their queue.
    static constexpr INT32 MESSAGE_BLOCK_ITEM_COUNT = 512;
    // The number of timed messages per block of their queue.
    static constexpr INT32 TIMED_MESSAGE_BLOCK_ITEM_COUNT = 102;

    // Empty queues and tables, clock at 0, a fresh group marker box.
    REACTIVE_MESSAGE_MANAGER();
    // A manager is not copied.
    REACTIVE_MESSAGE_MANAGER(const REACTIVE_MESSAGE_MANAGER &) = delete;
    REACTIVE_MESSAGE_MANAGER &operator=(const REACTIVE_MESSAGE_MANAGER &) = delete;

    // Creates a message and appends it to the immediate queue.
    void SendMessage(const PRIMITIVE_NAME &message_id, const PRIMITIVE_PROPERTY_SET &parameters,
                     META_OBJECT *sender, META_OBJECT *receiver);
    // Creates a message and queues it due at the clock's time plus the delay.
    void SendDelayedMessage(const PRIMITIVE_NAME &message_id, const PRIMITIVE_PROPERTY_SET &parameters,
                            META_OBJECT *sender, META_OBJECT *receiver, const PRIMITIVE_TIME &delay);
    // Creates a message and queues it due at the time.
    void SendMessageAt(const PRIMITIVE_NAME &message_id, const PRIMITIVE_PROPERTY_SET &parameters,
                       META_OBJECT *sender, META_OBJECT *receiver, const PRIMITIVE_TIME &time);
    // The same three sends to the group of the name: its members receive the message; nothing
    // is queued when this manager has no such group.
    void SendMessageToGroup(const PRIMITIVE_NAME &message_id, const PRIMITIVE_PROPERTY_SET &parameters,
                            META_OBJECT *sender, const PRIMITIVE_NAME &group_name);
    void SendDelayedMessageToGroup(const PRIMITIVE_NAME &message_id, const PRIMITIVE_PROPERTY_SET &parameters,
                                   META_OBJECT *sender, const PRIMITIVE_NAME &group_name,
                                   const PRIMITIVE_TIME &delay);
    void SendMessageToGroupAt(const PRIMITIVE_NAME &message_id, const PRIMITIVE_PROPERTY_SET &parameters,
                              META_OBJECT *sender, const PRIMITIVE_NAME &group_name,
                              const PRIMITIVE_TIME &time);
    // Appends a reference to the message at the end of the immediate queue, as it stands; a
    // null or destroyed message is refused.
    void AppendMessage(REACTIVE_MESSAGE *message);

    // Removes from both queues every message of the name.
    void RemoveMessages(const PRIMITIVE_NAME &message_id);
    // Removes from both queues every message whose sender is the object.
    void RemoveMessagesFromSender(const META_OBJECT *sender);
    // Removes from both queues every message whose receiver is the object.
    void RemoveMessagesToReceiver(const META_OBJECT *receiver);
    // Empties the immediate queue.
    void RemoveAllImmediateMessages() { MessageQueue.SetEmpty(); }
    // Empties the timed queue.
    void RemoveAllTimedMessages()
    {
        TimedMessageQueue.SetEmpty();
        FirstTimedIndex = 0;
        SortedTimedEndIndex = 0;
    }
    // Empties both queues.
    void RemoveAllMessages();

    // Creates a box, registers it for the receiver ahead of any earlier one and answers it;
    // the caller owns it.
    COUNTED_REF_TO_<REACTIVE_MESSAGE_BOX> CreateMessageBox(META_OBJECT *receiver);
    // True with a link to the receiver's newest box when one is registered.
    bool FindMessageBox(const META_OBJECT *receiver, REACTIVE_MESSAGE_BOX_LINK &box) const;
    // Removes the receiver's newest registration.
    void RemoveMessageBox(const META_OBJECT *receiver);
    // Returns the receiver's newest box when registered and alive, else null.
    REACTIVE_MESSAGE_BOX *GetMessageBox(const META_OBJECT *receiver) const;

    // Advances the clock by the step, delivers the timed messages that fell due in due-time
    // order, then every immediate message in send order.
    void Update(const PRIMITIVE_TIME &step);

    // Registers the receiver's newest box (or none) as a member of the group of the name,
    // creating the group on first use.
    void AddGroupMember(META_OBJECT *receiver, const PRIMITIVE_NAME &group_name);
    // Removes the receiver's first entry from the group of the name, when it exists.
    void RemoveGroupMember(const META_OBJECT *receiver, const PRIMITIVE_NAME &group_name);
    // Tells whether a group of the name exists.
    bool HasGroup(const PRIMITIVE_NAME &group_name) const;
    // Returns the group of the name, or null.
    REACTIVE_GROUP_MANAGER *GetGroup(const PRIMITIVE_NAME &group_name) const;

    // Returns the manager's clock.
    const PRIMITIVE_TIME &GetCurrentTime() const { return CurrentTime; }
    // Returns the number of immediate messages queued.
    INT32 GetMessageCount() const { return MessageQueue.GetItemCount(); }
    // Returns the immediate message at the index of the send order; the index is not checked.
    REACTIVE_MESSAGE *GetMessageAtIndex(INT32 index) const { return MessageQueue[index].Get(); }
    // Returns the number of timed messages queued.
    INT32 GetTimedMessageCount() const { return TimedMessageQueue.GetItemCount() - FirstTimedIndex; }
    // Returns the timed message at the index of the queue; the index is not checked.
    const REACTIVE_TIMED_MESSAGE &GetTimedMessageAtIndex(INT32 index) const
    {
        return TimedMessageQueue[FirstTimedIndex + index];
    }

    // Returns the stand-alone manager, creating it on first use; null once it has been shut down.
    static REACTIVE_MESSAGE_MANAGER *GetInstance();
    // Makes the manager the stand-alone one, taking a reference on it.
    static void SetInstance(REACTIVE_MESSAGE_MANAGER *manager);
    // Tells whether the stand-alone manager exists and has not been shut down.
    static bool HasInstance();
    // Releases the stand-alone manager and marks it as gone.
    static void RemoveInstance();

    // Pushes the manager's userdata of the Lua class "REACTIVE_MESSAGE_MANAGER".
    void PushToLua(lua_State *state) override;
    // Returns the binding of the Lua class "REACTIVE_MESSAGE_MANAGER": no functions.
    static const META_LUA_BINDING &GetLuaBinding();

    // The type is declared by name and byte count only.
    META_DECLARE_CLASS()

private:
    // Appends a timed entry of the message due at the time.
    void AppendTimedMessage(REACTIVE_MESSAGE *message, const PRIMITIVE_TIME &time);
    // Sorts the timed queue by ascending due time; equal times keep their queue order.
    void SortTimedMessages();
    // Appends the message to its receiver's box, or to every member's box of a group receiver.
    void DeliverMessage(const REACTIVE_MESSAGE_REF &message);
    // Removes from both queues every message the test matches.
    template <typename TEST> void RemoveMatchingMessages(TEST it_matches);

    PRIMITIVE_TIME CurrentTime;
    MESSAGE_BOX_TABLE MessageBoxTable;
    GROUP_TABLE GroupTable;
    COUNTED_REF_TO_<REACTIVE_MESSAGE_BOX> GroupMessageBox;
    PRIMITIVE_PLAIN_ROPE_OF_<REACTIVE_MESSAGE_REF> MessageQueue;
    PRIMITIVE_PLAIN_ROPE_OF_<REACTIVE_TIMED_MESSAGE> TimedMessageQueue;
    // The timed entries before this index were delivered (their references dropped) and leave
    // the queue together once they are half of it, so that an update does not move the rest.
    INT32 FirstTimedIndex = 0;
    // The timed entries from FirstTimedIndex up to this index are in time order: those after it
    // were queued since the last sort, and only they are checked before an update delivers.
    INT32 SortedTimedEndIndex = 0;
};
