#pragma once

#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/variable_blended_real.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/variable_motion_binding.h"

// One weighted, timed entry of a blender: a binding (of a motion or of another blender), its
// playing time and its fading influence. A channel is heard while its influence is above 0.01.
class VARIABLE_MOTION_CHANNEL : public META_COUNTED_OBJECT
{
public:
    // The influence a channel must pass to be heard.
    static constexpr REAL32 AUDIBLE_INFLUENCE = 0.01f;

    COUNTED_REF_TO_<VARIABLE_MOTION_BINDING> Binding;
    // Playing position in seconds.
    PRIMITIVE_TIME Time;
    // Multiplies every step the channel receives.
    REAL32 TimeFactor;
    VARIABLE_BLENDED_REAL Influence;
    // Multiplies the time advance.
    VARIABLE_BLENDED_REAL Speed;
    // The blend group.
    INT32 Group;
    // The per-field influence weights to apply, -1 for none.
    INT32 InfluenceIndex;
    INT32 OtherInfluenceIndex;
    // How far from the first weight towards the second.
    VARIABLE_BLENDED_REAL OtherInfluencePercentage;

    // A new binding of the motion of the name on the fields.
    VARIABLE_MOTION_CHANNEL(const PRIMITIVE_NAME &motion_name, const VARIABLE_FIELD_BINDING_ARRAY &fields);
    // Holds the binding (or blender).
    explicit VARIABLE_MOTION_CHANNEL(VARIABLE_MOTION_BINDING &binding);
    VARIABLE_MOTION_CHANNEL(const VARIABLE_MOTION_CHANNEL &) = delete;
    VARIABLE_MOTION_CHANNEL &operator=(const VARIABLE_MOTION_CHANNEL &) = delete;

    // Moves the time by step x TimeFactor x Speed (a nested blender's channels first, by the
    // scaled step): a cycling binding wraps by fmod, another one stops at 0 and at its
    // duration. The fades age by the scaled step. A scaled step of 0 changes nothing.
    void Advance(const PRIMITIVE_TIME &step);
    // Fades the influence to the value over the time.
    void SetInfluence(REAL32 value, const PRIMITIVE_TIME &time) { Influence.MoveTo(value, time); }
    // The same, unless the influence already heads for the value.
    void RetargetInfluence(REAL32 value, const PRIMITIVE_TIME &time);
    // Tells whether the influence is above 0.01, not settling.
    bool IsAudible() const { return Influence.PeekValue() > AUDIBLE_INFLUENCE; }

    // The binding's cycling flag.
    bool IsCycling() const { return Binding->ItCycles; }
    // Tells whether the time has reached the binding's duration.
    bool IsFinished() const { return Time >= Binding->GetDuration(); }
    // The binding's name.
    const PRIMITIVE_NAME &GetName() const { return Binding->Name; }
    // The binding's motion, null for a blender.
    VARIABLE_MOTION *GetMotion() const { return Binding->Motion.Get(); }
    // Tells whether the binding has a motion.
    bool HasMotion() const { return !Binding->Motion.IsNull(); }
    // The binding's duration.
    PRIMITIVE_TIME GetDuration() const { return Binding->GetDuration(); }
    // Sets the binding's cycling flag.
    void SetCycling(bool it_cycles) { Binding->SetCycling(it_cycles); }
    // Takes the binding's motion's cycling flag again.
    void ResetCycling() { Binding->ResetCycling(); }

    // Logs the channel's state after the indentation, then the binding's.
    void Dump(INT32 indent, INT32 flag);

    META_DECLARE_CLASS()

private:
    // The values of a new channel.
    void SetDefaults();
};
