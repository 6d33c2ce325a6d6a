/*
 * Runs one screen over its user interface. Load builds the interface from the layout files, wires
 * its controls to ControlMessageCallback and lets the derived screen prepare itself in OnLoaded;
 * Show and Hide put it on the shown list and take it off. Update fills an input record shared by
 * the panels and hands it to the interface. Messages come back through the callback, which plays a
 * sound by control type and forwards those of named controls. Close takes the screen down, and the
 * factory makes panels from create functions kept by index.
 */
#include "COMMON/PRESENTATION/PANEL/game_panel.h"

#include "COMMON/EXECUTION/game_input.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "MEDIA/COMMON/AUDIO/audio_system_fmod.h"
#include "MEDIA/COMMON/DISPLAY/display_input_data.h"
#include "MEDIA/COMMON/DISPLAY/display_layout_loader.h"
#include "MEDIA/COMMON/DISPLAY/display_list_box.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"
#include "MEDIA/COMMON/DISPLAY/display_progress_bar.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"

#include <string>
#include <unordered_map>
#include <vector>

bool GAME_PANEL::ItDisplaysSafeArea = false;

namespace
{
// The create functions of each panel index, the last registered at the back.
std::unordered_map<INT32, std::vector<GAME_PANEL_FACTORY::CREATE_FUNCTION>> &GetFactoryTable()
{
    // Built on the first call, so a registration that runs during start-up finds the table ready
    // whatever the order of initialisation.
    static std::unordered_map<INT32, std::vector<GAME_PANEL_FACTORY::CREATE_FUNCTION>> table;
    return table;
}

void BuildPanelType()
{
    GAME_PANEL::GetStaticMetaType();
}

// A control of the interface whose reflected type is the type or derives from it.
template <typename CONTROL>
CONTROL *FindTypedControl(const DISPLAY_USER_INTERFACE *user_interface, const PRIMITIVE_TEXT &name)
{
    if (user_interface == nullptr)
        return nullptr;
    DISPLAY_CONTROL *control = user_interface->FindControlByName(name);
    // The name says nothing about the control's class, so the reflected type is checked before the
    // static_cast; a control of another type gives null, just like an absent name.
    if (control == nullptr || !control->GetMetaType()->IsKindOf(CONTROL::GetStaticMetaType()))
        return nullptr;
    return static_cast<CONTROL *>(control);
}
} // namespace

REGISTER_MODULE_INIT(BuildPanelType, "BUILD_PRESENTATION_PANEL", "MEMORY META", "QOR_KERNEL");

META_DEFINE_CLASS_BUILDER(GAME_PANEL)

void GAME_PANEL::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_PANEL", sizeof(GAME_PANEL), REACTIVE_STATE_CHART::GetStaticMetaType());
}

void GAME_PANEL::RegisterMetaMembers(META_TYPE &type)
{
    type.AddStaticAttribute("ItDisplaysSafeArea", &ItDisplaysSafeArea, GetStaticMetaTypeOf<bool>(),
                            META_TEXT(), META_ATTRIBUTE_StaticField);
}

GAME_PANEL::GAME_PANEL() : REACTIVE_STATE_CHART(false)
{
}

GAME_PANEL::~GAME_PANEL() = default;

DISPLAY_INPUT_DATA &GAME_PANEL::GetSharedInputData()
{
    static DISPLAY_INPUT_DATA input_data;
    return input_data;
}

void GAME_PANEL::LoadLayout()
{
    UserInterface = LoadUserInterfaceLayout(LayoutFileName, SpecificsFileName);
    // A layout that fails to load leaves UserInterface null, which Show, Update and the control
    // look-ups each take as nothing to work on.
    if (UserInterface.IsNull())
        return;
    UserInterface->CreateInterfaceObjects();
    if (!UserInterface->RootControl.IsNull())
        UserInterface->RootControl->SetUseNonFocusColor(false);
}

