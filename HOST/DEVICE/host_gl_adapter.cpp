/*
 * Makes GL devices for a single adapter and reports that adapter's renderer name. The name is
 * cached under a mutex: a query that finds it empty probes the GL through a throwaway context, and
 * each successful device creation overwrites it with what the new device reports. Creation checks
 * the GL version, picks the DXT path and pins the driver's modules while the new context is
 * current, then releases the context and starts the device.
 */
#include "HOST/DEVICE/host_gl_adapter.h"

#include "HOST/DEVICE/host_adapter_identifier.h"
#include "HOST/DEVICE/host_gl_device.h"
#include "HOST/WINDOW/host_sdl_window.h"

#include <atomic>
#include <cstring>
#include <mutex>

#include <dlfcn.h>
#include <link.h>

namespace
{
// Read when a device is created, so a change affects later devices only.
std::atomic<bool> ItDecodesDxtOnProcessor{false};
std::mutex RendererNameMutex;
std::string RendererName;

// Marks the module, when it is one of the GL driver's, never to be unloaded.
int PinDriverModule(dl_phdr_info *information, size_t, void *)
{
    const char *name = information->dlpi_name;
    if (name != nullptr &&
        (std::strstr(name, "/dri/") != nullptr || std::strstr(name, "EGL_mesa") != nullptr ||
         std::strstr(name, "gallium") != nullptr))
    {
        // RTLD_NOLOAD loads nothing new; the call only adds RTLD_NODELETE to a module already in
        // the process.
        dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    // A nonzero result would end the walk at this module.
    return 0;
}

// The renderer of a GL made for the purpose on a hidden window; empty when none can be made.
std::string ProbeRendererName()
{
    if (!OpenHostSdlSubsystems(SDL_INIT_VIDEO))
    {
        return std::string();
    }
    SetHostGlContextAttributes();
    std::string name;
    SDL_Window *window = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window != nullptr)
    {
        // SDL_GL_CreateContext makes the new context current, so the caller's binding is saved
        // here and put back before the deletion.
        SDL_Window *current_window = SDL_GL_GetCurrentWindow();
        SDL_GLContext current_context = SDL_GL_GetCurrentContext();
        if (SDL_GLContext context = SDL_GL_CreateContext(window))
        {
            if (const GLubyte *renderer = glGetString(GL_RENDERER))
            {
                name = reinterpret_cast<const char *>(renderer);
            }
            SDL_GL_MakeCurrent(current_window, current_context);
            SDL_GL_DeleteContext(context);
        }
        SDL_DestroyWindow(window);
    }
    CloseHostSdlSubsystems(SDL_INIT_VIDEO);
    return name;
}
} // namespace

std::int32_t GetHostAdapterCount()
{
    return 1;
}

bool GetHostAdapterIdentifier(std::int32_t index, HOST_ADAPTER_IDENTIFIER &identifier)
{
    if (!GetHostAdapterDeviceIdentifier(index, identifier))
    {
        return false;
    }
    std::lock_guard<std::mutex> guard(RendererNameMutex);
    // The lock is held through the probe, so simultaneous callers don't probe twice. A failed
    // probe leaves the name empty and the next call tries again.
    if (RendererName.empty())
    {
        RendererName = ProbeRendererName();
    }
    identifier.Description = RendererName;
    return true;
}

HOST_DEVICE *CreateHostGlDevice(HOST_WINDOW *window, const HOST_PRESENTATION &presentation,
                                std::string &error_text)
{
    SDL_Window *sdl_window = GetHostSdlWindow(window);
    SetHostGlContextAttributes();
    SDL_GLContext context = sdl_window ? SDL_GL_CreateContext(sdl_window) : nullptr;
    if (context == nullptr)
    {
        error_text = std::string("the OpenGL 3.3 core context was refused: ") + SDL_GetError();
        return nullptr;
    }
    // Epoxy gives ten times the major version plus the minor: 3.2 yields 32 and is refused, 3.3
    // yields 33 and passes.
    if (epoxy_gl_version() < 33)
    {
        SDL_GL_MakeCurrent(sdl_window, nullptr);
        SDL_GL_DeleteContext(context);
        error_text = "the GL offers less than OpenGL 3.3";
        return nullptr;
    }
    // Acts on the current context, so it must precede the release below.
    SDL_GL_SetSwapInterval(1);
    const bool it_decodes_dxt =
        ItDecodesDxtOnProcessor || !epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc");
    KeepGlDriverLoaded();
    HOST_GL_DEVICE *device = new HOST_GL_DEVICE(window, context, it_decodes_dxt);
    // A context can be current on only one thread at a time.
    SDL_GL_MakeCurrent(sdl_window, nullptr);
    if (!device->Start(presentation))
    {
        // Copied out before the device holding it is deleted.
        error_text = device->GetErrorText();
        delete device;
        return nullptr;
    }
    HOST_ADAPTER_IDENTIFIER identifier;
    device->GetAdapterIdentifier(identifier);
    std::lock_guard<std::mutex> guard(RendererNameMutex);
    RendererName = identifier.Description;
    return device;
}

bool GetHostAdapterDeviceIdentifier(std::int32_t index, HOST_ADAPTER_IDENTIFIER &identifier)
{
    if (index != 0)
    {
        return false;
    }
    identifier = HOST_ADAPTER_IDENTIFIER{{0, 0, 0, 0}, std::string()};
    return true;
}

void DecodeHostDxtOnProcessor(bool it_decodes)
{
    ItDecodesDxtOnProcessor = it_decodes;
}

void KeepGlDriverLoaded()
{
    // Visits only modules loaded by now, hence the call after context creation.
    dl_iterate_phdr(PinDriverModule, nullptr);
}
