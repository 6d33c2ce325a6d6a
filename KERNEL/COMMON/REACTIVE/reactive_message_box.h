#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_rope_of_.h"
#include "KERNEL/COMMON/REACTIVE/reactive_message_ref.h"

class REACTIVE_MESSAGE_MANAGER;

// The list of messages delivered to one receiver, in arrival order, which its owner reads at
// its own pace. Look-ups answer the first message in arrival order that matches; the group
// forms match only when the box's manager has a group of the name, and then the messages sent
// to that group or without a receiver.
class REACTIVE_MESSAGE_BOX : public META_OBJECT
{
public:
    // The number of messages per block of the list.
    static constexpr INT32 BLOCK_ITEM_COUNT = 512;

    // An empty box of no manager.
    REACTIVE_MESSAGE_BOX();
    // Releases every message.
    ~REACTIVE_MESSAGE_BOX() override;
    // A box is its owner's alone: it is not copied.
    REACTIVE_MESSAGE_BOX(const REACTIVE_MESSAGE_BOX &) = delete;
    REACTIVE_MESSAGE_BOX &operator=(const REACTIVE_MESSAGE_BOX &) = delete;

    // Appends the message at the end; an empty reference is refused. Delivery uses only this
    // operation.
    virtual void AddMessage(const REACTIVE_MESSAGE_REF &message);
    // Removes every message.
    void SetEmpty() { MessageList.SetEmpty(); }
    // Returns the number of messages.
    INT32 GetMessageCount() const { return MessageList.GetItemCount(); }
    // Returns the message at the index of the arrival order; the index is not checked.
    REACTIVE_MESSAGE *GetMessageAtIndex(INT32 index) const { return MessageList[index].Get(); }

    // Finds the first message of the name, of the sender, or of both: true with its index.
    bool FindMessage(const PRIMITIVE_NAME &message_id, INT32 &index) const;
    bool FindMessage(const META_OBJECT *sender, INT32 &index) const;
    bool FindMessage(const PRIMITIVE_NAME &message_id, const META_OBJECT *sender, INT32 &index) const;
    // Finds the first message of the group, or of the group and the name: true with its index.
    bool FindGroupMessage(const PRIMITIVE_NAME &group_name, INT32 &index) const;
    bool FindGroupMessage(const PRIMITIVE_NAME &group_name, const PRIMITIVE_NAME &message_id,
                          INT32 &index) const;

    // The same look-ups, true with the message in the reference.
    bool GetMessage(const PRIMITIVE_NAME &message_id, REACTIVE_MESSAGE_REF &message) const;
    bool GetMessage(const META_OBJECT *sender, REACTIVE_MESSAGE_REF &message) const;
    bool GetMessage(const PRIMITIVE_NAME &message_id, const META_OBJECT *sender,
                    REACTIVE_MESSAGE_REF &message) const;
    bool GetGroupMessage(const PRIMITIVE_NAME &group_name, REACTIVE_MESSAGE_REF &message) const;
    bool GetGroupMessage(const PRIMITIVE_NAME &group_name, const PRIMITIVE_NAME &message_id,
                         REACTIVE_MESSAGE_REF &message) const;

    // The same look-ups answering the message itself, or null.
    REACTIVE_MESSAGE *GetMessage(const PRIMITIVE_NAME &message_id) const;
    REACTIVE_MESSAGE *GetMessage(const PRIMITIVE_NAME &message_id, const META_OBJECT *sender) const;
    REACTIVE_MESSAGE *GetGroupMessage(const PRIMITIVE_NAME &group_name,
                                      const PRIMITIVE_NAME &message_id) const;

    // The reference look-ups that also remove the message found; later messages keep their order.
    bool TakeMessage(const PRIMITIVE_NAME &message_id, REACTIVE_MESSAGE_REF &message);
    bool TakeMessage(const META_OBJECT *sender, REACTIVE_MESSAGE_REF &message);
    bool TakeMessage(const PRIMITIVE_NAME &message_id, const META_OBJECT *sender,
                     REACTIVE_MESSAGE_REF &message);
    bool TakeGroupMessage(const PRIMITIVE_NAME &group_name, REACTIVE_MESSAGE_REF &message);
    bool TakeGroupMessage(const PRIMITIVE_NAME &group_name, const PRIMITIVE_NAME &message_id,
                          REACTIVE_MESSAGE_REF &message);

    // Tells whether a message of the name is in the box.
    bool HasMessage(const PRIMITIVE_NAME &message_id) const;

    // Makes the manager the one whose groups the group look-ups consult; without one they
    // consult the message system's manager.
    void SetManager(REACTIVE_MESSAGE_MANAGER *manager);

    // Pushes the box's userdata of the Lua class "REACTIVE_MESSAGE_BOX".
    void PushToLua(lua_State *state) override;
    // Returns the binding of the Lua class "REACTIVE_MESSAGE_BOX": "SetEmpty", "PickMessage"
    // and "HasMessage".
    static const META_LUA_BINDING &GetLuaBinding();

    // The type is declared by name and byte count only.
    META_DECLARE_CLASS()

private:
    // What a look-up matches: a name, a sender, a group, or several of them.
    struct CRITERION
    {
        const PRIMITIVE_NAME *MessageID = nullptr;
        bool ItMatchesSender = false;
        const void *Sender = nullptr;
        const PRIMITIVE_NAME *GroupName = nullptr;
    };

    // The criteria of the look-up forms.
    static CRITERION MatchName(const PRIMITIVE_NAME &message_id);
    static CRITERION MatchSender(const META_OBJECT *sender);
    static CRITERION MatchNameAndSender(const PRIMITIVE_NAME &message_id, const META_OBJECT *sender);
    static CRITERION MatchGroup(const PRIMITIVE_NAME &group_name);
    static CRITERION MatchGroupAndName(const PRIMITIVE_NAME &group_name, const PRIMITIVE_NAME &message_id);

    // Returns the index of the first message that matches, or NO_INDEX.
    INT32 FindMatchIndex(const CRITERION &criterion) const;
    // Stores the index of the first match: true when there is one.
    bool FindMatch(const CRITERION &criterion, INT32 &index) const;
    // Copies the first match into the reference: true when there is one.
    bool GetMatch(const CRITERION &criterion, REACTIVE_MESSAGE_REF &message) const;
    // Returns the first match, or null.
    REACTIVE_MESSAGE *GetMatch(const CRITERION &criterion) const;
    // Moves the first match into the reference: true when there is one.
    bool TakeMatch(const CRITERION &criterion, REACTIVE_MESSAGE_REF &message);
    // Returns the manager whose groups the group look-ups consult; null when there is none.
    REACTIVE_MESSAGE_MANAGER *GetGroupManager() const;

    PRIMITIVE_PLAIN_ROPE_OF_<REACTIVE_MESSAGE_REF> MessageList;
    COUNTED_LINK_TO_<REACTIVE_MESSAGE_MANAGER> Manager;
};

// The weak link by which managers and groups reach a box: the box lives as long as its owner
// holds it.
typedef COUNTED_LINK_TO_<REACTIVE_MESSAGE_BOX> REACTIVE_MESSAGE_BOX_LINK;
