#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

// Mounts a model's or an arena's data as the game reads it: the flattened copy when the file
// system finds it, else the archive it was made from, as the first enabled archive or the last.
// The archive, mounted last, generates its flattened copy beside it when it_generates_flattened
// is set. Answers the name of the archive mounted, to unmount once its files are read; empty when
// neither was found, or when the mount failed with its error pending. When the flattened copy
// cannot serve (it is cut short, or its record of reads is bad) or cannot be written, the archive
// is mounted in its place all the same: that fault is reported, with the archive read instead,
// and cleared.
PRIMITIVE_TEXT MountArchiveFlattenedFirst(const PRIMITIVE_TEXT &flattened_name,
                                          const PRIMITIVE_TEXT &archive_name, bool it_is_first,
                                          bool it_generates_flattened);
