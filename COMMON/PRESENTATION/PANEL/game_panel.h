#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/FOREIGN/foreign_text.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/REACTIVE/reactive_state_chart.h"
#include "MEDIA/COMMON/DISPLAY/display_control.h"
#include "MEDIA/COMMON/DISPLAY/display_message.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface_ref.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_rgba_pixel_of_.h"

#include <map>
#include <set>
#include <string>

class DISPLAY_INPUT_DATA;
class DISPLAY_LIST_BOX;
class DISPLAY_PANEL;
class DISPLAY_PROGRESS_BAR;
class DISPLAY_TEXT_BOX;
class DISPLAY_USER_INTERFACE;
class GAME_JOYPAD;
class GAME_MENU_SEQUENCE;

// One screen of the game: a state chart that owns the user interface of its layout, puts it on
// the shown list and takes it off, feeds it the pads' input once a frame, hands the messages of
// the controls it names to its handler and plays the interface sound tied to a control type and
// a message kind. Screens derive from it and add their own set-up and buttons.
class GAME_PANEL : public REACTIVE_STATE_CHART
{
public:
    // The sound a control type plays for one message kind.
    struct CONTROL_SOUND
    {
        DISPLAY_MESSAGE Kind;
        PRIMITIVE_TEXT SoundName;
    };

    // No layout, not shown, fed by the first pad only.
    GAME_PANEL();
    // Releases the sounds, the names, the callback, the menu sequence link and the layout.
    ~GAME_PANEL() override;

    // Nothing; a panel that sets itself up outside Load overrides it.
    virtual void Setup() {}
    // Takes the panel down: OnClosing, hidden, controls detached, menu sequence and layout
    // dropped, handled names emptied, unused textures freed. The control sounds stay.
    virtual void Close();
    // Activates the "interface" bank alone, loads the layout, links the menu sequence (null for
    // none), wires every control to ControlMessageCallback, runs OnLoaded, then makes a list box
    // that changes its selection play "interface_list_box_change".
    virtual void Load(GAME_MENU_SEQUENCE *menu_sequence);
    // The frame's input: nothing while the interface's input is disabled; otherwise the shared
    // record is cleared, both pads' menu repeats advanced, the panel's pads read (the second
    // last) and the record handed to the interface.
    virtual void Update();
    // Nothing; called by Load once the controls are wired.
    virtual void OnLoaded() {}
    // Nothing; called first by Close.
    virtual void OnClosing() {}
    // Nothing; the handler of the messages of the controls named by AddMessageControl.
    virtual void OnControlMessage(DISPLAY_CONTROL *control, const DISPLAY_MESSAGE &message, INT32 first,
                                  INT32 second)
    {
        (void)control, (void)message, (void)first, (void)second;
    }
    // Plays the sound set for the visible control's exact type name and the message kind.
    virtual void PlayControlSound(DISPLAY_CONTROL *control, const DISPLAY_MESSAGE &message);

    // Loads the layout: its compiled form when the file system has it, else the text layout
    // with its specifics file; then its interface objects, the root undimmed.
    void LoadLayout();
    // Puts the interface on the shown list unless it is shown.
    void Show();
    // Takes the interface off the shown list when it is shown.
    void Hide();
    // Tells whether the interface is on the shown list.
    bool IsShown() const { return ItIsShown; }

    // The control of the exact name, typed; null when absent or without a layout.
    DISPLAY_TEXT_BOX *FindTextBox(const PRIMITIVE_TEXT &name) const;
    DISPLAY_PROGRESS_BAR *FindProgressBar(const PRIMITIVE_TEXT &name) const;
    DISPLAY_PANEL *FindPanel(const PRIMITIVE_TEXT &name) const;
    DISPLAY_LIST_BOX *FindListBox(const PRIMITIVE_TEXT &name) const;
    // The control whose name is the name followed by the index in decimal; null when absent.
    DISPLAY_CONTROL *FindIndexedControl(const PRIMITIVE_TEXT &name, INT32 index) const;

    // Makes the messages of the control of the name reach OnControlMessage.
    void AddMessageControl(const PRIMITIVE_TEXT &name);
    // Tells whether the messages of the control of the name reach OnControlMessage.
    bool HandlesMessagesOf(const PRIMITIVE_TEXT &name) const;
    // Sets the sound the controls of the type name play for the message kind, replacing the
    // type's former one.
    void SetControlSound(const PRIMITIVE_TEXT &type_name, DISPLAY_MESSAGE kind,
                         const PRIMITIVE_TEXT &sound_name);
    // The sound set for the type name; null when none.
    const CONTROL_SOUND *FindControlSound(const PRIMITIVE_TEXT &type_name) const;
    // Where every control's message arrives: its sound, then the handler for the named ones.
    void ControlMessageCallback(DISPLAY_USER_INTERFACE *user_interface, DISPLAY_CONTROL *control,
                                const DISPLAY_MESSAGE &message, INT32 first, INT32 second);

