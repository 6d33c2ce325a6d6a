/*
 * Applies the high-pass stage with depth off, using whichever programs and input have been
 * assigned. Nothing here creates them, so the owner supplies them before Apply. Depth is turned on
 * at the end whatever its state was before.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_high_pass_filter_post_process_effect.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

GRAPHIC_HIGH_PASS_FILTER_POST_PROCESS_EFFECT::GRAPHIC_HIGH_PASS_FILTER_POST_PROCESS_EFFECT()
{
    CheckFirstConstruction(this);
    ItIsReady = 1;
}

void GRAPHIC_HIGH_PASS_FILTER_POST_PROCESS_EFFECT::Initialize(INT32, INT32, INT32)
{
}

void GRAPHIC_HIGH_PASS_FILTER_POST_PROCESS_EFFECT::Apply()
{
    TurnDepthOff();
    // Each program is tested on its own, so a null one is skipped without holding back the other.
    if (!VertexProgram.IsNull())
        VertexProgram->BindVertexProgram();
    if (!PixelShader.IsNull())
        PixelShader->BindPixelShader();
    if (!Input.IsNull())
    {
        NoteTextureSets(*Input, 0, 0);
        ForgetTextureSets(*Input, 0, 0);
    }
    TurnDepthOn();
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_HIGH_PASS_FILTER_POST_PROCESS_EFFECT)

void GRAPHIC_HIGH_PASS_FILTER_POST_PROCESS_EFFECT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_HIGH_PASS_FILTER_POST_PROCESS_EFFECT",
                        sizeof(GRAPHIC_HIGH_PASS_FILTER_POST_PROCESS_EFFECT),
                        GRAPHIC_POST_PROCESS_EFFECT::GetStaticMetaType());
}
