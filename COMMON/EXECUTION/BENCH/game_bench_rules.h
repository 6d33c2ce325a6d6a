#pragma once

// Mounts the run folder's "PC/diza.pak" after everything mounted before, once in the program, so
// that the match's objects read the game's own rules configuration. False, with the pending
// error cleared, when the archive cannot be mounted.
bool MountBenchRules();
