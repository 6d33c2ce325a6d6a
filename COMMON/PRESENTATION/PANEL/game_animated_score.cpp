#include "COMMON/PRESENTATION/PANEL/game_animated_score.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

#include <algorithm>

META_DEFINE_CLASS_BUILDER(GAME_ANIMATED_SCORE)

void GAME_ANIMATED_SCORE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_ANIMATED_SCORE", sizeof(GAME_ANIMATED_SCORE),
                        META_OBJECT::GetStaticMetaType());
}

GAME_ANIMATED_SCORE::GAME_ANIMATED_SCORE()
    : StaminaMultiplier(0.0f), TechnicalScore(0.0f), StaminaScore(0.0f), BarIndex(-1), PlayerIndex(-1),
      ScoreLevel(0), ItIsFinished(false), ItIsEnabled(true), HiddenElementMask(0)
{
}

void GAME_ANIMATED_SCORE::Start(const FOREIGN_TEXT &title, REAL32 technical_score, REAL32 stamina_score,
                                INT32 bar_index, INT32 player_index)
{
    Title.CopyFrom(title);
    TechnicalScore = technical_score;
    StaminaScore = stamina_score;
    BarIndex = bar_index;
    PlayerIndex = player_index;
    HiddenElementMask = 0;
    ItIsFinished = false;
}

void GAME_ANIMATED_SCORE::Update(const PRIMITIVE_TIME &, const GAME_JUDOKA_PAIR_STATE_CHART *, INT32)
{
    Finish();
}

void GAME_ANIMATED_SCORE::HideElement(INT32 element_index)
{
    if (element_index >= 0 && element_index < 32)
        HiddenElementMask |= 1u << element_index;
}

bool GAME_ANIMATED_SCORE::IsElementHidden(INT32 element_index) const
{
    return element_index >= 0 && element_index < 32 && (HiddenElementMask & (1u << element_index)) != 0;
}

void GAME_ANIMATED_SCORE::StartQualityAnimation(INT32 winner_index)
{
    WinnerIndex = winner_index;
    ItIsAnimating = true;
    AnimationTime = PRIMITIVE_TIME();
    Stage = 0;
}

void GAME_ANIMATED_SCORE::StartValueAnimation(REAL32 value, INT32 winner_index)
{
    Value = value;
    StartQualityAnimation(winner_index);
}

void GAME_ANIMATED_SCORE::Advance(const PRIMITIVE_TIME &step)
{
    if (!ItIsAnimating)
        return;
    AnimationTime += step;
    Stage = std::min(INT32(AnimationTime.GetSecondCount() / STAGE_DURATION), LAST_STAGE);
}

void GAME_ANIMATED_SCORE::Reset()
{
    ItIsAnimating = false;
    AnimationTime = PRIMITIVE_TIME();
    Stage = 0;
    Value = 0.0f;
    WinnerIndex = -1;
}
