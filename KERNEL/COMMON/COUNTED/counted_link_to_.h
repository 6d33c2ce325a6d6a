#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

// A weak reference: holds one link on its target's counted object, which keeps only the
// target's storage. Once the target is destroyed the link is invalid and reads as null.
template <typename TARGET> class COUNTED_LINK_TO_
{
public:
    // An empty link.
    COUNTED_LINK_TO_() : Target(nullptr) {}
    // Starts empty and assigns the object.
    explicit COUNTED_LINK_TO_(TARGET *object) : Target(nullptr) { Assign(object); }
    // Links the other link's target, when it still lives.
    COUNTED_LINK_TO_(const COUNTED_LINK_TO_ &other) : Target(nullptr) { Assign(other.Target); }
    // Drops the link.
    ~COUNTED_LINK_TO_() { Reset(); }
    // Assigns the other link's target.
    COUNTED_LINK_TO_ &operator=(const COUNTED_LINK_TO_ &other)
    {
        Assign(other.Target);
        return *this;
    }
    // Assigns the object.
    COUNTED_LINK_TO_ &operator=(TARGET *object)
    {
        Assign(object);
        return *this;
    }

    // Drops the old link, then links the object unless it is null or destroyed.
    void Assign(TARGET *object)
    {
        if (object == Target)
            return;
        Reset();
        if (!META_COUNTED_OBJECT::IsNullOrDead(object))
        {
            Target = object;
            object->GetCountedObject()->AddLink();
        }
    }
    // Empties the link, then drops the link on the old target, living or dead.
    void Reset()
    {
        if (Target == nullptr)
            return;
        TARGET *old_target = Target;
        Target = nullptr;
        META_COUNTED_OBJECT::ReleaseLink(META_COUNTED_OBJECT::GetCountedObjectOf(old_target));
    }

    // Tells whether the link holds a living target.
    bool IsValid() const { return !META_COUNTED_OBJECT::IsNullOrDead(Target); }
    // Returns the target while it lives, else null.
    TARGET *Get() const { return IsValid() ? Target : nullptr; }
    // Returns the address as stored, living or dead; never use it to reach the object.
    const void *GetAddress() const { return Target; }
    TARGET *operator->() const { return Get(); }
    bool operator==(const COUNTED_LINK_TO_ &other) const { return Target == other.Target; }

private:
    TARGET *Target;
};
