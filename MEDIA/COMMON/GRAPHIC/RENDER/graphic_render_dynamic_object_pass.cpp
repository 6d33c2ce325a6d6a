/*
 * Draws a list of linked models with one substitute shader, with the system's frame counter as the
 * guard: the first RenderNodes call in a frame does the work, and later calls in that frame return
 * at once.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_dynamic_object_pass.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/VARIABLE/variable_clock.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

GRAPHIC_RENDER_DYNAMIC_OBJECT_PASS::GRAPHIC_RENDER_DYNAMIC_OBJECT_PASS() : FrameStamp(NO_FRAME)
{
    CheckFirstConstruction(this);
}

void GRAPHIC_RENDER_DYNAMIC_OBJECT_PASS::RenderNodes(GRAPHIC_RENDER_NODE_TABLE &)
{
    const INT32 frame_counter = GRAPHIC_SYSTEM::GetFrameCounter();
    if (FrameStamp == frame_counter)
        return;
    // Stamped even when nothing can be drawn, so the time below is taken off once a frame however
    // many tables the pass is run over.
    FrameStamp = frame_counter;
    for (INT32 index = 0; index < ModelTable.GetItemCount(); ++index)
    {
        GRAPHIC_DYNAMIC_HIERARCHY_MODEL *model = ModelTable[index].Get();
        if (model != nullptr && !Shader.IsNull())
            model->RenderMeshesWith(*Shader);
    }
    const VARIABLE_CLOCK *clock = GRAPHIC_SYSTEM::GetMainFrameClock();
    // Nothing clamps the result: 0.01 left and a step of 0.016 give -0.006.
    if (clock != nullptr)
        RemainingTime -= clock->TimeStep;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_RENDER_DYNAMIC_OBJECT_PASS)

void GRAPHIC_RENDER_DYNAMIC_OBJECT_PASS::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_RENDER_DYNAMIC_OBJECT_PASS",
                        sizeof(GRAPHIC_RENDER_DYNAMIC_OBJECT_PASS), GRAPHIC_RENDER_PASS::GetStaticMetaType());
}
