/*
 * Keeps one process-wide table of icons by action index, starting as the identity, which
 * SetButtonIconLayout rewrites and GetButtonIcon reads.
 */
#include "COMMON/PRESENTATION/presentation_button_icon.h"

#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

namespace
{
INT32 ButtonIconTable[BUTTON_ICON_COUNT] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
} // namespace

void SetButtonIconLayout(bool it_is_console_layout)
{
    // Resetting first lets a switch back from the console layout restore 1, 2 and 3.
    for (INT32 index = 0; index < BUTTON_ICON_COUNT; ++index)
        ButtonIconTable[index] = index;
    if (it_is_console_layout)
    {
        ButtonIconTable[1] = 4;
        ButtonIconTable[2] = 6;
        ButtonIconTable[3] = 5;
    }
}

INT32 GetButtonIcon(INT32 index)
{
    VALIDATE(index >= 0 && index < BUTTON_ICON_COUNT);
    return index >= 0 && index < BUTTON_ICON_COUNT ? ButtonIconTable[index] : 0;
}
