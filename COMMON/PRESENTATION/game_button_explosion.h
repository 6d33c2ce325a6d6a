#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/MATH/math_vector_2.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/variable_blended_real.h"
#include "MEDIA/COMMON/DISPLAY/display_panel_ref.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_animated_texture.h"

class GAME_HUD_PANEL;

// A burst shown where a button glyph was: the eleven-frame flip-book played once at full size,
// or its first frame held still while it shrinks away. Drawn by a panel of the HUD.
class GAME_BUTTON_EXPLOSION : public META_OBJECT
{
public:
    // The flip-book's frames and their rate.
    static constexpr INT32 FRAME_COUNT = 11;
    static constexpr REAL32 FRAME_RATE = 25.0f;
    // Seconds a shrinking burst takes to vanish.
    static constexpr REAL32 SHRINK_DURATION = 0.2f;

    // No animation, no panel, not shrinking, scale 1.
    GAME_BUTTON_EXPLOSION();

    // Builds the flip-book from "exploding_1" to "exploding_11" of the texture pool, takes a HUD
    // panel that shows it and keeps the half size (pixels).
    void Initialize(GAME_HUD_PANEL &hud, const MATH_VECTOR_2 &half_size);
    // Restarts the burst at the centre (pixels): shrinking from 1 to 0 over SHRINK_DURATION, or
    // held at full size; the flip-book plays, or shows its first frame.
    void Start(const MATH_VECTOR_2 &centre, bool it_is_shrinking, bool it_plays_frames);
    // Moves the burst on by the step: a shrinking one shrinks, a playing one counts its time.
    void Update(const PRIMITIVE_TIME &step);
    // Tells whether a shrinking burst has reached 0, or a playing one has run its frames.
    bool IsFinished() const;
    // Drops the flip-book and the panel.
    void ReleaseControls();
    // Returns the current size factor.
    REAL32 GetScale() const { return Scale.PeekValue(); }

    COUNTED_REF_TO_<GRAPHIC_ANIMATED_TEXTURE> Animation;
    DISPLAY_PANEL_REF Panel;
    MATH_VECTOR_2 HalfSize;
    MATH_VECTOR_2 Centre;
    VARIABLE_BLENDED_REAL Scale;
    bool ItIsShrinking;
    // Seconds the flip-book has played since the start.
    PRIMITIVE_TIME PlayedTime;

    META_DECLARE_CLASS()

private:
    // Places the panel around the centre at the half size times the scale.
    void PlacePanel();
};
