/*
 * Reports the modes of SDL's display 0 and switches a window in and out of full screen. The
 * queries hold the video subsystem open just for their own duration, so they work before any
 * window exists; the functions that change a window open nothing and rely on the opening the
 * window holds. SDL modes take the host form both for reporting and for matching, so a mode given
 * out here can be found again by its four numbers.
 */
#include "HOST/WINDOW/host_display_mode.h"

#include "HOST/WINDOW/host_sdl_window.h"

namespace
{
// Keeps the video subsystem open for the life of one display query.
class VIDEO_SCOPE
{
public:
    // SDL counts openings, so closing this one leaves the subsystem running for a window that also
    // opened it.
    VIDEO_SCOPE() : ItIsOpen(OpenHostSdlSubsystems(SDL_INIT_VIDEO)) {}
    ~VIDEO_SCOPE()
    {
        // A failed opening was not counted, and closing it would take away someone else's.
        if (ItIsOpen)
        {
            CloseHostSdlSubsystems(SDL_INIT_VIDEO);
        }
    }
    // A copy would close the same opening twice.
    VIDEO_SCOPE(const VIDEO_SCOPE &) = delete;
    VIDEO_SCOPE &operator=(const VIDEO_SCOPE &) = delete;

    const bool ItIsOpen;
};

// A 16-bit format such as RGB565 stays 16, while RGB888 stored in four bytes gives 32.
HOST_DISPLAY_MODE MakeMode(const SDL_DisplayMode &sdl_mode)
{
    // SDL counts the padding byte of four-byte formats out (24 bits); the engine counts 32.
    const std::int32_t bits_per_pixel = SDL_BYTESPERPIXEL(sdl_mode.format) == 4
                                            ? 32
                                            : static_cast<std::int32_t>(SDL_BITSPERPIXEL(sdl_mode.format));
    return HOST_DISPLAY_MODE{sdl_mode.w, sdl_mode.h, bits_per_pixel, sdl_mode.refresh_rate};
}

bool ModesAreEqual(const HOST_DISPLAY_MODE &first, const HOST_DISPLAY_MODE &second)
{
    return first.Width == second.Width && first.Height == second.Height &&
           first.BitsPerPixel == second.BitsPerPixel && first.RefreshRate == second.RefreshRate;
}

// The primary display's SDL mode equal to the mode; false when it has none.
bool FindSdlMode(const HOST_DISPLAY_MODE &mode, SDL_DisplayMode &sdl_mode)
{
    // A negative count, SDL's error answer, skips the loop and ends in false.
    const int mode_count = SDL_GetNumDisplayModes(0);
    for (int mode_index = 0; mode_index < mode_count; ++mode_index)
    {
        // SDL modes that differ only in pixel layout compare equal here; the first one wins.
        if (SDL_GetDisplayMode(0, mode_index, &sdl_mode) == 0 && ModesAreEqual(MakeMode(sdl_mode), mode))
        {
            return true;
        }
    }
    return false;
}
} // namespace

std::int32_t GetHostDisplayModeCount()
{
    VIDEO_SCOPE video;
    if (!video.ItIsOpen)
    {
        return 0;
    }
    const int mode_count = SDL_GetNumDisplayModes(0);
    return mode_count < 0 ? 0 : mode_count;
}

bool GetHostDisplayMode(std::int32_t index, HOST_DISPLAY_MODE &mode)
{
    VIDEO_SCOPE video;
    SDL_DisplayMode sdl_mode;
    if (!video.ItIsOpen || index < 0 || SDL_GetDisplayMode(0, index, &sdl_mode) != 0)
    {
        return false;
    }
    mode = MakeMode(sdl_mode);
    return true;
}

bool GetHostDesktopDisplayMode(HOST_DISPLAY_MODE &mode)
{
    VIDEO_SCOPE video;
    SDL_DisplayMode sdl_mode;
    if (!video.ItIsOpen || SDL_GetDesktopDisplayMode(0, &sdl_mode) != 0)
    {
        return false;
    }
    mode = MakeMode(sdl_mode);
    return true;
}

std::int32_t ApplyHostDisplayMode(HOST_WINDOW *window, const HOST_DISPLAY_MODE &mode)
{
    SDL_DisplayMode sdl_mode;
    // The search comes before any change, so an unknown mode leaves the window as it was.
    if (!FindSdlMode(mode, sdl_mode))
    {
        return HOST_DISPLAY_CHANGE_BAD_MODE;
    }
    SDL_Window *sdl_window = GetHostSdlWindow(window);
    // The mode goes first because SDL uses the window's stored mode when it enters real full
    // screen.
    if (SDL_SetWindowDisplayMode(sdl_window, &sdl_mode) != 0 ||
        SDL_SetWindowFullscreen(sdl_window, SDL_WINDOW_FULLSCREEN) != 0)
    {
        return HOST_DISPLAY_CHANGE_FAILED;
    }
    return HOST_DISPLAY_CHANGE_DONE;
}

bool RestoreHostDesktopMode(HOST_WINDOW *window)
{
    return SDL_SetWindowFullscreen(GetHostSdlWindow(window), 0) == 0;
}