void GAME_PANEL::Load(GAME_MENU_SEQUENCE *menu_sequence)
{
    if (AUDIO_SYSTEM *audio = AUDIO_SYSTEM::GetInstance())
        audio->SoundPool.ActivateBankExclusively(audio->SoundPool.GetBankIndex(PRIMITIVE_NAME("interface")));
    // Must come before the callback is wired and before OnLoaded, since both work on the interface
    // made here.
    LoadLayout();
    MenuSequence = menu_sequence;
    MessageCallback =
        DISPLAY_CONTROL::MESSAGE_CALLBACK::MakeMethodCall(this, &GAME_PANEL::ControlMessageCallback);
    if (!UserInterface.IsNull())
        UserInterface->SetMessageCallback(MessageCallback);
    // Runs once the interface, the menu sequence and the callback are in place, so an override can
    // look up controls and read settings. A sound it sets for "DISPLAY_LIST_BOX" is replaced by
    // the next statement.
    OnLoaded();
    SetControlSound(PRIMITIVE_TEXT("DISPLAY_LIST_BOX"), DISPLAY_MESSAGE_SelectionMoved,
                    PRIMITIVE_TEXT("interface_list_box_change"));
}

void GAME_PANEL::Show()
{
    // The flag keeps the interface from being added twice. Without an interface it stays false, so
    // a later Hide has nothing to remove.
    if (ItIsShown || UserInterface.IsNull())
        return;
    ItIsShown = true;
    DISPLAY_USER_INTERFACE::AddUserInterface(UserInterface.Get());
}

void GAME_PANEL::Hide()
{
    if (!ItIsShown)
        return;
    ItIsShown = false;
    DISPLAY_USER_INTERFACE::RemoveUserInterface(UserInterface.Get());
}

void GAME_PANEL::Close()
{
    // OnClosing comes first so that an override still finds the interface and the menu sequence.
    // Hide must precede the reset below, because it passes the interface's pointer to the shown
    // list.
    OnClosing();
    Hide();
    if (!UserInterface.IsNull())
        UserInterface->DetachControls();
    MenuSequence = nullptr;
    UserInterface.Reset();
    MessageControlNames.clear();
    // Comes after the interface reference is dropped, so that textures used by this screen alone
    // can be freed as well.
    if (GRAPHIC_TEXTURE_POOL::HasInstance())
        GRAPHIC_TEXTURE_POOL::GetInstance()->RemoveUnused();
}

void GAME_PANEL::Update()
{
    if (UserInterface.IsNull() || UserInterface->InputIsDisabled)
        return;
    DISPLAY_INPUT_DATA &input_data = GetSharedInputData();
    // The record is static and shared, so whatever another panel or the previous frame left in it
    // must go before ReadJoypad, which only writes what it finds pressed or released.
    input_data.Clear();
    GAME_INPUT *input = GAME_INPUT::GetInstance();
    if (input != nullptr)
    {
        for (INT32 joypad_index = 0; joypad_index < 2; ++joypad_index)
            if (input->HasJoypad(joypad_index))
                input->GetTableJoypad(joypad_index)->UpdateMenuAutoRepeat();
        if (UsesFirstJoypad && input->HasJoypad(0))
            ReadJoypad(0);
        // With both pads in use, a direction held on the second overwrites the first's, while the
        // validate flags of the two add up because they are only ever set to true.
        if (UsesSecondJoypad && input->HasJoypad(1))
            ReadJoypad(1);
    }
    // Reached without a game input too; the interface then receives the cleared record.
    UserInterface->ProcessInput(input_data);
}

