#pragma once

#include "COMMON/PRESENTATION/TEST/game_bout_harness.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class FOREIGN_TEXT;

// The game played as a person plays it, headless: the real program (the module table's init,
// GameMain with its arguments, the shutdowns) on SDL's offscreen driver and Mesa, in a copy of the
// run folder whose loose PC/game_configuration.txt asks for a 640 x 480 window. The host clock is
// held at a fixed UTC time, so the random seed is fixed, and moves 0.04 s a frame; the sound is
// held too, mixed 0.04 s a frame on the non-real-time output, so that a sound lasts as many
// frames on a fast machine as on a slow one; the keys of keyboard_configuration.txt's sets (the
// PlayerAlone set unless a step names another) reach the game as SDL key events. The play only
// presses keys and reads what the game shows: the shown interfaces and their texts, the sounds
// started, the frames' pixels, the screens and the bout's states.

// The frames a key stays down: a menu reads a direction once the pad's value, which follows the key
// over a step, has risen.
constexpr INT32 GAME_PLAY_KEY_FRAMES = 2;

// One step of a key script: waits until what it names is seen, then presses the key of a button
// and lets it go two frames later; the next step waits from the frame after.
struct GAME_PLAY_STEP
{
    // What the step waits for; a wait that runs out names it.
    std::string Awaited;
    // Tells, once a frame, whether it is seen; the frame is drawn, not yet presented.
    std::function<bool()> IsSeen;
    // The game button (GAME_JOYPAD's numbering) whose PlayerAlone key is pressed; 0 for none.
    INT32 Button = 0;
    // The frames the wait may last.
    INT32 FrameLimit = 100;
    // Run once it is seen, before the key goes down: notes what the step saw.
    std::function<void(GAME_BOUT_LOG &log)> Note = {};
    // A second game button whose key goes down and up with the first, for a joint press; 0 for none.
    INT32 JointButton = 0;
    // The key tables the button's and the joint button's keys are taken from (GAME_INPUT's: 0 the
    // PlayerAlone keys, 1 PlayerOne's, 2 PlayerTwo's), for the plays of two players.
    INT32 KeyTable = 0;
    INT32 JointKeyTable = 0;
    // The note reads the frame's pixels: in a play that draws no frame (GAME_PLAY_UNDRAWN_FRAMES),
    // the step seen on a frame left undrawn waits a frame, drawn, and is seen there when it still
    // holds; the frames are undrawn again once the note has run.
    bool ItReadsTheFrame = false;
    // When given, chooses the button and the joint button (0 for none) once the step is seen, after
    // the note, in place of Button and JointButton: for a key the game names only as the step is seen.
    std::function<std::pair<INT32, INT32>()> ChooseButtons = {};
};

