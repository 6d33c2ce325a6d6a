#include "COMMON/PRESENTATION/TEST/game_scripted_bout_player.h"

#include "COMMON/EXECUTION/game_input.h"
#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_transition.h"
#include "COMMON/EXECUTION/game_quickplay_combat_sequence.h"
#include "COMMON/INFORMATION/game_button_code.h"
#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"
#include "COMMON/PRESENTATION/TEST/game_bout_stand_ins.h"
#include "COMMON/PRESENTATION/TEST/presentation_game_play.h"
#include "COMMON/PRESENTATION/game_advisory_bars.h"
#include "COMMON/PRESENTATION/game_rolling_visual_cue.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

#include <algorithm>
#include <cstdio>

namespace
{
typedef GAME_HUD_VIEW::ROLLING_CUE CUE;

// How a player of the skill reacts, aims and attacks.
struct SKILL_PROFILE
{
    // The delay after a glyph shows before he can press for it, drawn within mean +- spread.
    REAL32 ReactionMean;
    REAL32 ReactionSpread;
    // Where in a window he aims (0 as it opens, 1 as the glyph arrives), and the standard
    // deviation of his error around it, in seconds.
    REAL32 Aim;
    REAL32 AimError;
    // The least seconds between two attacks out of the hold.
    REAL32 AttackInterval;
    // Whether he answers the computer's attempts (counters and dodges).
    bool ItAnswers;
};

const SKILL_PROFILE &GetProfile(GAME_SCRIPTED_SKILL skill)
{
    static const SKILL_PROFILE novice = {0.25f, 0.1f, 0.5f, 0.08f, 1.0f, false};
    static const SKILL_PROFILE skilled = {0.12f, 0.0f, 0.8f, 0.03f, 0.6f, true};
    return skill == GAME_SCRIPTED_SKILL::Novice ? novice : skilled;
}

// The game button of a prompt's shown code (one button or stick push); 0 for none.
INT32 GetButtonOfCode(INT32 code)
{
    switch (GetPressedButtonForCode(code))
    {
    case 1:
        return GAME_JOYPAD::ARMS_BUTTON;
    case 2:
        return GAME_JOYPAD::LEGS_BUTTON;
    case 3:
        return GAME_JOYPAD::HIPS_BUTTON;
    case 7:
        return GAME_JOYPAD::FORWARD_BUTTON;
    case 8:
        return GAME_JOYPAD::BACKWARD_BUTTON;
    case 9:
        return GAME_JOYPAD::RIGHT_BUTTON;
    case 10:
        return GAME_JOYPAD::LEFT_BUTTON;
    default:
        return 0;
    }
}

bool IsAttackButton(INT32 button)
{
    return button == GAME_JOYPAD::ARMS_BUTTON || button == GAME_JOYPAD::HIPS_BUTTON ||
           button == GAME_JOYPAD::LEGS_BUTTON;
}

// The index of the cue's first glyph still to press, -1 without one.
INT32 FindPendingElement(GAME_ROLLING_VISUAL_CUE &cue)
{
    for (INT32 index = 0; index < cue.GetElementCount(); ++index)
    {
        const CUE::ELEMENT &element = cue.GetElement(index);
        if (element.ItIsAnswered || element.HasFlag(CUE::GHOST_BIT))
            continue;
        // A glyph that has arrived waits at the marker while it takes a press.
        if (!element.HasFlag(CUE::ARRIVED_BIT) || element.HasFlag(CUE::ACCEPTS_PRESS_BIT))
            return index;
    }
    return -1;
}

// Tells whether a bar of player one shows a glyph already answered: a technique under way.
bool IsTechniqueUnderWay(GAME_ADVISORY_BARS &bars)
{
    for (INT32 bar = 0; bar < 3; ++bar)
    {
        GAME_ROLLING_VISUAL_CUE &cue = bars.GetRollingVisualCue(bar);
        for (INT32 index = 0; index < cue.GetElementCount(); ++index)
            if (cue.GetElement(index).ItIsAnswered || cue.GetElement(index).HasFlag(CUE::GHOST_BIT))
                return true;
    }
    return false;
}

} // namespace

const char *GetScriptedSkillName(GAME_SCRIPTED_SKILL skill)
{
    return skill == GAME_SCRIPTED_SKILL::Novice ? "novice" : "skilled";
}

