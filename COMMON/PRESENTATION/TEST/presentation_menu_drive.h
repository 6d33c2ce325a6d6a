#pragma once

#include "COMMON/PRESENTATION/TEST/presentation_program_test_support.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

#include <functional>
#include <string>
#include <vector>

class GAME_APPLICATION;
class GAME_MAIN_MENU_PANEL;

// The game played from its menus with the keyboard, for the tests that walk its screens. The
// program shuts every module down, so each walk runs in a child process (EXPECT_EXIT).

// Keyboard scan codes the walks tap.
inline constexpr UINT8 ESCAPE_KEY = 1;
inline constexpr UINT8 RETURN_KEY = 28;
inline constexpr UINT8 SPACE_KEY = 57;
inline constexpr UINT8 UP_KEY = 200;
inline constexpr UINT8 LEFT_KEY = 203;
inline constexpr UINT8 RIGHT_KEY = 205;
inline constexpr UINT8 DOWN_KEY = 208;
// MenuX and MenuY of the one-player keyboard.
inline constexpr UINT8 HOME_KEY = 199;

// Runs the program (the game without arguments by default) in a copy of the run folder, its
// splash pictures shortened, the host clock held and moved 0.04 s a frame, the function called at
// each frame of the main loop and the keyboard read from what PushGameKey gives; answers the
// program's result. The walks read what the screens show, not their pixels: the device drops the
// draws of the calling thread meanwhile (SkipHostDrawsOnThread), and the splash pictures go
// undrawn, every pass of the service thread counting as late (MakeServicePassesLate).
int RunGameWithKeys(void (*frame_function)(), const std::function<int()> &program = &RunGameProgram);
// Presses or releases a key for the game run by RunGameWithKeys.
void PushGameKey(UINT8 key, bool it_is_down);

// One step of a walk: a key tapped (pressed on one frame, released two frames later), then,
// two frames after, the check and the follow-up; or, for a played step, a play called at every
// frame until it answers that it is done, the check and the follow-up then running on that frame.
// The last action's key quits, so its check is never reached.
struct MENU_ACTION
{
    const char *Name;
    // The key tapped, 0 for none.
    UINT8 Key;
    // Checked once the key's action has run; a failure is noted under the action's name.
    bool (*Check)(GAME_APPLICATION &application);
    // Run after the check.
    void (*Then)(GAME_APPLICATION &application);
    // The play of a played step, called at every frame from the step's first on in place of the
    // key until it answers true; null for a keyed step.
    bool (*Play)(GAME_APPLICATION &application) = nullptr;
};

// Runs the game in a copy of the run folder and plays the actions from its first frame on the
// main menu; the program is closed as a failure when it has not quit by the last frame, naming
// the action it was at when it had not played them all. Prints
// "result <exit code>, <actions done> of <action count> actions" and the failed actions' names,
// one per line, then exits 0 when the game returned 0 and nothing failed, else 1.
[[noreturn]] void PlayMenuActions(const MENU_ACTION *action_table, INT32 action_count,
                                  INT32 last_frame = 300);

// Notes the sounds the game started since the last call: a sound stays listed at least until the
// step after the one that started it, so a call each frame misses none. A walk calls it at every
// frame.
void GatherStartedSounds();
// The names of the samples of the sounds the game has started since its walk began, in order.
const std::vector<std::string> &GetPlayedSounds();
// The sounds started since the last call.
std::vector<std::string> TakePlayedSounds();

// The shown main menu, null on another screen.
const GAME_MAIN_MENU_PANEL *GetMainMenu(GAME_APPLICATION &application);
// Tells whether a menu music plays.
bool IsMusicPlaying();
// Closes the game's window, which quits it; a walk's last follow-up.
void CloseGameWindow(GAME_APPLICATION &application);
// The main menu's kept line, -1 before the first visit.
INT32 GetKeptLine(GAME_APPLICATION &application);
