#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"
#include "KERNEL/COMMON/REPLAYING/replaying_object.h"

// The frame clock: the time of the current frame, of the previous one and the step between
// them. It follows the platform clock, runs in fixed steps of 1 / FixedFrameRate second while
// a recording runs or the fixed-frame-rate switch is on (waiting for real time to catch up),
// and takes its values from the record while a replay runs.
class VARIABLE_CLOCK : public REPLAYING_OBJECT
{
public:
    PRIMITIVE_TIME Time;
    PRIMITIVE_TIME OldTime;
    PRIMITIVE_TIME TimeStep;

    // The fixed-frame-rate switch, off at start.
    static bool FixedFrameRateEnabled;
    // Frames per second of the fixed step, 25 at start.
    static REAL32 FixedFrameRate;

    // Registers with the replay system; unless it records or replays, Time and OldTime take
    // the platform clock and the step is 0.
    VARIABLE_CLOCK();

    // Unless the replay system records or replays: Time and OldTime take the platform clock,
    // the step is 0.
    void Reset();
    // Once per frame: the platform clock's time; a fixed step (after waiting until one step of
    // real time has passed since the previous fixed step) while recording or with the switch
    // on; nothing while replaying with the switch off.
    void Update();
    // Writes or reads Time, OldTime and TimeStep, each as 4 bytes of milliseconds.
    void Replay(META_STREAM &stream) override;

    META_DECLARE_CLASS()
    // Adds the attributes Time, OldTime, TimeStep and the two static settings.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // Sets Time and OldTime to the platform clock and the step to 0.
    void StartFromPlatformClock();

    PRIMITIVE_TIME RealTime;
    PRIMITIVE_TIME LastRealTime;
};
