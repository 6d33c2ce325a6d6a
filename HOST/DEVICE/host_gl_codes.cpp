/*
 * Turns device codes into GL values by table lookup, and switches GL capabilities on or off. Each
 * lookup subtracts the first code of its group and uses the difference as an index, so a table's
 * order must follow the order of the device codes. The index is not checked, so callers must pass
 * a code of the right group.
 */
#include "HOST/DEVICE/host_gl_codes.h"

#include "HOST/DEVICE/host_device_codes.h"

GLenum GetGlComparison(std::uint32_t comparison)
{
    static const GLenum table[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                   GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return table[comparison - HOST_COMPARE_NEVER];
}

GLenum GetGlBlendFactor(std::uint32_t factor)
{
    // The code four above HOST_BLEND_ZERO picks index 4, GL_SRC_ALPHA; a new factor must go in at
    // the matching place.
    static const GLenum table[] = {GL_ZERO,      GL_ONE,
                                   GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR,
                                   GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
                                   GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA,
                                   GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR};
    return table[factor - HOST_BLEND_ZERO];
}

GLenum GetGlBlendEquation(std::uint32_t operation)
{
    static const GLenum table[] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN, GL_MAX};
    return table[operation - HOST_BLEND_OPERATION_ADD];
}

GLenum GetGlStencilOperation(std::uint32_t operation)
{
    static const GLenum table[] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                                   GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
    return table[operation - HOST_STENCIL_KEEP];
}

GLenum GetGlPolygonMode(std::uint32_t fill_mode)
{
    static const GLenum table[] = {GL_POINT, GL_LINE, GL_FILL};
    return table[fill_mode - HOST_FILL_POINT];
}

void EnableGl(GLenum capability, bool it_is_enabled)
{
    if (it_is_enabled)
    {
        glEnable(capability);
    }
    else
    {
        glDisable(capability);
    }
}
