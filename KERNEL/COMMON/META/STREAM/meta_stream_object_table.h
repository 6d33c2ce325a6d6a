#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_hash_of_.h"

// The objects written to or read from one stream, by id from 1: a hash table from id to object
// and one from object to id. Holds a reference on every heap object and a link on any other,
// except an object embedded in one being read, which is never counted itself: the table holds
// a reference on its owner instead.
class META_STREAM_OBJECT_TABLE
{
public:
    // How the table holds an object.
    enum class HOLD_KIND
    {
        // A counted reference: the object owns its storage.
        Reference,
        // A link: the object belongs to a caller.
        Link,
        // Held through its owner: the object lives inside another one the stream reads.
        Embedded
    };

    // Empty; ids start at 1.
    META_STREAM_OBJECT_TABLE();
    // Releases every object.
    ~META_STREAM_OBJECT_TABLE();
    META_STREAM_OBJECT_TABLE(const META_STREAM_OBJECT_TABLE &) = delete;
    META_STREAM_OBJECT_TABLE &operator=(const META_STREAM_OBJECT_TABLE &) = delete;

    // Releases every object and restarts ids at 1: links first, while every referenced object
    // still lives, then references.
    void Clear();
    // Takes the next id.
    INT32 TakeNextId() { return NextId++; }
    // Enters the object under the id, in place of what the id held: a heap object by reference,
    // any other by link.
    void RegisterObject(INT32 id, META_COUNTED_OBJECT *object);
    // Enters the object under the id, held as told; an embedded object is held through its
    // owner (null for an owner that is no counted object).
    void RegisterObject(INT32 id, META_COUNTED_OBJECT *object, HOLD_KIND hold_kind,
                        META_COUNTED_OBJECT *owner = nullptr);
    // Removes every object that lies in the bytes, before they are freed.
    void ForgetObjectsIn(const void *address, INT32 byte_count);
    // The id of the object: found or not.
    bool FindObjectId(const META_COUNTED_OBJECT *object, INT32 &id) const;
    // The object of the id, or null (also once it is destroyed).
    META_COUNTED_OBJECT *FindObject(INT32 id) const;
    // Tells whether the id holds an embedded object.
    bool IsEmbeddedObject(INT32 id) const;
    // Returns the number of objects entered.
    INT32 GetObjectCount() const { return ObjectHash->GetItemCount(); }

private:
    // What the table keeps of an object: its address and the reference (on the object, or on
    // the owner of an embedded object) or link that holds it.
    struct HOLD
    {
        META_COUNTED_OBJECT *Object = nullptr;
        HOLD_KIND Kind = HOLD_KIND::Embedded;
        COUNTED_REF_TO_<META_COUNTED_OBJECT> Reference;
        COUNTED_LINK_TO_<META_COUNTED_OBJECT> Link;
    };
    // An object's address as the key of the id table.
    struct OBJECT_KEY
    {
        const META_COUNTED_OBJECT *Object = nullptr;

        // The address folded to 32 bits and put through the integer hash.
        UINT32 GetHashCode() const;
        bool operator==(const OBJECT_KEY &other) const { return Object == other.Object; }
    };
    typedef PRIMITIVE_HASH_OF_<HOLD, INT32> OBJECT_HASH;
    typedef PRIMITIVE_HASH_OF_<INT32, OBJECT_KEY> ID_HASH;

    INT32 NextId;
    // Owned; replaced at each clear, so that objects are released after the tables are empty.
    OBJECT_HASH *ObjectHash;
    ID_HASH IdHash;
};
