#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"

// An object whose counters may be those of another object, the compound it is part of.
class META_COMPOUNDABLE_OBJECT : public META_OBJECT
{
public:
    // Its own compound.
    META_COMPOUNDABLE_OBJECT() : CompoundObject(this) {}
    // A copy is a new object: its own compound.
    META_COMPOUNDABLE_OBJECT(const META_COMPOUNDABLE_OBJECT &other) : META_OBJECT(other), CompoundObject(this)
    {
    }
    // The compound belongs to the object, not to its contents.
    META_COMPOUNDABLE_OBJECT &operator=(const META_COMPOUNDABLE_OBJECT &) { return *this; }

    // Returns the compound, whose counters stand for this object.
    META_COUNTED_OBJECT *GetCountedObject() override { return CompoundObject; }
    // Makes the object's counters those of the compound; null makes them its own again.
    void SetCompoundObject(META_COUNTED_OBJECT *compound_object)
    {
        CompoundObject = compound_object != nullptr ? compound_object : this;
    }

    META_DECLARE_CLASS()

private:
    META_COUNTED_OBJECT *CompoundObject;
};
