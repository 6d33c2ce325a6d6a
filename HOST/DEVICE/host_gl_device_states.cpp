// The device's viewport, scissor rectangle, render and texture-stage states and transforms, and
// how they reach the GL.
#include "HOST/DEVICE/host_gl_device.h"

#include "HOST/DEVICE/host_gl_codes.h"

// Keeps the viewport, scissor rectangle, render states, texture stage states and transforms in
// State and sends on those that the GL itself holds. Setters for the first three check the value,
// store it and apply it at once. Transforms are only stored and reach the program as uniforms in
// PrepareDraw, as do render states such as fog and alpha test. Viewport, scissor and culling
// depend on the target's height or on whether it is a surface, so they need applying again when
// the target changes.
bool HOST_GL_DEVICE::SetViewport(const HOST_VIEWPORT &viewport)
{
    if (!CheckLock())
    {
        return false;
    }
    // The sums are made in 64 bits, so a large X plus Width cannot wrap round and pass. Staying
    // inside the target also keeps the flipped row in ApplyViewport from falling below 0.
    if (std::uint64_t(viewport.X) + viewport.Width > std::uint64_t(TargetWidth) ||
        std::uint64_t(viewport.Y) + viewport.Height > std::uint64_t(TargetHeight) || viewport.Width == 0 ||
        viewport.Height == 0)
    {
        return Fail(
            FormatText("the viewport leaves the render target of %ld x %ld", TargetWidth, TargetHeight));
    }
    State.Viewport = viewport;
    ApplyViewport();
    return true;
}

void HOST_GL_DEVICE::GetViewport(HOST_VIEWPORT &viewport) const
{
    viewport = State.Viewport;
}

bool HOST_GL_DEVICE::SetScissorRectangle(const HOST_RECTANGLE &rectangle)
{
    if (!CheckLock())
    {
        return false;
    }
    // An empty rectangle is allowed, and so is one that reaches past the target. Negative sizes
    // are refused, as glScissor rejects them.
    if (rectangle.Left < 0 || rectangle.Top < 0 || rectangle.Right < rectangle.Left ||
        rectangle.Bottom < rectangle.Top)
    {
        return Fail("the scissor rectangle is turned inside out");
    }
    State.ScissorRectangle = rectangle;
    ApplyScissor();
    return true;
}

void HOST_GL_DEVICE::GetScissorRectangle(HOST_RECTANGLE &rectangle) const
{
    rectangle = State.ScissorRectangle;
}

bool HOST_GL_DEVICE::SetRenderState(std::uint32_t state, std::uint32_t value)
{
    if (!CheckLock())
    {
        return false;
    }
    // The only test before state is used as an index into the table.
    if (!HOST_DEVICE_STATE::ItAcceptsRenderState(state, value))
    {
        return Fail(FormatText("render state %ld cannot take the value %ld", long(state), long(value)));
    }
    State.RenderStateTable[state] = value;
    ApplyRenderState(state);
    return true;
}

std::uint32_t HOST_GL_DEVICE::GetRenderState(std::uint32_t state) const
{
    // A state out of range reads as 0, which a caller cannot tell from a stored 0.
    return state < HOST_RENDER_STATE_COUNT ? State.RenderStateTable[state] : 0;
}

// Only the two indices are checked, not the value. Nothing is sent to the GL, so no lock is asked
// for.
bool HOST_GL_DEVICE::SetTextureStageState(std::uint32_t stage, std::uint32_t type, std::uint32_t value)
{
    if (stage >= HOST_TEXTURE_STAGE_COUNT || type >= HOST_TEXTURE_STAGE_STATE_COUNT)
    {
        return Fail(FormatText("texture stage %ld has no state %ld", long(stage), long(type)));
    }
    State.TextureStageStateTable[stage][type] = value;
    return true;
}

std::uint32_t HOST_GL_DEVICE::GetTextureStageState(std::uint32_t stage, std::uint32_t type) const
{
    return stage < HOST_TEXTURE_STAGE_COUNT && type < HOST_TEXTURE_STAGE_STATE_COUNT
               ? State.TextureStageStateTable[stage][type]
               : 0;
}

// The matrix is copied into State, and a later draw picks it up; a kind without a place in State
// is refused.
bool HOST_GL_DEVICE::SetTransform(std::uint32_t kind, const HOST_MATRIX &matrix)
{
    HOST_MATRIX *transform = State.FindTransform(kind);
    if (transform == nullptr)
    {
        return Fail(FormatText("transform %ld is not kept", long(kind), 0));
    }
    *transform = matrix;
    return true;
}

