#include "KERNEL/COMMON/DEBUG/debug_main_renderer.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

#include "KERNEL/COMMON/DEBUG/debug_retained_renderer.h"

namespace
{
DEBUG_MAIN_RENDERER *MainRenderer;
}

DEBUG_MAIN_RENDERER::DEBUG_MAIN_RENDERER() : DEBUG_RENDERER(PRIMITIVE_TEXT("main"))
{
    MainRenderer = this;
}

DEBUG_MAIN_RENDERER::~DEBUG_MAIN_RENDERER()
{
    if (MainRenderer == this)
        MainRenderer = nullptr;
    // Releasing an entry may run a retained renderer's destructor, which removes itself from
    // the main renderer's list: the list is detached first.
    PRIMITIVE_PLAIN_ARRAY_OF_<COUNTED_REF_TO_<DEBUG_RETAINED_RENDERER>> released_array;
    released_array.AttachStorage(RendererArray.GetItemArray(), RendererArray.GetItemCount());
    RendererArray.DetachStorage();
    for (INT32 index = released_array.GetItemCount() - 1; index >= 0; --index)
        released_array[index].Reset();
}

void DEBUG_MAIN_RENDERER::Render()
{
    // A replay may add or remove renderers: each is held while it replays.
    for (INT32 index = 0; index < RendererArray.GetItemCount(); ++index)
    {
        COUNTED_REF_TO_<DEBUG_RETAINED_RENDERER> renderer = RendererArray[index];
        if (!renderer.IsNull())
            renderer->Replay(*this);
    }
}

void DEBUG_MAIN_RENDERER::AddRenderer(DEBUG_RETAINED_RENDERER *renderer)
{
    COUNTED_REF_TO_<DEBUG_RETAINED_RENDERER> reference(renderer);
    RendererArray.AppendItem(reference);
}

void DEBUG_MAIN_RENDERER::RemoveRenderer(DEBUG_RETAINED_RENDERER *renderer)
{
    for (INT32 index = 0; index < RendererArray.GetItemCount(); ++index)
    {
        if (RendererArray[index].Get() == renderer)
        {
            RendererArray.ReplaceRange(index, 1, 0, nullptr);
            return;
        }
    }
}

DEBUG_MAIN_RENDERER *DEBUG_MAIN_RENDERER::GetMainRenderer()
{
    return MainRenderer;
}

META_DEFINE_NAMED_CLASS(DEBUG_MAIN_RENDERER, "DEBUG_MAIN_RENDERER")
