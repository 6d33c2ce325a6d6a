// The device's surfaces: render targets, depth surfaces, their framebuffers, fills and read-back.
#include "HOST/DEVICE/host_gl_device.h"

#include "HOST/DEVICE/host_texture_format.h"

#include <utility>

bool HOST_GL_DEVICE::GetTextureSurface(HOST_TEXTURE_HANDLE texture, std::uint32_t face, std::int32_t level,
                                       HOST_SURFACE_HANDLE &surface)
{
    // The handle is cleared first, so a caller that ignores the result holds 0 after a failure.
    // Surfaces are shared, not counted: asking again for the same texture and face gives the same
    // handle, and one ReleaseSurface ends it for each holder.
    surface = 0;
    const HOST_GL_TEXTURE *gl_texture = CheckLock() ? FindTexture(texture) : nullptr;
    if (gl_texture == nullptr)
    {
        return false;
    }
    // A plain texture has the single face 0, while a cube takes faces 0 to HOST_CUBE_FACE_COUNT -
    // 1. Managed textures are refused whatever the face.
    if (gl_texture->GetUsage() == HOST_USAGE_MANAGED ||
        face >= (gl_texture->IsCube() ? HOST_CUBE_FACE_COUNT : 1) || level != 0)
    {
        return Fail("only level 0 of a render-target or depth texture has a surface");
    }
    for (const auto &entry : SurfaceTable)
    {
        if (entry.second.Texture == texture && entry.second.Face == face)
        {
            surface = entry.first;
            return true;
        }
    }
    const HOST_SURFACE_HANDLE handle = NextHandle++;
    // The entry goes in before any framebuffer is built, because GetFramebuffer looks the handle
    // up in SurfaceTable. A Renderbuffer of 0 tells AttachSurface that the pixels belong to the
    // texture.
    SurfaceTable[handle] = SURFACE{
        texture, face, level, 0, &gl_texture->GetFormat(), gl_texture->GetWidth(), gl_texture->GetHeight()};
    GLuint framebuffer = 0;
    const bool it_is_depth = gl_texture->GetFormat().ItIsDepth;
    // The framebuffer is built now, so that a format the GL cannot draw to fails here and not at
    // the first draw. A depth texture is tried without colour, a colour texture without depth.
    const bool it_is_complete = it_is_depth ? GetFramebuffer(HOST_BACK_BUFFER_SURFACE, handle, framebuffer)
                                            : GetFramebuffer(handle, 0, framebuffer);
    // GetFramebuffer may leave another framebuffer bound, so the current target is bound again
    // whether it succeeded or not.
    glBindFramebuffer(GL_FRAMEBUFFER, TargetFramebuffer);
    if (!it_is_complete)
    {
        DeleteFramebuffers(handle);
        SurfaceTable.erase(handle);
        return false;
    }
    surface = handle;
    return true;
}

// Makes a depth surface with storage of its own. Each call gives a new handle, and the
// renderbuffer lives until ReleaseSurface deletes it.
bool HOST_GL_DEVICE::CreateDepthStencilSurface(std::int32_t width, std::int32_t height, std::uint32_t format,
                                               HOST_SURFACE_HANDLE &surface)
{
    surface = 0;
    if (!CheckLock())
    {
        return false;
    }
    const HOST_TEXTURE_FORMAT *texture_format = FindHostTextureFormat(format);
    // The size is checked against the GL's own limit, since glRenderbufferStorage would only raise
    // a GL error for a larger one and leave no usable storage.
    GLint largest_size = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest_size);
    if (texture_format == nullptr || !texture_format->ItIsDepth || width <= 0 || height <= 0 ||
        width > largest_size || height > largest_size)
    {
        return Fail(FormatText("a depth surface of %ld x %ld cannot be made in that format", width, height));
    }
    // A depth format that is neither D24S8 nor D24X8 gets 16 bits of depth and no stencil.
    const GLenum internal_format = format == HOST_FORMAT_D24S8   ? GL_DEPTH24_STENCIL8
                                   : format == HOST_FORMAT_D24X8 ? GL_DEPTH_COMPONENT24
                                                                 : GL_DEPTH_COMPONENT16;
    GLuint renderbuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, internal_format, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    surface = NextHandle++;
    // Texture 0 with a nonzero renderbuffer marks a surface that stands alone; ReadSurface refuses
    // it by that 0.
    SurfaceTable[surface] = SURFACE{0, 0, 0, renderbuffer, texture_format, width, height};
    return true;
}

