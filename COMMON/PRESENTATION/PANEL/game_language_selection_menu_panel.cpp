/*
 * Shows a list of languages and makes the chosen one current, outside the game's frame loop. Load
 * copies the slot table into the panel and FillList turns the offered slots into lines, with
 * LineLanguage leading from a line back to its slot. The list reports moves through
 * OnControlMessage, which keeps the line that ChooseLanguage later uses. Each Update advances the
 * input itself and then either handles a button or draws a frame.
 */
#include "COMMON/PRESENTATION/PANEL/game_language_selection_menu_panel.h"

#include "COMMON/EXECUTION/game_input.h"
#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/VARIABLE/variable_clock.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "WORLD/COMMON/INPUT/input_system.h"

namespace
{
// A language slot: the translation system's name, the language's own name and whether the
// list offers it.
struct LANGUAGE_SLOT
{
    // The key passed to GAME_APPLICATION::SetLanguage, not a text for the screen.
    const char *LanguageName;
    const char16_t *NativeName;
    bool ItIsOffered;
};

// The position in the table is the slot number, so the order must match the slots named in the
// class. Only slots 1 and 4 are offered, which makes a list of two lines.
const LANGUAGE_SLOT LANGUAGE_SLOT_TABLE[GAME_LANGUAGE_SELECTION_MENU_PANEL::LANGUAGE_SLOT_COUNT] = {
    {"english", u"English", false},  {"french", u"Fran\u00e7ais", true}, {"german", u"Deutsch", false},
    {"italian", u"Italiano", false}, {"dutch", u"Nederlands", true},     {"spanish", u"Espag\u00f1ol", false},
};
} // namespace

META_DEFINE_NAMED_CLASS(GAME_LANGUAGE_SELECTION_MENU_PANEL, "GAME_LANGUAGE_SELECTION_MENU_PANEL")

GAME_LANGUAGE_SELECTION_MENU_PANEL::GAME_LANGUAGE_SELECTION_MENU_PANEL()
{
    SetLayoutFileNames(PRIMITIVE_TEXT("game_language_selection_menu_gui.txt"),
                       PRIMITIVE_TEXT("game_language_selection_menu_specifics_gui.txt"));
}

void GAME_LANGUAGE_SELECTION_MENU_PANEL::Load(GAME_MENU_SEQUENCE *)
{
    GAME_PANEL::Load(nullptr);
    AddMessageControl(PRIMITIVE_TEXT(LIST_BOX_NAME));
    DISPLAY_LIST_BOX *list_box = FindListBox(PRIMITIVE_TEXT(LIST_BOX_NAME));
    LanguageListBox = list_box;
    for (INT32 slot = 0; slot < LANGUAGE_SLOT_COUNT; ++slot)
    {
        const LANGUAGE_SLOT &entry = LANGUAGE_SLOT_TABLE[slot];
        LanguageNames[slot] = PRIMITIVE_NAME(entry.LanguageName);
        // Both types are 16 bits wide, so the cast only changes how the same UTF-16 units are
        // named.
        NativeNames[slot] = FOREIGN_TEXT(reinterpret_cast<const UINT16 *>(entry.NativeName));
        LanguageOffered[slot] = entry.ItIsOffered;
    }
    if (list_box != nullptr)
    {
        // Filled before it is measured, since the text extent depends on the lines.
        FillList(*list_box);
        const MATH_VECTOR_2 extent = list_box->GetTextExtent();
        // Half the extent goes to each side of the point (320, 240): a text of 200 by 60 spans X
        // 220 to 420 and Y 210 to 270.
        list_box->SetLocalPixelRectangle(MATH_VECTOR_2(320.0f - extent.X * 0.5f, 240.0f - extent.Y * 0.5f),
                                         MATH_VECTOR_2(320.0f + extent.X * 0.5f, 240.0f + extent.Y * 0.5f));
        list_box->UpdateLayout();
        // The first offered language.
        list_box->SetSelectionIndex(0);
    }
    for (const char *hidden_name : {"PANEL_PAD_BACKGROUND", "TEXT_PAD"})
        if (GetUserInterface() != nullptr)
            if (DISPLAY_CONTROL *control = GetUserInterface()->FindControlByName(PRIMITIVE_TEXT(hidden_name)))
                control->ItIsVisible = false;
}

