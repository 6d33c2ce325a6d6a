#pragma once

#include "COMMON/PRESENTATION/PANEL/game_options_list_panel.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"

// The language options: French, English, Dutch. Validate makes the line's language current,
// keeps the line in "LanguageIndex" and returns to the options, which then read in it.
class GAME_OPTIONS_LANGUAGE_MENU_PANEL : public GAME_OPTIONS_LIST_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 18;
    // The number of languages offered.
    static constexpr INT32 LANGUAGE_COUNT = 3;
    // The setting that keeps the language's line.
    static constexpr const char *SELECTION_SETTING_NAME = "LanguageIndex";

    // Its layout files.
    GAME_OPTIONS_LANGUAGE_MENU_PANEL();

    // The language of the line; empty outside the table.
    static PRIMITIVE_NAME GetLanguageName(INT32 line_index);

    META_DECLARE_CLASS()

protected:
    // Keeps the line and makes its language current, then returns to the options; a line
    // outside the table only returns.
    void TakeSelectedLine() override;
};
