/*
 * Builds, tears down and reflects one combiner stage, which refers to its inputs and outputs
 * through counted references and keeps its switches and indices inline. Construction leaves the
 * references to their own default constructors and sets only the plain values. Destruction drops
 * the references one by one, and registration describes the whole record to the meta system.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gamecube_tev_combiner_stage.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

// The identifiers start at -1, which INT8 can hold because it is signed and which stays distinct
// from index 0. The swap modes start at 0 instead.
GRAPHIC_GAMECUBE_TEV_COMBINER_STAGE::GRAPHIC_GAMECUBE_TEV_COMBINER_STAGE()
    : ItIsUsingColorStage(false), ItIsUsingAlphaStage(false), ItHasColorConstant(false),
      ItHasAlphaConstant(false), ColorConstantID(-1), AlphaConstantID(-1), TextureID(-1),
      TextureMappingID(-1), ColorChannelID(-1), ColorSwapMode(0), TextureSwapMode(0)
{
    CheckFirstConstruction(this);
}

// Lets go in the reverse of the declaration order, the order the language would use for the
// members anyway. The member destructors that run afterwards find the references already empty. A
// target shared with another holder outlives this stage.
GRAPHIC_GAMECUBE_TEV_COMBINER_STAGE::~GRAPHIC_GAMECUBE_TEV_COMBINER_STAGE()
{
    AlphaOutput.Reset();
    ColorOutput.Reset();
    // Index 3 is the last entry of the four in INPUT_VECTOR, so both loops must follow if that
    // size changes.
    for (INT32 index = 3; index >= 0; --index)
        AlphaInput[index].Reset();
    for (INT32 index = 3; index >= 0; --index)
        ColorInput[index].Reset();
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_GAMECUBE_TEV_COMBINER_STAGE)

void GRAPHIC_GAMECUBE_TEV_COMBINER_STAGE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_GAMECUBE_TEV_COMBINER_STAGE",
                        sizeof(GRAPHIC_GAMECUBE_TEV_COMBINER_STAGE), nullptr);
}

void GRAPHIC_GAMECUBE_TEV_COMBINER_STAGE::RegisterMetaMembers(META_TYPE &type)
{
    typedef GRAPHIC_GAMECUBE_TEV_COMBINER_STAGE STAGE;
    // Fixes the empty text and the persistent flag once, so that the calls below differ only in
    // name, offset and type. It captures type by reference and is used only inside this call.
    const auto add = [&type](const char *name, INT32 offset, META_TYPE *attribute_type)
    { type.AddAttribute(name, offset, attribute_type, META_TEXT(), META_ATTRIBUTE_PersistentField); };
    // The four inputs are registered as one attribute of the vector's type, not as four separate
    // ones.
    add("ColorInput", META_FIELD_OFFSET(STAGE, ColorInput), INPUT_VECTOR::GetStaticMetaType());
    add("AlphaInput", META_FIELD_OFFSET(STAGE, AlphaInput), INPUT_VECTOR::GetStaticMetaType());
    add("ColorOutput", META_FIELD_OFFSET(STAGE, ColorOutput),
        GRAPHIC_GAMECUBE_TEV_COMBINER_OUTPUT_REF::GetStaticMetaType());
    add("AlphaOutput", META_FIELD_OFFSET(STAGE, AlphaOutput),
        GRAPHIC_GAMECUBE_TEV_COMBINER_OUTPUT_REF::GetStaticMetaType());
    add("ItIsUsingColorStage", META_FIELD_OFFSET(STAGE, ItIsUsingColorStage), GetStaticMetaTypeOf<bool>());
    add("ItIsUsingAlphaStage", META_FIELD_OFFSET(STAGE, ItIsUsingAlphaStage), GetStaticMetaTypeOf<bool>());
    add("ItHasColorConstant", META_FIELD_OFFSET(STAGE, ItHasColorConstant), GetStaticMetaTypeOf<bool>());
    add("ItHasAlphaConstant", META_FIELD_OFFSET(STAGE, ItHasAlphaConstant), GetStaticMetaTypeOf<bool>());
    add("ColorConstantID", META_FIELD_OFFSET(STAGE, ColorConstantID), GetStaticMetaTypeOf<INT8>());
    add("AlphaConstantID", META_FIELD_OFFSET(STAGE, AlphaConstantID), GetStaticMetaTypeOf<INT8>());
    add("TextureID", META_FIELD_OFFSET(STAGE, TextureID), GetStaticMetaTypeOf<INT8>());
    add("TextureMappingID", META_FIELD_OFFSET(STAGE, TextureMappingID), GetStaticMetaTypeOf<INT8>());
    add("ColorChannelID", META_FIELD_OFFSET(STAGE, ColorChannelID), GetStaticMetaTypeOf<INT8>());
    add("ColorSwapMode", META_FIELD_OFFSET(STAGE, ColorSwapMode), GetStaticMetaTypeOf<INT8>());
    add("TextureSwapMode", META_FIELD_OFFSET(STAGE, TextureSwapMode), GetStaticMetaTypeOf<INT8>());
}