// Plays the steps in a child process (GAME_BOUT_HARNESS::RunInChild) from the program's start:
// the last step's key must end the program. The log holds the screens (PanelArray: the menu
// sequence's panel index each time it changed), the bout's states, the samples of the sounds
// started, the errors and warnings reported (with the turn-based panel's exhausted pools and its
// script's failures, which it logs), and the facts: "sounds until <what a step awaited>"
// (the samples started from the step before until it was seen), "result" (what the program answered),
// "steps done", "failed wait" (what the wait that ran out waited for), "frames", "splash" (the
// splash pictures the frames showed, in order) and "last splash frame" ("black" or "lit") in a play
// that draws them (GAME_PLAY_DRAWN_SPLASH),
// "loading frames" (frames drawn while a bout loaded that showed the traditional dojo's picture)
// and "other loading frames" (none unless the play draws them, GAME_PLAY_DRAWN_LOADING_SCREEN),
// "shown at the failure" (the interfaces shown when a wait ran out),
// and whatever the steps noted.
// The watch, when given, runs at every frame of the main loop before the step's wait.
// The kept file, when named, outlives the play: it is put into the run folder's copy before the
// program starts when it was kept before, and kept once the program has ended, so that a second
// play starts the game again on what the first one wrote.
struct GAME_PLAY_KEPT_FILE
{
    // The file in the run folder's copy (PROGRAM_SAVE_FILE_PATH).
    std::string CopyPath;
    // Where it is kept between plays, an absolute path.
    std::string KeptPath;
};
// A loose file of the fixture: written into the run folder's copy before the program starts, it
// is read in place of the archived file of its name ("PC/game_information.txt").
struct GAME_PLAY_LOOSE_FILE
{
    std::string CopyPath;
    std::string Text;
};
// While one lives, the plays draw none of the main loop's frames: the game updates and lays out
// as before, the frame leaves out the views' and the interfaces' drawing and the device drops
// the draws left, for the tests whose steps read no frame's pixels (ReadFramePixels fails such a
// play). The frames drawn off the main loop are drawn as GAME_PLAY_DRAWN_SPLASH and
// GAME_PLAY_DRAWN_LOADING_SCREEN say.
class GAME_PLAY_UNDRAWN_FRAMES
{
public:
    GAME_PLAY_UNDRAWN_FRAMES();
    ~GAME_PLAY_UNDRAWN_FRAMES();
    GAME_PLAY_UNDRAWN_FRAMES(const GAME_PLAY_UNDRAWN_FRAMES &) = delete;
    GAME_PLAY_UNDRAWN_FRAMES &operator=(const GAME_PLAY_UNDRAWN_FRAMES &) = delete;

private:
    bool FormerlyUndrawn;
};
// While one lives, the plays draw the splash pictures and note what they showed ("splash", "last
// splash frame"). Other plays leave them undrawn: every pass of the service thread counts as late
// until the main loop's first frame, as on a machine too slow to draw them, and the splash
// pictures fade in and out in their time as before.
class GAME_PLAY_DRAWN_SPLASH
{
public:
    GAME_PLAY_DRAWN_SPLASH();
    ~GAME_PLAY_DRAWN_SPLASH();
    GAME_PLAY_DRAWN_SPLASH(const GAME_PLAY_DRAWN_SPLASH &) = delete;
    GAME_PLAY_DRAWN_SPLASH &operator=(const GAME_PLAY_DRAWN_SPLASH &) = delete;

private:
    bool FormerlyDrawn;
};
// While one lives, the plays draw the loading screen's frames while a bout loads, and note them
// ("loading frames", GetLastLoadingFrame). Other plays leave them undrawn: every pass of the
// service thread counts as late from the main loop's first frame on, and the screen only moves
// its strip on.
class GAME_PLAY_DRAWN_LOADING_SCREEN
{
public:
    GAME_PLAY_DRAWN_LOADING_SCREEN();
    ~GAME_PLAY_DRAWN_LOADING_SCREEN();
    GAME_PLAY_DRAWN_LOADING_SCREEN(const GAME_PLAY_DRAWN_LOADING_SCREEN &) = delete;
    GAME_PLAY_DRAWN_LOADING_SCREEN &operator=(const GAME_PLAY_DRAWN_LOADING_SCREEN &) = delete;

private:
    bool FormerlyDrawn;
};
// Has a play started without drawing (GAME_PLAY_UNDRAWN_FRAMES) draw the main loop's frames from
// the next frame on, for a play that reads a frame only at its end; tells whether the frames were
// undrawn until now (the frame being drawn then holds nothing to read).
bool DrawPlayFramesFromNow();
// Has a play started without drawing draw no frame of the main loop again from the next frame on
// (a step that reads the frame still has its frame drawn), once what needed the frames drawn is
// done; tells whether the frames were drawn until now.
bool DrawNoPlayFrameFromNow();
GAME_BOUT_LOG PlayGame(const std::vector<GAME_PLAY_STEP> &steps,
                       const std::function<void(GAME_BOUT_LOG &log)> &watch = {},
                       const GAME_PLAY_KEPT_FILE &kept_file = {},
                       const std::vector<GAME_PLAY_LOOSE_FILE> &loose_files = {});

// The data's own text of a configuration file of DATA/CONFIG ("game_information.txt") with the
// value of each named key replaced, as a loose file's text; a key the file lacks is a fault
// the text names instead.
std::string MakeChangedConfiguration(const std::string &file_name,
                                     const std::vector<std::pair<std::string, std::string>> &values);

// The fact of the name that the play noted, "(none)" when it noted none.
std::string GetNotedFact(const GAME_BOUT_LOG &log, const std::string &name);

// What the steps read.

