#pragma once

#include "COMMON/PRESENTATION/TEST/game_bout_harness.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

#include <random>
#include <string>
#include <vector>

// Two scripted players of a one-player bout who play as a person at the keyboard does: they read
// only what the HUD shows of the fighting (player one's three advisory bars, on which the duel
// also rolls its prompts: each bar's leading glyph, where it stands against its window, and the
// technique the bar names) and press the PlayerAlone keys through the harness's keyboard. The
// bout's ceremonies (salutes, the referee's calls, the camera's flights) they pass as the career's
// scripted player does: a bow in each salute, validate over the rest.
// - The novice reacts to a new glyph 250 ms +- 100 ms after it shows (uniform), aims at the middle
//   of its window with an error of 80 ms, starts at most one attack a second, enters and throws
//   as the bars show and tries the hold-down when a bar offers it; he never answers the
//   computer's attempts.
// - The skilled player reacts in 120 ms, aims late in the window (the later the better) with an
//   error of 30 ms, and also counters and dodges when a bar offers it.
enum class GAME_SCRIPTED_SKILL
{
    Novice,
    Skilled
};

// The player's name as the reports write it: "novice" or "skilled".
const char *GetScriptedSkillName(GAME_SCRIPTED_SKILL skill);

class GAME_SCRIPTED_BOUT_PLAYER
{
public:
    // The player of the skill, his delays and errors drawn from the seed.
    GAME_SCRIPTED_BOUT_PLAYER(GAME_SCRIPTED_SKILL skill, UINT32 seed);

    // Plays before one frame of the harness: reads the HUD and taps what he decided on.
    void PlayFrame(GAME_BOUT_HARNESS &harness);

    // What he did: the presses of attack keys (a joint press counted once), the attacks started
    // out of the hold, the answers given to the computer's attempts and the duel's prompts
    // answered.
    INT32 PressCount = 0;
    INT32 AttackCount = 0;
    INT32 AnswerCount = 0;
    INT32 DuelPressCount = 0;

private:
    // A prompt of a bar as he saw it: the bar, when he first saw it, the press he planned and
    // when, and whether it is done.
    struct PROMPT
    {
        INT32 Bar = -1;
        INT32 Code = 0;
        REAL32 LastBestTime = 0.0f;
        REAL32 PressTime = 0.0f;
        REAL32 PressedAt = 0.0f;
        INT32 Button = 0;
        INT32 JointButton = 0;
        bool ItIsAttack = false;
        bool ItIsAnswer = false;
        bool ItIsDuel = false;
        bool ItIsDone = false;
        bool ItIsSkipped = false;
    };

    void PlayCeremony(GAME_BOUT_HARNESS &harness, const std::string &state);
    void PlayFighting(GAME_BOUT_HARNESS &harness, bool it_is_duel);
    // Plans the press of a prompt first seen now; false when he lets it go.
    bool PlanPrompt(PROMPT &prompt, INT32 bar, bool it_is_duel);
    // Presses the keys of the buttons together, held as long as a person holds them: two frames
    // for an attack, three for a direction.
    void Press(GAME_BOUT_HARNESS &harness, INT32 button, INT32 joint_button);
    // Lets go of the keys whose time is over.
    void ReleaseKeys(GAME_BOUT_HARNESS &harness);
    REAL32 DrawReaction();

    GAME_SCRIPTED_SKILL Skill;
    std::mt19937 Generator;
    // His clock, in seconds of the bout's frames.
    REAL32 Now = 0.0f;
    REAL32 LastAttackTime = -10.0f;
    PROMPT Prompts[3];
    struct HELD_KEY
    {
        UINT8 Key;
        INT32 Frames;
    };
    std::vector<HELD_KEY> HeldKeys;
    std::string BowedState;
    INT32 ValidateWait = 0;
};

// One bout of quick play played by a scripted player against the computer, run in a child
// process on the run folder's data (the harness's stand-ins for the models), undrawn.
struct GAME_SCRIPTED_BOUT
{
    GAME_SCRIPTED_SKILL Skill = GAME_SCRIPTED_SKILL::Novice;
    // The AI level as the bout's settings give it, 0 (easiest) to 3.
    INT32 AILevel = 0;
    // The roster numbers (1 to 8) of the player's judoka and of the computer's.
    INT32 PlayerJudoka = 1;
    INT32 ComputerJudoka = 2;
    REAL32 Seconds = 60.0f;
    UINT32 Seed = 1;
};

// Plays the bout and answers its log, with the facts of the harness (winner, scores) and:
// "presses", "attacks", "answers", "duel presses" (the player's counts); "pair states", the
// pair's states other than the hold as they changed; "opened 0" and
// "opened 1", the exchanges each fighter opened (the pair leaving the hold for a state he
// leads); "first openings", for each "Hajime", who opened the first exchange after it and how
// many seconds later ("<fighter>:<seconds>", blank-separated); "fighting seconds", the seconds
// the referee let them fight; "finished".
GAME_BOUT_LOG PlayScriptedBout(const GAME_SCRIPTED_BOUT &bout);