bool HOST_GL_DEVICE::ReleaseSurface(HOST_SURFACE_HANDLE surface)
{
    if (!CheckLock())
    {
        return false;
    }
    // The back buffer's two surfaces are not the caller's to free, so releasing them succeeds and
    // changes nothing.
    if (surface == HOST_BACK_BUFFER_SURFACE || surface == HOST_BACK_BUFFER_DEPTH_SURFACE)
    {
        return true;
    }
    const SURFACE *found = FindSurface(surface);
    if (found == nullptr)
    {
        return false;
    }
    const GLuint renderbuffer = found->Renderbuffer;
    // A surface in use is first swapped for the back buffer's own, and the other half of the pair
    // is kept. With colour 7 and depth 9 set, releasing 7 asks for the back buffer with depth 9.
    // The swap also resets the viewport and the scissor rectangle.
    if (RenderTargetSurface == surface || DepthSurface == surface)
    {
        TargetSurfaces(RenderTargetSurface == surface ? HOST_BACK_BUFFER_SURFACE : RenderTargetSurface,
                       DepthSurface == surface ? HOST_BACK_BUFFER_DEPTH_SURFACE : DepthSurface);
    }
    // Cached framebuffers go first, since they are keyed by this handle and attach its storage. A
    // texture's surface has no renderbuffer to delete, and its texture lives on.
    DeleteFramebuffers(surface);
    if (renderbuffer != 0)
    {
        glDeleteRenderbuffers(1, &renderbuffer);
    }
    SurfaceTable.erase(surface);
    return true;
}

HOST_SURFACE_HANDLE HOST_GL_DEVICE::GetRenderTarget() const
{
    return RenderTargetSurface;
}

HOST_SURFACE_HANDLE HOST_GL_DEVICE::GetDepthStencilSurface() const
{
    return DepthSurface;
}

// Changes the colour half of the target and keeps the depth half. Success resets the viewport and
// scissor rectangle to the whole target, so a caller with its own must set them afterwards.
bool HOST_GL_DEVICE::SetRenderTarget(HOST_SURFACE_HANDLE surface)
{
    if (!CheckLock())
    {
        return false;
    }
    if (surface != HOST_BACK_BUFFER_SURFACE)
    {
        const SURFACE *found = FindSurface(surface);
        if (found == nullptr)
        {
            return false;
        }
        if (found->Format->ItIsDepth)
        {
            return Fail("a depth surface is no render target");
        }
    }
    return TargetSurfaces(surface, DepthSurface);
}

bool HOST_GL_DEVICE::SetDepthStencilSurface(HOST_SURFACE_HANDLE surface)
{
    if (!CheckLock())
    {
        return false;
    }
    // 0 is allowed here and means drawing without a depth surface.
    if (surface != 0 && surface != HOST_BACK_BUFFER_DEPTH_SURFACE)
    {
        const SURFACE *found = FindSurface(surface);
        if (found == nullptr)
        {
            return false;
        }
        if (!found->Format->ItIsDepth)
        {
            return Fail("a colour surface is no depth surface");
        }
    }
    return TargetSurfaces(RenderTargetSurface, surface);
}

