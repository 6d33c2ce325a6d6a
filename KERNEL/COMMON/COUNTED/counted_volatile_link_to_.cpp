/*
 * Keeps volatile links in a doubly linked list that starts at their target's FirstVolatileLink.
 * Assign leaves the old list before it enters the new one at the head, so a link sits in one list
 * at most.
 */
#include "KERNEL/COMMON/COUNTED/counted_volatile_link_to_.h"

// The neighbours of the other link are not copied: the new link gets its own place in the list.
COUNTED_VOLATILE_LINK::COUNTED_VOLATILE_LINK(const COUNTED_VOLATILE_LINK &other)
    : PreviousLink(nullptr), NextLink(nullptr), Target(nullptr)
{
    Assign(other.Target);
}

COUNTED_VOLATILE_LINK &COUNTED_VOLATILE_LINK::operator=(const COUNTED_VOLATILE_LINK &other)
{
    Assign(other.Target);
    return *this;
}

void COUNTED_VOLATILE_LINK::Assign(META_VOLATILE_OBJECT *target)
{
    if (target == Target)
        return;
    Unlink();
    if (META_COUNTED_OBJECT::IsNullOrDead(target))
        return;
    Target = target;
    PreviousLink = nullptr;
    NextLink = target->FirstVolatileLink;
    if (NextLink != nullptr)
        NextLink->PreviousLink = this;
    target->FirstVolatileLink = this;
}

void COUNTED_VOLATILE_LINK::Unlink()
{
    if (Target == nullptr)
        return;
    META_VOLATILE_OBJECT *target = Target;
    Target = nullptr;
    // The head has no previous link, so the target's own pointer moves on instead.
    if (target->FirstVolatileLink == this)
        target->FirstVolatileLink = NextLink;
    else if (PreviousLink != nullptr)
        PreviousLink->NextLink = NextLink;
    if (NextLink != nullptr)
        NextLink->PreviousLink = PreviousLink;
    PreviousLink = nullptr;
    NextLink = nullptr;
}
