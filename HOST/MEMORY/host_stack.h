#pragma once

// The stack of the running thread.

// Tells whether the address lies in the running thread's stack, or, under the address
// sanitizer, in the frames it keeps off the stack for the thread: no heap block lies there,
// whatever the bytes before the address hold.
bool IsOnHostThreadStack(const void *address);
