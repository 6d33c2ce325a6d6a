#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// The presentation's button-icon table: 15 entries, one per action code, each the icon shown
// for that action. Entries 1, 2 and 3 are the three configured attack buttons.

// The number of entries.
constexpr INT32 BUTTON_ICON_COUNT = 15;

// Fills the table: entry 0 gets 0, entries 4 to 14 their own index, entries 1, 2 and 3 the
// values 4, 6 and 5 with the console pad's layout, or 1, 2 and 3 without.
void SetButtonIconLayout(bool it_is_console_layout);
// Returns the entry of the index; 0, with the check reported, outside the table.
INT32 GetButtonIcon(INT32 index);
