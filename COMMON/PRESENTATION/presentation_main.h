#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// Runs the program: every module's init function, the game's main function, every shutdown
// function in reverse order, every failure reported meanwhile shown on the standard error.
// Returns what the game's main function returned.
INT32 RunProgram(INT32 argument_count, char **argument_table);

// The game's main function: runs the application's message loop until it quits and returns 0;
// returns 1 at once, the reason printed, when the game's data cannot be mounted. Its first
// argument is "main.exe".
INT32 GameMain(INT32 argument_count, char **argument_table);
