#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_region_ref.h"
#include "PHYSICS/COMMON/SOLID/solid_reference.h"
#include "WORLD/COMMON/VIRTUAL/virtual_region_ref.h"

class GEOMETRIC_COLLISION_MESH;
class PRIMITIVE_TEXT;

// A fixed part of a world: a physics part and a drawable part, each kept in a file of its own
// and loaded by a common name. A region is never empty: construction gives it an empty part of
// each kind. Streams hold GraphicRegion before SolidRegion.
class VIRTUAL_REGION : public META_OBJECT
{
public:
    SOLID_REGION_REF SolidRegion;
    GRAPHIC_REGION_REF GraphicRegion;

    // A new, empty solid region and a new, empty graphic region.
    VIRTUAL_REGION();
    // Releases GraphicRegion, then SolidRegion.
    ~VIRTUAL_REGION() override;

    // A new region of the name (a path without extension): each part whose file the file system
    // has (name + "_solid_region.bin", name + "_graphic_region.bin") is read from it, the other
    // stays empty. Never null.
    static VIRTUAL_REGION_REF Load(const PRIMITIVE_TEXT &name);
    // Writes the solid part to the path's directory and base name followed by
    // "_solid_region.bin", and the graphic part likewise to "_graphic_region.bin" (the path's
    // extension is dropped), each a meta stream with header and tagged blocks holding the part's
    // reference. Both files are attempted; a failure is reported naming the file, leaves no
    // pending error and answers false.
    bool Save(const PRIMITIVE_TEXT &path) const;
    // Appends the collision mesh to the solid part's CollisionMeshTable.
    void AddCollisionMesh(GEOMETRIC_COLLISION_MESH *mesh);

    META_DECLARE_CLASS()
    // Adds GraphicRegion, then SolidRegion.
    static void RegisterMetaMembers(META_TYPE &type);
};