void GAME_PANEL::ReadJoypad(INT32 joypad_index)
{
    GAME_JOYPAD &joypad = *GAME_INPUT::GetInstance()->GetTableJoypad(joypad_index);
    DISPLAY_INPUT_DATA &input_data = GetSharedInputData();
    static constexpr struct
    {
        // The direction written to the record: Vertical is 1 for up and -1 for down, Horizontal is
        // -1 for left and 1 for right.
        INT32 Button, Horizontal, Vertical;
    } DIRECTION_TABLE[] = {{GAME_JOYPAD::MENU_UP_BUTTON, 0, 1},
                           {GAME_JOYPAD::MENU_DOWN_BUTTON, 0, -1},
                           {GAME_JOYPAD::MENU_LEFT_BUTTON, -1, 0},
                           {GAME_JOYPAD::MENU_RIGHT_BUTTON, 1, 0}};
    // The first pushed button in table order wins, so there are no diagonals: up and right held
    // together give horizontal 0 and vertical 1.
    for (const auto &direction : DIRECTION_TABLE)
        if (joypad.IsButtonPushed(direction.Button))
        {
            input_data.HorizontalDirection = direction.Horizontal;
            input_data.VerticalDirection = direction.Vertical;
            break;
        }
    const INPUT_BUTTON &validate = *joypad.GetValidateButton();
    const INPUT_BUTTON &start = *joypad.GetStartButton();
    if (validate.IsJustPressed())
        input_data.ValidateIsJustPressed = true;
    // A release is a value of 0 now after one above 0, such as 0.8 and then 0. Start takes part in
    // the release only; the press above comes from validate alone.
    if ((validate.Value == 0.0f && validate.PreviousValue > 0.0f) ||
        (start.Value == 0.0f && start.PreviousValue > 0.0f))
        input_data.ValidateIsJustReleased = true;
}

void GAME_PANEL::ControlMessageCallback(DISPLAY_USER_INTERFACE *user_interface, DISPLAY_CONTROL *control,
                                        const DISPLAY_MESSAGE &message, INT32 first, INT32 second)
{
    (void)user_interface;
    if (control == nullptr)
        return;
    // Played before the handler runs, since the handler may hide the control and PlayControlSound
    // is silent for a hidden one. It also covers controls that were not named with
    // AddMessageControl.
    PlayControlSound(control, message);
    if (HandlesMessagesOf(control->Name))
        OnControlMessage(control, message, first, second);
}

void GAME_PANEL::PlayControlSound(DISPLAY_CONTROL *control, const DISPLAY_MESSAGE &message)
{
    if (control == nullptr || !control->ItIsVisible)
        return;
    // One entry is held per type name, so the message kind is compared afterwards: a list box set
    // to sound on SelectionMoved stays silent for its other messages.
    const CONTROL_SOUND *sound =
        FindControlSound(PRIMITIVE_TEXT(control->GetMetaType()->GetName().GetCharacters()));
    if (sound == nullptr || sound->Kind != message)
        return;
    PlaySound(sound->SoundName.GetCharacters());
}

void GAME_PANEL::PlaySound(const char *sound_name)
{
    if (AUDIO_SYSTEM *audio = AUDIO_SYSTEM::GetInstance())
        audio->PlaySound(PRIMITIVE_NAME(sound_name));
}

void GAME_PANEL::ResumeAllSounds()
{
    if (AUDIO_SYSTEM *audio = AUDIO_SYSTEM::GetInstance())
        audio->ResumeAllSounds();
}

GAME_JOYPAD *GAME_PANEL::GetConnectedJoypad(INT32 joypad_index)
{
    const GAME_INPUT *input = GAME_INPUT::GetInstance();
    // The index is a place in the pad table, whereas FindActingJoypad asks for the pad of a
    // player.
    return input != nullptr && input->HasJoypad(joypad_index) ? input->GetTableJoypad(joypad_index) : nullptr;
}

GAME_JOYPAD *GAME_PANEL::FindActingJoypad() const
{
    const DISPLAY_USER_INTERFACE *user_interface = GetUserInterface();
    // The same condition that stops Update, so a derived screen's own buttons fall silent together
    // with the interface's input.
    if (user_interface == nullptr || user_interface->InputIsDisabled)
        return nullptr;
    const GAME_INPUT *input = GAME_INPUT::GetInstance();
    return input != nullptr && input->HasPlayerJoypad(0) ? input->GetPlayerJoypad(0) : nullptr;
}

void GAME_PANEL::RequestPanel(INT32 panel_index, const char *sound_name) const
{
    if (GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence())
        menu_sequence->RequestPanel(panel_index);
    // The sound does not depend on the request: it plays even when the panel has no menu sequence.
    PlaySound(sound_name);
}

