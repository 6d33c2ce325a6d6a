#include "WORLD/COMMON/VIRTUAL/virtual_query_filter.h"

#include "WORLD/COMMON/VIRTUAL/virtual_entity.h"

void VIRTUAL_QUERY_FILTER::SetConnection(META_OBJECT *receiver, VIRTUAL_QUERY_METHOD method)
{
    Receiver.Assign(receiver);
    Method = method;
}

bool VIRTUAL_QUERY_FILTER::Accepts(VIRTUAL_ENTITY &entity) const
{
    if ((entity.Type & TypeMask) != TypeValue)
        return false;
    if (Method == nullptr)
        return true;
    META_OBJECT *receiver = Receiver.Get();
    return receiver != nullptr && Method(receiver, entity);
}
