/*
 * Creates particles in the records of a fixed block at a sampled rate. Start sets the clock origin
 * and must precede Process, which asks PrepareEmission whether this is a time to emit, adds the
 * frame's share to EmissionAccumulator, and spends it one unit per particle, first on free records
 * and then, if the strategy allows, on busy ones. Emit fills a record from the random parameters.
 * IsAlive and HasFinished rest on the same StartTime, sampled durations and EmissionStopTime that
 * PrepareEmission maintains.
 */
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_emitter.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_emitter_shape_box.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_manager.h"

#include <cmath>

namespace
{
// The strategies that reuse busy records.
constexpr INT32 LEAST_REMAINING_LIFETIME_STRATEGY = 1;
// With a strategy other than these two, busy records are left alone.
constexpr INT32 RANDOM_RECORD_STRATEGY = 2;

// The record with the least remaining lifetime, alive or not; the lowest index on ties.
INT32 FindLeastRemainingLifetime(const GRAPHIC_PARTICLE_SET &particle_set)
{
    // The caller has to rule out an empty set, for which index 0 would be returned as well.
    INT32 found_index = 0;
    for (INT32 index = 1; index < particle_set.ParticleCount; ++index)
    {
        if (particle_set.ParticleArray[index].RemainingLifetime.GetSecondCount() <
            particle_set.ParticleArray[found_index].RemainingLifetime.GetSecondCount())
            found_index = index;
    }
    return found_index;
}

// One channel of the HSL conversion for the channel's hue t.
REAL32 GetHslChannel(REAL32 p, REAL32 q, REAL32 t)
{
    // Over t from 0 to 1 the channel climbs from p to q up to 1/6, stays at q up to 1/2, falls
    // back to p at 2/3 and remains there. The caller wraps t into that range.
    if (t < 0.16666667f)
        return p + (q - p) * 6.0f * t;
    if (t < 0.5f)
        return q;
    if (t < 0.6666667f)
        return p + (q - p) * (0.6666667f - t) * 6.0f;
    return p;
}
} // namespace

// Lifetime and emission duration are both 60, so a looping emitter has no pause between cycles. A
// rate of 10 with a particle lifetime of 5 settles at about 50 live particles, if the block has
// room for them.
GRAPHIC_PARTICLE_SYSTEM_EMITTER::GRAPHIC_PARTICLE_SYSTEM_EMITTER()
    : ItIsLooping(true), ItIsHslColor(false), EmitterLifetime(60.0f), EmissionDuration(60.0f),
      ParticleLifetime(5.0f),
      ReuseStrategy(GRAPHIC_PARTICLE_REUSE_STRATEGY(LEAST_REMAINING_LIFETIME_STRATEGY)),
      ParticleAirResistance(GRAPHIC_PARTICLE_AIR_RESISTANCE(0)),
      EmitterShape(new GRAPHIC_PARTICLE_EMITTER_SHAPE_BOX()), Color(MATH_VECTOR_4(1.0f, 1.0f, 1.0f, 1.0f)),
      Direction(MATH_VECTOR_3(0.0f, 1.0f, 0.0f), MATH_VECTOR_3(0.2f, 0.0f, 0.2f)), EmissionSpeed(10.0f),
      Rotation(0.0f), EmissionRate(10.0f), Size(0.2f), StartTime(0.0f), SampledEmitterLifetime(0.0f),
      SampledEmissionDuration(0.0f), EmissionStopTime(0.0f), EmissionAccumulator(0.0f)
{
}

GRAPHIC_PARTICLE_SYSTEM_EMITTER::~GRAPHIC_PARTICLE_SYSTEM_EMITTER() = default;

void GRAPHIC_PARTICLE_SYSTEM_EMITTER::Start(GRAPHIC_PARTICLE_SYSTEM &system)
{
    GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT::Start(system);
    StartTime = GRAPHIC_PARTICLE_SYSTEM_MANAGER::GetClockTime();
    PRIMITIVE_TIME sample;
    EmissionDuration.Sample(sample);
    SampledEmissionDuration = sample.GetSecondCount();
    EmitterLifetime.Sample(sample);
    SampledEmitterLifetime = sample.GetSecondCount();
    // Starting with a full unit makes the first emitting frame produce a particle at once instead
    // of waiting for the rate to add one up.
    EmissionAccumulator = 1.0f;
}

