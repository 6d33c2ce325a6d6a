#pragma once

#include "COMMON/EXECUTION/game_combat.h"
#include "COMMON/EXECUTION/game_hud_view.h"

// A tutorial bout without a referee: player one on pad 0 against a computer opponent in
// training mode, no passivity, the exchanges ending in a fade back to the marks, and the
// practised technique shown on the HUD's advisory bars.
class GAME_TUTORIAL_COMBAT : public GAME_COMBAT
{
public:
    // The reflection's instance.
    GAME_TUTORIAL_COMBAT() = default;
    // The bout in the dojo with the pair, the duration and the computer's level; the HUD's
    // rolling-cue panel and its animated score disabled.
    GAME_TUTORIAL_COMBAT(GAME_HUD_VIEW &hud_view, GAME_MODE_SERVICES &services, GAME_DOJO *dojo,
                         GAME_JUDOKA_PAIR *pair, const PRIMITIVE_TIME &duration, INT32 ai_level);

    // The base start, the HUD's lesson texts emptied, player one's controller on pad 0 and
    // player two's computer controller in training mode, a new bout, then the short salute.
    void Start() override;
    // The base stop, then the lesson dictionary and the HUD's lesson texts emptied.
    void Stop() override;
    // The pair's stamina step, the base update, then player two's controller's extra update.
    void Update(const PRIMITIVE_TIME &step) override;
    // Nothing: a tutorial has no passivity.
    void UpdateNonCombativity(const PRIMITIVE_TIME &step) override;
    // The base training, then the training technique's technique kept (-1 for none) with its
    // bar: 3 for the defender, else 0.
    void StartTechniqueTraining(INT32 training_technique, bool it_is_defender,
                                INT32 highlight_index) override;
    // Names the kept technique on the HUD's advisory bar TutorialBar and no technique on bar
    // 3 - TutorialBar.
    void ShowTutorialTechnique(GAME_HUD_VIEW &hud) const;

    // The finishing of an exchange: as a lesson's, a skip also ends it and both advisory bars
    // are emptied; answers "GAME_TUTORIAL_COMBAT::OPPONENTS_FINISHING_ANIMATION".
    REACTIVE_STATE OPPONENTS_FINISHING_ANIMATION(REACTIVE_BASE_EVENT &event) override;
    // Goes to FADE_OUT_SALUTING_STATE at its first update; answers
    // "GAME_TUTORIAL_COMBAT::REFEREE_SHOWING_SCORE_STATE".
    REACTIVE_STATE REFEREE_SHOWING_SCORE_STATE(REACTIVE_BASE_EVENT &event) override;

    // The practised technique (-1 for none) and the advisory bar that names it.
    INT32 TutorialTechnique = -1;
    INT32 TutorialBar = 0;
    // The computer's level.
    INT32 AILevel = 0;

    META_DECLARE_CLASS()
};
