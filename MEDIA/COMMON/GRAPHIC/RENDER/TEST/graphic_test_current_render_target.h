#pragma once

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"

// A render target of the test's own, current while it lives; the former one is current again
// afterwards.
class GRAPHIC_TEST_CURRENT_RENDER_TARGET : public GRAPHIC_RENDER_TARGET
{
public:
    GRAPHIC_TEST_CURRENT_RENDER_TARGET() : Previous(SetCurrentRenderTarget(this)) {}
    ~GRAPHIC_TEST_CURRENT_RENDER_TARGET() { SetCurrentRenderTarget(Previous); }

private:
    GRAPHIC_RENDER_TARGET *Previous;
};
