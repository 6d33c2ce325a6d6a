#include "HOST/THREAD/host_thread.h"

#include <SDL.h>

#include <chrono>
#include <system_error>

namespace
{
// Runs the thread's function, then frees what SDL keeps for the thread (the GL context made
// current on it among others), which SDL frees by itself only for its own threads.
void RunThread(HOST_THREAD::FUNCTION function, void *argument)
{
    function(argument);
    SDL_TLSCleanup();
}
} // namespace

HOST_THREAD::~HOST_THREAD()
{
    Join();
}

bool HOST_THREAD::Start(FUNCTION function, void *argument)
{
    if (Thread.joinable())
        return false;
    try
    {
        Thread = std::thread(RunThread, function, argument);
    }
    catch (const std::system_error &)
    {
        return false;
    }
    return true;
}

void HOST_THREAD::Join()
{
    if (!Thread.joinable())
        return;
    if (Thread.get_id() == std::this_thread::get_id())
        Thread.detach();
    else
        Thread.join();
}

bool HOST_THREAD::IsStarted() const
{
    return Thread.joinable();
}

void SleepHostThread(std::uint32_t millisecond_count)
{
    if (millisecond_count == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(millisecond_count));
}
