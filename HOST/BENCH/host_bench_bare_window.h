#pragma once

#include <cstdint>

// The bare start of a GL program, for the benchmarks above HOST/.

// Opens SDL's video and a window of the size with a GL 3.3 core context, clears one frame,
// presents it and waits for the GL to finish. False when SDL or the GL refuses.
bool OpenBareHostWindowAndPresent(std::int32_t width, std::int32_t height);
// Closes what OpenBareHostWindowAndPresent opened.
void CloseBareHostWindow();