GAME_SCRIPTED_BOUT_PLAYER::GAME_SCRIPTED_BOUT_PLAYER(GAME_SCRIPTED_SKILL skill, UINT32 seed)
    : Skill(skill), Generator(seed)
{
}

REAL32 GAME_SCRIPTED_BOUT_PLAYER::DrawReaction()
{
    const SKILL_PROFILE &profile = GetProfile(Skill);
    if (profile.ReactionSpread <= 0.0f)
        return profile.ReactionMean;
    std::uniform_real_distribution<REAL32> draw(profile.ReactionMean - profile.ReactionSpread,
                                                profile.ReactionMean + profile.ReactionSpread);
    return draw(Generator);
}

void GAME_SCRIPTED_BOUT_PLAYER::Press(GAME_BOUT_HARNESS &harness, INT32 button, INT32 joint_button)
{
    const INT32 table = GAME_INPUT::GetKeyTableIndex(0);
    for (const INT32 pressed : {button, joint_button})
    {
        if (pressed == 0)
            continue;
        const UINT8 key = GAME_INPUT::GetKeyCode(table, pressed);
        harness.SetKey(key, true);
        HeldKeys.push_back({key, IsAttackButton(pressed) || pressed == GAME_JOYPAD::VALIDATE_BUTTON ? 2 : 3});
    }
}

void GAME_SCRIPTED_BOUT_PLAYER::ReleaseKeys(GAME_BOUT_HARNESS &harness)
{
    for (size_t index = 0; index < HeldKeys.size();)
    {
        if (--HeldKeys[index].Frames > 0)
        {
            ++index;
            continue;
        }
        harness.SetKey(HeldKeys[index].Key, false);
        HeldKeys.erase(HeldKeys.begin() + std::ptrdiff_t(index));
    }
}

void GAME_SCRIPTED_BOUT_PLAYER::PlayFrame(GAME_BOUT_HARNESS &harness)
{
    Now += GAME_BOUT_HARNESS::FRAME_SECONDS;
    ReleaseKeys(harness);
    // A person presses nothing new while his fingers are still down.
    if (!HeldKeys.empty())
        return;
    const std::string state = harness.GetStateName();
    const bool it_is_duel = state == "PLAYING_MINI_GAME_STATE";
    if ((state == "OPPONENTS_FIGHTING_STATE" || it_is_duel) && GAME_HUD_PANEL::HasInstance())
    {
        PlayFighting(harness, it_is_duel);
        return;
    }
    for (PROMPT &prompt : Prompts)
        prompt = PROMPT();
    PlayCeremony(harness, state);
}

void GAME_SCRIPTED_BOUT_PLAYER::PlayCeremony(GAME_BOUT_HARNESS &harness, const std::string &state)
{
    // A bow as each salute begins; the referee's calls, the scores and the camera's flights are
    // skipped with validate, a tap every third frame.
    if (state.find("SALUTING") != std::string::npos)
    {
        if (state != BowedState)
        {
            BowedState = state;
            Press(harness, GAME_JOYPAD::HIPS_BUTTON, 0);
        }
        return;
    }
    BowedState.clear();
    if (state == "ANIMATED_CAMERA_PATH_STATE" || state.rfind("REFEREE_SHOWING_", 0) == 0)
    {
        if (++ValidateWait >= 3)
        {
            ValidateWait = 0;
            Press(harness, GAME_JOYPAD::VALIDATE_BUTTON, 0);
        }
    }
}