// The frame being drawn, counted from the first frame of the main loop.
INT32 GetPlayFrame();
// The menu sequence's panel index, -1 without one.
INT32 GetShownPanel();
// The running bout's state without its "GAME_COMBAT::" prefix, "" outside a bout.
std::string GetBoutStateName();
// The name of the pair's state, "" outside a bout.
std::string GetBoutPairStateName();
// The timing ratio of a press read in the next frame for the pair's transition to the named
// state (GAME_BOUT_HARNESS::GetTimingRatio), -1 without a bout.
REAL32 GetNextPressTiming(const char *target_name);
// Tells whether the interface of the name is shown.
bool IsInterfaceShown(const char *interface_name);
// The text a shown interface's text box shows, in UTF-8; "" when the interface is not shown or
// has no such text box. A null interface name stands for the last shown interface that has the
// control, here and below.
std::string GetShownText(const char *interface_name, const char *control_name);
// The text of the bout HUD's text box, shown or not: the HUD keeps the referee's calls and the
// scores it is given while the camera shows the referee; "" without a HUD or such a text box.
std::string GetHudText(const char *control_name);
// The technique text of the HUD's advisory bar (0 to 2 player one's, 3 to 5 player two's), shown
// or not; "" without a HUD or such a bar.
std::string GetHudTechniqueText(INT32 bar);
// The timing grade the HUD shows for the player (0 or 1) while it is on screen; "" when none is.
std::string GetShownTimingGrade(INT32 player_index);
// The game button of a command's letter as the menus write commands (A arm, B hip, C leg, U up,
// D down, L left, R right); 0 for any other letter.
INT32 GetLetterButton(char letter);
// The lines of a shown interface's list box, in UTF-8, and its selected line (-1 without one).
std::vector<std::string> GetShownLines(const char *interface_name, const char *control_name);
INT32 GetSelectedLine(const char *interface_name, const char *control_name);
// Tells whether a shown interface's control is visible.
bool IsControlVisible(const char *interface_name, const char *control_name);
// Tells whether a shown interface's control is drawn in its focus colour, as a chosen item of a
// choice is.
bool IsControlInFocusColor(const char *interface_name, const char *control_name);
// The texts of every text box of every shown interface, in UTF-8.
std::vector<std::string> GetAllShownTexts();
// The name of the menu music playing, "" for none.
std::string GetPlayingMusic();
// The samples of the sounds started since the play began, in order.
const std::vector<std::string> &GetStartedSounds();

// Tells whether the main menu's quit question shows its text.
bool IsQuitAsked();
// The steps that answer the shown quit question yes, which ends the program: Left onto the yes
// button, then Validate.
std::vector<GAME_PLAY_STEP> MakeQuitAnswerSteps();

// The frame being drawn, read back: red, green, blue bytes of the pixel at (x, y) from the top
// left of the 640 x 480 screen.
struct GAME_PLAY_PIXEL
{
    UINT8 Red, Green, Blue;
};
// The frame's pixels, top row first; empty when it cannot be read, or while the play draws no
// frame (GAME_PLAY_UNDRAWN_FRAMES), which fails the play.
std::vector<GAME_PLAY_PIXEL> ReadFramePixels();
// The last frame the loading screen drew while a bout loaded, top row first; empty before one,
// and in a play that leaves the loading screen undrawn.
std::vector<GAME_PLAY_PIXEL> GetLastLoadingFrame();
// The rectangle of a shown interface's control in screen pixels from the top left; false when
// the control is not shown.
bool GetControlPixelRectangle(const char *interface_name, const char *control_name, INT32 &left, INT32 &top,
                              INT32 &right, INT32 &bottom);
// Counts the pixels of the rectangle that the test accepts.
INT32 CountPixels(const std::vector<GAME_PLAY_PIXEL> &pixels, INT32 left, INT32 top, INT32 right,
                  INT32 bottom, const std::function<bool(const GAME_PLAY_PIXEL &)> &test);

// The text in UTF-8.
std::string GetUtf8Text(const FOREIGN_TEXT &text);

// The French column of DATA/TEXT/labels.tsv for the label, "" for an unknown label.
std::string GetFrenchLabel(const std::string &label);
// The text of the label in the language's column of labels.tsv ("english", "dutch" ...), an
// empty cell taking the English text; "" for an unknown label or language.
std::string GetLabelInLanguage(const std::string &label, const std::string &language);
// Tells whether the text is one of the French texts of labels.tsv, a button's name in it ("[button_a]")
// standing for any.
bool IsFrenchText(const std::string &text);
// Tells whether the text is an English text of labels.tsv that French says otherwise, and no
// French text.
bool IsEnglishText(const std::string &text);
