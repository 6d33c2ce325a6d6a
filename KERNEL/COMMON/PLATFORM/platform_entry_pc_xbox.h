#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// The program's entry: the command line becomes an argument vector whose first item is
// "main.exe", and the main wrapper runs with it.

// The main wrapper the entry hands the argument vector to.
typedef INT32 (*PLATFORM_PROGRAM_FUNCTION)(INT32 argument_count, char **argument_table);
// The argument vector: pointers into the cut command line.
typedef PRIMITIVE_ARRAY_OF_<char *> PLATFORM_ARGUMENT_ARRAY;

// Empties the vector, puts "main.exe" first, then cuts the command line in place and appends
// its arguments: an argument runs up to the first blank outside double quotes (the quotes stay
// in it), that blank becomes a NUL and the blanks after it are skipped. Only the blank (0x20)
// separates; no argument is empty.
void CutCommandLine(PRIMITIVE_TEXT &command_line, PLATFORM_ARGUMENT_ARRAY &argument_array);
// Makes the command line of a program's arguments: the arguments after the program's name,
// joined by one blank, each one that holds a blank between double quotes.
void JoinCommandLine(PRIMITIVE_TEXT &command_line, INT32 argument_count, const char *const *argument_table);
// The entry point: stores the instance handle, cuts a copy of the command line, runs the main
// wrapper with the argument vector and returns its result.
INT32 RunProgramEntry(const void *instance_handle, const char *command_line,
                      PLATFORM_PROGRAM_FUNCTION run_program);
// Returns the instance handle the entry point stored; null names the program's own image.
const void *GetApplicationInstanceHandle();
