#pragma once

#include "WORLD/COMMON/VIRTUAL/virtual_positionable.h"

// An object that can be taken, hiding it, and reset, showing it again.
class VIRTUAL_COLLECTABLE : public VIRTUAL_POSITIONABLE
{
public:
    REAL32 Radius;
    // The collectable's own type word, reflected under the entity's attribute name.
    UINT32 Type;
    bool ItIsCollected;

    // Radius 0.5, type 0, not collected.
    VIRTUAL_COLLECTABLE();
    // The positionable's copy, then the radius, the type and the collected flag.
    VIRTUAL_COLLECTABLE(const VIRTUAL_COLLECTABLE &other);

    // PushPoseToSolid, PushPoseToGraphic, not collected, graphic object visible.
    void Reset() override;
    // Collected, graphic object hidden.
    virtual void Collect();

    META_DECLARE_CLASS()
    // Adds Radius and Type.
    static void RegisterMetaMembers(META_TYPE &type);
};