bool GAME_SCRIPTED_BOUT_PLAYER::PlanPrompt(PROMPT &prompt, INT32 bar, bool it_is_duel)
{
    const SKILL_PROFILE &profile = GetProfile(Skill);
    GAME_ADVISORY_BARS &bars = GAME_HUD_PANEL::GetInstance().GetAdvisoryBars();
    GAME_ROLLING_VISUAL_CUE &cue = bars.GetRollingVisualCue(bar);
    const INT32 index = FindPendingElement(cue);
    const CUE::ELEMENT &element = cue.GetElement(index);
    prompt.ItIsDuel = it_is_duel;
    const GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = cue.GetElementTransition(index);
    if (transition != nullptr && !it_is_duel)
    {
        // The glyph as drawn, one button or the joint press of two, when the press is his.
        PRIMITIVE_TEXT letters[2];
        transition->AppendCueLetters(letters[0], letters[1]);
        const INT32 code = GetButtonCodeForLetters(letters[0].GetCharacters(),
                                                   letters[0].GetCharacterCount()) == element.Code
                               ? element.Code
                               : 0;
        INT32 joint_table[3];
        GetJointButtons(code, joint_table);
        prompt.Button = joint_table[0] != 0 ? GetButtonOfCode(joint_table[0]) : GetButtonOfCode(code);
        prompt.JointButton = GetButtonOfCode(joint_table[1]);
        prompt.ItIsAnswer = transition->HasBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsCounter) ||
                            transition->ItIsDodge() || element.HasFlag(CUE::DODGE_BIT);
    }
    else
        prompt.Button = GetButtonOfCode(element.Code);
    if (prompt.Button == 0 || (prompt.ItIsAnswer && !profile.ItAnswers))
        return false;
    // Out of the hold, an entry or a set-up's move starts an attack.
    prompt.ItIsAttack = !it_is_duel && !prompt.ItIsAnswer && !IsTechniqueUnderWay(bars);
    // He aims into the window as the glyph shows it coming, no sooner than he can react.
    std::normal_distribution<REAL32> error(0.0f, profile.AimError);
    const REAL32 opening = Now + std::max(element.OpeningTime, 0.0f);
    const REAL32 arrival = Now + std::max(element.BestTime, 0.0f);
    const REAL32 aimed = opening + profile.Aim * (arrival - opening) + error(Generator);
    prompt.PressTime = std::max(Now + DrawReaction(), aimed);
    return true;
}

void GAME_SCRIPTED_BOUT_PLAYER::PlayFighting(GAME_BOUT_HARNESS &harness, bool it_is_duel)
{
    GAME_ADVISORY_BARS &bars = GAME_HUD_PANEL::GetInstance().GetAdvisoryBars();
    for (INT32 bar = 0; bar < 3; ++bar)
    {
        PROMPT &prompt = Prompts[bar];
        GAME_ROLLING_VISUAL_CUE &cue = bars.GetRollingVisualCue(bar);
        const INT32 index = FindPendingElement(cue);
        if (index < 0)
        {
            prompt = PROMPT();
            continue;
        }
        const CUE::ELEMENT &element = cue.GetElement(index);
        // A glyph other than the one followed, or the same coming back from further away.
        // An attack pressed half a second ago whose glyph still waits for a press: nothing took it,
        // and he tries again.
        const bool it_is_new = prompt.Bar != bar || element.Code != prompt.Code ||
                               element.BestTime > prompt.LastBestTime + 0.02f ||
                               (prompt.ItIsDone && prompt.ItIsAttack && Now - prompt.PressedAt > 0.5f);
        if (it_is_new)
        {
            prompt = PROMPT();
            prompt.Bar = bar;
            prompt.Code = element.Code;
            prompt.ItIsSkipped = !PlanPrompt(prompt, bar, it_is_duel);
        }
        prompt.LastBestTime = element.BestTime;
    }
    // One press a frame: the prompt whose time has come first; of the attacks out of the hold, a
    // hold-down first, then (the novice) the easiest band's.
    const SKILL_PROFILE &profile = GetProfile(Skill);
    PROMPT *chosen = nullptr;
    for (PROMPT &prompt : Prompts)
    {
        if (prompt.Bar < 0 || prompt.ItIsDone || prompt.ItIsSkipped || prompt.PressTime > Now)
            continue;
        if (prompt.ItIsAttack && Now - LastAttackTime < profile.AttackInterval)
            continue;
        const auto rank = [this](const PROMPT &candidate)
        {
            const INT32 band = GAME_HUD_PANEL::GetInstance()
                                   .GetAdvisoryBars()
                                   .GetRollingVisualCue(candidate.Bar)
                                   .GetBackgroundType();
            // An attack key before a set-up's move; the novice also keeps to the easiest band.
            return (candidate.JointButton != 0 ? 0 : 100) + (IsAttackButton(candidate.Button) ? 0 : 10) +
                   (Skill == GAME_SCRIPTED_SKILL::Novice ? band : 0);
        };
        if (chosen == nullptr || rank(prompt) < rank(*chosen))
            chosen = &prompt;
    }
    if (chosen == nullptr)
        return;
    Press(harness, chosen->Button, chosen->JointButton);
    chosen->ItIsDone = true;
    chosen->PressedAt = Now;
    if (IsAttackButton(chosen->Button))
        ++PressCount;
    if (chosen->ItIsAttack)
    {
        ++AttackCount;
        LastAttackTime = Now;
        // The other offers of the hold are let go: he took one.
        for (PROMPT &prompt : Prompts)
            if (prompt.ItIsAttack)
            {
                prompt.ItIsDone = true;
                prompt.PressedAt = Now;
            }
    }
    if (chosen->ItIsAnswer)
        ++AnswerCount;
    if (chosen->ItIsDuel)
        ++DuelPressCount;
}