    // Feeds the panel from the pad of the index: the first pad alone for 0, the second alone
    // for 1; the index it has changes nothing.
    void SetJoypadIndex(INT32 joypad_index);
    // The layout files.
    void SetLayoutFileNames(const PRIMITIVE_TEXT &layout_file_name,
                            const PRIMITIVE_TEXT &specifics_file_name);
    const PRIMITIVE_TEXT &GetLayoutFileName() const { return LayoutFileName; }
    const PRIMITIVE_TEXT &GetSpecificsFileName() const { return SpecificsFileName; }
    // The loaded interface; null before Load and after Close.
    DISPLAY_USER_INTERFACE *GetUserInterface() const { return UserInterface.Get(); }
    // The menu sequence that loaded the panel; null when none or gone.
    GAME_MENU_SEQUENCE *GetMenuSequence() const;
    // The record every panel's Update fills.
    static DISPLAY_INPUT_DATA &GetSharedInputData();
    // Plays the sound of the name; nothing without the audio system.
    static void PlaySound(const char *sound_name);
    // Resumes every paused sound; nothing without the audio system.
    static void ResumeAllSounds();
    // The logical pad of the index when the game input has it; null otherwise.
    static GAME_JOYPAD *GetConnectedJoypad(INT32 joypad_index);
    // Tells whether the pad's button is above 0 now and was exactly 0 before.
    static bool IsButtonJustPressed(GAME_JOYPAD &joypad, INT32 button_index);
    // Shows or hides the control of the name; nothing when absent.
    void SetControlShown(const PRIMITIVE_TEXT &name, bool it_is_shown) const;
    // Shows the label's translation in the text box of the name, the empty name for no text;
    // nothing when absent.
    void ShowTextLabel(const PRIMITIVE_TEXT &text_name, const PRIMITIVE_NAME &label) const;
    // Shows the label on the list's item, its text built again; an item that shows it already,
    // or no item, is left.
    static void SetListItemLabel(DISPLAY_LIST_BOX &list, INT32 index, const PRIMITIVE_NAME &label);
    // Shows the literal text on the list's item, without a label, its text built again; nothing
    // for no item.
    static void SetListItemLiteral(DISPLAY_LIST_BOX &list, INT32 index, const FOREIGN_TEXT &text);
    static void SetListItemLiteral(DISPLAY_LIST_BOX &list, INT32 index, const char *text);
    // Shows the texture of the name from the texture pool on the panel; nothing when either is
    // missing.
    static void ShowPicture(DISPLAY_PANEL *panel, const PRIMITIVE_TEXT &texture_name);

    // The flag of the reflected static "ItDisplaysSafeArea"; nothing else reads it.
    static bool ItDisplaysSafeArea;

    bool UsesFirstJoypad = true;
    bool UsesSecondJoypad = false;

    META_DECLARE_CLASS()
    // Registers the static "ItDisplaysSafeArea".
    static void RegisterMetaMembers(META_TYPE &type);

protected:
    // Writes the pad's direction and validate edges into the shared record; never clears.
    void ReadJoypad(INT32 joypad_index);
    // Player one's pad when the screen may act on it: null without one, or while a message holds
    // the screen's input.
    GAME_JOYPAD *FindActingJoypad() const;
    // Requests the screen of the index from the menu sequence, when there is one, and plays the
    // sound.
    void RequestPanel(INT32 panel_index, const char *sound_name) const;

    PRIMITIVE_TEXT LayoutFileName;
    PRIMITIVE_TEXT SpecificsFileName;

private:
    DISPLAY_USER_INTERFACE_REF UserInterface;
    COUNTED_LINK_TO_<GAME_MENU_SEQUENCE> MenuSequence;
    bool ItIsShown = false;
    INT32 JoypadIndex = 0;
    DISPLAY_CONTROL::MESSAGE_CALLBACK MessageCallback;
    std::set<std::string> MessageControlNames;
    std::map<std::string, CONTROL_SOUND> ControlSounds;
};

typedef COUNTED_REF_TO_<GAME_PANEL> GAME_PANEL_REF;

// Colours the text box: its font colour and the modulation of its drawn text.
void SetTextBoxColor(DISPLAY_TEXT_BOX &text_box, const RASTER_RGBA_REAL_PIXEL &color);

// The panels the menu sequence makes, by panel index. A registration always adds; a look-up
// finds the registration made last for the index.
class GAME_PANEL_FACTORY
{
public:
    typedef GAME_PANEL *(*CREATE_FUNCTION)();

    // Adds the create function of the index.
    static void Register(INT32 panel_index, CREATE_FUNCTION create_function);
    // Tells whether the index has a create function.
    static bool HasEntry(INT32 panel_index);
    // A new panel of the index's last registration; null when the index has none.
    static GAME_PANEL_REF Create(INT32 panel_index);
};
