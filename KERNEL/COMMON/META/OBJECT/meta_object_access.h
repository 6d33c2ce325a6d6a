#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"

// A hold on any reflected object that is either a counted reference (mode 0, the default) or
// a link (mode 1).
class META_OBJECT_ACCESS
{
public:
    static constexpr INT32 REFERENCE_MODE = 0;
    static constexpr INT32 LINK_MODE = 1;

    // Empty, mode 0.
    META_OBJECT_ACCESS() : Target(nullptr), Mode(REFERENCE_MODE) {}
    // The other access's mode, then a hold on its target.
    META_OBJECT_ACCESS(const META_OBJECT_ACCESS &other) : Target(nullptr), Mode(other.Mode)
    {
        Assign(other.Target);
    }
    // Takes the other access's target and mode.
    META_OBJECT_ACCESS &operator=(const META_OBJECT_ACCESS &other)
    {
        Set(other.Target, other.Mode);
        return *this;
    }
    // Releases what the access holds.
    ~META_OBJECT_ACCESS() { Reset(); }

    // Holds the object in the current mode: the new hold is taken before the old one goes; a
    // null or destroyed object empties the access.
    void Assign(META_OBJECT *object);
    // Holds the object in the given mode, taking the new hold before the old one goes;
    // nothing when both are unchanged.
    void Set(META_OBJECT *object, INT32 mode);
    // Holds the object as a counted reference (mode 0).
    void SetReference(META_OBJECT *object);
    // Holds the object as a link (mode 1).
    void SetLink(META_OBJECT *object);
    // Empties the access, then releases the old target by the mode; the mode stays.
    void Reset();

    // Returns the target while it lives, else null.
    META_OBJECT *Get() const { return META_COUNTED_OBJECT::IsNullOrDead(Target) ? nullptr : Target; }
    // Returns the mode.
    INT32 GetMode() const { return Mode; }
    // Tells whether the access holds a link.
    bool ItIsLink() const { return Mode == LINK_MODE; }

    META_DECLARE_VALUE_CLASS()

private:
    // Takes the new hold, then releases the old one by the old mode.
    void SwitchTo(META_OBJECT *object, INT32 mode);

    META_OBJECT *Target;
    INT32 Mode;
};
