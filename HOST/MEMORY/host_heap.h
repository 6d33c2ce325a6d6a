#pragma once

// The runtime heap under the engine's allocators.

// Makes the runtime heap keep the memory it is given: every block comes from the heap rather
// than from a mapping of its own, and freed memory stays in the heap for the next blocks instead
// of going back to the system, so that tables and buffers made again and again do not fault
// their pages in each time. False when the runtime heap takes no such settings (a sanitizer's
// heap, say); nothing is changed then.
bool KeepHostHeap();
