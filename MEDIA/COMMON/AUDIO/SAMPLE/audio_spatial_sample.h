#pragma once

#include "MEDIA/COMMON/AUDIO/SAMPLE/audio_sample.h"
#include "MEDIA/COMMON/AUDIO/SOUND/audio_spatial_sound.h"

// A sample loaded whole and played in space, between its minimum and maximum distances.
class AUDIO_SPATIAL_SAMPLE : public AUDIO_SAMPLE
{
public:
    // Distances 4 and 1000.
    AUDIO_SPATIAL_SAMPLE();

    // True: the sample plays in space.
    bool IsSpatial() const override;
    // Opens the file in space and keeps the handle, even 0 ("can't validate sample != 0");
    // a loaded sample gets its distances. True when it loaded.
    bool LoadFile(const PRIMITIVE_TEXT &path) override;
    // A new paused spatial sound at the origin following nothing; without a channel when none
    // could be had.
    AUDIO_SOUND_REF Play() override;

    REAL32 MinimumDistance;
    REAL32 MaximumDistance;

    META_DECLARE_CLASS()

protected:
    UINT32 GetKindMode() const override;
};

typedef COUNTED_REF_TO_<AUDIO_SPATIAL_SAMPLE> AUDIO_SPATIAL_SAMPLE_REF;
typedef PRIMITIVE_ARRAY_OF_<AUDIO_SPATIAL_SAMPLE_REF> AUDIO_SPATIAL_SAMPLE_REF_ARRAY;
