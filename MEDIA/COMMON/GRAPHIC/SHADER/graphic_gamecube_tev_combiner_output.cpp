/*
 * Holds and reflects a small record of combiner settings. Construction zeroes the fields, and the
 * meta type exposes them by name, offset and type so that generic code can reach them. Nothing
 * here interprets the values.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gamecube_tev_combiner_output.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

GRAPHIC_GAMECUBE_TEV_COMBINER_OUTPUT::GRAPHIC_GAMECUBE_TEV_COMBINER_OUTPUT()
    : TevOperation(0), TevBias(0), TevScale(0), OutputRegister(0), Clamp(false), ItIsAlphaOperation(false)
{
    CheckFirstConstruction(this);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_GAMECUBE_TEV_COMBINER_OUTPUT)

void GRAPHIC_GAMECUBE_TEV_COMBINER_OUTPUT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_GAMECUBE_TEV_COMBINER_OUTPUT",
                        sizeof(GRAPHIC_GAMECUBE_TEV_COMBINER_OUTPUT), nullptr);
}

void GRAPHIC_GAMECUBE_TEV_COMBINER_OUTPUT::RegisterMetaMembers(META_TYPE &type)
{
    typedef GRAPHIC_GAMECUBE_TEV_COMBINER_OUTPUT OUTPUT;
    // Each entry pairs a name with the member's own offset and type. Moving a field needs no
    // change here, because the offset is taken from the member. Changing its type, say from INT8
    // to INT32, also needs the matching GetStaticMetaTypeOf argument, or reflected access would
    // use the wrong width.
    type.AddAttribute("TevOperation", META_FIELD_OFFSET(OUTPUT, TevOperation), GetStaticMetaTypeOf<INT8>(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("TevBias", META_FIELD_OFFSET(OUTPUT, TevBias), GetStaticMetaTypeOf<INT8>(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("TevScale", META_FIELD_OFFSET(OUTPUT, TevScale), GetStaticMetaTypeOf<INT8>(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("OutputRegister", META_FIELD_OFFSET(OUTPUT, OutputRegister),
                      GetStaticMetaTypeOf<INT8>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Clamp", META_FIELD_OFFSET(OUTPUT, Clamp), GetStaticMetaTypeOf<bool>(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("ItIsAlphaOperation", META_FIELD_OFFSET(OUTPUT, ItIsAlphaOperation),
                      GetStaticMetaTypeOf<bool>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