void GAME_LANGUAGE_SELECTION_MENU_PANEL::FillList(DISPLAY_LIST_BOX &list_box)
{
    // Counted in a first pass, because the list gets its number of items before their texts are
    // set.
    LineCount = 0;
    for (const bool it_is_offered : LanguageOffered)
        LineCount += it_is_offered ? 1 : 0;
    list_box.SetItemCount(LineCount);
    INT32 line_index = 0;
    for (INT32 slot = 0; slot < LANGUAGE_SLOT_COUNT; ++slot)
    {
        if (!LanguageOffered[slot])
            continue;
        LineLanguage[line_index] = slot;
        list_box.SetItemText(line_index, NativeNames[slot]);
        ++line_index;
    }
    list_box.SetSelectionIndex(0);
}

void GAME_LANGUAGE_SELECTION_MENU_PANEL::Update()
{
    const VARIABLE_CLOCK *clock = GRAPHIC_SYSTEM::GetMainFrameClock();
    // Input is advanced before the buttons are read, so that they reflect this pass. Without a
    // clock the step is zero.
    if (INPUT_SYSTEM *input_system = INPUT_SYSTEM::GetCurrent())
        input_system->Update(clock != nullptr ? clock->TimeStep : PRIMITIVE_TIME(0.0f));
    GAME_PANEL::Update();
    const GAME_INPUT *input = GAME_INPUT::GetInstance();
    if (input != nullptr && input->HasPlayerJoypad(0))
    {
        GAME_JOYPAD &joypad = *input->GetPlayerJoypad(0);
        // Back is tested first, so it wins when both buttons are pressed in the same pass.
        if (joypad.GetBackButton()->IsJustPressed())
        {
            PlaySound("invalid_action");
            return;
        }
        if (joypad.GetValidateButton()->IsJustPressed())
        {
            ChooseLanguage();
            return;
        }
    }
    DrawFrame();
}

void GAME_LANGUAGE_SELECTION_MENU_PANEL::ChooseLanguage()
{
    // Without a line there is no language to choose.
    if (SelectedLineIndex < 0 || SelectedLineIndex >= LineCount)
    {
        PlaySound("invalid_action");
        return;
    }
    PlaySound("interface_validate");
    const PRIMITIVE_NAME &language_name = LanguageNames[LineLanguage[SelectedLineIndex]];
    LogFormat("Loading Dictionary: %s\n", language_name.GetNameCharacters());
    GAME_APPLICATION::SetLanguage(language_name);
    // Set after the language is current, so an owner that stops on IsDone finds the choice already
    // made.
    ItIsDone = true;
}

void GAME_LANGUAGE_SELECTION_MENU_PANEL::DrawFrame()
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    DISPLAY_USER_INTERFACE *user_interface = GetUserInterface();
    if (device == nullptr || user_interface == nullptr || !GRAPHIC_SYSTEM::IsRenderingEnabled())
        return;
    // The clock is updated here for each drawn frame, and the next Update takes its input step
    // from it.
    if (VARIABLE_CLOCK *clock = GRAPHIC_SYSTEM::GetMainFrameClock())
        clock->Update();
    // The order is fixed: the lock is taken before the scene begins, the render target is opened
    // and closed inside the scene, and the last call presents the frame and releases the lock. A
    // return added in between would leave the lock held.
    GRAPHIC_SYSTEM::EnterDeviceLock();
    device->BeginScene();
    GRAPHIC_SYSTEM::SetInScene(true);
    GRAPHIC_RENDER_TARGET &target = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget();
    target.Begin();
    GRAPHIC_SCREEN::ClearRenderTarget(*device);
    user_interface->Render();
    target.End();
    device->EndScene();
    GRAPHIC_SYSTEM::SetInScene(false);
    GRAPHIC_SYSTEM::PresentFrameAndUnlock();
}

void GAME_LANGUAGE_SELECTION_MENU_PANEL::OnControlMessage(DISPLAY_CONTROL *, const DISPLAY_MESSAGE &message,
                                                          INT32, INT32 second)
{
    // For this message the second number is the new line. It is stored unchecked; ChooseLanguage
    // tests it against LineCount before using it.
    if (message == DISPLAY_MESSAGE_SelectionMoved)
        SelectedLineIndex = second;
}

PRIMITIVE_NAME GAME_LANGUAGE_SELECTION_MENU_PANEL::GetLineLanguageName(INT32 line_index) const
{
    // The test is against LineCount, not the array size: entries past the last line stay 0 and
    // would wrongly name slot 0.
    return line_index >= 0 && line_index < LineCount ? LanguageNames[LineLanguage[line_index]]
                                                     : PRIMITIVE_NAME();
}
