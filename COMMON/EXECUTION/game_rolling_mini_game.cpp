/*
 * Runs a two-player button duel on two HUD cues. Begin must come first: it fetches the cues and
 * the configured rules, and until then updates and presses change nothing. Each running Update
 * speeds up the scroll, drops prompts that reached the end, adds new ones and lets the scores
 * decay, while OnButton grades presses against a cue's first prompt and GetAIButton picks the
 * computer's press for player 1. Presses and missed prompts feed the score, grade and timer
 * tables, which UpdateDisplay turns into texts, sounds and score bars.
 */
#include "COMMON/EXECUTION/game_rolling_mini_game.h"

#include "COMMON/EXECUTION/game_judoka_pair_state_chart.h"
#include "COMMON/INFORMATION/game_button_code.h"
#include "COMMON/INFORMATION/game_information_configuration.h"
#include "KERNEL/COMMON/MATH/math_randomizer.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "MEDIA/COMMON/AUDIO/audio_system_fmod.h"

#include <algorithm>

namespace
{
// The HUD's cues of the duel, for player 0 and player 1.
const INT32 CUE_INDEXES[2] = {2, 5};
// The display setting of the cues while a lesson's sequence runs.
const INT32 SEQUENCE_DISPLAY_SETTING = 38;
// A cue holding this many prompts gets no new one.
const INT32 MAXIMUM_PROMPT_COUNT = 4;
const char *const SPEED_KEY = "ROLLING_MINIGAMES_Timing\\Speed";

// Accepts seven codes, 1 to 3 and 7 to 10. Random prompts are limited to these, while the codes of
// a sequence are used without this test.
bool IsButtonCode(INT32 code)
{
    return (code >= 1 && code <= 3) || (code >= 7 && code <= 10);
}

// The time of a prompt relative to its window: best time over duration.
REAL32 GetTimingRatio(const GAME_HUD_VIEW::ROLLING_CUE::ELEMENT &element)
{
    // 0 is perfect timing and larger is worse. A prompt without a duration counts as 1, which
    // avoids the division by zero and earns no points in OnButton.
    return element.Duration > 0.0f ? element.BestTime / element.Duration : 1.0f;
}
} // namespace

META_DEFINE_CLASS_BUILDER(GAME_ROLLING_MINI_GAME)

void GAME_ROLLING_MINI_GAME::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_ROLLING_MINI_GAME", sizeof(GAME_ROLLING_MINI_GAME),
                        META_OBJECT::GetStaticMetaType());
}

GAME_ROLLING_MINI_GAME::GAME_ROLLING_MINI_GAME()
    : ScoreTable(), CueTable(), LastGeneratedCodeTable(), DisplayTimerTable(), GradeTable(),
      Multiplier(20.0f), Wrong(10.0f), Speed(DEFAULT_SPEED), SpeedIncrease(0.0f), WinMargin(100.0f),
      PromptDuration(0.0f), PromptDelay(0.0f), AIMean(0.0f), AIDeviation(0.0f), AITarget(0.0f), CoolDown(),
      PromptGeneratorState(0), GroundState(), HudView(nullptr)
{
}

// Delegates first, so the tables and rules hold their defaults before the HUD is touched. The cues
// stay null until Begin.
GAME_ROLLING_MINI_GAME::GAME_ROLLING_MINI_GAME(GAME_COMBAT &combat) : GAME_ROLLING_MINI_GAME()
{
    Combat = &combat;
    HudView = &combat.GetHudView();
    HudView->ResetDuelScoreBars();
    combat.ResetDisplayValue(2);
    combat.ResetDisplayValue(3);
    GAME_JUDOKA_PAIR_STATE_CHART::GetInstance().GetState(PRIMITIVE_NAME("P_ONE_ADAKA_JIME_PLAYING"),
                                                         GroundState);
}

// End must run before the cues are released, because it clears them and restores the HUD's cue
// visibility through them being set.
GAME_ROLLING_MINI_GAME::~GAME_ROLLING_MINI_GAME()
{
    End();
    CueTable[0] = nullptr;
    CueTable[1] = nullptr;
}

