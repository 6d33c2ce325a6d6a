#pragma once

// The game's data mounts, relative to the working directory: the physical directory ".\", the
// folder "PC\", the archives "diza.pak" and "user_interface.pak", the folders "PC\DOJO_PAK\"
// and "PC\HEAD_PAK\" and the tree "PC\AUDIO\", each after everything mounted before; then the
// save directory "COMMON\PROFILES\". Stops at the first failed mount with its error pending: a
// data archive that is not in "PC\" raises "missing file : " and its path there (".\PC\diza.pak"),
// one cut short or damaged the error of its table followed by " : " and its path.
void MountGameArchives();

// The start-up archive's name, mounted first while the start-up data loads.
constexpr const char *STARTUP_ARCHIVE_NAME = "diza_initialize_flattened.pak";

// The sound archives the game mounts at start: the interface's samples and the tutorial's
// streams each first, then the interface's streams last, read without buffering.
constexpr const char *GAME_SOUND_ARCHIVE_NAMES[] = {"interface_sounds.pak", "tutorial_streams.pak",
                                                    "interface_streams.pak"};
// The sound-bank definition files the game loads at start, in this order.
constexpr const char *GAME_SOUND_BANK_FILE_NAMES[] = {"audio_configuration_common.txt",
                                                      "audio_configuration_interface.txt",
                                                      "audio_configuration_combat_dojo.txt",
                                                      "audio_configuration_combat_stadium.txt",
                                                      "audio_configuration_combat_championship.txt",
                                                      "audio_configuration_tutorial.txt"};

// Mounts each sound archive of GAME_SOUND_ARCHIVE_NAMES that the file system finds, as the game
// mounts them at start. Stops at the first failed mount with its error pending.
void MountGameSoundArchives();
// The game's audio at start: mounts its sound archives, then loads the sound-bank definition
// files into the audio system, each with an empty root directory; the default bank's samples
// load at once. Stops at the first file that leaves an error pending.
void LoadGameAudio();