void GRAPHIC_PARTICLE_SYSTEM_EMITTER::Process(GRAPHIC_PARTICLE_SET &particle_set)
{
    REAL32 elapsed_time;
    // Returning before the accumulator is touched keeps a pause from building up particles that
    // would burst out afterwards.
    if (!PrepareEmission(elapsed_time))
        return;
    EmissionStopTime = 0.0f;
    REAL32 rate;
    EmissionRate.Sample(rate, elapsed_time);
    // The fraction carries over between frames: a rate of 10 and a step of 0.05 add 0.5, which
    // gives one particle every second frame.
    EmissionAccumulator += rate * GRAPHIC_PARTICLE_SYSTEM_MANAGER::GetClockStep();
    if (EmissionAccumulator >= 1.0f)
        EmitIntoFreeRecords(particle_set, elapsed_time);
    // Free records come first, so a living particle is replaced only once none is left. If the
    // accumulator is already below 1, this call does nothing.
    EmitIntoReusedRecords(particle_set, elapsed_time);
}

bool GRAPHIC_PARTICLE_SYSTEM_EMITTER::IsAlive() const
{
    // The last particles may outlive the emitter: a lifetime of 60 and a maximum particle lifetime
    // of 5 keep it alive until 65 seconds.
    return ItIsLooping || SampledEmitterLifetime + GetMaximumParticleLifetime() > GetElapsedTime();
}

bool GRAPHIC_PARTICLE_SYSTEM_EMITTER::HasFinished() const
{
    const REAL32 elapsed_time = GetElapsedTime();
    // EmissionStopTime is 0 while emitting, so the second test alone would succeed too early,
    // after just one particle lifetime. The first one holds it back until the emission duration is
    // over.
    return elapsed_time > SampledEmissionDuration &&
           elapsed_time > EmissionStopTime + GetMaximumParticleLifetime();
}

REAL32 GRAPHIC_PARTICLE_SYSTEM_EMITTER::GetElapsedTime() const
{
    return GRAPHIC_PARTICLE_SYSTEM_MANAGER::GetClockTime() - StartTime;
}

// Expects hue, saturation and lightness between 0 and 1 in X, Y and Z, and leaves W as it is. Hue
// 0, saturation 1 and lightness 0.5 give q = 1 and p = 0, hence red (1, 0, 0) up to rounding.
void GRAPHIC_PARTICLE_SYSTEM_EMITTER::ConvertHslToRgb(MATH_VECTOR_4 &color)
{
    const REAL32 hue = color.X;
    const REAL32 saturation = color.Y;
    const REAL32 lightness = color.Z;
    if (saturation == 0.0f)
    {
        color.X = color.Y = color.Z = lightness;
        return;
    }
    const REAL32 q =
        lightness < 0.5f ? lightness * (1.0f + saturation) : lightness + saturation - lightness * saturation;
    const REAL32 p = 2.0f * lightness - q;
    // Red and blue look up the same curve a third of a turn ahead of and behind green, wrapped
    // back into 0 to 1.
    REAL32 red_hue = hue + 0.33333334f;
    if (red_hue > 1.0f)
        red_hue -= 1.0f;
    REAL32 blue_hue = hue - 0.33333334f;
    if (blue_hue < 0.0f)
        blue_hue += 1.0f;
    color.X = GetHslChannel(p, q, red_hue);
    color.Y = GetHslChannel(p, q, hue);
    color.Z = GetHslChannel(p, q, blue_hue);
}

bool GRAPHIC_PARTICLE_SYSTEM_EMITTER::PrepareEmission(REAL32 &elapsed_time)
{
    PRIMITIVE_TIME sample;
    // Both durations are sampled anew on each call, so with random parameters the limits tested
    // below can move from frame to frame.
    EmissionDuration.Sample(sample);
    SampledEmissionDuration = sample.GetSecondCount();
    EmitterLifetime.Sample(sample);
    SampledEmitterLifetime = sample.GetSecondCount();
    elapsed_time = GetElapsedTime();
    if (elapsed_time <= SampledEmissionDuration)
        return true;
    // Between the emission duration and the lifetime a looping emitter rests: with 20 and 60 it
    // emits up to second 20 and resumes after second 60.
    if (elapsed_time > SampledEmitterLifetime && ItIsLooping)
    {
        // The overshoot is kept so that cycles do not drift: at 61 seconds with a lifetime of 60,
        // the new cycle is already 1 second old. Moving StartTime makes GetElapsedTime agree with
        // the value returned.
        elapsed_time -= SampledEmitterLifetime;
        StartTime = GRAPHIC_PARTICLE_SYSTEM_MANAGER::GetClockTime() - elapsed_time;
        return true;
    }
    // Only the first idle call records the time, as 0 stands for not stopped; Process resets it
    // when emission resumes.
    if (EmissionStopTime == 0.0f)
        EmissionStopTime = elapsed_time;
    return false;
}

