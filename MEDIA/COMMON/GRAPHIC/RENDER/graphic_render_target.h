#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"

// A target the frame draws a view into: its viewport in pixels and its two drawing words. The
// main target is slot 0 of the graphic system's render-target table.
class GRAPHIC_RENDER_TARGET : public META_OBJECT
{
public:
    INT32 ViewportX = 0;
    INT32 ViewportY = 0;
    INT32 ViewportWidth = 0;
    INT32 ViewportHeight = 0;
    UINT32 DrawingWordArray[2] = {0, 0};

    // An empty viewport.
    GRAPHIC_RENDER_TARGET() = default;
    ~GRAPHIC_RENDER_TARGET() override = default;

    // Sets the viewport.
    void SetViewport(INT32 x, INT32 y, INT32 width, INT32 height)
    {
        ViewportX = x;
        ViewportY = y;
        ViewportWidth = width;
        ViewportHeight = height;
    }

    META_DECLARE_CLASS()
};
