#pragma once

#include "KERNEL/COMMON/MATH/math_random_color_parameter.h"
#include "KERNEL/COMMON/MATH/math_random_real_parameter.h"
#include "KERNEL/COMMON/MATH/math_random_time_parameter.h"
#include "KERNEL/COMMON/MATH/math_random_vector_parameter.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_emitter_shape_ref.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_reuse_strategy.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_pipeline_object.h"

// The head of a particle system's pipeline: every frame it adds the sampled rate times the step
// to its accumulator and emits one particle per whole unit, into free records first, then, by
// its reuse strategy, into busy ones. It emits for the sampled emission duration D of each
// emitter lifetime L, restarting every L when looping. Its random draws follow one fixed order,
// so a replayed generator emits the same particles.
class GRAPHIC_PARTICLE_SYSTEM_EMITTER : public GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT
{
public:
    bool ItIsLooping;
    // The colour is read as hue, saturation, lightness and alpha.
    bool ItIsHslColor;
    MATH_RANDOM_TIME_PARAMETER EmitterLifetime;
    MATH_RANDOM_TIME_PARAMETER EmissionDuration;
    MATH_RANDOM_TIME_PARAMETER ParticleLifetime;
    GRAPHIC_PARTICLE_REUSE_STRATEGY ReuseStrategy;
    GRAPHIC_PARTICLE_AIR_RESISTANCE ParticleAirResistance;
    GRAPHIC_PARTICLE_EMITTER_SHAPE_REF EmitterShape;
    MATH_RANDOM_COLOR_PARAMETER Color;
    MATH_RANDOM_VECTOR_PARAMETER Direction;
    MATH_RANDOM_REAL_PARAMETER EmissionSpeed;
    MATH_RANDOM_REAL_PARAMETER Rotation;
    // Particles per second.
    MATH_RANDOM_REAL_PARAMETER EmissionRate;
    MATH_RANDOM_REAL_PARAMETER Size;

    // Looping, RGB, lifetimes 60 s, 60 s and 5 s, strategy 1, no air resistance, a box from
    // (-1, -1, -1) to (1, 1, 1), white, direction (0, 1, 0) scaled (0.2, 0, 0.2), speed 10,
    // rotation 0, rate 10, size 0.2; the run-time state 0.
    GRAPHIC_PARTICLE_SYSTEM_EMITTER();
    ~GRAPHIC_PARTICLE_SYSTEM_EMITTER() override;

    // Passes Start down the chain, then takes the clock time as start time, samples D and L and
    // sets the accumulator to 1, so that the first Process emits.
    void Start(GRAPHIC_PARTICLE_SYSTEM &system) override;
    // Emits this frame's particles; it neither moves nor ages them.
    void Process(GRAPHIC_PARTICLE_SET &particle_set) override;

    // True when looping, else while L + Pmax is beyond the elapsed time.
    bool IsAlive() const;
    // True once the elapsed time is past D and past the stop time + Pmax.
    bool HasFinished() const;
    // Pmax: the maximum of ParticleLifetime, in seconds.
    REAL32 GetMaximumParticleLifetime() const { return ParticleLifetime.GetMaximum().GetSecondCount(); }
    // The clock time less the start time, in seconds.
    REAL32 GetElapsedTime() const;
    // Reads the emitter's run-time state: start time, L, D, stop time (seconds) and accumulator.
    REAL32 GetStartTime() const { return StartTime; }
    REAL32 GetSampledEmitterLifetime() const { return SampledEmitterLifetime; }
    REAL32 GetSampledEmissionDuration() const { return SampledEmissionDuration; }
    REAL32 GetEmissionStopTime() const { return EmissionStopTime; }
    REAL32 GetEmissionAccumulator() const { return EmissionAccumulator; }

    // Turns hue, saturation, lightness and alpha, each in [0, 1], into red, green, blue and alpha,
    // in place.
    static void ConvertHslToRgb(MATH_VECTOR_4 &color);

    GRAPHIC_DECLARE_CLASS()
    // Registers the attributes from ItIsLooping to Size, persistent.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    REAL32 StartTime;
    REAL32 SampledEmitterLifetime;
    REAL32 SampledEmissionDuration;
    REAL32 EmissionStopTime;
    REAL32 EmissionAccumulator;

    // Steps 1 to 3 of a frame: resamples D and L, restarts a looping emitter past L; false when
    // emission is over for this frame (the stop time recorded). Gives the elapsed time.
    bool PrepareEmission(REAL32 &elapsed_time);
    // Emits into the free records, in index order, while the accumulator holds a whole unit.
    void EmitIntoFreeRecords(GRAPHIC_PARTICLE_SET &particle_set, REAL32 elapsed_time);
    // Emits into busy records chosen by the strategy while the accumulator holds a whole unit.
    void EmitIntoReusedRecords(GRAPHIC_PARTICLE_SET &particle_set, REAL32 elapsed_time);
    // Fills the record as a new particle, drawing in the fixed order.
    void Emit(GRAPHIC_PARTICLE &particle, REAL32 elapsed_time) const;
};
