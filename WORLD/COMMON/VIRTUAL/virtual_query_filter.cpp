/*
 * Stores the callback connection and consults it; Method is called without a null test because
 * Accepts has ruled null out.
 */
#include "WORLD/COMMON/VIRTUAL/virtual_query_filter.h"

void VIRTUAL_QUERY_FILTER::SetConnection(META_OBJECT *receiver, VIRTUAL_QUERY_METHOD method)
{
    Receiver.Assign(receiver);
    Method = method;
}

bool VIRTUAL_QUERY_FILTER::AcceptsByConnection(VIRTUAL_ENTITY &entity) const
{
    META_OBJECT *receiver = Receiver.Get();
    return receiver != nullptr && Method(receiver, entity);
}
