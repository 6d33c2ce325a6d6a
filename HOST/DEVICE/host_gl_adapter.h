#pragma once

#include "HOST/DEVICE/host_device.h"

#include <string>
#include <thread>

struct HOST_WINDOW;

// The display adapter of the GL and the device made on it.

// The number of display adapters: one.
std::int32_t GetHostAdapterCount();
// Identifies an adapter: four zero words, named by the GL's renderer; false for an index that
// names no adapter.
bool GetHostAdapterIdentifier(std::int32_t index, HOST_ADAPTER_IDENTIFIER &identifier);
// The adapter's four identifier words alone, the description left empty: no window nor GL is made
// to name the renderer. False for an index that names no adapter.
bool GetHostAdapterDeviceIdentifier(std::int32_t index, HOST_ADAPTER_IDENTIFIER &identifier);
// Creates the device on the window over OpenGL 3.3 core: depth 24, stencil 8, a double-buffered
// RGBA8 back buffer of the presentation's size (the client size for 0 in a window), swap
// interval 1. Null with the reason in error_text when the formats or the context are refused.
// The calling thread does not hold the device lock afterwards.
HOST_DEVICE *CreateHostGlDevice(HOST_WINDOW *window, const HOST_PRESENTATION &presentation,
                                std::string &error_text);
// Keeps the GL driver's modules that are loaded now loaded for the rest of the process; every
// device does so once its context exists. SDL loads and unloads the driver with every GL window,
// and what the driver keeps for the life of the process would otherwise be lost with the module
// (and reported as leaked, from an unloaded module that no suppression can name).
void KeepGlDriverLoaded();
// Test hook: devices made afterwards decode DXT1 and DXT5 levels on the processor even where the
// GL offers S3TC, as they do where it does not.
void DecodeHostDxtOnProcessor(bool it_decodes);
// Test hook: every device calls the observer, when one is set, as it is about to present a frame,
// with the frame's back buffer still readable (ReadBackBuffer), on the presenting thread and under
// the device lock. Answers the former observer.
using HOST_PRESENT_OBSERVER = void (*)(HOST_DEVICE &device);
HOST_PRESENT_OBSERVER ObserveHostPresents(HOST_PRESENT_OBSERVER observer);
// Test hook: every device drops the draws, clears and presents the given thread issues (a
// present still calls the observer), and makes every other call (states, uploads, reads), for a
// test that reads none of the frames that thread draws; the screen's frame then leaves out what
// only its draws need. A default identifier drops none. Answers the former thread.
std::thread::id SkipHostDrawsOnThread(std::thread::id thread);
// True when the calling thread's draws are dropped (SkipHostDrawsOnThread): what it draws now
// is never seen, and its frame may leave out what only the draws need.
bool AreHostDrawsSkipped();
