#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

class PATH_NODE;
class PATH_OBJECT;
class PATH_SEGMENT;
class PATH_WORLD;

// The references of the path library. Their types are reference and link types named after
// them: streamed as one object reference, written as text as "0" or "@obj_" and the target's
// address. A link reads as null once its node is destroyed.

// A weak link to a node.
class PATH_NODE_LINK : public COUNTED_LINK_TO_<PATH_NODE>
{
public:
    using COUNTED_LINK_TO_<PATH_NODE>::COUNTED_LINK_TO_;
    using COUNTED_LINK_TO_<PATH_NODE>::operator=;

    META_DECLARE_VALUE_CLASS()
};

// An owning reference to a node.
class PATH_NODE_REF : public COUNTED_REF_TO_<PATH_NODE>
{
public:
    using COUNTED_REF_TO_<PATH_NODE>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<PATH_NODE>::operator=;

    META_DECLARE_VALUE_CLASS()
};

// An owning reference to an object.
class PATH_OBJECT_REF : public COUNTED_REF_TO_<PATH_OBJECT>
{
public:
    using COUNTED_REF_TO_<PATH_OBJECT>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<PATH_OBJECT>::operator=;

    META_DECLARE_VALUE_CLASS()
};

// An owning reference to a segment.
class PATH_SEGMENT_REF : public COUNTED_REF_TO_<PATH_SEGMENT>
{
public:
    using COUNTED_REF_TO_<PATH_SEGMENT>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<PATH_SEGMENT>::operator=;

    META_DECLARE_VALUE_CLASS()
};

// An owning reference to a world.
class PATH_WORLD_REF : public COUNTED_REF_TO_<PATH_WORLD>
{
public:
    using COUNTED_REF_TO_<PATH_WORLD>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<PATH_WORLD>::operator=;

    META_DECLARE_VALUE_CLASS()
};

// An array of node references, held by value: a 32-bit count, then one object reference per item.
class PATH_NODE_REF_ARRAY : public PRIMITIVE_PLAIN_ARRAY_OF_<PATH_NODE_REF>
{
public:
    META_DECLARE_VALUE_CLASS()
};

// An array of object references, held by value.
class PATH_OBJECT_REF_ARRAY : public PRIMITIVE_PLAIN_ARRAY_OF_<PATH_OBJECT_REF>
{
public:
    META_DECLARE_VALUE_CLASS()
};

// An array of segment references, held by value.
class PATH_SEGMENT_REF_ARRAY : public PRIMITIVE_PLAIN_ARRAY_OF_<PATH_SEGMENT_REF>
{
public:
    META_DECLARE_VALUE_CLASS()
};

// Returns the index of the first item that holds the object, or 0x80000000.
template <typename ARRAY, typename TARGET> INT32 GetPathItemIndex(const ARRAY &array, const TARGET *object)
{
    for (INT32 index = 0; index < array.GetItemCount(); ++index)
    {
        if (array[index].Get() == object)
            return index;
    }
    return NO_INDEX;
}
