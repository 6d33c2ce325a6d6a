/*
 * Runs a particle system from loading to drawing. Reading a system checks its pipeline and asks
 * the manager for a block of records; taking the block frees the records, gathers the visualizers
 * and starts the chain. Each update then moves and ages the live particles before the pipeline
 * objects work on the same records, and drawing passes the visualizers' render nodes to the
 * current target. The record mask is the shared state that ties these steps together: 0 marks a
 * record as free.
 */
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_stream.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_hierarchy_node.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_emitter.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_manager.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"

namespace
{
// The longest chain a system may have; a longer one is taken for a loop.
constexpr INT32 MAXIMUM_PIPELINE_LENGTH = 1024;
// Applied once per update whatever the length of the step, so the slowing depends on the update
// rate: after 10 updates about 0.60 of the speed is left.
constexpr REAL32 DAMPING_FACTOR = 0.95f;
constexpr REAL32 UNBOUNDED_EXTENT = 1000000.0f;

// Infinity minus itself and NaN minus itself both give NaN, which never equals 0, so only finite
// values pass. This relies on strict floating-point rules; an option that lets the compiler assume
// finite numbers would defeat it.
bool IsFinite(REAL32 value)
{
    return value - value == 0.0f;
}

// The name of the stream's file, for error messages.
std::string GetStreamName(META_STREAM &stream)
{
    // The cast gives null for a stream that is not a persistent one; that case and an empty path
    // share the generic name below.
    const PERSISTENT_STREAM *persistent_stream = dynamic_cast<const PERSISTENT_STREAM *>(&stream);
    if (persistent_stream != nullptr && persistent_stream->GetFilePath().GetCharacterCount() > 0)
        return persistent_stream->GetFilePath().GetCharacters();
    return "a stream";
}
} // namespace

GRAPHIC_PARTICLE_SYSTEM::GRAPHIC_PARTICLE_SYSTEM()
    : RunUpdatesWhenNotVisible(false),
      BoundingBox(MATH_VECTOR_3(-UNBOUNDED_EXTENT, -UNBOUNDED_EXTENT, -UNBOUNDED_EXTENT),
                  MATH_VECTOR_3(UNBOUNDED_EXTENT, UNBOUNDED_EXTENT, UNBOUNDED_EXTENT)),
      ItIsLocal(false), ItHasBlending(true), SourceBlendFunction(GRAPHIC_BLEND_FUNCTION_One),
      DestinationBlendFunction(GRAPHIC_BLEND_FUNCTION_One)
{
    SetRootNode(new SPATIAL_DYNAMIC_HIERARCHY_NODE());
    SetBoundingSphere(GEOMETRIC_SPHERE(MATH_VECTOR_3(0.0f, 0.0f, 0.0f), UNBOUNDED_EXTENT));
}

GRAPHIC_PARTICLE_SYSTEM::~GRAPHIC_PARTICLE_SYSTEM()
{
    // The list holds counted references to objects of the chain, so it is emptied before the
    // system lets go of the root.
    VisualizerList.SetItemCount(0);
    RootPipelineObject = nullptr;
}

// The system keeps only the pointer and the count and never deletes the block, so the block must
// stay valid until ClearParticleBlock or another call replaces it.
void GRAPHIC_PARTICLE_SYSTEM::SetParticleBlock(GRAPHIC_PARTICLE *block, INT32 count)
{
    ParticleSet.ParticleArray = block;
    ParticleSet.ParticleCount = count;
    // Only the mask is reset; the other fields keep whatever the memory held and mean nothing
    // until a particle is emitted into the record.
    for (INT32 index = 0; index < count; ++index)
        block[index].Mask = 0;
    // The list is filled before Start runs, so it already matches the chain when the pipeline
    // objects are started.
    CollectVisualizers();
    if (!RootPipelineObject.IsNull())
        RootPipelineObject->Start(*this);
}

