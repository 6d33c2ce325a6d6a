/*
 * Keeps the spheres of a hit object in one persistent array and passes drawing on to them. The
 * array is the object's only registered member, so streaming the object streams its spheres.
 */
#include "WORLD/COMMON/VIRTUAL/virtual_hit_object.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(VIRTUAL_HIT_OBJECT)

void VIRTUAL_HIT_OBJECT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "VIRTUAL_HIT_OBJECT", sizeof(VIRTUAL_HIT_OBJECT),
                        META_OBJECT::GetStaticMetaType());
}

void VIRTUAL_HIT_OBJECT::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("HitVolumeTable", META_FIELD_OFFSET(VIRTUAL_HIT_OBJECT, HitVolumeTable),
                      VIRTUAL_HIT_VOLUME_ARRAY::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
}

void VIRTUAL_HIT_OBJECT::AddHitVolume(const VIRTUAL_HIT_VOLUME &hit_volume)
{
    HitVolumeTable.AppendItem(hit_volume);
}

void VIRTUAL_HIT_OBJECT::Draw()
{
    // Draws the stored elements themselves, not copies, so their refreshed world spheres remain in
    // the table.
    for (INT32 index = 0; index < HitVolumeTable.GetItemCount(); ++index)
        HitVolumeTable[index].Draw();
}
