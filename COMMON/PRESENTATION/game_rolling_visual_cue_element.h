#pragma once

#include "COMMON/EXECUTION/game_judoka_pair_state_transition.h"
#include "COMMON/GENERATED/game_judoka_pair_state_transition_link.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/variable_blended_real.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box_ref.h"

// One button prompt of a rolling cue as the HUD draws it: its button code, the glyph text box
// taken from the HUD's dispenser of that code (none for code 0 or an empty dispenser), the
// pair-state transition it stands for, and its fade-out.
struct GAME_ROLLING_VISUAL_CUE_ELEMENT
{
    INT32 Code = 0;
    DISPLAY_TEXT_BOX_REF DisplayPanel;
    GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK Transition;
    // Set while the glyph fades out.
    bool Fading = false;
    // The glyph's alpha, from 1 to 0 over the fade.
    VARIABLE_BLENDED_REAL FadeAlpha = VARIABLE_BLENDED_REAL(1.0f);
};
