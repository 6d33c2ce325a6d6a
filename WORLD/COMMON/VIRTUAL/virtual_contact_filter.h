#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "PHYSICS/COMMON/SOLID/solid_contact_filter.h"
#include "WORLD/COMMON/VIRTUAL/virtual_entity.h"
#include "WORLD/COMMON/VIRTUAL/virtual_query_filter.h"

// The contact filter of the world's queries: a group, the selection of entities for position
// queries, and an entity that segment casts skip. Two class-wide filters, of groups 0 and 1,
// live from start-up to exit.
class VIRTUAL_CONTACT_FILTER : public SOLID_CONTACT_FILTER
{
public:
    INT32 Group;
    VIRTUAL_QUERY_FILTER QueryFilter;
    // The entity the segment casts skip.
    COUNTED_LINK_TO_<VIRTUAL_ENTITY> Entity;

    // Group 0, the default query filter, no entity.
    VIRTUAL_CONTACT_FILTER();
    // The group, the default query filter, no entity.
    explicit VIRTUAL_CONTACT_FILTER(INT32 group);

    // The query filter's test (VIRTUAL_QUERY_FILTER::Accepts).
    bool Accepts(VIRTUAL_ENTITY &entity) const { return QueryFilter.Accepts(entity); }
    // Group 0, the default query filter, no entity, and the largest float as first value.
    void Reset();

    // Returns the class-wide filter of the group (0 or 1).
    static VIRTUAL_CONTACT_FILTER &GetGroupFilter(INT32 group);

    META_DECLARE_CLASS()
};
