/*
 * Keeps an object's collected flag and the visibility of its graphic object in step: Collect sets
 * the one and clears the other, and Reset undoes both after pushing the pose again.
 */
#include "WORLD/COMMON/VIRTUAL/virtual_collectable.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_object.h"

VIRTUAL_COLLECTABLE::VIRTUAL_COLLECTABLE() : Radius(0.5f), Type(0), ItIsCollected(false)
{
    CheckFirstConstruction(this);
}

// The collected flag is copied along, but visibility is not set here; Reset or Collect does that.
VIRTUAL_COLLECTABLE::VIRTUAL_COLLECTABLE(const VIRTUAL_COLLECTABLE &other)
    : VIRTUAL_POSITIONABLE(other), Radius(other.Radius), Type(other.Type), ItIsCollected(other.ItIsCollected)
{
}

void VIRTUAL_COLLECTABLE::Reset()
{
    PushPoseToSolid();
    PushPoseToGraphic();
    ItIsCollected = false;
    SPATIAL_DYNAMIC_OBJECT *graphic_object = FindGraphicObject(true);
    // A collectable without a graphic object still changes its flag; just the visibility step is
    // skipped.
    if (graphic_object != nullptr)
        graphic_object->ItIsVisible.SetValue(true);
}

void VIRTUAL_COLLECTABLE::Collect()
{
    ItIsCollected = true;
    SPATIAL_DYNAMIC_OBJECT *graphic_object = FindGraphicObject(true);
    if (graphic_object != nullptr)
        graphic_object->ItIsVisible.SetValue(false);
}

META_DEFINE_CLASS_BUILDER(VIRTUAL_COLLECTABLE)

void VIRTUAL_COLLECTABLE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "VIRTUAL_COLLECTABLE", sizeof(VIRTUAL_COLLECTABLE),
                        VIRTUAL_POSITIONABLE::GetStaticMetaType());
}

void VIRTUAL_COLLECTABLE::RegisterMetaMembers(META_TYPE &type)
{
    // ItIsCollected is not registered here, so these persistent attributes do not carry it.
    type.AddAttribute("Radius", META_FIELD_OFFSET(VIRTUAL_COLLECTABLE, Radius), GetStaticMetaTypeOf<REAL32>(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Type", META_FIELD_OFFSET(VIRTUAL_COLLECTABLE, Type), GetStaticMetaTypeOf<UINT32>(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
}