// With a margin of 100, scores of 130 and 40 give a lead of 90: no win while the duel runs, but a
// win once it has stopped. Equal scores give neither player the win.
bool GAME_ROLLING_MINI_GAME::HasWon(INT32 player_index) const
{
    const REAL32 lead = ScoreTable[player_index] - ScoreTable[1 - player_index];
    return ItIsRunning ? lead > WinMargin : lead > 0.0f;
}

void GAME_ROLLING_MINI_GAME::Begin()
{
    GAME_MINI_GAME::Begin();
    if (HudView == nullptr)
        return;
    GAME_HUD_VIEW &hud = *HudView;
    for (INT32 player = 0; player < 2; ++player)
        CueTable[player] = &hud.GetRollingVisualCue(CUE_INDEXES[player]);

    const SCRIPT_PROPERTY_TABLE &rules = GetGameInformationConfiguration();
    Speed = rules.GetRealValue(SPEED_KEY);
    // The negated test also catches a value that is not a number. Speed has to be positive because
    // AddPrompt divides by it.
    if (!(Speed > 0.0f))
    {
        WARN_FORMAT("\"%s\" is not positive: the rolling duel keeps the speed 100", SPEED_KEY);
        Speed = DEFAULT_SPEED;
    }
    SpeedIncrease = rules.GetRealValue("ROLLING_MINIGAMES_Timing\\SpeedIncrease");
    // Duration and delay are stored as distances at the starting speed, so that prompts get
    // shorter as the duel accelerates. A configured duration of 2 s at speed 100 is kept as 200,
    // and at speed 125 AddPrompt makes it 1.6 s.
    PromptDuration = Speed * rules.GetRealValue("ROLLING_MINIGAMES_Timing\\EventDuration");
    PromptDelay = Speed * rules.GetRealValue("ROLLING_MINIGAMES_Timing\\EventDelay");
    Wrong = rules.GetRealValue("ROLLING_MINIGAMES_Point\\Wrong");
    Multiplier = rules.GetRealValue("ROLLING_MINIGAMES_Point\\Multiplier");

    const GAME_JUDOKA_PAIR_STATE *state = GAME_JUDOKA_PAIR_STATE_CHART::GetInstance().GetCurrentState();
    for (INT32 player = 0; player < 2; ++player)
    {
        // The glyphs go back to the HUD before the reset empties the list.
        CueTable[player]->Clear();
        CueTable[player]->Reset();
        LastGeneratedCodeTable[player] = 0;
        if (state != nullptr)
            CueTable[player]->SetTechniqueIndex(state->TechniqueIndex);
    }
    // The two strips scroll in opposite directions, so player 0's cue takes the negated speed here
    // and in Update.
    CueTable[0]->SetCurrentSpeed(-Speed);
    CueTable[1]->SetCurrentSpeed(Speed);
    for (INT32 index = 0; index < GAME_HUD_VIEW::ROLLING_CUE_COUNT; ++index)
        hud.SetRollingCueShown(index, index == CUE_INDEXES[0] || index == CUE_INDEXES[1]);
    hud.StartRollingCueDisplay();
    CoolDown = PRIMITIVE_TIME();
}

void GAME_ROLLING_MINI_GAME::End()
{
    GAME_MINI_GAME::End();
    // Begin sets both cues together, so testing the first is enough. Without cues the HUD was
    // never changed by Begin and there is nothing to restore.
    if (CueTable[0].Get() == nullptr)
        return;
    for (COUNTED_REF_TO_<GAME_HUD_VIEW::ROLLING_CUE> &cue : CueTable)
        cue->Clear();
    HudView->RestoreRollingCueVisibility();
}