bool HOST_GL_DEVICE::GetTransform(std::uint32_t kind, HOST_MATRIX &matrix) const
{
    const HOST_MATRIX *transform = State.FindTransform(kind);
    if (transform == nullptr)
    {
        return false;
    }
    matrix = *transform;
    return true;
}

// Sends the stored states to the GL again, without changing them.
void HOST_GL_DEVICE::ApplyAllStates()
{
    // States that share a GL call appear once: source blend also sends destination blend, stencil
    // fail sends all three operations, and stencil function sends reference and mask. The scissor
    // rectangle goes with its enable state. A new case in ApplyRenderState needs an entry here
    // unless it shares a call.
    static const std::uint32_t applied_state_table[] = {
        HOST_RENDER_STATE_Z_ENABLE,           HOST_RENDER_STATE_Z_WRITE_ENABLE,
        HOST_RENDER_STATE_Z_FUNCTION,         HOST_RENDER_STATE_FILL_MODE,
        HOST_RENDER_STATE_CULL_MODE,          HOST_RENDER_STATE_ALPHA_BLEND_ENABLE,
        HOST_RENDER_STATE_SOURCE_BLEND,       HOST_RENDER_STATE_BLEND_OPERATION,
        HOST_RENDER_STATE_COLOR_WRITE_ENABLE, HOST_RENDER_STATE_STENCIL_ENABLE,
        HOST_RENDER_STATE_STENCIL_FAIL,       HOST_RENDER_STATE_STENCIL_FUNCTION,
        HOST_RENDER_STATE_STENCIL_WRITE_MASK, HOST_RENDER_STATE_SCISSOR_TEST_ENABLE,
        HOST_RENDER_STATE_DEPTH_BIAS};
    for (const std::uint32_t state : applied_state_table)
    {
        ApplyRenderState(state);
    }
    ApplyViewport();
}

void HOST_GL_DEVICE::ApplyRenderState(std::uint32_t state)
{
    const std::uint32_t *table = State.RenderStateTable;
    const std::uint32_t value = table[state];
    switch (state)
    {
    case HOST_RENDER_STATE_Z_ENABLE:
        EnableGl(GL_DEPTH_TEST, value != 0);
        break;
    case HOST_RENDER_STATE_Z_WRITE_ENABLE:
        glDepthMask(value != 0 ? GL_TRUE : GL_FALSE);
        break;
    case HOST_RENDER_STATE_Z_FUNCTION:
        glDepthFunc(GetGlComparison(value));
        break;
    case HOST_RENDER_STATE_FILL_MODE:
        glPolygonMode(GL_FRONT_AND_BACK, GetGlPolygonMode(value));
        break;
    case HOST_RENDER_STATE_CULL_MODE:
        ApplyCullMode();
        break;
    case HOST_RENDER_STATE_ALPHA_BLEND_ENABLE:
        EnableGl(GL_BLEND, value != 0);
        break;
    case HOST_RENDER_STATE_SOURCE_BLEND:
    case HOST_RENDER_STATE_DESTINATION_BLEND:
        // The GL takes both factors in one call, so a change to either sends the pair from the
        // table.
        glBlendFunc(GetGlBlendFactor(table[HOST_RENDER_STATE_SOURCE_BLEND]),
                    GetGlBlendFactor(table[HOST_RENDER_STATE_DESTINATION_BLEND]));
        break;
    case HOST_RENDER_STATE_BLEND_OPERATION:
        glBlendEquation(GetGlBlendEquation(value));
        break;
    case HOST_RENDER_STATE_COLOR_WRITE_ENABLE:
        glColorMask((value & HOST_COLOR_WRITE_RED) != 0, (value & HOST_COLOR_WRITE_GREEN) != 0,
                    (value & HOST_COLOR_WRITE_BLUE) != 0, (value & HOST_COLOR_WRITE_ALPHA) != 0);
        break;
    case HOST_RENDER_STATE_STENCIL_ENABLE:
        EnableGl(GL_STENCIL_TEST, value != 0);
        break;
    case HOST_RENDER_STATE_STENCIL_FAIL:
    case HOST_RENDER_STATE_STENCIL_Z_FAIL:
    case HOST_RENDER_STATE_STENCIL_PASS:
        glStencilOp(GetGlStencilOperation(table[HOST_RENDER_STATE_STENCIL_FAIL]),
                    GetGlStencilOperation(table[HOST_RENDER_STATE_STENCIL_Z_FAIL]),
                    GetGlStencilOperation(table[HOST_RENDER_STATE_STENCIL_PASS]));
        break;
    case HOST_RENDER_STATE_STENCIL_FUNCTION:
    case HOST_RENDER_STATE_STENCIL_REFERENCE:
    case HOST_RENDER_STATE_STENCIL_MASK:
        // The reference is cut to its low 8 bits, so 0x1FF is sent as 0xFF.
        glStencilFunc(GetGlComparison(table[HOST_RENDER_STATE_STENCIL_FUNCTION]),
                      GLint(table[HOST_RENDER_STATE_STENCIL_REFERENCE] & 0xFF),
                      GLuint(table[HOST_RENDER_STATE_STENCIL_MASK]));
        break;
    case HOST_RENDER_STATE_STENCIL_WRITE_MASK:
        glStencilMask(GLuint(value));
        break;
    case HOST_RENDER_STATE_SCISSOR_TEST_ENABLE:
        EnableGl(GL_SCISSOR_TEST, value != 0);
        ApplyScissor();
        break;
    case HOST_RENDER_STATE_DEPTH_BIAS:
    {
        // The bias is in depth units; the GL's units are steps of the 24-bit depth buffer.
        const float bias = State.GetRenderStateFloat(HOST_RENDER_STATE_DEPTH_BIAS);
        // 16777216 is 2 to the power 24: a bias of 0.0001 becomes about 1678 units.
        glPolygonOffset(0.0f, bias * 16777216.0f);
        // The GL has a separate switch for filled, line and point polygons, and the fill mode can
        // select any of them.
        EnableGl(GL_POLYGON_OFFSET_FILL, bias != 0.0f);
        EnableGl(GL_POLYGON_OFFSET_LINE, bias != 0.0f);
        EnableGl(GL_POLYGON_OFFSET_POINT, bias != 0.0f);
        break;
    }
    // Other states are stored without a GL call.
    default:
        break;
    }
}

