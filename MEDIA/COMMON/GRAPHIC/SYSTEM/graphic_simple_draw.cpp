#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_simple_draw.h"

namespace
{
GRAPHIC_BLEND_FUNCTION SourceBlendFunction = GRAPHIC_BLEND_FUNCTION_SourceColor;
GRAPHIC_BLEND_FUNCTION DestinationBlendFunction = GRAPHIC_BLEND_FUNCTION_Zero;
INT32 CachedAlphaBlending = -1;
} // namespace

void BeginSimpleDraw()
{
}

void SetBlendFunctions(GRAPHIC_BLEND_FUNCTION source, GRAPHIC_BLEND_FUNCTION destination)
{
    SourceBlendFunction = source;
    DestinationBlendFunction = destination;
}

void GetBlendFunctions(GRAPHIC_BLEND_FUNCTION &source, GRAPHIC_BLEND_FUNCTION &destination)
{
    source = SourceBlendFunction;
    destination = DestinationBlendFunction;
}

void EnableAlphaBlending()
{
    // The state would go to the device only when the cache is not already 1; there is no
    // device in this build, so only the cache changes.
    CachedAlphaBlending = 1;
}

INT32 GetCachedAlphaBlending()
{
    return CachedAlphaBlending;
}

void ForgetCachedAlphaBlending()
{
    CachedAlphaBlending = -1;
}

void DrawSimpleLine(const MATH_VECTOR_3 &, const MATH_VECTOR_3 &, const MATH_VECTOR_4 &)
{
}

void DrawSimpleSphere(const MATH_VECTOR_3 &, REAL32, const MATH_VECTOR_4 &)
{
}
