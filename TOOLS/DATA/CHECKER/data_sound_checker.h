#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

class DATA_LESSON_VOICE_LIST;
class DATA_PACK_LIST;
class DATA_REPORT;
class DATA_SOUND_LIST;

// Checks the game's sounds through the audio system on the run folder mounted as the game
// mounts it, its sound archives mounted and its six sound-bank definition files loaded as at
// start (LoadGameAudio):
// - each definition file is read by the audio system's bank reader, which refuses a sound
//   without sample, a random sound whose history is not shorter than its samples and a
//   persistent spatial sound;
// - each bank name is used once and is one the game activates: "default" (always active),
//   "interface" (every screen), "tutorial" (the lessons) or an arena's bank
//   (GAME_COMBAT_SEQUENCE::GetDojoSoundBankName);
// - every sample a bank names is "<name>.wav" in the archive its bank is mounted from: an
//   arena's bank's in the arena's sound archive, the lessons' bank's in "tutorial_streams.pak",
//   the other banks' whole samples in "interface_sounds.pak" and their streams in
//   "interface_streams.pak" or "tutorial_streams.pak";
// - the default bank is active at start with every sample loaded, and each other bank loads
//   every sample when activated exclusively as the game activates it, an arena's bank with the
//   arena's archive mounted;
// - every WAV of those archives loads through the host sound device, and one that sounds.txt
//   makes at 22050 Hz with its frame count;
// - every sound the code and the data play is defined in its bank, one of "arena" in each
//   arena's bank;
// - the career's Dan announcements "d01" to "d08" open as streams from the mounted archives, as
//   the career opens them;
// - each lesson voice opens as a stream, as the lesson's Audio step opens it, and lasts at least
//   a second per subtitle line;
// - each failure sound a lesson's Technique step names is defined in the bank "tutorial".
// Nothing is checked when the game finds no definition file and the data makes and plays no
// sound.
class DATA_SOUND_CHECKER
{
public:
    // Reports every fault, naming the source file and line where there is one; false when
    // there was any. Leaves the audio system's banks, the mounts and the current directory as
    // they were.
    static bool Check(DATA_REPORT &report, const PRIMITIVE_TEXT &run_folder_path,
                      const DATA_SOUND_LIST &sounds, const DATA_LESSON_VOICE_LIST &lesson_voices,
                      const DATA_PACK_LIST &packs);
    // The least seconds a lesson voice lasts per subtitle line.
    static constexpr REAL64 LEAST_SECONDS_PER_SUBTITLE_LINE = 1.0;
};
