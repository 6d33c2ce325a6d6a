/*
 * Follows a node's world matrix and passes the resulting place, velocity and axes to the device.
 * Apply calls Update first, so the device gets this step's values; without a node it gets the last
 * ones again.
 */
#include "MEDIA/COMMON/AUDIO/SOUND/audio_spatial_listener.h"

#include "HOST/SOUND/host_sound_device.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

AUDIO_SPATIAL_LISTENER::AUDIO_SPATIAL_LISTENER()
    : PreviousPosition(0.0f, 0.0f, 0.0f), Position(0.0f, 0.0f, 0.0f), Velocity(0.0f, 0.0f, 0.0f),
      Forward(0.0f, 0.0f, -1.0f), Up(0.0f, 1.0f, 0.0f), HasPreviousPosition(false)
{
}

void AUDIO_SPATIAL_LISTENER::Update(const PRIMITIVE_TIME &step)
{
    if (!Node.IsValid())
        return;
    const MATH_MATRIX_4X4 matrix = Node->GetWorldMatrix();
    Position = matrix.GetTranslation();
    // Row 2 of the matrix is the z axis and row 1 the y axis.
    Forward = MATH_VECTOR_3(matrix.Element[2][0], matrix.Element[2][1], matrix.Element[2][2]);
    Up = MATH_VECTOR_3(matrix.Element[1][0], matrix.Element[1][1], matrix.Element[1][2]);
    // The first update has no earlier position to compare with, so the velocity stays as it was.
    // Later, 0.5 units moved in 0.02 s gives 25 units per second.
    if (HasPreviousPosition)
    {
        if (step.GetSecondCount() != 0.0f)
            Velocity = (Position - PreviousPosition) * (1.0f / step.GetSecondCount());
    }
    else
        HasPreviousPosition = true;
    PreviousPosition = Position;
}

void AUDIO_SPATIAL_LISTENER::Apply(const PRIMITIVE_TIME &step)
{
    Update(step);
    SetHostSoundListenerAttributes(&Position.X, &Velocity.X, Forward.X, Forward.Y, Forward.Z, Up.X, Up.Y,
                                   Up.Z);
}

META_DEFINE_NAMED_CLASS(AUDIO_SPATIAL_LISTENER, "AUDIO_SPATIAL_LISTENER")
