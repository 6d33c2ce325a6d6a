#pragma once

#include <cstdint>
#include <thread>

// A thread of the program: runs one function with one argument.
class HOST_THREAD
{
public:
    typedef void (*FUNCTION)(void *argument);

    HOST_THREAD() = default;
    // Joins the thread when it still runs.
    ~HOST_THREAD();
    HOST_THREAD(const HOST_THREAD &) = delete;
    HOST_THREAD &operator=(const HOST_THREAD &) = delete;

    // Starts the function on a new thread; false when a thread was started and not joined
    // yet, or when no thread can be made.
    bool Start(FUNCTION function, void *argument);
    // Waits for the thread's function to return; nothing when no thread was started. Called on
    // the thread itself, it lets the thread end on its own.
    void Join();
    // True from a successful Start until Join.
    bool IsStarted() const;

private:
    std::thread Thread;
};

// Suspends the calling thread for the milliseconds; 0 only offers the processor to other
// threads.
void SleepHostThread(std::uint32_t millisecond_count);
