#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

class META_TYPE;

// The declarations of a reflected counted class: its lazy builder, the GetMetaType that
// answers it, and the Define operation of its type.
#define META_DECLARE_CLASS()                                                                                 \
    /* Returns the class's type, built on first use. */                                                      \
    static META_TYPE *GetStaticMetaType();                                                                   \
    /* Returns the type of the object's class. */                                                            \
    META_TYPE *GetMetaType() const override                                                                  \
    {                                                                                                        \
        return GetStaticMetaType();                                                                          \
    }                                                                                                        \
    /* Sets the name, byte count, flags and ancestors of the class's type. */                                \
    static void DefineMetaType(META_TYPE &type);

// Runs the virtual-table check of the type on the object (META_TYPE::CheckVirtualMethodTable).
void CheckVirtualMethodTableOf(META_TYPE *type, const void *object);

// The round of the first-construction checks: a new round (the type table's test seam starts
// one) checks every class again at its next construction.
inline INT32 FirstConstructionRound = 0;

// The first-construction check of a reflected class: the first object of the class made in
// the process, by whichever constructor, has its virtual table checked against its type's
// registered virtual methods; later objects cost one test of the class's checked round.
template <typename CLASS> void CheckFirstConstruction(const CLASS *object)
{
    static INT32 checked_round = NO_INDEX;
    if (checked_round == FirstConstructionRound)
        return;
    checked_round = FirstConstructionRound;
    CheckVirtualMethodTableOf(CLASS::GetStaticMetaType(), object);
}

// The declarations of a reflected value class: its lazy builder and its type's Define.
#define META_DECLARE_VALUE_CLASS()                                                                           \
    /* Returns the class's type, built on first use. */                                                      \
    static META_TYPE *GetStaticMetaType();                                                                   \
    /* Sets the name, byte count, flags and ancestors of the class's type. */                                \
    static void DefineMetaType(META_TYPE &type);

// The root of every engine object: a virtual table and two 16-bit counters. Counted references
// own the object, links keep only its storage. The last release destroys a heap object in
// place; its storage goes back to the allocator when its last link goes. A reference count of
// 0xFFFF marks a destroyed object, which is never counted again.
//
// A destroyed object is no object any more: its counters are read and written only through the
// static functions below, which work on the bytes of the header and call nothing on the object.
class META_COUNTED_OBJECT
{
public:
    static constexpr UINT16 DEAD_COUNT = 0xFFFF;

    // Both counts start at 0, whatever the storage of the object.
    META_COUNTED_OBJECT() : ReferenceCount(0), LinkCount(0) {}
    // A copy is a new object: its counts start at 0.
    META_COUNTED_OBJECT(const META_COUNTED_OBJECT &) : ReferenceCount(0), LinkCount(0) {}
    // Assignment copies contents, never counts.
    META_COUNTED_OBJECT &operator=(const META_COUNTED_OBJECT &) { return *this; }
    // Returns the type of the object's class.
    virtual META_TYPE *GetMetaType() const;
    // Marks the object dead (reference count 0xFFFF); the link count stays.
    virtual ~META_COUNTED_OBJECT();

    // Returns the object whose counters stand for this object: the object itself.
    virtual META_COUNTED_OBJECT *GetCountedObject() { return this; }

    // Drops one reference; the last one destroys a heap object, and frees it when no link is left.
    void Release()
    {
        if (--ReferenceCount == 0)
            ReleaseLastReference();
    }
    // Adds one reference.
    void AddReference() { ++ReferenceCount; }
    // Adds one link.
    void AddLink() { ++LinkCount; }
    // Returns the number of counted references.
    UINT16 GetReferenceCount() const { return ReferenceCount; }
    // Returns the number of links.
    UINT16 GetLinkCount() const { return LinkCount; }

    // Drops one link of the object, living or dead; the last link of a destroyed heap object
    // frees its storage.
    static void ReleaseLink(META_COUNTED_OBJECT *object);
    // Tells whether the object, living or dead, is destroyed: its reference count is 0xFFFF.
    static bool IsDead(const META_COUNTED_OBJECT *object) { return ReadCount(object, 0) == DEAD_COUNT; }
    // Tells whether the object is null or destroyed.
    static bool IsNullOrDead(const META_COUNTED_OBJECT *object)
    {
        return object == nullptr || IsDead(object);
    }
    // Returns the reference count of an object, living or dead.
    static UINT16 GetReferenceCountOf(const META_COUNTED_OBJECT *object) { return ReadCount(object, 0); }
    // Returns the link count of an object, living or dead.
    static UINT16 GetLinkCountOf(const META_COUNTED_OBJECT *object) { return ReadCount(object, 1); }
    // Returns the counted object of a living object, or the object itself once it is dead.
    static META_COUNTED_OBJECT *GetCountedObjectOf(META_COUNTED_OBJECT *object)
    {
        return IsDead(object) ? object : object->GetCountedObject();
    }

    // Returns the root type, built on first use.
    static META_TYPE *GetStaticMetaType();
    // Sets the name, byte count and object flag of the root type.
    static void DefineMetaType(META_TYPE &type);

private:
    // The counters follow the virtual table pointer.
    static constexpr size_t COUNTER_OFFSET = sizeof(void *);

    static volatile UINT16 *GetCountAddress(const META_COUNTED_OBJECT *object, INT32 index)
    {
        return reinterpret_cast<volatile UINT16 *>(
                   const_cast<unsigned char *>(reinterpret_cast<const unsigned char *>(object)) +
                   COUNTER_OFFSET) +
               index;
    }
    static UINT16 ReadCount(const META_COUNTED_OBJECT *object, INT32 index)
    {
        return *GetCountAddress(object, index);
    }
    void ReleaseLastReference();

    UINT16 ReferenceCount;
    UINT16 LinkCount;
};
