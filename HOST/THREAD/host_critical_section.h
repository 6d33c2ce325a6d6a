#pragma once

#include <mutex>

// A region of code that one thread at a time runs; the thread inside may enter again.
class HOST_CRITICAL_SECTION
{
public:
    // Enters, waiting while another thread is inside.
    void Enter();
    // Leaves one entry of this thread.
    void Leave();

private:
    std::recursive_mutex Mutex;
};
