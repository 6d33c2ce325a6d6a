#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

// An owning reference: holds one reference on its target's counted object, which keeps the
// target alive. It never holds a destroyed object: assigning one empties it.
template <typename TARGET> class COUNTED_REF_TO_
{
public:
    // An empty reference.
    COUNTED_REF_TO_() : Target(nullptr) {}
    // Starts empty and assigns the object.
    explicit COUNTED_REF_TO_(TARGET *object) : Target(nullptr) { Assign(object); }
    // Takes a reference on the other reference's target.
    COUNTED_REF_TO_(const COUNTED_REF_TO_ &other) : Target(nullptr) { Assign(other.Target); }
    // Releases the target.
    ~COUNTED_REF_TO_() { Reset(); }
    // Assigns the other reference's target.
    COUNTED_REF_TO_ &operator=(const COUNTED_REF_TO_ &other)
    {
        Assign(other.Target);
        return *this;
    }
    // Assigns the object.
    COUNTED_REF_TO_ &operator=(TARGET *object)
    {
        Assign(object);
        return *this;
    }

    // Takes a reference on the object first, then releases the old target; a null or
    // destroyed object empties the reference. The held object changes no counter.
    void Assign(TARGET *object)
    {
        if (object == Target)
            return;
        AssignLiving(META_COUNTED_OBJECT::IsNullOrDead(object) ? nullptr : object);
    }
    // Assign for an object known to be null or living (one that another reference holds):
    // the dead check is left out.
    void AssignLiving(TARGET *object)
    {
        if (object == Target)
            return;
        if (object != nullptr)
            object->GetCountedObject()->AddReference();
        ReleaseTarget();
        Target = object;
    }
    // Empties the reference, then releases the old target.
    void Reset() { ReleaseTarget(); }
    // Exchanges the targets of the two references; no count changes.
    void Swap(COUNTED_REF_TO_ &other)
    {
        TARGET *target = Target;
        Target = other.Target;
        other.Target = target;
    }

    // Returns the target as stored, null when empty.
    TARGET *Get() const { return Target; }
    TARGET *operator->() const { return Target; }
    TARGET &operator*() const { return *Target; }
    // Tells whether the reference holds nothing.
    bool IsNull() const { return Target == nullptr; }
    bool operator==(const COUNTED_REF_TO_ &other) const { return Target == other.Target; }

private:
    void ReleaseTarget()
    {
        if (Target == nullptr)
            return;
        TARGET *old_target = Target;
        Target = nullptr;
        // An owner may have destroyed the target already: a dead object is never counted again.
        if (!META_COUNTED_OBJECT::IsDead(old_target))
            old_target->GetCountedObject()->Release();
    }

    TARGET *Target;
};
