/*
 * Adds a place and a velocity to a sound and sends them to its channel at each update. Update
 * calls the virtual TrackNode, which runs the base update with its effects before it reads the
 * node.
 */
#include "MEDIA/COMMON/AUDIO/SOUND/audio_spatial_sound.h"

#include "HOST/SOUND/host_sound_channel.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

AUDIO_SPATIAL_SOUND::AUDIO_SPATIAL_SOUND(INT32 channel)
    : AUDIO_SOUND(channel), PreviousPosition(0.0f, 0.0f, 0.0f), Position(0.0f, 0.0f, 0.0f),
      Velocity(0.0f, 0.0f, 0.0f), HasPreviousPosition(false)
{
}

void AUDIO_SPATIAL_SOUND::Update(const PRIMITIVE_TIME &step)
{
    TrackNode(step);
    if (HasChannel())
        SetHostSound3DAttributes(Channel, &Position.X, &Velocity.X);
}

void AUDIO_SPATIAL_SOUND::TrackNode(const PRIMITIVE_TIME &step)
{
    // Comes before the node check so that effects also run on a sound that follows nothing.
    AUDIO_SOUND::Update(step);
    if (!Node.IsValid())
        return;
    Position = Node->GetWorldMatrix().GetTranslation();
    // A first position alone gives no velocity; measuring from the origin would show a false jump.
    if (HasPreviousPosition)
    {
        if (step.GetSecondCount() != 0.0f)
            Velocity = (Position - PreviousPosition) * (1.0f / step.GetSecondCount());
    }
    else
        HasPreviousPosition = true;
    PreviousPosition = Position;
}

META_DEFINE_CLASS_BUILDER(AUDIO_SPATIAL_SOUND)

void AUDIO_SPATIAL_SOUND::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "AUDIO_SPATIAL_SOUND", sizeof(AUDIO_SPATIAL_SOUND),
                        AUDIO_SOUND::GetStaticMetaType());
}