void GRAPHIC_PARTICLE_SYSTEM::ClearParticleBlock()
{
    // A null array with a count of 0 makes the loops over the records end at once. The visualizer
    // list is left as it is.
    ParticleSet = GRAPHIC_PARTICLE_SET();
}

void GRAPHIC_PARTICLE_SYSTEM::UpdateParticles()
{
    SPATIAL_DYNAMIC_OBJECT::Update();
    // Integration comes before the pipeline, so a velocity changed by a modifier moves the
    // particle only at the next update. It also comes before the emitter test, so remaining
    // particles go on moving and aging once the emitter is no longer alive.
    IntegrateParticles(GRAPHIC_PARTICLE_SYSTEM_MANAGER::GetClockStep());
    GRAPHIC_PARTICLE_SYSTEM_EMITTER *emitter = GetRootEmitter();
    if (emitter == nullptr || !emitter->IsAlive())
        return;
    RunPipeline(emitter);
}

void GRAPHIC_PARTICLE_SYSTEM::RunPipeline(GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT *first_object)
{
    const GRAPHIC_PARTICLE_SYSTEM_EMITTER *emitter = GetRootEmitter();
    GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT *object = first_object;
    // The step limit ends the walk even if the chain loops back on itself.
    for (INT32 step = 0; object != nullptr && step < MAXIMUM_PIPELINE_LENGTH; ++step)
    {
        object->Process(ParticleSet);
        // Tested after Process, so the emitter has done its work for this update; the modifiers
        // and visualizers behind it are then skipped.
        if (object == emitter && emitter->HasFinished())
            return;
        // Only the link at index 0 is followed, which makes the pipeline a single chain.
        object = object->HasNextPipelineObject(0) ? object->GetNextPipelineObject(0) : nullptr;
    }
}

void GRAPHIC_PARTICLE_SYSTEM::AddRenderNodes()
{
    if (!ItIsVisible.GetValue())
        return;
    GRAPHIC_RENDER_TARGET &target = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget();
    for (INT32 index = 0; index < VisualizerList.GetItemCount(); ++index)
    {
        const GRAPHIC_PARTICLE_SYSTEM_VISUALIZER &visualizer = *VisualizerList[index];
        for (INT32 node_index = 0; node_index < visualizer.GetRenderNodeCount(); ++node_index)
        {
            GRAPHIC_RENDER_NODE *node = visualizer.GetRenderNode(node_index);
            // A visualizer may return null for a node, which is skipped.
            if (node != nullptr)
                target.AddRenderNode(*node);
        }
    }
}

GRAPHIC_PARTICLE_SYSTEM_EMITTER *GRAPHIC_PARTICLE_SYSTEM::GetRootEmitter() const
{
    return RootPipelineObject.Get();
}

