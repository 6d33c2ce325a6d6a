/*
 * Describes a record of one integer to the reflection system, so that generic code can reach the
 * field by name and offset.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gamecube_tev_combiner_input.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

GRAPHIC_GAMECUBE_TEV_COMBINER_INPUT::GRAPHIC_GAMECUBE_TEV_COMBINER_INPUT() : TevID(15)
{
    CheckFirstConstruction(this);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_GAMECUBE_TEV_COMBINER_INPUT)

void GRAPHIC_GAMECUBE_TEV_COMBINER_INPUT::DefineMetaType(META_TYPE &type)
{
    // The null last argument means that no reflected base type is given, although the class
    // derives from META_OBJECT.
    DefineClassMetaType(type, "GRAPHIC_GAMECUBE_TEV_COMBINER_INPUT",
                        sizeof(GRAPHIC_GAMECUBE_TEV_COMBINER_INPUT), nullptr);
}

void GRAPHIC_GAMECUBE_TEV_COMBINER_INPUT::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("TevID", META_FIELD_OFFSET(GRAPHIC_GAMECUBE_TEV_COMBINER_INPUT, TevID),
                      GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
