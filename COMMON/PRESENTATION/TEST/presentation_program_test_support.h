#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

#include <cstdint>
#include <filesystem>
#include <functional>

// What the tests of the game's programs share.

// The held host clock of the programs the tests drive frame by frame: the UTC time it starts from,
// 2026-03-14 09:26:53 (the game seeds its generator with the day's second, 34013), and its step
// each frame, 0.04 s.
constexpr std::int64_t PROGRAM_START_UTC_SECOND = 1773480413;
constexpr std::int64_t PROGRAM_FRAME_NANOSECONDS = 40000000;

// The folder of the copy of the run folder that stands for the player's data folder's parent
// (XDG_DATA_HOME), and the save file the game writes there, both relative to the copy.
constexpr const char *PROGRAM_DATA_HOME_FOLDER = "data_home";
constexpr const char *PROGRAM_SAVE_FILE_PATH = "data_home/diza/diza.sav";

// Runs the body in a copy of the run folder made its working folder, removed afterwards: loading
// a plain archive writes its flattened copy beside it, and the shared run folder must stay as the
// data tool made it. XDG_DATA_HOME names PROGRAM_DATA_HOME_FOLDER of the copy meanwhile, so that
// the game's saves land in the copy too. The prepare step, when given, changes the copy before
// the body runs. Answers what the body answered, 2 when the copy could not be made.
int RunInCopyOfRunFolder(const std::function<int()> &body, const std::function<void()> &prepare = {});
// The same in a copy whose files are hard links to the run folder's, made in a moment: the game
// only ever replaces a file it writes, but the prepare step must call UnlinkCopiedFile on each
// file before it changes its bytes.
int RunInLinkedCopyOfRunFolder(const std::function<int()> &body, const std::function<void()> &prepare);
// Makes the file of a linked copy a file of its own, with the same bytes.
void UnlinkCopiedFile(const std::filesystem::path &path);
// Lets the splash pictures pass in passes of a millisecond, watched as often: a second or two.
void ShortenSplashPictures();
// Runs the game's program (RunProgram) as started without arguments, its splash pictures
// shortened; answers what it returned.
int RunGameProgram();
// Starts a quick-play bout against the computer in the arena from the running application's
// menus, from inside a frame hook: the hook runs under the device lock, which the loading screen's
// service thread needs, so the lock is left while the bout starts, as the game's own step does.
void StartBoutFromFrameHook(const char *dojo_name, INT32 ai_level);
// Counts the pixels of the device's back buffer below its top 40 rows (where the frame-rate text
// may stand) that differ from the clear colour; -1 when the back buffer cannot be read.
INT32 CountScenePixels();