bool GRAPHIC_PARTICLE_SYSTEM::FindRegistrationFault(std::string &reason) const
{
    const GRAPHIC_PARTICLE_SYSTEM_EMITTER *emitter = GetRootEmitter();
    if (emitter == nullptr)
    {
        reason = "no root emitter";
        return true;
    }
    const GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT *object = emitter;
    INT32 length = 0;
    for (; object != nullptr && length <= MAXIMUM_PIPELINE_LENGTH; ++length)
        object = object->HasNextPipelineObject(0) ? object->GetNextPipelineObject(0) : nullptr;
    // A loop never reaches null, so a pointer still set after the bounded walk means the chain has
    // no end in reach.
    if (object != nullptr)
    {
        reason = "the pipeline loops or is longer than 1024 objects";
        return true;
    }
    // Every entry is computed before the loop, and the first fault in table order is the one
    // reported. For the three times, neither the first base value nor the maximum may be negative;
    // a negative emission speed is accepted.
    const struct
    {
        const char *Name;
        bool ItIsFinite;
        bool ItIsNegative;
    } value_table[] = {
        {"emission rate", emitter->EmissionRate.IsFinite(), emitter->EmissionRate.GetMaximum() < 0.0f},
        {"emitter lifetime", emitter->EmitterLifetime.IsFinite(),
         emitter->EmitterLifetime.BaseArray[0] < 0.0f ||
             emitter->EmitterLifetime.GetMaximum().GetSecondCount() < 0.0f},
        {"emission duration", emitter->EmissionDuration.IsFinite(),
         emitter->EmissionDuration.BaseArray[0] < 0.0f ||
             emitter->EmissionDuration.GetMaximum().GetSecondCount() < 0.0f},
        {"particle lifetime", emitter->ParticleLifetime.IsFinite(),
         emitter->ParticleLifetime.BaseArray[0] < 0.0f ||
             emitter->ParticleLifetime.GetMaximum().GetSecondCount() < 0.0f},
        {"emission speed", emitter->EmissionSpeed.IsFinite(), false}};
    for (const auto &value : value_table)
    {
        if (!value.ItIsFinite || value.ItIsNegative)
        {
            reason =
                std::string("the ") + value.Name + (value.ItIsFinite ? " is negative" : " is not finite");
            return true;
        }
    }
    // Both factors can be finite and their product still overflow: 1e30 times 1e30 is far above
    // the largest REAL32, about 3.4e38.
    if (!IsFinite(emitter->EmissionRate.GetMaximum() * emitter->GetMaximumParticleLifetime()))
    {
        reason = "the emission rate times the particle lifetime is not finite";
        return true;
    }
    return false;
}

void GRAPHIC_PARTICLE_SYSTEM::Serialize(META_STREAM &stream)
{
    if (IsErrorPending())
        return;
    GetStaticMetaType()->META_TYPE::Serialize(this, stream);
    // Writing ends here. A system read without a root is accepted as it is and simply gets no
    // block.
    if (stream.ItIsOutput() || IsErrorPending() || RootPipelineObject.IsNull())
        return;
    std::string reason;
    // The block is requested only when no fault was found, and a manager instance must be in place
    // by then.
    if (FindRegistrationFault(reason) ||
        !GRAPHIC_PARTICLE_SYSTEM_MANAGER::GetInstance()->AllocateParticleBlock(*this))
    {
        // An empty reason means the allocation failed, so its message is copied before the pending
        // error is cleared, then raised again with the system and the stream named.
        if (reason.empty() && IsErrorPending())
            reason = GetPendingError()->GetMessage();
        ClearPendingError();
        // A system named smoke gives: particle system "smoke" in a stream: the emission rate is
        // negative. Without a name the quoted part is left out.
        const std::string name = RootNode.IsNull() ? std::string() : RootNode->Name.GetText().GetCharacters();
        const std::string message = "particle system " +
                                    (name.empty() ? std::string() : "\"" + name + "\" ") + "in " +
                                    GetStreamName(stream) + ": " + reason;
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, message.c_str());
    }
}

void GRAPHIC_PARTICLE_SYSTEM::IntegrateParticles(REAL32 time_step)
{
    for (INT32 index = 0; index < ParticleSet.ParticleCount; ++index)
    {
        GRAPHIC_PARTICLE &particle = ParticleSet.ParticleArray[index];
        if (particle.Mask == 0)
            continue;
        const MATH_VECTOR_3 movement(particle.Velocity.X * time_step, particle.Velocity.Y * time_step,
                                     particle.Velocity.Z * time_step);
        // A world particle keeps both ends of its step. With WorldPosition.X 2, velocity 5 and a
        // step of 0.02, Position.X becomes 2 and WorldPosition.X 2.1; a local particle only has
        // its Position moved.
        if (particle.IsWorldParticle())
        {
            particle.Position = particle.WorldPosition;
            particle.WorldPosition = particle.WorldPosition + movement;
        }
        else
            particle.Position = particle.Position + movement;
        particle.RemainingLifetime = PRIMITIVE_TIME(particle.RemainingLifetime.GetSecondCount() - time_step);
        // A particle at exactly 0 survives. With 0.05 left and steps of 0.02 it goes to 0.03, 0.01
        // and -0.01, and dies at the third update. Damping follows the movement, so it first shows
        // in the next step.
        if (particle.RemainingLifetime.GetSecondCount() < 0.0f)
            particle.Mask = 0;
        else if (INT32(particle.AirResistance) == 1)
            particle.Velocity =
                MATH_VECTOR_3(particle.Velocity.X * DAMPING_FACTOR, particle.Velocity.Y * DAMPING_FACTOR,
                              particle.Velocity.Z * DAMPING_FACTOR);
    }
}

