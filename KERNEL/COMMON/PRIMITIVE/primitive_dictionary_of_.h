#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_list_of_.h"

// Tells whether two dictionary keys are equal: keys of other types by their own equality.
template <typename KEY> bool IsEqualDictionaryKey(const KEY &left, const KEY &right)
{
    return left == right;
}
// Text keys are equal when they have the same length and the same bytes.
bool IsEqualDictionaryKey(const PRIMITIVE_TEXT &left, const PRIMITIVE_TEXT &right);

// An entry of a dictionary: a value and its key.
template <typename VALUE, typename KEY> class PRIMITIVE_DICTIONARY_NODE_OF_
{
public:
    // A default value and an empty key.
    PRIMITIVE_DICTIONARY_NODE_OF_() : Value(), Key() {}

    VALUE Value;
    KEY Key;

    // The entry type is known by its name only: a placeholder.
    META_DECLARE_NAMED_CLASS("PRIMITIVE_DICTIONARY_NODE_OF_", INT32(sizeof(PRIMITIVE_DICTIONARY_NODE_OF_)))
};

// The stream form of a dictionary: the entry count, then each entry from the first, its value
// (through the value type) followed by its key (through the key's own type). Reading empties the
// dictionary and, for each stored entry, appends a new entry and reads its value and key into
// it; it stops at the first pending error.
template <typename DICTIONARY> class PRIMITIVE_DICTIONARY_TYPE_OF_ : public META_TYPE
{
public:
    void SerializeAttributes(void *address, META_STREAM &stream) const override
    {
        typedef typename DICTIONARY::NODE NODE;
        DICTIONARY &dictionary = *static_cast<DICTIONARY *>(address);
        const INT32 count =
            SerializeItemCount(stream, dictionary.GetItemCount(),
                               GetContainerValueMinimumByteCount<typename DICTIONARY::VALUE_TYPE>() +
                                   GetContainerValueMinimumByteCount<typename DICTIONARY::KEY_TYPE>());
        if (count < 0)
            return;
        if (IsOutputStream(stream))
        {
            NODE *first_node = dictionary.EntryList.GetFirstNode();
            NODE *node = first_node;
            while (node != nullptr && !IsErrorPending())
            {
                SerializeEntry(node, stream);
                node = node->NextNode.Get();
                if (node == first_node)
                    break;
            }
            return;
        }
        dictionary.SetEmpty();
        for (INT32 index = 0; index < count && !IsErrorPending(); ++index)
            SerializeEntry(dictionary.EntryList.AddNewNode(), stream);
    }

private:
    static void SerializeEntry(typename DICTIONARY::NODE *node, META_STREAM &stream)
    {
        SerializeContainerValue(node->Item.Value, stream, false);
        SerializeContainerValue(node->Item.Key, stream, true);
    }
};

