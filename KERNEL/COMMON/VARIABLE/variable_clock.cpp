/*
 * Advances the frame time along one of three paths: read from the platform clock, stepped by a
 * fixed amount, or left alone for Replay to fill from a stream. The replay system's state and the
 * static switch choose the path at each Update. On the two paths that advance, the old time is
 * saved first and the step is then derived from the difference.
 */
#include "KERNEL/COMMON/VARIABLE/variable_clock.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PLATFORM/TIME/platform_clock_pc_xbox.h"
#include "KERNEL/COMMON/REPLAYING/replaying_system.h"

bool VARIABLE_CLOCK::FixedFrameRateEnabled = false;
REAL32 VARIABLE_CLOCK::FixedFrameRate = 25.0f;

VARIABLE_CLOCK::VARIABLE_CLOCK()
    : Time(0.0f), OldTime(0.0f), TimeStep(0.0f), RealTime(0.0f), LastRealTime(0.0f)
{
    Reset();
}

void VARIABLE_CLOCK::Reset()
{
    // A restart here would replace times that belong to the recorded sequence.
    if (REPLAYING_SYSTEM::IsRecording() || REPLAYING_SYSTEM::IsReplaying())
        return;
    StartFromPlatformClock();
}

void VARIABLE_CLOCK::Update()
{
    if (!FixedFrameRateEnabled && !REPLAYING_SYSTEM::IsRecording())
    {
        if (REPLAYING_SYSTEM::IsReplaying())
            return;
        // Must come before the clock is read, as GetTime overwrites Time.
        OldTime = Time;
        PLATFORM_CLOCK::GetTime(Time);
        TimeStep = Time - OldTime;
        return;
    }
    // At the starting rate of 25 the step is 1 / 25 = 0.04 second. The rate must be above zero.
    const PRIMITIVE_TIME step(1.0f / FixedFrameRate);
    OldTime = Time;
    Time = Time + step;
    // Taken from the two times, not from step, so that TimeStep agrees with them even after
    // rounding.
    TimeStep = Time - OldTime;
    // A busy wait: frames are never shorter than one step of real time. The first fixed step
    // does not wait.
    do
    {
        PLATFORM_CLOCK::GetTime(RealTime);
    } while (LastRealTime.GetSecondCount() != 0.0f &&
             step.GetSecondCount() > (RealTime - LastRealTime).GetSecondCount());
    // The next fixed step measures its wait from here. With a step of 0.04 second and 0.01 already
    // spent on the frame, the loop spins for about 0.03 more.
    LastRealTime = RealTime;
}

void VARIABLE_CLOCK::Replay(META_STREAM &stream)
{
    // Writing and reading share this order, so changing it makes existing records unreadable.
    Time.Serialize(stream);
    OldTime.Serialize(stream);
    TimeStep.Serialize(stream);
}

void VARIABLE_CLOCK::StartFromPlatformClock()
{
    PLATFORM_CLOCK::GetTime(Time);
    OldTime = Time;
    TimeStep = PRIMITIVE_TIME(0.0f);
}

META_DEFINE_CLASS_BUILDER(VARIABLE_CLOCK)

void VARIABLE_CLOCK::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "VARIABLE_CLOCK", sizeof(VARIABLE_CLOCK),
                        REPLAYING_OBJECT::GetStaticMetaType());
}

void VARIABLE_CLOCK::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("Time", META_FIELD_OFFSET(VARIABLE_CLOCK, Time), PRIMITIVE_TIME::GetStaticMetaType(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("OldTime", META_FIELD_OFFSET(VARIABLE_CLOCK, OldTime),
                      PRIMITIVE_TIME::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("TimeStep", META_FIELD_OFFSET(VARIABLE_CLOCK, TimeStep),
                      PRIMITIVE_TIME::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddStaticAttribute("FixedFrameRateEnabled", &FixedFrameRateEnabled, GetStaticMetaTypeOf<bool>(), "",
                            META_ATTRIBUTE_StaticField);
    type.AddStaticAttribute("FixedFrameRate", &FixedFrameRate, GetStaticMetaTypeOf<REAL32>(), "",
                            META_ATTRIBUTE_StaticField);
}