bool GAME_PANEL::IsButtonJustPressed(GAME_JOYPAD &joypad, INT32 button_index)
{
    const INPUT_BUTTON *button = joypad.GetButton(button_index);
    // An index for which the pad returns no button counts as not pressed.
    return button != nullptr && button->IsJustPressed();
}

void GAME_PANEL::SetControlShown(const PRIMITIVE_TEXT &name, bool it_is_shown) const
{
    if (UserInterface.IsNull())
        return;
    if (DISPLAY_CONTROL *control = UserInterface->FindControlByName(name))
        control->ItIsVisible = it_is_shown;
}

void GAME_PANEL::ShowTextLabel(const PRIMITIVE_TEXT &text_name, const PRIMITIVE_NAME &label) const
{
    DISPLAY_TEXT_BOX *text = FindTextBox(text_name);
    if (text == nullptr)
        return;
    const FOREIGN_SYSTEM *foreign_system = FOREIGN_SYSTEM::GetInstance();
    // The label is stored even when it cannot be translated; an empty label or an absent foreign
    // system then gives the box an empty text.
    text->TextLabel = label;
    text->SetText(label != PRIMITIVE_NAME() && foreign_system != nullptr
                      ? foreign_system->GetTranslation(label)
                      : FOREIGN_TEXT());
}

void GAME_PANEL::SetListItemLabel(DISPLAY_LIST_BOX &list, INT32 index, const PRIMITIVE_NAME &label)
{
    // The label comparison lets a caller repeat the call each frame without rebuilding the item's
    // text. In an empty list the count is 0, so every index returns here.
    if (index < 0 || index >= list.ItemTable.GetItemCount() || list.ItemTable[index].TextLabel == label)
        return;
    list.ItemTable[index].TextLabel = label;
    list.UpdateItemText(index);
}

void GAME_PANEL::SetListItemLiteral(DISPLAY_LIST_BOX &list, INT32 index, const FOREIGN_TEXT &text)
{
    if (index < 0 || index >= list.ItemTable.GetItemCount())
        return;
    // The label must be emptied: if it stayed, a later SetListItemLabel with that same label would
    // take it as already shown and leave the literal in place.
    list.ItemTable[index].TextLabel = PRIMITIVE_NAME();
    list.ItemTable[index].LiteralText = text;
    list.UpdateItemText(index);
}

void GAME_PANEL::SetListItemLiteral(DISPLAY_LIST_BOX &list, INT32 index, const char *text)
{
    FOREIGN_TEXT literal;
    literal.SetFromText(PRIMITIVE_TEXT(text));
    SetListItemLiteral(list, index, literal);
}

void GAME_PANEL::ShowPicture(DISPLAY_PANEL *panel, const PRIMITIVE_TEXT &texture_name)
{
    if (panel == nullptr || !GRAPHIC_TEXTURE_POOL::HasInstance())
        return;
    const GRAPHIC_TEXTURE_REF texture = GRAPHIC_TEXTURE_POOL::GetInstance()->GetTexture(texture_name);
    // Returning before either assignment keeps the former picture and its TextureName matched when
    // the pool gives no texture.
    if (texture.IsNull())
        return;
    panel->TextureName = texture_name;
    panel->SetTexture(*texture);
}

DISPLAY_TEXT_BOX *GAME_PANEL::FindTextBox(const PRIMITIVE_TEXT &name) const
{
    return FindTypedControl<DISPLAY_TEXT_BOX>(UserInterface.Get(), name);
}

DISPLAY_PROGRESS_BAR *GAME_PANEL::FindProgressBar(const PRIMITIVE_TEXT &name) const
{
    return FindTypedControl<DISPLAY_PROGRESS_BAR>(UserInterface.Get(), name);
}

DISPLAY_PANEL *GAME_PANEL::FindPanel(const PRIMITIVE_TEXT &name) const
{
    return FindTypedControl<DISPLAY_PANEL>(UserInterface.Get(), name);
}

DISPLAY_LIST_BOX *GAME_PANEL::FindListBox(const PRIMITIVE_TEXT &name) const
{
    return FindTypedControl<DISPLAY_LIST_BOX>(UserInterface.Get(), name);
}

