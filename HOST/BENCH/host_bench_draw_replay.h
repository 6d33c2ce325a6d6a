#pragma once

#include "HOST/DEVICE/host_device.h"
#include "HOST/WINDOW/host_window.h"

#include <cstdint>

// The bare GL loop a frame of the engine's device is measured against, for the benchmarks above
// HOST/: the draws of one frame are noted as the device makes them (their vertex arrays'
// positions and first texture coordinates, their indices and their world, view and projection),
// then drawn again with one textured program and nothing else. Vertices and indices streamed
// from memory are copied as they were at the draw; the others are drawn from the device's own
// buffers. All calls need the device's GL context current (the device lock held).

// Notes the draws the device makes from now on.
void StartRecordingHostDraws(HOST_DEVICE *device);
// Stops noting; answers the number of draws noted.
std::int32_t StopRecordingHostDraws();
// Makes the program, its texture and a vertex array per noted draw; false when the GL refuses.
bool CreateHostDrawReplay();
// Clears the window's back buffer, makes every noted draw with the program, presents and waits
// for the GL to finish.
void ReplayHostDraws(HOST_WINDOW *window);
// Releases everything the recording and the replay made.
void ReleaseHostDrawReplay();
