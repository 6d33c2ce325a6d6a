#pragma once

#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_callback.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"

// A service-thread client that updates the audio system in steps of 0.1 s by its own clock.
class AUDIO_UPDATE_PERSISTENT_STREAM_CALLBACK : public PERSISTENT_STREAM_CALLBACK
{
public:
    // Starts its clock now.
    AUDIO_UPDATE_PERSISTENT_STREAM_CALLBACK();

    // Adds the time since the last run and updates the audio system.
    void Run() override;
    // Adds the step to the pending time, then runs a dropping 0.1 s update of the audio
    // system while more than 0.1 s is pending.
    void Advance(const PRIMITIVE_TIME &step);

    PRIMITIVE_TIME ClockTime; // the clock's time at the last run
    PRIMITIVE_TIME PendingTime;

    META_DECLARE_CLASS()
};