// Level 3 reads its two values under the prefix "ROLLING_MINIGAMES_AI_Lvl3\". The target is drawn
// again at once, so the next computer press already follows the new level.
void GAME_ROLLING_MINI_GAME::SetAILevel(INT32 level)
{
    PRIMITIVE_TEXT prefix;
    prefix.Format("%s%d\\", "ROLLING_MINIGAMES_AI_Lvl", level);
    const SCRIPT_PROPERTY_TABLE &rules = GetGameInformationConfiguration();
    PRIMITIVE_TEXT key;
    key.Format("%sAIChoiceSigmaValue", prefix.GetCharacters());
    AIDeviation = rules.GetRealValue(key);
    key.Format("%sAIChoiceMeanValue", prefix.GetCharacters());
    AIMean = rules.GetRealValue(key);
    DrawAITarget();
}

// Works in a fixed order: prompt bookkeeping, speed, refilling of each cue, the base class's
// update, then the decay. While the bout is paused even the timers stand still.
void GAME_ROLLING_MINI_GAME::Update(GAME_COMBAT_PARAMETER_TABLE &parameter_table, REAL32 step)
{
    const GAME_COMBAT *combat = Combat.Get();
    if (combat != nullptr && combat->IsPaused())
        return;
    if (CueTable[0].Get() == nullptr)
        return;

    TimeSinceLastPrompt += PRIMITIVE_TIME(step);
    // Counts a prompt as finished when the active flag of player 0's first element goes from set
    // to clear. ItIsPromptActive remembers the previous step, so each such change is counted once.
    const GAME_HUD_VIEW::ROLLING_CUE::ELEMENT *first = CueTable[0]->GetFirstElement();
    if (first != nullptr && first->HasFlag(GAME_HUD_VIEW::ROLLING_CUE::ACTIVE_WINDOW_BIT))
        ItIsPromptActive = true;
    else if (ItIsPromptActive)
    {
        ++FinishedPromptCount;
        ItIsPromptActive = false;
        TimeSinceLastPrompt = PRIMITIVE_TIME();
    }

    Speed += SpeedIncrease * step;
    CoolDown -= PRIMITIVE_TIME(step);
    CueTable[0]->SetCurrentSpeed(-Speed);
    CueTable[1]->SetCurrentSpeed(Speed);

    const bool it_is_lesson = combat != nullptr && combat->IsLessonRunning();
    for (INT32 player = 0; player < 2; ++player)
    {
        GAME_HUD_VIEW::ROLLING_CUE &cue = *CueTable[player];
        // The finished prompt goes before the count is tested, so its place can be refilled in the
        // same step. A cue gains at most one prompt per step, so an empty one needs four steps to
        // fill.
        if (cue.IsNextElementClose(true))
            cue.RemoveFirstElement();
        if (cue.GetElementCount() >= MAXIMUM_PROMPT_COUNT)
            continue;
        // The sequence drives player 0 alone; player 1 still gets random prompts from the other
        // branch. With an empty sequence player 0 gets none, and the length test also protects the
        // remainder below from a zero divisor.
        if (ItIsInSequenceMode && player == 0)
        {
            const INT32 length = GetSequenceLength();
            if (length > 0)
            {
                CueTable[0]->SetTechniqueIndex(SEQUENCE_DISPLAY_SETTING);
                CueTable[1]->SetTechniqueIndex(SEQUENCE_DISPLAY_SETTING);
                const INT32 code = SequenceCodes[SequencePosition];
                cue.AddElement(SequenceDurations[SequencePosition].GetSecondCount(),
                               SequenceDelays[SequencePosition].GetSecondCount(), code, PromptGeneratorState);
                LastGeneratedCodeTable[0] = code;
                // Wraps to the start, so the sequence repeats: with length 3 the positions run 0,
                // 1, 2, 0.
                SequencePosition = (SequencePosition + 1) % length;
                ++IssuedPromptCount;
            }
        }
        else
        {
            // A prompt let pass is a miss; the prompts that fill the strips as the duel starts
            // follow none. Player 0's count decides for both players.
            if (LastButtonCodeTable[player] == 0 && !it_is_lesson && FinishedPromptCount > 0)
            {
                ScoreTable[1 - player] += Wrong;
                GradeTable[player] = GRADE_MISS;
                DisplayTimerTable[player] = PRIMITIVE_TIME(0.5f);
            }
            // Cleared after the miss test, so that the next refill judges the presses made since
            // this one. GetAIButton also waits for this zero before it presses again.
            LastButtonCodeTable[player] = 0;
            AddPrompt(player);
        }
        DisplayTimerTable[player] -= PRIMITIVE_TIME(step);
    }

    GAME_MINI_GAME::Update(parameter_table, step);

    // Both scores lose the same amount, half the larger one per second, so the lead is kept until
    // one of them reaches 0. Scores of 40 and 10 with a step of 0.04 lose 0.8 each and become 39.2
    // and 9.2.
    if (ScoreTable[0] > 0.0f && ScoreTable[1] > 0.0f)
    {
        const REAL32 decay = 0.5f * std::max(ScoreTable[0], ScoreTable[1]) * step;
        for (REAL32 &score : ScoreTable)
            score = std::max(score - decay, 0.0f);
    }
}