DISPLAY_CONTROL *GAME_PANEL::FindIndexedControl(const PRIMITIVE_TEXT &name, INT32 index) const
{
    if (UserInterface.IsNull())
        return nullptr;
    // The index is appended without padding: "LINE_" with 3 gives "LINE_3", and with 12 gives
    // "LINE_12".
    const std::string full_name =
        std::string(name.GetCharacters(), size_t(name.GetCharacterCount())) + std::to_string(index);
    return UserInterface->FindControlByName(PRIMITIVE_TEXT(full_name.c_str()));
}

void GAME_PANEL::AddMessageControl(const PRIMITIVE_TEXT &name)
{
    // The characters are copied into the set, so the caller's text need not outlive the call, and
    // naming the same control twice changes nothing.
    MessageControlNames.emplace(name.GetCharacters(), size_t(name.GetCharacterCount()));
}

bool GAME_PANEL::HandlesMessagesOf(const PRIMITIVE_TEXT &name) const
{
    return MessageControlNames.count(std::string(name.GetCharacters(), size_t(name.GetCharacterCount()))) !=
           0;
}

void GAME_PANEL::SetControlSound(const PRIMITIVE_TEXT &type_name, DISPLAY_MESSAGE kind,
                                 const PRIMITIVE_TEXT &sound_name)
{
    ControlSounds[std::string(type_name.GetCharacters(), size_t(type_name.GetCharacterCount()))] = {
        kind, sound_name};
}

const GAME_PANEL::CONTROL_SOUND *GAME_PANEL::FindControlSound(const PRIMITIVE_TEXT &type_name) const
{
    const auto found =
        ControlSounds.find(std::string(type_name.GetCharacters(), size_t(type_name.GetCharacterCount())));
    return found != ControlSounds.end() ? &found->second : nullptr;
}

GAME_MENU_SEQUENCE *GAME_PANEL::GetMenuSequence() const
{
    return MenuSequence.Get();
}

void GAME_PANEL::SetJoypadIndex(INT32 joypad_index)
{
    // The early return also leaves the two public flags alone: on a new panel, whose index is 0,
    // SetJoypadIndex(0) does not switch off a second pad that was enabled directly.
    if (joypad_index == JoypadIndex)
        return;
    JoypadIndex = joypad_index;
    // An index other than 0 or 1 turns both flags off, and Update then reads no pad.
    UsesFirstJoypad = joypad_index == 0;
    UsesSecondJoypad = joypad_index == 1;
}

void GAME_PANEL::SetLayoutFileNames(const PRIMITIVE_TEXT &layout_file_name,
                                    const PRIMITIVE_TEXT &specifics_file_name)
{
    // The names are only stored here; they take effect at the next LoadLayout, so they must be set
    // before Load.
    LayoutFileName = layout_file_name;
    SpecificsFileName = specifics_file_name;
}

void GAME_PANEL_FACTORY::Register(INT32 panel_index, CREATE_FUNCTION create_function)
{
    // The subscript makes an empty list for an index met for the first time, and earlier
    // registrations stay in front of the new one.
    GetFactoryTable()[panel_index].push_back(create_function);
}

bool GAME_PANEL_FACTORY::HasEntry(INT32 panel_index)
{
    const auto found = GetFactoryTable().find(panel_index);
    // Uses find rather than the subscript, so that asking about an unknown index does not add an
    // empty list to the table.
    return found != GetFactoryTable().end() && !found->second.empty();
}

GAME_PANEL_REF GAME_PANEL_FACTORY::Create(INT32 panel_index)
{
    // Must pass before back() is called, which is undefined on an empty vector.
    if (!HasEntry(panel_index))
        return GAME_PANEL_REF();
    return GAME_PANEL_REF(GetFactoryTable()[panel_index].back()());
}

void SetTextBoxColor(DISPLAY_TEXT_BOX &text_box, const RASTER_RGBA_REAL_PIXEL &color)
{
    text_box.SetFontColor(color);
    // Needs a text box whose InterfaceText already exists, because the colour is also applied to
    // that object directly.
    text_box.InterfaceText->SetModulateColor(MATH_VECTOR_4(color.Red, color.Green, color.Blue, color.Alpha));
}
