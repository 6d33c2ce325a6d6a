#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object_link.h"
#include "WORLD/COMMON/VIRTUAL/virtual_entity.h"

// Answers whether the receiver accepts the entity.
typedef bool (*VIRTUAL_QUERY_METHOD)(META_OBJECT *receiver, VIRTUAL_ENTITY &entity);

// The selection of entities by the world's position queries: a type mask and value, then a
// callback connection (receiver link and method).
class VIRTUAL_QUERY_FILTER
{
public:
    // The connection's receiver, by weak link.
    META_OBJECT_LINK Receiver;
    // The connection's method; null for none.
    VIRTUAL_QUERY_METHOD Method;
    UINT32 TypeMask;
    UINT32 TypeValue;

    // No connection, mask 0 and value 0: every entity passes.
    VIRTUAL_QUERY_FILTER() : Method(nullptr), TypeMask(0), TypeValue(0) {}

    // Sets the connection: the receiver (linked) and its method.
    void SetConnection(META_OBJECT *receiver, VIRTUAL_QUERY_METHOD method);
    // False when the entity's Type AND the mask differs from the value; else true without a
    // connection, the method's answer with one (false once the receiver is gone).
    bool Accepts(VIRTUAL_ENTITY &entity) const
    {
        if ((entity.Type & TypeMask) != TypeValue)
            return false;
        return Method == nullptr || AcceptsByConnection(entity);
    }

private:
    // The connection's answer: false once the receiver is gone.
    bool AcceptsByConnection(VIRTUAL_ENTITY &entity) const;
};
