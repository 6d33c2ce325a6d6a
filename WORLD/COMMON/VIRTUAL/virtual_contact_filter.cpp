/*
 * Sets up contact filters and hands out two shared ones by group number.
 */
#include "WORLD/COMMON/VIRTUAL/virtual_contact_filter.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "WORLD/COMMON/VIRTUAL/virtual_entity.h"

VIRTUAL_CONTACT_FILTER::VIRTUAL_CONTACT_FILTER() : Group(0)
{
}

VIRTUAL_CONTACT_FILTER::VIRTUAL_CONTACT_FILTER(INT32 group) : Group(group)
{
}

void VIRTUAL_CONTACT_FILTER::Reset()
{
    Group = 0;
    QueryFilter = VIRTUAL_QUERY_FILTER();
    Entity.Reset();
    FirstValue = 3.4028235e38f;
}

VIRTUAL_CONTACT_FILTER &VIRTUAL_CONTACT_FILTER::GetGroupFilter(INT32 group)
{
    // Built on the first call and shared afterwards, so a caller's changes are seen by later
    // callers.
    static VIRTUAL_CONTACT_FILTER group_filter_table[2] = {VIRTUAL_CONTACT_FILTER(0),
                                                           VIRTUAL_CONTACT_FILTER(1)};
    VALIDATE(group == 0 || group == 1);
    // Values other than 1 select entry 0, which keeps the index inside the table.
    return group_filter_table[group == 1 ? 1 : 0];
}

META_DEFINE_NAMED_CLASS(VIRTUAL_CONTACT_FILTER, "VIRTUAL_CONTACT_FILTER")
