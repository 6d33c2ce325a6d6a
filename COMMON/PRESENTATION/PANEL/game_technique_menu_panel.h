#pragma once

#include "COMMON/PRESENTATION/PANEL/game_scrolling_list_panel.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_ref.h"

#include <vector>

class GRAPHIC_TEXTURE;

// The technique menu, reached from the options: the 42 techniques, the picture of the selected
// one and the command of its motion. Back or validate returns to the options; it keeps its line,
// not its scroll.
class GAME_TECHNIQUE_MENU_PANEL : public GAME_SCROLLING_LIST_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 22;

    // Its layout files; the technique table made.
    GAME_TECHNIQUE_MENU_PANEL();

    // The base Load, the list filled and scrolled to the kept line, which is selected.
    void Load(GAME_MENU_SEQUENCE *menu_sequence) override;
    // The base step; then, on player one's pad, back or validate returns to the options with
    // "interface_back".
    void Update() override;
    // Takes the kept line; the list starts at the first technique.
    void OnLoaded() override;
    // Keeps the line and the return to this screen.
    void OnClosing() override;
    // A selection moved in the list becomes the line, kept in view.
    void OnControlMessage(DISPLAY_CONTROL *control, const DISPLAY_MESSAGE &message, INT32 first,
                          INT32 second) override;

    // The motion whose command a technique shows.
    static INT32 GetTechniqueMotion(INT32 technique);
    // The technique's cached picture; null before it was shown.
    GRAPHIC_TEXTURE *GetCachedPicture(INT32 technique) const;

    META_DECLARE_CLASS()

protected:
    FOREIGN_TEXT GetEntryText(INT32 entry) const override;
    // The technique's picture, made once, and its motion's command.
    void ShowEntry(INT32 entry) override;

private:
    std::vector<GRAPHIC_TEXTURE_REF> PictureCache;
};