// Needs an accumulator of at least 1 on entry, because the first free record is filled before the
// value is tested.
void GRAPHIC_PARTICLE_SYSTEM_EMITTER::EmitIntoFreeRecords(GRAPHIC_PARTICLE_SET &particle_set,
                                                          REAL32 elapsed_time)
{
    for (INT32 index = 0; index < particle_set.ParticleCount; ++index)
    {
        GRAPHIC_PARTICLE &particle = particle_set.ParticleArray[index];
        if (particle.Mask != 0)
            continue;
        Emit(particle, elapsed_time);
        EmissionAccumulator -= 1.0f;
        if (EmissionAccumulator < 1.0f)
            return;
    }
}

void GRAPHIC_PARTICLE_SYSTEM_EMITTER::EmitIntoReusedRecords(GRAPHIC_PARTICLE_SET &particle_set,
                                                            REAL32 elapsed_time)
{
    const INT32 strategy = INT32(ReuseStrategy);
    // When this returns early, the unspent units stay in the accumulator and go to records that
    // become free in later frames. An empty block must stop here, since both choices below index
    // the array.
    if ((strategy != LEAST_REMAINING_LIFETIME_STRATEGY && strategy != RANDOM_RECORD_STRATEGY) ||
        particle_set.ParticleCount == 0)
        return;
    // Reusing more records than the block holds in one frame only overwrites this frame's own
    // particles: past that, the surplus is dropped rather than spun through.
    for (INT32 emission = 0; EmissionAccumulator >= 1.0f; ++emission)
    {
        if (emission == particle_set.ParticleCount)
        {
            // Only the whole units are dropped: 7.25 becomes 0.25, so the rhythm of the emission
            // is kept.
            EmissionAccumulator -= std::floor(EmissionAccumulator);
            return;
        }
        INT32 index;
        if (strategy == LEAST_REMAINING_LIFETIME_STRATEGY)
            index = FindLeastRemainingLifetime(particle_set);
        else
        {
            index = INT32(GetRandomReal() * REAL32(particle_set.ParticleCount));
            // A random value of 1 would give an index one past the last record.
            if (index >= particle_set.ParticleCount)
                index = particle_set.ParticleCount - 1;
        }
        Emit(particle_set.ParticleArray[index], elapsed_time);
        EmissionAccumulator -= 1.0f;
    }
}

void GRAPHIC_PARTICLE_SYSTEM_EMITTER::Emit(GRAPHIC_PARTICLE &particle, REAL32 elapsed_time) const
{
    // A reused record may still carry the world flag of its previous particle.
    particle.Flags = 0;
    particle.Mask = MaskIndex;
    MATH_VECTOR_3 position(0.0f, 0.0f, 0.0f);
    if (!EmitterShape.IsNull())
        EmitterShape->SamplePosition(position);
    if (!TransformNode.IsNull())
        position = position + GetTransformOffset();
    particle.Position = position;
    if (!ItIsLocal)
    {
        particle.Flags = GRAPHIC_PARTICLE::WORLD_FLAG;
        particle.WorldPosition = position;
    }
    MATH_VECTOR_3 velocity;
    // The parameters receive the time within the current cycle, so whatever they vary over time
    // starts again with each loop.
    Direction.Sample(velocity, elapsed_time);
    const REAL32 squared_length = velocity.X * velocity.X + velocity.Y * velocity.Y + velocity.Z * velocity.Z;
    // A length up to about 1e-6 counts as no direction, which avoids dividing by almost zero; such
    // a particle has no velocity whatever the speed. Vectors already close to unit length skip the
    // square root. Otherwise (0, 3, 4) becomes (0, 0.6, 0.8), and a speed of 10 makes it (0, 6,
    // 8).
    if (squared_length >= -1e-12f && squared_length <= 1e-12f)
        velocity = MATH_VECTOR_3(0.0f, 0.0f, 0.0f);
    else if (squared_length < 0.999998f || squared_length > 1.000002f)
    {
        const REAL32 length = std::sqrt(squared_length);
        velocity = MATH_VECTOR_3(velocity.X / length, velocity.Y / length, velocity.Z / length);
    }
    REAL32 speed;
    EmissionSpeed.Sample(speed, elapsed_time);
    particle.Velocity = MATH_VECTOR_3(velocity.X * speed, velocity.Y * speed, velocity.Z * speed);
    Color.Sample(particle.Color, elapsed_time);
    // The conversion follows the sampling, so random variation acts on hue, saturation and
    // lightness and not on the RGB channels.
    if (ItIsHslColor)
        ConvertHslToRgb(particle.Color);
    Rotation.Sample(particle.Rotation, elapsed_time);
    Size.Sample(particle.Size, elapsed_time);
    ParticleLifetime.Sample(particle.Lifetime, elapsed_time);
    // The remaining lifetime starts out full; it is also what the least-remaining strategy
    // compares when it picks a record to reuse.
    particle.RemainingLifetime = particle.Lifetime;
    particle.AirResistance = ParticleAirResistance;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_PARTICLE_SYSTEM_EMITTER)

