#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"

// A node of a hash table chain: the value, the key, the key's hash code as the table filed it,
// and an owning reference to the next node of the chain. Any class with GetKey, GetNextNode,
// GetHashCode and SetHashCode can serve as the node of a table.
template <typename VALUE, typename KEY> class PRIMITIVE_HASH_NODE_OF_ : public META_COUNTED_OBJECT
{
public:
    typedef VALUE VALUE_TYPE;
    typedef KEY KEY_TYPE;

    // A node of a default value and key.
    PRIMITIVE_HASH_NODE_OF_() : Value(), Key() {}
    // A node of the value and the key, linked to nothing.
    PRIMITIVE_HASH_NODE_OF_(const VALUE &value, const KEY &key) : Value(value), Key(key) {}

    // A node keeps its own counts; final, so that references count it without a virtual call.
    META_COUNTED_OBJECT *GetCountedObject() final { return this; }
    // Returns the key the node is filed under.
    const KEY &GetKey() const { return Key; }
    // Returns the reference to the next node of the chain, null at its end.
    COUNTED_REF_TO_<PRIMITIVE_HASH_NODE_OF_> &GetNextNode() { return NextNode; }
    // Returns the key's hash code, kept by the table when it files the node.
    UINT32 GetHashCode() const { return HashCode; }
    // Keeps the key's hash code.
    void SetHashCode(UINT32 hash_code) { HashCode = hash_code; }

    VALUE Value;
    KEY Key;
    COUNTED_REF_TO_<PRIMITIVE_HASH_NODE_OF_> NextNode;

private:
    UINT32 HashCode = 0;
};
