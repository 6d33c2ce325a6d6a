#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

// What a program of the game tells the person who runs it, one line each on the standard error,
// after the program's name: what failed and what is missing.

// Shows every failure the engine and the game report (DIAGNOSTIC_KIND::Error) as
// "<program name>: <text>" from now on; answers the hook it replaces. The name is kept, not
// copied.
DIAGNOSTIC_HOOK ShowReportedErrors(const char *program_name);
// Prints "<program name>: sound is off (<why>)" when the sound device plays on no output a person
// hears, so that a player without a sound card knows why the game is silent; nothing when it
// plays or when there is no audio system.
void ReportSoundOff(const char *program_name);
