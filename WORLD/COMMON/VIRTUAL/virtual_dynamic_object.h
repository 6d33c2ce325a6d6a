#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_reference.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/SPATIAL/spatial_reference.h"
#include "PHYSICS/COMMON/SOLID/solid_reference.h"

// The representation of a world entity: a drawable node tree, an optional physics body and an
// optional table of geometric objects, kept together. A copy made through the type is deep:
// each part present is copied through its own type.
class VIRTUAL_DYNAMIC_OBJECT : public META_OBJECT
{
public:
    // The drawable node tree, in practice a graphic dynamic object.
    SPATIAL_DYNAMIC_OBJECT_REF GraphicObject;
    // The physics body.
    SOLID_CONTROLLABLE_OBJECT_REF SolidObject;
    // The geometric objects carried with the model.
    GEOMETRIC_OBJECT_TABLE_REF GeometricObjectTable;

    // No part.
    VIRTUAL_DYNAMIC_OBJECT();
    // Releases GeometricObjectTable, SolidObject and GraphicObject, in that order.
    ~VIRTUAL_DYNAMIC_OBJECT() override;

    // Sets each part to a copy of the source's (made through the part's own type), or to null
    // where the source has none.
    void CopyFrom(const VIRTUAL_DYNAMIC_OBJECT &source);

    META_DECLARE_CLASS()
    // Adds GraphicObject, SolidObject and GeometricObjectTable.
    static void RegisterMetaMembers(META_TYPE &type);
};