INT32 GAME_ROLLING_MINI_GAME::DrawPromptCode(INT32 previous_code)
{
    MATH_RANDOMIZER *randomizer = MATH_RANDOMIZER::GetInstance();
    if (randomizer == nullptr)
        return previous_code == 1 ? 2 : 1;
    INT32 code;
    // Draws whole numbers below 15 until one is a valid code other than the previous one. At least
    // six codes remain, and a previous code of 0 excludes none.
    do
        code = INT32(15.0f * randomizer->GetRandomReal());
    while (!IsButtonCode(code) || code == previous_code);
    return code;
}

void GAME_ROLLING_MINI_GAME::AddPrompt(INT32 player_index)
{
    const REAL32 duration = PromptDuration / Speed;
    const REAL32 delay = PromptDelay / Speed;
    const INT32 code = DrawPromptCode(LastGeneratedCodeTable[player_index]);
    CueTable[player_index]->AddElement(duration + CueTable[player_index]->GetAnticipationDelay(), delay, code,
                                       PromptGeneratorState);
    LastGeneratedCodeTable[player_index] = code;
}

// Presses during the cooldown or outside the active window are ignored without a penalty. The
// cooldown is one value for both players.
void GAME_ROLLING_MINI_GAME::OnButton(INT32 player_index, INT32 code)
{
    if (CoolDown.GetSecondCount() > 0.0f || CueTable[player_index].Get() == nullptr)
        return;
    GAME_HUD_VIEW::ROLLING_CUE &cue = *CueTable[player_index];
    GAME_HUD_VIEW::ROLLING_CUE::ELEMENT *element = cue.GetFirstElement();
    if (element == nullptr || !element->HasFlag(GAME_HUD_VIEW::ROLLING_CUE::ACTIVE_WINDOW_BIT))
        return;
    // Both conditions must hold: once the accepting flag is clear, even the right button takes the
    // penalty branch.
    if (element->HasFlag(GAME_HUD_VIEW::ROLLING_CUE::ACCEPTS_PRESS_BIT) &&
        GetPressedButtonForCode(element->Code) == code)
    {
        cue.AddGhostForFirstElement(0.1f);
        element->ItIsAnswered = true;
        element->SetFlag(GAME_HUD_VIEW::ROLLING_CUE::ACCEPTS_PRESS_BIT, false);
        LogFormat("GetBestTime = %f\t", REAL64(element->BestTime));
        LogFormat("GetElementDuration = %f\t\n", REAL64(element->Duration));
        CoolDown = PRIMITIVE_TIME(0.1f);
        const REAL32 ratio = GetTimingRatio(*element);
        // Quality falls with the square of the ratio. With a multiplier of 20, a ratio of 0.1 is
        // perfect and scores 16.2, while 0.5 is already bad and scores 5.
        GradeTable[player_index] = ratio < 0.15f ? GRADE_PERFECT : ratio < 0.5f ? GRADE_GREAT : GRADE_BAD;
        ScoreTable[player_index] += Multiplier * (1.0f - ratio) * (1.0f - ratio);
    }
    else
    {
        ScoreTable[1 - player_index] += Wrong;
        GradeTable[player_index] = GRADE_MISS;
        cue.ExplodeFirstElement();
        cue.RemoveFirstElement();
        CoolDown = PRIMITIVE_TIME(0.2f);
    }
    DisplayTimerTable[player_index] = PRIMITIVE_TIME(0.5f);
    if (HudView != nullptr)
        HudView->HideDuelGrade(player_index);
}

