/*
 * Plays one entry of a blender: a binding together with its time, speed and influence. Both
 * constructors start from the same defaults and differ only in whether they make the binding or
 * take one. Advance then drives everything that changes over time, passing the step down to nested
 * channels, moving and bounding the time, and ageing the fades last.
 */
#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/variable_motion_channel.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/variable_motion_blender.h"

#include <cmath>

VARIABLE_MOTION_CHANNEL::VARIABLE_MOTION_CHANNEL(const PRIMITIVE_NAME &motion_name,
                                                 const VARIABLE_FIELD_BINDING_ARRAY &fields)
{
    SetDefaults();
    Binding = new VARIABLE_MOTION_BINDING(motion_name, fields);
}

VARIABLE_MOTION_CHANNEL::VARIABLE_MOTION_CHANNEL(VARIABLE_MOTION_BINDING &binding)
{
    SetDefaults();
    // The binding is held, not copied, so a cycling flag set through this channel shows wherever
    // else the binding is used.
    Binding = &binding;
}

void VARIABLE_MOTION_CHANNEL::SetDefaults()
{
    TimeFactor = 1.0f;
    // An influence of 0 is not above AUDIBLE_INFLUENCE, so a new channel stays unheard until its
    // influence is raised.
    Influence = VARIABLE_BLENDED_REAL(0.0f);
    Speed = VARIABLE_BLENDED_REAL(1.0f);
    Group = 0;
    InfluenceIndex = VARIABLE_MOTION_BINDING::NO_INFLUENCE_INDEX;
    OtherInfluenceIndex = VARIABLE_MOTION_BINDING::NO_INFLUENCE_INDEX;
    OtherInfluencePercentage = VARIABLE_BLENDED_REAL(0.0f);
}

void VARIABLE_MOTION_CHANNEL::Advance(const PRIMITIVE_TIME &step)
{
    // With a step of 0.1, TimeFactor 2 and Speed 0.5, the scaled step is 0.2: the time moves by
    // 0.1, while the fades and nested channels receive 0.2.
    const PRIMITIVE_TIME scaled_step = step * TimeFactor;
    if (scaled_step.GetSecondCount() == 0.0f)
        return;
    // The IsBlender test is what makes the cast valid.
    if (Binding->IsBlender())
        static_cast<VARIABLE_MOTION_BLENDER &>(*Binding).AdvanceChannels(scaled_step);
    Time += scaled_step * Speed.GetValue();
    const REAL32 duration = Binding->GetDuration().GetSecondCount();
    const REAL32 seconds = Time.GetSecondCount();
    // A duration of 0 must not reach fmod, which would give NaN; the time is then held at 0
    // instead.
    const bool it_wraps = Binding->ItCycles && duration != 0.0f;
    // A time equal to the duration is kept. Cycling over 2 seconds, 2.05 becomes 0.05, but 2.0
    // stays.
    if (seconds > duration)
        Time.SetSecondCount(it_wraps ? std::fmod(seconds, duration) : duration);
    else if (seconds < 0.0f)
        Time.SetSecondCount(it_wraps ? std::fmod(seconds, duration) : 0.0f);
    Influence.Age(scaled_step);
    Speed.Age(scaled_step);
}

void VARIABLE_MOTION_CHANNEL::RetargetInfluence(REAL32 value, const PRIMITIVE_TIME &time)
{
    // The target is compared, not the current value, so repeating a call leaves a running fade
    // alone and ignores the new time.
    if (Influence.Target != value)
        Influence.MoveTo(value, time);
}

void VARIABLE_MOTION_CHANNEL::Dump(INT32 indent, INT32 flag)
{
    LogIndentation(indent);
    // Unlike IsFinished, this reports a cycling binding as unfinished at any time.
    const bool it_is_finished = !Binding->ItCycles && Time >= Binding->GetDuration();
    LogFormat("%s %s : infl=%f, fd=%d, time=%.2f,     tmfr=%.2f, spd=%.2f, group=%d, infidx=%d, oinfidx=%d, "
              "oinfpct=%f",
              Binding->IsBlender() ? "BLENDER" : "CHANNEL", Binding->Name.GetNameCharacters(),
              double(Influence.PeekValue()), it_is_finished ? 1 : 0, double(Time.GetSecondCount() * 25.0f),
              double(TimeFactor), double(Speed.PeekValue()), Group, InfluenceIndex, OtherInfluenceIndex,
              double(OtherInfluencePercentage.PeekValue()));
    Binding->Dump(indent, flag);
}

META_DEFINE_NAMED_CLASS(VARIABLE_MOTION_CHANNEL, "VARIABLE_MOTION_CHANNEL")
