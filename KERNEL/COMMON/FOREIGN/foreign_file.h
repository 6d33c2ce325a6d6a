#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint8_array.h"

// The file access of the texts and dictionaries, in one place: whole files read through the
// file system by logical path ("english_dictionary.txt", found in what is mounted) or physical
// path (".\PC\english_dictionary.txt"), and the test for an existing file.

// Sets the bytes to the whole content of the file. When the file cannot be opened, raises
// "input file not found : " followed by the path; when it cannot be read, "could not read file
// : " followed by the path; in both cases returns false and leaves the bytes as they were.
bool ReadForeignFile(PRIMITIVE_UINT8_ARRAY &bytes, const PRIMITIVE_TEXT &path);
// Tells whether an input file of the path exists; raises nothing.
bool HasForeignFile(const PRIMITIVE_TEXT &path);
