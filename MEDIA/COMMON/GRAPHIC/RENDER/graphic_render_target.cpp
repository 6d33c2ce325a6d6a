#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"

namespace
{
GRAPHIC_RENDER_TARGET MainRenderTarget;
GRAPHIC_RENDER_TARGET *CurrentRenderTarget = nullptr;
} // namespace

GRAPHIC_RENDER_TARGET &GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget()
{
    return CurrentRenderTarget != nullptr ? *CurrentRenderTarget : MainRenderTarget;
}

GRAPHIC_RENDER_TARGET *GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(GRAPHIC_RENDER_TARGET *target)
{
    GRAPHIC_RENDER_TARGET *previous_target = &GetCurrentRenderTarget();
    CurrentRenderTarget = target;
    return previous_target;
}
