#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <string>

// What a program of the game tells the person who runs it, one line each on the standard error,
// after the program's name: what failed and what is missing.

// Shows every failure the engine and the game report (DIAGNOSTIC_KIND::Error) as
// "<program name>: <text>" from now on, each path as GetPlayerText gives it; answers the hook it
// replaces. The name is kept, not copied.
DIAGNOSTIC_HOOK ShowReportedErrors(const char *program_name);
// The text with each path relative to the working folder (".\PC\diza.pak", at the start of the
// text, after a blank or a bracket) written as a player on Linux finds the file ("PC/diza.pak").
std::string GetPlayerText(const char *text);
// Prints "<program name>: sound is off (<why>)" when the sound device plays on no output a person
// hears, so that a player without a sound card knows why the game is silent; nothing when it
// plays or when there is no audio system.
void ReportSoundOff(const char *program_name);
