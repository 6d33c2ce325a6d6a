/*
 * Plays a short burst on a HUD panel in one of two ways, chosen at each Start. A shrinking burst
 * is timed by its blended scale and re-places its panel at every update; the other stays at scale
 * 1 and is timed by a plain count of seconds. Initialize must run first for anything to be seen,
 * and the same object can then be started again and again.
 */
#include "COMMON/PRESENTATION/game_button_explosion.h"

#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"

#include <string>

META_DEFINE_CLASS_BUILDER(GAME_BUTTON_EXPLOSION)

void GAME_BUTTON_EXPLOSION::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_BUTTON_EXPLOSION", sizeof(GAME_BUTTON_EXPLOSION),
                        META_OBJECT::GetStaticMetaType());
}

GAME_BUTTON_EXPLOSION::GAME_BUTTON_EXPLOSION()
    : HalfSize(0.0f, 0.0f), Centre(0.0f, 0.0f), Scale(1.0f), ItIsShrinking(false)
{
}

void GAME_BUTTON_EXPLOSION::Initialize(GAME_HUD_PANEL &hud, const MATH_VECTOR_2 &half_size)
{
    Animation = new GRAPHIC_ANIMATED_TEXTURE;
    if (GRAPHIC_TEXTURE_POOL *pool = GRAPHIC_TEXTURE_POOL::GetInstance())
        for (INT32 frame = 1; frame <= FRAME_COUNT; ++frame)
        {
            // Names count from 1. A texture the pool does not give is left out, so the flip-book
            // may hold fewer frames.
            const GRAPHIC_TEXTURE_REF texture =
                pool->GetTexture(PRIMITIVE_TEXT(("exploding_" + std::to_string(frame)).c_str()));
            if (!texture.IsNull())
                Animation->SubTextureTable.AppendItem(texture);
        }
    Animation->FrameRate = FRAME_RATE;
    // 11 frames at 25 a second last 0.44 seconds, the same figure IsFinished uses, however many
    // textures were found.
    Animation->SetDuration(PRIMITIVE_TIME(REAL32(FRAME_COUNT) / FRAME_RATE));
    Animation->SetLooping(false);
    Animation->Create();
    Panel = hud.CreateTexturePanel(*Animation);
    HalfSize = half_size;
}

void GAME_BUTTON_EXPLOSION::Start(const MATH_VECTOR_2 &centre, bool it_is_shrinking, bool it_plays_frames)
{
    Centre = centre;
    PlayedTime = PRIMITIVE_TIME();
    if (!Animation.IsNull())
    {
        // Rewinding comes before both Play and Stop, so a reused burst does not begin at the frame
        // where the last one ended.
        Animation->Rewind();
        if (it_plays_frames)
            Animation->Play();
        else
            Animation->Stop();
    }
    ItIsShrinking = it_is_shrinking;
    Scale.SetValue(1.0f);
    if (it_is_shrinking)
        Scale.MoveTo(0.0f, PRIMITIVE_TIME(SHRINK_DURATION));
    else
        Scale.Duration = PRIMITIVE_TIME();
    // Places the panel at once, so it does not show at the former centre until the next update.
    PlacePanel();
}

void GAME_BUTTON_EXPLOSION::Update(const PRIMITIVE_TIME &step)
{
    // At a fixed scale the panel needs no new placing, so only the time is counted, whether or not
    // the frames play.
    if (!ItIsShrinking)
    {
        PlayedTime += step;
        return;
    }
    Scale.Age(step);
    PlacePanel();
    Scale.GetValue();
}

bool GAME_BUTTON_EXPLOSION::IsFinished() const
{
    // A duration of zero means no move is under way, and counts as finished.
    if (ItIsShrinking)
        return Scale.Duration.GetSecondCount() == 0.0f || Scale.Elapsed >= Scale.Duration;
    return PlayedTime.GetSecondCount() >= REAL32(FRAME_COUNT) / FRAME_RATE;
}

void GAME_BUTTON_EXPLOSION::ReleaseControls()
{
    Animation = nullptr;
    Panel = nullptr;
}

void GAME_BUTTON_EXPLOSION::PlacePanel()
{
    if (Panel.IsNull())
        return;
    const REAL32 scale = Scale.PeekValue();
    // The centre stays put while both half sizes shrink: 40 by 20 at scale 0.5 gives 20 by 10.
    GAME_HUD_PANEL::PlaceControl(*Panel, Centre, MATH_VECTOR_2(HalfSize.X * scale, HalfSize.Y * scale));
}
