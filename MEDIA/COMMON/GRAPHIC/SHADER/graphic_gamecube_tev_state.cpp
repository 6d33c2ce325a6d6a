/*
 * Builds, tears down and reflects a complete set-up that owns its combiner stages through counted
 * references and its constant colours by value. Dropping the last reference to a stage runs that
 * stage's destructor, which in turn lets go of its inputs and outputs.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gamecube_tev_state.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

GRAPHIC_GAMECUBE_TEV_STATE::GRAPHIC_GAMECUBE_TEV_STATE()
    : ConstantColorCount(0), ItUseNVScale(false), ItIsDynamicallyLighted(false)
{
    CheckFirstConstruction(this);
}

GRAPHIC_GAMECUBE_TEV_STATE::~GRAPHIC_GAMECUBE_TEV_STATE()
{
    ConstantColorTable = COLOR_VECTOR();
    // Runs from 15 down to 0 to match the sixteen entries of STAGE_VECTOR, so the bound must
    // change with that size.
    for (INT32 index = 15; index >= 0; --index)
        StageTable[index].Reset();
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_GAMECUBE_TEV_STATE)

void GRAPHIC_GAMECUBE_TEV_STATE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_GAMECUBE_TEV_STATE", sizeof(GRAPHIC_GAMECUBE_TEV_STATE), nullptr);
}

void GRAPHIC_GAMECUBE_TEV_STATE::RegisterMetaMembers(META_TYPE &type)
{
    typedef GRAPHIC_GAMECUBE_TEV_STATE STATE;
    // Supplies the empty text and the persistent flag that the attributes below share.
    const auto add = [&type](const char *name, INT32 offset, META_TYPE *attribute_type)
    { type.AddAttribute(name, offset, attribute_type, META_TEXT(), META_ATTRIBUTE_PersistentField); };
    add("StageTable", META_FIELD_OFFSET(STATE, StageTable), STAGE_VECTOR::GetStaticMetaType());
    add("ConstantColorTable", META_FIELD_OFFSET(STATE, ConstantColorTable),
        COLOR_VECTOR::GetStaticMetaType());
    // The count is a separate attribute from the colour table, whose size is fixed by its type.
    add("ConstantColorCount", META_FIELD_OFFSET(STATE, ConstantColorCount), GetStaticMetaTypeOf<INT32>());
    add("ItUseNVScale", META_FIELD_OFFSET(STATE, ItUseNVScale), GetStaticMetaTypeOf<bool>());
    add("ItIsDynamicallyLighted", META_FIELD_OFFSET(STATE, ItIsDynamicallyLighted),
        GetStaticMetaTypeOf<bool>());
}
