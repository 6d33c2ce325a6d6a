#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_red_black_tree.h"

// A node of the replayer's address tree: the event index of the allocation live at a block
// address. Addresses of a log keep their full 64 bits.
class MEMORY_LOG_ADDRESS_NODE : public PRIMITIVE_RED_BLACK_TREE_NODE
{
public:
    // A node of the address with the event index.
    MEMORY_LOG_ADDRESS_NODE(INT32 event_index, UINT64 address) : Item(event_index), Key(address) {}

    void *GetValue() override { return &Item; }
    const void *GetKey() const override { return &Key; }
    // Logs the address in hexadecimal.
    void DumpKey(INT32 indent) const override;
    bool IsLess(const void *key) const override { return *static_cast<const UINT64 *>(key) < Key; }
    bool IsEqual(const void *key) const override { return *static_cast<const UINT64 *>(key) == Key; }
    void SetValue(const void *value) override { Item = *static_cast<const INT32 *>(value); }
    void SetKey(const void *key) override { Key = *static_cast<const UINT64 *>(key); }

    INT32 Item;
    UINT64 Key;
};

// The replayer's tree of live blocks: the allocation event index of each block address.
class MEMORY_LOG_ADDRESS_TREE : public PRIMITIVE_RED_BLACK_TREE
{
public:
    // Makes a node of the address with the event index.
    void CreateNodeWithValue(COUNTED_REF_TO_<NODE> &node, const void *value, const void *key) override;
    // Makes a node of the address with no event.
    void CreateNode(COUNTED_REF_TO_<NODE> &node, const void *key) override;

    // Enters the address with the event index; the address must not be in the tree.
    void Insert(INT32 event_index, UINT64 address)
    {
        PRIMITIVE_RED_BLACK_TREE::Insert(&event_index, &address, false);
    }
    // Tells whether the address is in the tree.
    bool HasKey(UINT64 address) const { return PRIMITIVE_RED_BLACK_TREE::HasKey(&address); }
    // Returns the event index of the address, NO_INDEX when absent.
    INT32 GetEventIndex(UINT64 address) const;
    // Removes the address; it must be in the tree.
    void Remove(UINT64 address) { PRIMITIVE_RED_BLACK_TREE::Remove(&address); }
};