GAME_BOUT_LOG PlayScriptedBout(const GAME_SCRIPTED_BOUT &bout)
{
    PERSISTENT_TEST_FOLDER folder;
    return GAME_BOUT_HARNESS::RunInChild(
        folder,
        [&bout](GAME_BOUT_LOG &log)
        {
            GAME_BOUT_HARNESS harness(GAME_BOUT_STAND_INS::MakeRunFolderSetup(), bout.Seed);
            COUNTED_REF_TO_<GAME_BOUT_LOGGED_MODE<GAME_QUICKPLAY_COMBAT_SEQUENCE>> mode(
                new GAME_BOUT_LOGGED_MODE<GAME_QUICKPLAY_COMBAT_SEQUENCE>(harness.Log));
            mode->Configure(1, 0, PRIMITIVE_TEXT("traditional"), bout.PlayerJudoka, bout.ComputerJudoka,
                            PRIMITIVE_TIME(bout.Seconds), bout.AILevel);
            harness.Start(*mode);
            GAME_SCRIPTED_BOUT_PLAYER player(bout.Skill, bout.Seed * 7919u + 17u);
            INT32 opened[2] = {0, 0};
            std::string first_openings;
            INT32 fighting_frames = 0;
            INT32 fight_start = -1;
            bool it_awaits_the_first = false;
            std::string last_state;
            std::string last_pair_state;
            std::string facts_pair_states;
            const auto script = [&](INT32 frame)
            {
                const std::string state = harness.GetStateName();
                const std::string pair_state = harness.GetPairStateName();
                if (state == "OPPONENTS_FIGHTING_STATE")
                {
                    ++fighting_frames;
                    if (last_state != state)
                    {
                        fight_start = frame;
                        it_awaits_the_first = true;
                    }
                    if (last_pair_state == "HOLDING" && pair_state != "HOLDING")
                    {
                        const INT32 opener = pair_state.rfind("P_ONE_", 0) == 0   ? 0
                                             : pair_state.rfind("P_TWO_", 0) == 0 ? 1
                                                                                  : -1;
                        if (opener >= 0)
                        {
                            ++opened[opener];
                            if (it_awaits_the_first)
                            {
                                char seconds[32];
                                std::snprintf(seconds, sizeof(seconds), "%.2f",
                                              (frame - fight_start) * GAME_BOUT_HARNESS::FRAME_SECONDS);
                                first_openings += (first_openings.empty() ? "" : " ") +
                                                  std::to_string(opener) + ":" + seconds;
                            }
                        }
                        it_awaits_the_first = false;
                    }
                }
                if (pair_state != last_pair_state && pair_state != "HOLDING" && !pair_state.empty())
                    facts_pair_states += pair_state + " ";
                last_state = state;
                last_pair_state = pair_state;
                player.PlayFrame(harness);
            };
            const INT32 frame_limit = INT32(bout.Seconds / GAME_BOUT_HARNESS::FRAME_SECONDS) * 4 + 4000;
            harness.Run(frame_limit, script);
            harness.NoteResults();
            std::map<std::string, std::string> &facts = harness.Log.FactTable;
            facts["presses"] = std::to_string(player.PressCount);
            facts["attacks"] = std::to_string(player.AttackCount);
            facts["answers"] = std::to_string(player.AnswerCount);
            facts["duel presses"] = std::to_string(player.DuelPressCount);
            facts["opened 0"] = std::to_string(opened[0]);
            facts["opened 1"] = std::to_string(opened[1]);
            facts["first openings"] = first_openings;
            facts["pair states"] = facts_pair_states;
            facts["fighting seconds"] =
                std::to_string(INT32(fighting_frames * GAME_BOUT_HARNESS::FRAME_SECONDS + 0.5f));
            log = harness.Log;
        });
}
