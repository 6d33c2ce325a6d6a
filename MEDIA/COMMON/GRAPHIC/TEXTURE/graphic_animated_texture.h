#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_ref_array.h"

// A flip-book of textures: one of its frames, the current one, stands in for it wherever it is
// drawn. Update, called once per drawn frame, advances the elapsed time by the main clock's time
// step and picks the frame: cycling at the frame rate, or spread over the duration and stopping
// on the last frame.
class GRAPHIC_ANIMATED_TEXTURE : public GRAPHIC_TEXTURE
{
public:
    // No frames, frame rate 0, frame 0, looping and playing, elapsed time and duration 0.
    GRAPHIC_ANIMATED_TEXTURE();
    ~GRAPHIC_ANIMATED_TEXTURE() override = default;

    // The width of frame 0; 0 without frames.
    UINT32 GetWidth() const override;
    // The height of frame 0; 0 without frames.
    UINT32 GetHeight() const override;
    // Binds the current frame to the stage.
    void Select(INT32 stage) override;
    // Advances the elapsed time while playing, picks the current frame and updates it.
    void Update() override;
    // Creates every frame.
    void Create() override;
    // Releases the device texture of every frame.
    void ReleaseDeviceTexture() override;
    // Hands the key frame 0's key name followed by "animated"; "ERROR_animated" without a
    // current frame.
    void SetPoolKey(GRAPHIC_TEXTURE_POOL_KEY &key) const override;
    // The current frame's device texture; 0 without one.
    HOST_TEXTURE_HANDLE GetDeviceTexture() const override;

    // Lets Update advance.
    virtual void Play() { ItIsPlaying = true; }
    // Keeps Update from advancing.
    virtual void Stop() { ItIsPlaying = false; }
    // Back to frame 0 and elapsed time 0; the playing flag stays.
    virtual void Rewind();
    // True once the elapsed time reaches the duration.
    virtual bool IsFinished() const { return ElapsedTime.GetSecondCount() >= Duration.GetSecondCount(); }

    // The index of the current frame.
    INT32 GetCurrentFrameIndex() const { return CurrentFrameIndex; }
    // True while Update advances.
    bool IsPlaying() const { return ItIsPlaying; }
    // True when the frames cycle at the frame rate.
    bool IsLooping() const { return ItIsLooping; }
    // Cycles at the frame rate (true) or plays once over the duration.
    void SetLooping(bool it_is_looping) { ItIsLooping = it_is_looping; }
    // The time played so far.
    const PRIMITIVE_TIME &GetElapsedTime() const { return ElapsedTime; }
    // The length of one play when not looping.
    const PRIMITIVE_TIME &GetDuration() const { return Duration; }
    // Sets the length of one play when not looping.
    void SetDuration(const PRIMITIVE_TIME &duration) { Duration = duration; }

    GRAPHIC_TEXTURE_REF_ARRAY SubTextureTable;
    REAL32 FrameRate;

    META_DECLARE_CLASS()
    // Registers SubTextureTable and FrameRate.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // The current frame; null when there is none.
    GRAPHIC_TEXTURE *GetCurrentFrame() const;
    // Frame 0; null when there is none.
    GRAPHIC_TEXTURE *GetFirstFrame() const;

    INT32 CurrentFrameIndex;
    bool ItIsLooping;
    bool ItIsPlaying;
    PRIMITIVE_TIME ElapsedTime;
    PRIMITIVE_TIME Duration;
};
