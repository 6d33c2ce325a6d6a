/*
 * Maps a dojo kind index to its fixed name, the table's order being the numbering.
 */
#include "COMMON/INFORMATION/game_dojo_kind.h"

#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

namespace
{
const char *const DojoKindNameTable[DOJO_KIND_COUNT] = {"traditional",        "championship", "stadium",
                                                        "world_championship", "outdoor",      "random"};
} // namespace

const char *GetDojoKindName(INT32 dojo_kind_index)
{
    VALIDATE(dojo_kind_index >= 0 && dojo_kind_index < DOJO_KIND_COUNT);
    // The range is tested again because execution can continue after a reported check, and the
    // table must not be read outside.
    return dojo_kind_index >= 0 && dojo_kind_index < DOJO_KIND_COUNT ? DojoKindNameTable[dojo_kind_index]
                                                                     : "";
}