// Makes a colour and depth pair the current target. Both handles must have been checked by the
// caller, as SurfaceTable[] would add an empty entry for an unknown one. No field changes until
// the framebuffer is ready, so a failure keeps the old target.
bool HOST_GL_DEVICE::TargetSurfaces(HOST_SURFACE_HANDLE color_surface, HOST_SURFACE_HANDLE depth_surface)
{
    GLuint framebuffer = 0;
    if (!GetFramebuffer(color_surface, depth_surface, framebuffer))
    {
        glBindFramebuffer(GL_FRAMEBUFFER, TargetFramebuffer);
        return false;
    }
    RenderTargetSurface = color_surface;
    DepthSurface = depth_surface;
    TargetFramebuffer = framebuffer;
    // False for the back buffer both with its own depth and with none, as GetFramebuffer gives
    // BackFramebuffer for the two.
    ItTargetsSurface = framebuffer != BackFramebuffer;
    TargetWidth = BackBufferWidth;
    TargetHeight = BackBufferHeight;
    // The colour surface sets the size when there is one. The back buffer paired with a foreign
    // depth surface is a depth-only target and takes that surface's size, so a 1024 x 1024 depth
    // texture gives a 1024 x 1024 viewport. Otherwise the back buffer's size stands.
    const HOST_SURFACE_HANDLE sized_surface = color_surface != HOST_BACK_BUFFER_SURFACE ? color_surface
                                              : ItTargetsSurface                        ? depth_surface
                                                                                        : 0;
    if (sized_surface != 0)
    {
        const SURFACE &surface = SurfaceTable[sized_surface];
        TargetWidth = surface.Width;
        TargetHeight = surface.Height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, TargetFramebuffer);
    State.Viewport = HOST_VIEWPORT{0, 0, std::uint32_t(TargetWidth), std::uint32_t(TargetHeight), 0.0f, 1.0f};
    State.ScissorRectangle = HOST_RECTANGLE{0, 0, TargetWidth, TargetHeight};
    ApplyViewport();
    ApplyScissor();
    ApplyCullMode();
    return true;
}

// Attaches to whichever framebuffer is bound, so the caller binds it first. For a texture's
// surface the texture must still be in TextureTable, which is why ReleaseTexture drops the
// surfaces before the texture.
void HOST_GL_DEVICE::AttachSurface(GLenum attachment, const SURFACE &surface)
{
    if (surface.Renderbuffer != 0)
    {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, surface.Renderbuffer);
        return;
    }
    const HOST_GL_TEXTURE &texture = *TextureTable[surface.Texture];
    glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, texture.GetFaceTarget(surface.Face), texture.GetName(),
                           surface.Level);
}

// Gives the framebuffer of a pair, building and caching it on first use. A new framebuffer is left
// bound while a cached one is not bound at all, so callers must bind what they need afterwards.
bool HOST_GL_DEVICE::GetFramebuffer(HOST_SURFACE_HANDLE color_surface, HOST_SURFACE_HANDLE depth_surface,
                                    GLuint &framebuffer)
{
    if (color_surface == HOST_BACK_BUFFER_SURFACE &&
        (depth_surface == HOST_BACK_BUFFER_DEPTH_SURFACE || depth_surface == 0))
    {
        framebuffer = BackFramebuffer;
        return true;
    }
    const std::pair<HOST_SURFACE_HANDLE, HOST_SURFACE_HANDLE> key(color_surface, depth_surface);
    const auto found = FramebufferTable.find(key);
    if (found != FramebufferTable.end())
    {
        framebuffer = found->second;
        return true;
    }
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (color_surface != HOST_BACK_BUFFER_SURFACE)
    {
        AttachSurface(GL_COLOR_ATTACHMENT0, SurfaceTable[color_surface]);
        glDrawBuffer(GL_COLOR_ATTACHMENT0);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
    }
    else
    {
        // Here the back buffer stands for no colour at all: only the depth surface is attached.
        // Without GL_NONE for drawing and reading, the GL could call a framebuffer with no colour
        // attachment incomplete.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    }
    if (depth_surface == HOST_BACK_BUFFER_DEPTH_SURFACE)
    {
        // Colour surfaces that ask for the back buffer's depth share this one renderbuffer, made
        // at the first such pair and sized like the back buffer.
        if (SurfaceDepthRenderbuffer == 0)
        {
            glGenRenderbuffers(1, &SurfaceDepthRenderbuffer);
            glBindRenderbuffer(GL_RENDERBUFFER, SurfaceDepthRenderbuffer);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, BackBufferWidth, BackBufferHeight);
            glBindRenderbuffer(GL_RENDERBUFFER, 0);
        }
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  SurfaceDepthRenderbuffer);
    }
    else if (depth_surface != 0)
    {
        const SURFACE &surface = SurfaceTable[depth_surface];
        // A format with stencil must use the combined attachment point, or its stencil part would
        // not be attached.
        AttachSurface(surface.Format->ItHasStencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                      surface);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
    {
        // A failed framebuffer is not cached, so a later request tries again. Deleting the bound
        // framebuffer makes the GL bind 0, hence the rebinding in the callers' failure branches.
        glDeleteFramebuffers(1, &framebuffer);
        framebuffer = 0;
        return Fail(FormatText("the GL calls the framebuffer of surfaces %ld and %ld incomplete",
                               long(color_surface), long(depth_surface)));
    }
    FramebufferTable[key] = framebuffer;
    return true;
}