// A counted list of key-value entries searched in order from the first entry. A missing key
// is appended on access, so entries stay in insertion order and a look-up walks from the first.
template <typename VALUE, typename KEY> class PRIMITIVE_DICTIONARY_OF_ : public META_OBJECT
{
public:
    typedef VALUE VALUE_TYPE;
    typedef KEY KEY_TYPE;
    typedef PRIMITIVE_DICTIONARY_NODE_OF_<VALUE, KEY> ENTRY;
    typedef PRIMITIVE_LIST_OF_<ENTRY> ENTRY_LIST;
    typedef typename ENTRY_LIST::NODE NODE;
    typedef typename ENTRY_LIST::PRIMITIVE_LIST_ITERATOR PRIMITIVE_DICTIONARY_ITERATOR;

    // Empty.
    PRIMITIVE_DICTIONARY_OF_() = default;

    // Returns the value of the key, appending an entry (default value, the key) when the key
    // is missing.
    VALUE &GetOrAddValue(const KEY &key)
    {
        NODE *node = FindNode(key);
        if (node == nullptr)
        {
            node = EntryList.AddNewNode();
            node->Item.Key = key;
        }
        return node->Item.Value;
    }
    // Tells whether an entry has the key.
    bool HasKey(const KEY &key) const { return FindNode(key) != nullptr; }
    // Walks from the iterator's node (not comparing it) to the next entry with the key: true
    // with the iterator on it; false when the walk passes the last entry or meets a dead node.
    bool FindFromIterator(PRIMITIVE_DICTIONARY_ITERATOR &iterator, const KEY &key)
    {
        while (iterator.HasNode())
        {
            EntryList.AdvanceIterator(iterator);
            NODE *node = iterator.GetNode();
            if (node == nullptr)
                return false;
            if (IsEqualDictionaryKey(node->Item.Key, key))
                return true;
        }
        return false;
    }
    // Removes the entry of the key; nothing when the key is missing.
    void RemoveKey(const KEY &key)
    {
        NODE *node = FindNode(key);
        if (node != nullptr)
            EntryList.RemoveNode(node);
    }
    // Removes the first entry whose value is the object while only the dictionary and the
    // caller hold it (reference count 2). VALUE is a counted reference.
    template <typename OBJECT> void RemoveUnsharedValue(OBJECT *object)
    {
        NODE *first_node = EntryList.GetFirstNode();
        NODE *node = first_node;
        while (node != nullptr && !META_COUNTED_OBJECT::IsDead(node))
        {
            if (node->Item.Value.Get() == object && object->GetCountedObject()->GetReferenceCount() == 2)
            {
                EntryList.RemoveNode(node);
                return;
            }
            node = node->NextNode.Get();
            if (node == first_node)
                return;
        }
    }
    // Removes every entry.
    void SetEmpty() { EntryList.SetEmpty(); }
    // Returns the number of entries.
    INT32 GetItemCount() const { return EntryList.GetItemCount(); }
    // Tells whether the dictionary holds no entry.
    bool IsEmpty() const { return EntryList.IsEmpty(); }

    // Places the iterator on the first entry.
    void InitializeIterator(PRIMITIVE_DICTIONARY_ITERATOR &iterator)
    {
        EntryList.InitializeIterator(iterator);
    }
    // Moves the iterator to the next entry; after the last it has no node.
    void AdvanceIterator(PRIMITIVE_DICTIONARY_ITERATOR &iterator) const
    {
        EntryList.AdvanceIterator(iterator);
    }

    PRIMITIVE_DECLARE_GENERIC_CONTAINER(PRIMITIVE_DICTIONARY_OF_,
                                        PRIMITIVE_DICTIONARY_TYPE_OF_<PRIMITIVE_DICTIONARY_OF_>, META_OBJECT,
                                        VALUE, KEY)
    // "PRIMITIVE_DICTIONARY_OF_<value,key>": the two arguments, the ancestor META_OBJECT.
    static void DefineMetaType(META_TYPE &type)
    {
        type.AddAncestor(0, META_OBJECT::GetStaticMetaType());
        DefineGenericMetaType(type, "PRIMITIVE_DICTIONARY_OF_", INT32(sizeof(PRIMITIVE_DICTIONARY_OF_)),
                              {GetStaticMetaTypeOf<VALUE>(), GetStaticMetaTypeOf<KEY>()});
    }

private:
    friend class PRIMITIVE_DICTIONARY_TYPE_OF_<PRIMITIVE_DICTIONARY_OF_>;

    // The search of GetOrAddValue: the first entry, then the walk after it; null when absent.
    NODE *FindNode(const KEY &key) const
    {
        NODE *first_node = EntryList.GetFirstNode();
        NODE *node = first_node;
        while (node != nullptr && !META_COUNTED_OBJECT::IsDead(node))
        {
            if (IsEqualDictionaryKey(node->Item.Key, key))
                return node;
            node = node->NextNode.Get();
            if (node == first_node)
                return nullptr;
        }
        return nullptr;
    }

    ENTRY_LIST EntryList;
};
