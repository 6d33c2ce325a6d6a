#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/DEBUG/debug_renderer.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

class DEBUG_RETAINED_RENDERER;

// The renderer that draws the recordings: it holds the retained renderers, in the order they
// were added, and replays all of them onto itself. The last one constructed is the main
// renderer that retained renderers join.
class DEBUG_MAIN_RENDERER : public DEBUG_RENDERER
{
public:
    // Named "main"; becomes the main renderer.
    DEBUG_MAIN_RENDERER();
    // Stops being the main renderer, then releases the retained renderers of a list it has
    // already let go of, so that their destructors find nothing to remove.
    ~DEBUG_MAIN_RENDERER() override;

    // Replays every listed retained renderer onto this renderer, in list order; colour and
    // matrix carry over from one to the next.
    virtual void Render();

    // Appends a reference to the retained renderer.
    void AddRenderer(DEBUG_RETAINED_RENDERER *renderer);
    // Removes the first entry of the retained renderer; nothing when it is not listed.
    void RemoveRenderer(DEBUG_RETAINED_RENDERER *renderer);
    // Returns the number of listed retained renderers.
    INT32 GetRendererCount() const { return RendererArray.GetItemCount(); }
    // Returns the listed retained renderer at the index; the index is not checked.
    DEBUG_RETAINED_RENDERER *GetRenderer(INT32 index) const { return RendererArray[index].Get(); }

    // Returns the main renderer, null when none exists.
    static DEBUG_MAIN_RENDERER *GetMainRenderer();

    META_DECLARE_CLASS()

private:
    PRIMITIVE_PLAIN_ARRAY_OF_<COUNTED_REF_TO_<DEBUG_RETAINED_RENDERER>> RendererArray;
};