void GRAPHIC_PARTICLE_SYSTEM::CollectVisualizers()
{
    // Emptied first because a system can be given a block more than once, and its visualizers
    // would otherwise be listed and drawn twice.
    VisualizerList.SetItemCount(0);
    const META_TYPE *visualizer_type = GRAPHIC_PARTICLE_SYSTEM_VISUALIZER::GetStaticMetaType();
    GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT *object = RootPipelineObject.Get();
    for (INT32 step = 0; object != nullptr && step < MAXIMUM_PIPELINE_LENGTH; ++step)
    {
        // The kind test makes the static cast below valid, and it is what tells visualizers from
        // the other objects of the chain.
        if (object->IsKindOf(visualizer_type))
            VisualizerList.AppendItem(COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM_VISUALIZER>(
                static_cast<GRAPHIC_PARTICLE_SYSTEM_VISUALIZER *>(object)));
        object = object->HasNextPipelineObject(0) ? object->GetNextPipelineObject(0) : nullptr;
    }
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_PARTICLE_SYSTEM)

void GRAPHIC_PARTICLE_SYSTEM::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_PARTICLE_SYSTEM", sizeof(GRAPHIC_PARTICLE_SYSTEM),
                        GRAPHIC_DYNAMIC_OBJECT::GetStaticMetaType());
}

void GRAPHIC_PARTICLE_SYSTEM::RegisterMetaMembers(META_TYPE &type)
{
    typedef GRAPHIC_PARTICLE_SYSTEM OBJECT;
    struct ATTRIBUTE
    {
        const char *Name;
        uintptr_t Offset;
        META_TYPE *Type;
    };
    META_TYPE *const flag = GetStaticMetaTypeOf<bool>();
    META_TYPE *const blend = GetStaticMetaTypeOf<GRAPHIC_BLEND_FUNCTION>();
    // The block and the visualizer list are not registered: they are rebuilt when a system that
    // was read gets its block.
    const ATTRIBUTE attributes[] = {
        {"RootPipelineObject", META_FIELD_OFFSET(OBJECT, RootPipelineObject),
         GRAPHIC_PARTICLE_SYSTEM_EMITTER_REF::GetStaticMetaType()},
        {"RunUpdatesWhenNotVisible", META_FIELD_OFFSET(OBJECT, RunUpdatesWhenNotVisible), flag},
        {"RunUpFrontTime", META_FIELD_OFFSET(OBJECT, RunUpFrontTime), PRIMITIVE_TIME::GetStaticMetaType()},
        {"BoundingBox", META_FIELD_OFFSET(OBJECT, BoundingBox), GEOMETRIC_BOX::GetStaticMetaType()},
        {"ItIsLocal", META_FIELD_OFFSET(OBJECT, ItIsLocal), flag},
        {"ItHasBlending", META_FIELD_OFFSET(OBJECT, ItHasBlending), flag},
        {"SourceBlendFunction", META_FIELD_OFFSET(OBJECT, SourceBlendFunction), blend},
        {"DestinationBlendFunction", META_FIELD_OFFSET(OBJECT, DestinationBlendFunction), blend}};
    for (const ATTRIBUTE &attribute : attributes)
        type.AddAttribute(attribute.Name, attribute.Offset, attribute.Type, META_TEXT(),
                          META_ATTRIBUTE_PersistentField);
}
