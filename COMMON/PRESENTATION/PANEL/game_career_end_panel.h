#pragma once

#include "COMMON/EXECUTION/game_menu_panel_index.h"
#include "COMMON/PRESENTATION/PANEL/game_panel.h"

// The end of the career: the career judoka's picture over the whole screen; validate returns to
// the championship selection.
class GAME_CAREER_END_PANEL : public GAME_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = GAME_MENU_PANEL_INDEX_CareerEnd;

    // Its layout file.
    GAME_CAREER_END_PANEL();

    // The base Load, then the picture "end_of_career_" and the head-model name of the career
    // judoka's head on the background; the pool alone keeps it.
    void Load(GAME_MENU_SEQUENCE *menu_sequence) override;
    // The base step; player one's validate asks for the championship selection, without a sound.
    void Update() override;

    // The picture of the head; empty for a head without a model.
    static PRIMITIVE_TEXT GetPictureName(INT32 head);

    META_DECLARE_CLASS()
};
