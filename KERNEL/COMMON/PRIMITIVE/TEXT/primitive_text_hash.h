#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// The engine's text hash, 32-bit FNV-1: from 0x811C9DC5, each byte up to the first NUL
// multiplies by 16777619 and is then exclusive-or'ed in. The empty text hashes to 0x811C9DC5.
UINT32 GetTextHashCode(const char *characters);
