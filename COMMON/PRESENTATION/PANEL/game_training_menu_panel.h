#pragma once

#include "COMMON/PRESENTATION/PANEL/game_scrolling_list_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_technique_picture.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_animated_texture.h"

class GAME_JOYPAD;

// The training menu: the 72 technique motions, a preview of the selected one (its first picture,
// then after half a second its looping animation) and its command. Validate moves the focus to
// the choice between performing and resisting it (resisting only for the motions that can be
// resisted), validate again starts the practice bout of that motion; back returns to the list,
// and from the list to the tutorial menu. "tech.pak" stays mounted while the screen lives.
class GAME_TRAINING_MENU_PANEL : public GAME_SCROLLING_LIST_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 16;
    // The practice kinds of the tutorial sequence.
    static constexpr INT32 PERFORM_PRACTICE_KIND = 3;
    static constexpr INT32 RESIST_PRACTICE_KIND = 4;
    // The seconds the first picture shows before the animation.
    static constexpr REAL32 STILL_PREVIEW_DURATION = 0.5f;

    // Its layout files; mounts "tech.pak".
    GAME_TRAINING_MENU_PANEL();
    // Releases the preview; unmounts "tech.pak".
    ~GAME_TRAINING_MENU_PANEL() override;

    // The base Load; the choice texts undimmed, the list filled and scrolled to the kept motion,
    // the focus on the list.
    void Load(GAME_MENU_SEQUENCE *menu_sequence) override;
    // The base step, the preview's animation once the still has shown half a second; then, on
    // player one's pad, the list's or the choice's buttons.
    void Update() override;
    // Takes the kept line and first motion.
    void OnLoaded() override;
    // Unless back, keeps the line, the first motion and the return to this screen.
    void OnClosing() override;
    // A selection moved in the list: with the list's focus, the new motion shown; with the
    // choice's, the list put back.
    void OnControlMessage(DISPLAY_CONTROL *control, const DISPLAY_MESSAGE &message, INT32 first,
                          INT32 second) override;

    // Tells whether the motion can be resisted.
    static bool CanBeResisted(INT32 motion);

    // Tells whether the list has the focus (else the choice has it).
    bool ListHasFocus() const { return ItIsListFocused; }
    // Tells whether resisting is chosen.
    bool IsResistChosen() const { return ResistIsChosen; }
    // Tells whether the preview shows the animation.
    bool IsPreviewAnimated() const { return PreviewIsAnimated; }
    // The preview; null when the motion has no pictures.
    GRAPHIC_ANIMATED_TEXTURE *GetPreviewTexture() const { return PreviewTexture.Get(); }

    META_DECLARE_CLASS()

protected:
    FOREIGN_TEXT GetEntryText(INT32 entry) const override;
    // The still preview and the command of the motion.
    void ShowEntry(INT32 entry) override;

private:
    // Rebuilds the preview of the selected motion, still or animated.
    void ShowPreview(bool it_is_animated);
    // Writes the command that performs or resists the selected motion.
    void ShowCommand() const;
    // Gives the focus to the list (true) or to the choice.
    void SetListFocus(bool it_has_focus);
    // Marks the chosen one of perform and resist, the other dimmed.
    void ShowChoice() const;
    // The list's buttons: validate to the choice, back to the tutorial menu.
    void UpdateList(GAME_JOYPAD &joypad);
    // The choice's buttons: the directions switch, validate starts, back returns to the list.
    void UpdateChoice(GAME_JOYPAD &joypad);

    GAME_TECHNIQUE_ARCHIVE_MOUNT TechniqueArchive;
    bool PreviewIsAnimated = false;
    bool ItIsListFocused = true;
    bool ResistIsChosen = false;
    COUNTED_REF_TO_<GRAPHIC_ANIMATED_TEXTURE> PreviewTexture;
    REAL32 PreviewTime = 0.0f;
    // The layout's own picture, shown for a motion without pictures.
    PRIMITIVE_TEXT LayoutPictureName;
};
