#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_callback.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"
#include "KERNEL/COMMON/VARIABLE/variable_clock.h"

// A service-thread client that updates the audio system in steps of 0.1 s by its own clock.
class AUDIO_UPDATE_PERSISTENT_STREAM_CALLBACK : public PERSISTENT_STREAM_CALLBACK
{
public:
    // Makes its clock and resets it.
    AUDIO_UPDATE_PERSISTENT_STREAM_CALLBACK();

    // Advances by the clock's step, then updates the clock for the next run.
    void Run() override;
    // Adds the step to the pending time, then runs a dropping 0.1 s update of the audio
    // system while more than 0.1 s is pending.
    void Advance(const PRIMITIVE_TIME &step);

    COUNTED_REF_TO_<VARIABLE_CLOCK> Clock;
    PRIMITIVE_TIME PendingTime; // time not yet updated

    META_DECLARE_CLASS()
};
