#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// Runs the program: every module's init function, the game's main function, every shutdown
// function in reverse order. Returns 0 whatever the game's main function returned.
INT32 RunProgram(INT32 argument_count, char **argument_table);

// The game's main function: runs the application's message loop until it quits; its first
// argument is "main.exe".
INT32 GameMain(INT32 argument_count, char **argument_table);
