/*
 * Plays a table of textures as one. Update turns elapsed time into a frame index, and Select and
 * GetDeviceTexture then pass on to the frame at that index, while the size and the pool key come
 * from frame 0. Create and ReleaseDeviceTexture go through the whole table, so changing frames
 * needs no device work. Table entries may be null, and the methods check for that.
 */
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_animated_texture.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool_key.h"

GRAPHIC_ANIMATED_TEXTURE::GRAPHIC_ANIMATED_TEXTURE()
    : FrameRate(0.0f), CurrentFrameIndex(0), ItIsLooping(true), ItIsPlaying(true), ElapsedTime(0.0f),
      Duration(0.0f)
{
}

UINT32 GRAPHIC_ANIMATED_TEXTURE::GetWidth() const
{
    // Frame 0 and not the current one, so the size does not change while the animation plays.
    const GRAPHIC_TEXTURE *frame = GetFirstFrame();
    return frame != nullptr ? frame->GetWidth() : 0;
}

UINT32 GRAPHIC_ANIMATED_TEXTURE::GetHeight() const
{
    const GRAPHIC_TEXTURE *frame = GetFirstFrame();
    return frame != nullptr ? frame->GetHeight() : 0;
}

void GRAPHIC_ANIMATED_TEXTURE::Select(INT32 stage)
{
    if (GRAPHIC_TEXTURE *frame = GetCurrentFrame())
        frame->Select(stage);
}

// When looping, the index follows the frame rate and wraps. Otherwise the played share of the
// duration picks the frame: 1.5 of 6 seconds with 8 frames gives 0.25 * 8, frame 2. IsFinished is
// tested before that division, so a duration of 0 ends the play at once instead of dividing by
// zero.
void GRAPHIC_ANIMATED_TEXTURE::Update()
{
    const INT32 frame_count = SubTextureTable.GetItemCount();
    // An empty table must leave here, since the looping case takes a remainder by the frame count.
    if (frame_count == 0 || !ItIsPlaying)
        return;
    const VARIABLE_CLOCK *clock = GRAPHIC_SYSTEM::GetMainFrameClock();
    // Without a clock the time stands still, but the frame is still picked and updated.
    if (clock != nullptr)
        ElapsedTime += clock->TimeStep;
    const REAL32 elapsed = ElapsedTime.GetSecondCount();
    // At 10 frames per second, 2.5 seconds give 25, and 25 % 8 is frame 1 of 8. A frame rate of 0
    // holds frame 0.
    if (ItIsLooping)
        CurrentFrameIndex = INT32(INT64(elapsed * FrameRate) % frame_count);
    else if (IsFinished())
    {
        CurrentFrameIndex = frame_count - 1;
        // Later updates return early. The elapsed time is kept, so playing again from the start
        // takes Rewind as well as Play.
        Stop();
    }
    else
        CurrentFrameIndex = INT32(elapsed / Duration.GetSecondCount() * REAL32(frame_count));
    // Passing the update on lets a frame that is itself animated advance too.
    if (GRAPHIC_TEXTURE *frame = GetCurrentFrame())
        frame->Update();
}

void GRAPHIC_ANIMATED_TEXTURE::Create()
{
    for (INT32 index = 0; index < SubTextureTable.GetItemCount(); ++index)
    {
        if (!SubTextureTable[index].IsNull())
            SubTextureTable[index]->Create();
    }
}

void GRAPHIC_ANIMATED_TEXTURE::ReleaseDeviceTexture()
{
    for (INT32 index = 0; index < SubTextureTable.GetItemCount(); ++index)
    {
        if (!SubTextureTable[index].IsNull())
            SubTextureTable[index]->ReleaseDeviceTexture();
    }
}

void GRAPHIC_ANIMATED_TEXTURE::SetPoolKey(GRAPHIC_TEXTURE_POOL_KEY &key) const
{
    const GRAPHIC_TEXTURE *first_frame = GetFirstFrame();
    // The current frame is tested too, though the key is built from frame 0 alone.
    if (GetCurrentFrame() == nullptr || first_frame == nullptr)
    {
        key.SetKey("ERROR_animated");
        return;
    }
    GRAPHIC_TEXTURE_POOL_KEY frame_key;
    first_frame->SetPoolKey(frame_key);
    const PRIMITIVE_TEXT &frame_text = frame_key.KeyText;
    // Starting at -1 makes the text begin at index 0 when no slash is found. With "key
    // art/fire.dds" the slash is at 7, and the key becomes "fire.ddsanimated".
    INT32 slash_index = -1;
    frame_text.FindCharacter(slash_index, '/');
    PRIMITIVE_TEXT name = frame_text.GetTextFromIndex(slash_index + 1);
    name.AppendCharacters("animated");
    key.SetKey(name);
}

HOST_TEXTURE_HANDLE GRAPHIC_ANIMATED_TEXTURE::GetDeviceTexture() const
{
    const GRAPHIC_TEXTURE *frame = GetCurrentFrame();
    return frame != nullptr ? frame->GetDeviceTexture() : 0;
}

void GRAPHIC_ANIMATED_TEXTURE::Rewind()
{
    CurrentFrameIndex = 0;
    ElapsedTime = PRIMITIVE_TIME(0.0f);
}

GRAPHIC_TEXTURE *GRAPHIC_ANIMATED_TEXTURE::GetCurrentFrame() const
{
    // SubTextureTable is public and can shrink after the index was picked, so the index is checked
    // on each use.
    if (CurrentFrameIndex < 0 || CurrentFrameIndex >= SubTextureTable.GetItemCount())
        return nullptr;
    return SubTextureTable[CurrentFrameIndex].Get();
}

GRAPHIC_TEXTURE *GRAPHIC_ANIMATED_TEXTURE::GetFirstFrame() const
{
    return SubTextureTable.GetItemCount() > 0 ? SubTextureTable[0].Get() : nullptr;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_ANIMATED_TEXTURE)

void GRAPHIC_ANIMATED_TEXTURE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_ANIMATED_TEXTURE", sizeof(GRAPHIC_ANIMATED_TEXTURE),
                        GRAPHIC_TEXTURE::GetStaticMetaType());
}

// The duration and the looping flag are not registered; they are set through SetDuration and
// SetLooping.
void GRAPHIC_ANIMATED_TEXTURE::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("SubTextureTable", META_FIELD_OFFSET(GRAPHIC_ANIMATED_TEXTURE, SubTextureTable),
                      GRAPHIC_TEXTURE_REF_ARRAY::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("FrameRate", META_FIELD_OFFSET(GRAPHIC_ANIMATED_TEXTURE, FrameRate),
                      GetStaticMetaTypeOf<REAL32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
