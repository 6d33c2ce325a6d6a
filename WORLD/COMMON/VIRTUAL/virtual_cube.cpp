/*
 * Builds an entity around a physics object given by the caller, held in the cube's own reference,
 * apart from the representation's.
 */
#include "WORLD/COMMON/VIRTUAL/virtual_cube.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "PHYSICS/COMMON/SOLID/solid_dynamic_object.h"

VIRTUAL_CUBE::VIRTUAL_CUBE(SOLID_DYNAMIC_OBJECT *solid_object, const PRIMITIVE_NAME &name,
                           const PRIMITIVE_NAME &representation_name)
    : SolidObject(solid_object)
{
    Name = name;
    RepresentationName = representation_name;
}

META_DEFINE_NAMED_CLASS(VIRTUAL_CUBE, "VIRTUAL_CUBE")