INT32 GAME_ROLLING_MINI_GAME::GetAIButton()
{
    if (LastButtonCodeTable[1] != 0)
        return 0;
    // A draw outside 0 to 1 becomes a press of button 1 whatever the prompt shows, which is how a
    // wide deviation makes the computer err.
    if (AITarget < 0.0f || AITarget > 1.0f)
    {
        DrawAITarget();
        return 1;
    }
    if (CueTable[1].Get() == nullptr)
        return 0;
    const GAME_HUD_VIEW::ROLLING_CUE::ELEMENT *element = CueTable[1]->GetFirstElement();
    // Presses once the ratio is less than 0.05 above the target: a target of 0.3 fires at ratios
    // below 0.35. A new target is then drawn for the next press.
    if (element == nullptr || !element->HasFlag(GAME_HUD_VIEW::ROLLING_CUE::ACTIVE_WINDOW_BIT) ||
        !(AITarget > GetTimingRatio(*element) - 0.05f))
        return 0;
    const INT32 code = GetPressedButtonForCode(element->Code);
    DrawAITarget();
    return code;
}

void GAME_ROLLING_MINI_GAME::DrawAITarget()
{
    MATH_RANDOMIZER *randomizer = MATH_RANDOMIZER::GetInstance();
    AITarget = randomizer != nullptr ? randomizer->GetGaussianRandomReal(AIMean, AIDeviation) : AIMean;
}

void GAME_ROLLING_MINI_GAME::UpdateDisplay(GAME_HUD_VIEW &hud)
{
    struct GRADE_DISPLAY
    {
        const char *Label;
        const char *Sound;
        REAL32 Volume;
    };
    // Indexed by grade, so the rows must stay in the order of the GRADE constants.
    static const GRADE_DISPLAY GRADE_DISPLAYS[] = {
        {"Minigame_event_miss", "interface_back", 0.2f},
        {"Minigame_event_bad", "timing_bad", 1.0f},
        {"Minigame_event_average", "timing_great", 1.0f},
        {"Minigame_event_good", "timing_perfect", 1.0f},
    };
    GAME_COMBAT *combat = Combat.Get();
    const bool it_is_lesson = combat != nullptr && combat->IsLessonRunning();
    for (INT32 player = 0; player < 2; ++player)
    {
        // An out-of-range grade falls back to a miss, which keeps the table index valid.
        const INT32 grade = GradeTable[player] >= GRADE_MISS && GradeTable[player] <= GRADE_PERFECT
                                ? GradeTable[player]
                                : GRADE_MISS;
        const GRADE_DISPLAY &display = GRADE_DISPLAYS[grade];
        if (hud.ShowDuelGrade(player, DisplayTimerTable[player].GetSecondCount() > 0.0f,
                              PRIMITIVE_NAME(display.Label)))
            PlaySound(PRIMITIVE_NAME(display.Sound), display.Volume);
        if (it_is_lesson)
            continue;
        REAL32 progress;
        // Display values 2 and 3 belong to players 0 and 1, the same two the constructor resets.
        if (hud.ShowDuelScore(player, ScoreTable[player], WinMargin, progress) && combat != nullptr)
            combat->SetDisplayValue(2 + player, progress);
    }
}

void GAME_ROLLING_MINI_GAME::PlaySound(const PRIMITIVE_NAME &name, REAL32 volume)
{
    AUDIO_SYSTEM *system = AUDIO_SYSTEM::GetInstance();
    if (system == nullptr)
        return;
    if (volume >= 1.0f)
    {
        system->PlaySound(name);
        return;
    }
    // A quieter sound is created first and resumed after its volume is set, so it does not start
    // at the wrong level.
    AUDIO_SOUND_REF sound = system->CreateSound(name);
    if (sound.Get() != nullptr)
    {
        sound->SetVolume(volume);
        sound->Resume();
    }
}