// Drops each cached framebuffer that uses the surface in either half of its key; 0 drops the whole
// cache. BackFramebuffer is not in the table and so is not touched.
void HOST_GL_DEVICE::DeleteFramebuffers(HOST_SURFACE_HANDLE surface)
{
    for (auto entry = FramebufferTable.begin(); entry != FramebufferTable.end();)
    {
        if (surface == 0 || entry->first.first == surface || entry->first.second == surface)
        {
            glDeleteFramebuffers(1, &entry->second);
            entry = FramebufferTable.erase(entry);
        }
        else
        {
            ++entry;
        }
    }
}

// Fills a whole colour surface without changing the current target.
bool HOST_GL_DEVICE::ColorFill(HOST_SURFACE_HANDLE surface, std::uint32_t color)
{
    if (!CheckLock())
    {
        return false;
    }
    if (surface != HOST_BACK_BUFFER_SURFACE)
    {
        const SURFACE *found = FindSurface(surface);
        if (found == nullptr)
        {
            return false;
        }
        if (found->Format->ItIsDepth)
        {
            return Fail("a depth surface has no colour to fill");
        }
    }
    GLuint framebuffer = 0;
    if (!GetFramebuffer(surface, 0, framebuffer))
    {
        glBindFramebuffer(GL_FRAMEBUFFER, TargetFramebuffer);
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Clears obey the scissor test and the colour mask, so both are opened to reach each pixel and
    // channel. The viewport does not limit a clear.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The colour is packed as alpha, red, green, blue from the top byte down: 0x80FF4000 gives red
    // 1.0, green 64 / 255, blue 0 and alpha 128 / 255.
    const GLfloat rgba[4] = {float((color >> 16) & 0xFF) / 255.0f, float((color >> 8) & 0xFF) / 255.0f,
                             float(color & 0xFF) / 255.0f, float(color >> 24) / 255.0f};
    glClearBufferfv(GL_COLOR, 0, rgba);
    glBindFramebuffer(GL_FRAMEBUFFER, TargetFramebuffer);
    // The mask and the scissor test were changed behind the render states' back, so both states
    // are applied again before the next draw.
    ApplyRenderState(HOST_RENDER_STATE_COLOR_WRITE_ENABLE);
    ApplyRenderState(HOST_RENDER_STATE_SCISSOR_TEST_ENABLE);
    return true;
}

bool HOST_GL_DEVICE::ReadSurface(HOST_SURFACE_HANDLE surface, void *bytes, std::size_t byte_count)
{
    const SURFACE *found = CheckLock() ? FindSurface(surface) : nullptr;
    if (found == nullptr)
    {
        return false;
    }
    if (found->Texture == 0 || found->Format->ItIsDepth)
    {
        return Fail("only a colour surface of a texture reads back");
    }
    // glReadPixels is not told the size of the buffer, so the room must be checked before it
    // writes.
    if (byte_count < GetHostTextureLevelByteCount(*found->Format, found->Width, found->Height))
    {
        return Fail("the surface's read-back needs more room");
    }
    const HOST_GL_TEXTURE &texture = *TextureTable[found->Texture];
    GLuint framebuffer = 0;
    if (!GetFramebuffer(surface, 0, framebuffer))
    {
        glBindFramebuffer(GL_FRAMEBUFFER, TargetFramebuffer);
        return false;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // Rows are packed without gaps to match the size checked above. With the GL's default
    // alignment of 4, a row of three 2-byte pixels would take 8 bytes instead of 6.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, found->Width, found->Height, texture.GetGlFormat(), texture.GetGlType(), bytes);
    // GL_FRAMEBUFFER binds both drawing and reading, so this also undoes the read binding above.
    glBindFramebuffer(GL_FRAMEBUFFER, TargetFramebuffer);
    return true;
}