void HOST_GL_DEVICE::ApplyCullMode()
{
    const std::uint32_t cull_mode = State.RenderStateTable[HOST_RENDER_STATE_CULL_MODE];
    EnableGl(GL_CULL_FACE, cull_mode != HOST_CULL_NONE);
    // The GL's window has its rows upwards as the screen shows them: its clockwise triangles
    // are the screen's. A surface stores its top row first, so its windings are the other way.
    glFrontFace(GL_CCW);
    // The front is counter-clockwise, so GL_BACK drops clockwise triangles. Culling clockwise
    // gives GL_BACK in a window and GL_FRONT on a surface. Without culling the choice has no
    // effect, as GL_CULL_FACE is off.
    const bool it_culls_clockwise = (cull_mode == HOST_CULL_CLOCKWISE) != ItTargetsSurface;
    glCullFace(it_culls_clockwise ? GL_BACK : GL_FRONT);
}

void HOST_GL_DEVICE::ApplyViewport()
{
    const HOST_VIEWPORT &viewport = State.Viewport;
    // The GL counts window rows from the bottom: in a target 600 high, a viewport at Y 100 with
    // height 200 starts at row 300. On a surface Y is used as it is.
    const GLint y = ItTargetsSurface ? GLint(viewport.Y) : GLint(TargetHeight - viewport.Y - viewport.Height);
    glViewport(GLint(viewport.X), y, GLsizei(viewport.Width), GLsizei(viewport.Height));
    glDepthRange(viewport.MinZ, viewport.MaxZ);
}

void HOST_GL_DEVICE::ApplyScissor()
{
    SetGlScissor(State.ScissorRectangle);
}

// Sends a given rectangle to the GL and leaves the stored one in State alone.
void HOST_GL_DEVICE::SetGlScissor(const HOST_RECTANGLE &rectangle)
{
    const GLsizei height = rectangle.Bottom - rectangle.Top;
    // The GL wants the lower edge in a window: a bottom of 150 in a target 600 high gives row 450.
    const GLint y = ItTargetsSurface ? rectangle.Top : TargetHeight - rectangle.Bottom;
    glScissor(rectangle.Left, y, rectangle.Right - rectangle.Left, height);
}
