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
