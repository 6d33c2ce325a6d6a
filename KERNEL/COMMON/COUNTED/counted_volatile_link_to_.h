#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_volatile_object.h"

// A link that counts nothing: it sits in the list its target keeps, and the target clears it
// while it dies, so it never holds a destroyed object.
class COUNTED_VOLATILE_LINK
{
public:
    // An empty link.
    COUNTED_VOLATILE_LINK() : PreviousLink(nullptr), NextLink(nullptr), Target(nullptr) {}
    // Links the other link's target.
    COUNTED_VOLATILE_LINK(const COUNTED_VOLATILE_LINK &other);
    // Links the other link's target.
    COUNTED_VOLATILE_LINK &operator=(const COUNTED_VOLATILE_LINK &other);
    // Leaves the target's list.
    virtual ~COUNTED_VOLATILE_LINK() { Unlink(); }
    // Leaves the target's list and empties the link.
    virtual void Unlink();

    // Leaves the old target's list, then enters the target's unless it is null or destroyed.
    void Assign(META_VOLATILE_OBJECT *target);
    // Returns the target, null when empty.
    META_VOLATILE_OBJECT *GetTarget() const { return Target; }

private:
    friend class META_VOLATILE_OBJECT;

    COUNTED_VOLATILE_LINK *PreviousLink;
    COUNTED_VOLATILE_LINK *NextLink;
    META_VOLATILE_OBJECT *Target;
};

// A volatile link to a target of the given class.
template <typename TARGET> class COUNTED_VOLATILE_LINK_TO_ : public COUNTED_VOLATILE_LINK
{
public:
    // An empty link.
    COUNTED_VOLATILE_LINK_TO_() = default;
    // Starts empty and assigns the target.
    explicit COUNTED_VOLATILE_LINK_TO_(TARGET *target) { Assign(target); }
    // Assigns the target.
    COUNTED_VOLATILE_LINK_TO_ &operator=(TARGET *target)
    {
        Assign(target);
        return *this;
    }

    // Returns the target, null when empty or cleared by the target's death.
    TARGET *Get() const { return static_cast<TARGET *>(GetTarget()); }
    TARGET *operator->() const { return Get(); }
};