void GRAPHIC_PARTICLE_SYSTEM_EMITTER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_PARTICLE_SYSTEM_EMITTER", sizeof(GRAPHIC_PARTICLE_SYSTEM_EMITTER),
                        GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT::GetStaticMetaType());
}

// The start time, sampled durations, stop time and accumulator are left out, being running state
// that Start and Process set again.
void GRAPHIC_PARTICLE_SYSTEM_EMITTER::RegisterMetaMembers(META_TYPE &type)
{
    typedef GRAPHIC_PARTICLE_SYSTEM_EMITTER OBJECT;
    struct ATTRIBUTE
    {
        const char *Name;
        uintptr_t Offset;
        META_TYPE *Type;
    };
    META_TYPE *const flag = GetStaticMetaTypeOf<bool>();
    META_TYPE *const time = MATH_RANDOM_TIME_PARAMETER::GetStaticMetaType();
    META_TYPE *const real = MATH_RANDOM_REAL_PARAMETER::GetStaticMetaType();
    // Offsets carry no type, so the compiler cannot check that the type in a row fits its member;
    // the two must be changed together.
    const ATTRIBUTE attributes[] = {
        {"ItIsLooping", META_FIELD_OFFSET(OBJECT, ItIsLooping), flag},
        {"ItIsHslColor", META_FIELD_OFFSET(OBJECT, ItIsHslColor), flag},
        {"EmitterLifetime", META_FIELD_OFFSET(OBJECT, EmitterLifetime), time},
        {"EmissionDuration", META_FIELD_OFFSET(OBJECT, EmissionDuration), time},
        {"ParticleLifetime", META_FIELD_OFFSET(OBJECT, ParticleLifetime), time},
        {"ReuseStrategy", META_FIELD_OFFSET(OBJECT, ReuseStrategy),
         GetStaticMetaTypeOf<GRAPHIC_PARTICLE_REUSE_STRATEGY>()},
        {"ParticleAirResistance", META_FIELD_OFFSET(OBJECT, ParticleAirResistance),
         GetStaticMetaTypeOf<GRAPHIC_PARTICLE_AIR_RESISTANCE>()},
        {"EmitterShape", META_FIELD_OFFSET(OBJECT, EmitterShape),
         GRAPHIC_PARTICLE_EMITTER_SHAPE_REF::GetStaticMetaType()},
        {"Color", META_FIELD_OFFSET(OBJECT, Color), MATH_RANDOM_COLOR_PARAMETER::GetStaticMetaType()},
        {"Direction", META_FIELD_OFFSET(OBJECT, Direction),
         MATH_RANDOM_VECTOR_PARAMETER::GetStaticMetaType()},
        {"EmissionSpeed", META_FIELD_OFFSET(OBJECT, EmissionSpeed), real},
        {"Rotation", META_FIELD_OFFSET(OBJECT, Rotation), real},
        {"EmissionRate", META_FIELD_OFFSET(OBJECT, EmissionRate), real},
        {"Size", META_FIELD_OFFSET(OBJECT, Size), real}};
    for (const ATTRIBUTE &attribute : attributes)
        type.AddAttribute(attribute.Name, attribute.Offset, attribute.Type, META_TEXT(),
                          META_ATTRIBUTE_PersistentField);
}
