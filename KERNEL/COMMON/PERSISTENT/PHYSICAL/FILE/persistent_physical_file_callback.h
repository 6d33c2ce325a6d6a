#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"

// A client of the service thread: the thread adds one pass (0.010000001 s, counted, not
// measured) to Elapsed on every pass and calls Run with it when it is above Period, then
// starts Elapsed again from 0. Run is called on the service thread while it holds the service
// mutex, so a client may register or unregister clients inside Run.
class PERSISTENT_PHYSICAL_FILE_CALLBACK : public META_COUNTED_OBJECT
{
public:
    // The time one pass of the service thread counts: the 32-bit real 0x3C23D70B.
    static const PRIMITIVE_TIME &GetPassTime();

    // Period one pass (0.010000001 s), Elapsed 0.
    PERSISTENT_PHYSICAL_FILE_CALLBACK();

    // Prepares the client before it is registered; empty here.
    virtual void Start() {}
    // The periodic work, given the time elapsed since the last run; empty here.
    virtual void Run(PRIMITIVE_TIME) {}

    // Adds one pass to Elapsed and runs when Elapsed is above Period (then Elapsed becomes 0);
    // true when it ran.
    bool Advance();

    PRIMITIVE_TIME Period;
    PRIMITIVE_TIME Elapsed;

    META_DECLARE_CLASS()
};

// The base of the periodic stream callbacks: two settings (1000 and 0) and a run operation.
class PERSISTENT_STREAM_CALLBACK : public META_COUNTED_OBJECT
{
public:
    // The periodic work; empty here.
    virtual void Run() {}

    INT32 FirstSetting = 1000;
    INT32 SecondSetting = 0;

    META_DECLARE_CLASS()
};

// The service thread: one background thread that passes over the registered clients about
// every 10 milliseconds. The client list is guarded by the service mutex ("callbackmutex"),
// which every operation waits for at most 25 seconds; a wait that times out reports
// ":FORBIDDEN:" and the operation goes on without the mutex.

// Holds a reference on the client and appends it; starts the thread when none runs.
void RegisterServiceClient(PERSISTENT_PHYSICAL_FILE_CALLBACK *callback);
// Removes the first registration of the client and releases it; the last client stops the
// thread and, called from another thread, waits for its end.
void UnregisterServiceClient(PERSISTENT_PHYSICAL_FILE_CALLBACK *callback);
// Removes every client and stops the thread; called from another thread, waits for its end.
void StopServiceThread();
// True while a service thread runs (it was started and not told to stop).
bool HasServiceThread();
// True on the service thread during a pass that runs more than one pass behind its schedule:
// a client may then skip work that can wait, such as drawing a frame, so that the passes catch
// up with the clock. False on any other thread.
bool IsServicePassLate();
// Test hook: while set, every pass of the service thread counts as late, so that its clients
// skip the drawing they may skip; for a test that reads none of the frames the thread draws.
// Answers the former setting.
bool MakeServicePassesLate(bool it_makes_them_late);
// How the service thread waits between two passes, given the milliseconds left of the pass's
// 10 (0 when its work took them all).
typedef void (*SERVICE_SLEEP_FUNCTION)(UINT32 millisecond_count);
// Makes the service thread wait through the function from its next pass on (null: the host's
// sleep); answers the former function, null for the host's.
SERVICE_SLEEP_FUNCTION SetServiceSleepFunction(SERVICE_SLEEP_FUNCTION function);
// Waits the milliseconds as the service thread waits between two passes: for a thread that
// waits on what the service thread does.
void SleepAsServiceThread(UINT32 millisecond_count);
