#pragma once

#include "COMMON/PRESENTATION/PANEL/game_technique_picture.h"
#include "COMMON/PRESENTATION/PANEL/game_tutorial_menu_panel.h"
#include "KERNEL/COMMON/FOREIGN/foreign_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_animated_texture.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_ref.h"

#include <vector>

// The training menu and the technique menu: fifteen lines of "LISTBOX_OPTIONS_MENU" scrolling
// over a longer table, a picture of the selected entry on "PANEL_PRISE" and its button command on
// "TEXT_PRISE_COMMAND". Player one's pad alone drives them.

// Fifteen lines over a table of entries. The list scrolls one entry at a time while the
// selection is within the top or bottom margin lines, and jumps to the other end when the list
// box wraps around. The selected entry is FirstVisibleEntry + the selected line.
class GAME_SCROLLING_LIST_PANEL : public GAME_TUTORIAL_LIST_PANEL
{
public:
    // The lines shown.
    static constexpr INT32 VISIBLE_LINE_COUNT = 15;
    // The picture of the selected entry.
    static constexpr const char *PICTURE_PANEL_NAME = "PANEL_PRISE";
    // The command of the selected entry.
    static constexpr const char *COMMAND_TEXT_NAME = "TEXT_PRISE_COMMAND";

    // The entry shown on the first line.
    INT32 GetFirstVisibleEntry() const { return FirstVisibleEntry; }
    // The selected entry.
    INT32 GetSelectedEntry() const { return FirstVisibleEntry + SelectedLineIndex; }

    // The table: its entry count, the largest first entry and the margins: the list scrolls up
    // while the selected line is below the upper one, down while it is above the lower one.
    struct LIST_TABLE
    {
        INT32 EntryCount;
        INT32 LastFirstEntry;
        INT32 UpperMargin;
        INT32 LowerMargin;
    };

protected:
    explicit GAME_SCROLLING_LIST_PANEL(const LIST_TABLE &table) : Table(table) {}

    // The display name of the entry.
    virtual FOREIGN_TEXT GetEntryText(INT32 entry) const = 0;
    // Shows the picture and the command of the entry.
    virtual void ShowEntry(INT32 entry) = 0;

    // Writes the names of the fifteen visible entries on the lines; a line that shows its name
    // already is left.
    void FillList() const;
    // Scrolls the list so that the selection stays within the margins, or jumps to the other
    // end when the list box has wrapped; shows the selected entry.
    void KeepSelectionInView();
    // The list; null without a layout.
    DISPLAY_LIST_BOX *FindList() const;
    // Writes the text into the text box of the name, its shown text rebuilt; nothing when absent.
    void ShowText(const char *text_box_name, const FOREIGN_TEXT &text) const;

    INT32 FirstVisibleEntry = 0;

private:
    LIST_TABLE Table;
};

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
