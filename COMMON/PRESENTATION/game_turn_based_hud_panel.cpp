/*
 * Shows explanation panels whose contents are written as Lua functions, one per panel name. Load
 * brings in the layout, hangs fixed pools of frames, text boxes and arrows under its root, then
 * preprocesses and runs the script. ShowPanel frees the pools and calls the named function with
 * the panel as its argument; through the bindings that function takes elements, marks some as
 * blinking and may name a next panel. An element's visibility is also its mark of being taken.
 * UpdateBlinking advances the blinking by the time step it is given, and Unload undoes the loading
 * but keeps the pools for another Load.
 */
#include "COMMON/PRESENTATION/game_turn_based_hud_panel.h"

#include "COMMON/INFORMATION/game_button_code.h"
#include "KERNEL/COMMON/META/OBJECT/meta_lua_class_binding.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/script_preprocessor.h"
#include "MEDIA/COMMON/DISPLAY/display_layout_loader.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"
#include "SCRIPT/COMMON/LUA/lua_script_system.h"

#include <lua.hpp>

namespace
{
// The meta type, the Lua binding, the check of argument 1 and PushToLua share this name; they must
// agree for a pushed panel to be accepted back by the methods.
const char PANEL_CLASS_NAME[] = "GAME_TURN_BASED_HUD_PANEL";

// Returns the panel of argument 1; anything else raises a Lua argument error.
GAME_TURN_BASED_HUD_PANEL &GetLuaPanel(lua_State *state)
{
    return GetLuaArgument<GAME_TURN_BASED_HUD_PANEL>(state, 1, PANEL_CLASS_NAME);
}

// Pushes the element, nil for none, and answers the result count.
int PushLuaElement(lua_State *state, DISPLAY_CONTROL *element)
{
    if (element == nullptr)
        lua_pushnil(state);
    else
        element->PushToLua(state);
    return 1;
}

// "GetFreeFramedPanel"(): a frame, or nil when every frame is taken.
int GetLuaFreeFramedPanel(lua_State *state)
{
    return PushLuaElement(state, GetLuaPanel(state).GetFreeFramedPanel());
}

// "GetFreeTextBox"(): a text box, or nil when every text box is taken.
int GetLuaFreeTextBox(lua_State *state)
{
    return PushLuaElement(state, GetLuaPanel(state).GetFreeTextBox());
}

// "GetFreeArrow"(): an arrow, or nil when every arrow is taken.
int GetLuaFreeArrow(lua_State *state)
{
    return PushLuaElement(state, GetLuaPanel(state).GetFreeArrow());
}

// "AddBlinkingControl"(display control).
int AddLuaBlinkingControl(lua_State *state)
{
    GAME_TURN_BASED_HUD_PANEL &panel = GetLuaPanel(state);
    panel.AddBlinkingControl(GetLuaArgument<DISPLAY_CONTROL>(state, 2, "DISPLAY_CONTROL"));
    return 0;
}

// "SetNextPanelName"(name).
int SetLuaNextPanelName(lua_State *state)
{
    GAME_TURN_BASED_HUD_PANEL &panel = GetLuaPanel(state);
    // The string is checked before the text is built, so a Lua error raised here leaves no
    // unfinished text behind. Lua also accepts a number and converts it.
    panel.SetNextPanelName(PRIMITIVE_TEXT(luaL_checkstring(state, 2)));
    return 0;
}

// "SetLastPlayerActionText"(centred text box, player index): an index other than 0 or 1 raises
// a Lua argument error.
int SetLuaLastPlayerActionText(lua_State *state)
{
    GAME_TURN_BASED_HUD_PANEL &panel = GetLuaPanel(state);
    GAME_DISPLAY_CENTERED_TEXT_BOX &text_box =
        GetLuaArgument<GAME_DISPLAY_CENTERED_TEXT_BOX>(state, 2, "GAME_DISPLAY_CENTERED_TEXT_BOX");
    // The conversion drops the fraction before the range is checked: 1.9 counts as player 1 and
    // -0.5 as player 0, while 2 raises the error.
    if (!panel.SetLastPlayerActionText(text_box, INT32(GetLuaReal(state, 3))))
        luaL_argerror(state, 3, "player index out of range");
    return 0;
}

// The quoted names are what scripts call, so renaming one breaks the scripts that use it. The
// count passed below is computed from the array, so a new row needs no other change.
const META_LUA_METHOD PanelMethodArray[] = {{"GetFreeFramedPanel", GetLuaFreeFramedPanel},
                                            {"GetFreeTextBox", GetLuaFreeTextBox},
                                            {"GetFreeArrow", GetLuaFreeArrow},
                                            {"AddBlinkingControl", AddLuaBlinkingControl},
                                            {"SetNextPanelName", SetLuaNextPanelName},
                                            {"SetLastPlayerActionText", SetLuaLastPlayerActionText}};

const META_LUA_CLASS_BINDING PanelLuaBinding(PANEL_CLASS_NAME, ReleaseLuaObject, "\"\"", PanelMethodArray,
                                             INT32(sizeof(PanelMethodArray) / sizeof(PanelMethodArray[0])));
// Registration happens as a side effect of this initializer; the index itself is not read here,
// hence the attribute.
[[maybe_unused]] const INT32 PanelLuaBindingIndex = RegisterLuaBinding(PanelLuaBinding);

// The first free (invisible) element of the pool made visible; null, with the line logged, when
// every one is taken.
template <class ELEMENT, INT32 COUNT>
ELEMENT *TakeFreeElement(const COUNTED_REF_TO_<ELEMENT> (&pool)[COUNT], const char *exhausted_line)
{
    // Searches from the start of the pool, so an element hidden again is handed out before later
    // ones that are still free.
    for (const COUNTED_REF_TO_<ELEMENT> &element : pool)
        if (!element->ItIsVisible)
        {
            // Marking it here makes two calls in a row return two different elements, even if the
            // script has not filled the first yet.
            element->ItIsVisible = true;
            return element.Get();
        }
    LogText(exhausted_line);
    return nullptr;
}
} // namespace

META_DEFINE_CLASS_BUILDER(GAME_TURN_BASED_HUD_PANEL)

void GAME_TURN_BASED_HUD_PANEL::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, PANEL_CLASS_NAME, sizeof(GAME_TURN_BASED_HUD_PANEL),
                        META_OBJECT::GetStaticMetaType());
}

GAME_TURN_BASED_HUD_PANEL::GAME_TURN_BASED_HUD_PANEL()
    : ItIsShown(false), BlinkState(true), ItOffersRestart(false), BlinkTimer(FIRST_BLINK_SECONDS),
      BlinkCount(BLINK_TOGGLE_COUNT - 1), LastPlayerActions{0, 0}
{
    // The pools are built once and held by counted references for the panel's lifetime. Layouts
    // and scripts come and go around them, and running out of elements gives null rather than a
    // new element.
    for (COUNTED_REF_TO_<GAME_DISPLAY_FRAMED_PANEL> &frame : FramedPanels)
        frame = new GAME_DISPLAY_FRAMED_PANEL;
    for (COUNTED_REF_TO_<GAME_DISPLAY_CENTERED_TEXT_BOX> &text_box : TextBoxes)
        text_box = new GAME_DISPLAY_CENTERED_TEXT_BOX;
    for (COUNTED_REF_TO_<GAME_DISPLAY_ARROW> &arrow : Arrows)
        arrow = new GAME_DISPLAY_ARROW;
    for (DISPLAY_CONTROL *element : GetPoolElements())
        element->ItIsVisible = false;
}

GAME_TURN_BASED_HUD_PANEL::~GAME_TURN_BASED_HUD_PANEL()
{
    // Unload leaves both references null, so a panel already unloaded, or not loaded yet, skips
    // this.
    if (!Layout.IsNull() || !Script.IsNull())
        Unload();
}

std::vector<DISPLAY_CONTROL *> GAME_TURN_BASED_HUD_PANEL::GetPoolElements() const
{
    // Frames come first, then text boxes, then arrows, and AttachPools gives them their parent in
    // that order. The pointers are borrowed and stay good while the panel holds its pools.
    std::vector<DISPLAY_CONTROL *> elements;
    for (const COUNTED_REF_TO_<GAME_DISPLAY_FRAMED_PANEL> &frame : FramedPanels)
        elements.push_back(frame.Get());
    for (const COUNTED_REF_TO_<GAME_DISPLAY_CENTERED_TEXT_BOX> &text_box : TextBoxes)
        elements.push_back(text_box.Get());
    for (const COUNTED_REF_TO_<GAME_DISPLAY_ARROW> &arrow : Arrows)
        elements.push_back(arrow.Get());
    return elements;
}

void GAME_TURN_BASED_HUD_PANEL::Load()
{
    Load(DUMP_FILE_PATH);
}

void GAME_TURN_BASED_HUD_PANEL::Load(const char *dump_path)
{
    Layout = LoadUserInterfaceLayout(PRIMITIVE_TEXT(LAYOUT_FILE_NAME), PRIMITIVE_TEXT());
    if (!Layout.IsNull())
        Layout->CreateInterfaceObjects();
    // Comes before the script because AttachPools ends in a Reset, which would free any element
    // the script's initialize function had taken. Without a layout the elements get no parent, but
    // the script is still loaded.
    AttachPools(Layout.IsNull() ? nullptr : Layout->RootControl.Get());
    LoadScript(dump_path);
}

void GAME_TURN_BASED_HUD_PANEL::AttachPools(DISPLAY_CONTROL *root)
{
    for (COUNTED_REF_TO_<GAME_DISPLAY_FRAMED_PANEL> &frame : FramedPanels)
        frame->BordureSize = FRAME_BORDER_SIZE;
    for (DISPLAY_CONTROL *element : GetPoolElements())
    {
        if (root != nullptr)
            element->SetParentControl(root);
        element->CreateInterfaceObjects();
    }
    Reset();
}

void GAME_TURN_BASED_HUD_PANEL::LoadScript(const char *dump_path)
{
    // Drops the script of an earlier load, so loading twice does not leave two scripts in the
    // manager.
    ReleaseScript();
    if (LUA_SCRIPT_SYSTEM *system = LUA_SCRIPT_SYSTEM::GetInstance())
        Script = system->GetManager().CreateScript();
    PRIMITIVE_TEXT text;
    // On failure the new script object stays in place without any code, so no panel function is
    // found in it.
    if (!ReadLayoutScript(text))
        return;
    RunLayoutScript(text);
    if (dump_path == nullptr || IsErrorPending())
        return;
    // Rewritten on every load, in place, so that two games writing it at once both succeed.
    EnterErrorTrap();
    // Each step runs only if the ones before it succeeded, so the file is not used after a failed
    // open. The script has already run by now, and a failure costs no more than the dump.
    PERSISTENT_FILE_REF file = PERSISTENT_SYSTEM::GetInstance().OpenOutputFile(PRIMITIVE_TEXT(dump_path));
    if (!IsErrorPending())
        file->OpenTextOutput();
    if (!IsErrorPending())
        file->WriteCharacters(text);
    if (!IsErrorPending())
        file->Close();
    if (IsErrorPending())
        REPORT_ERROR("could not write file %s", dump_path);
    LeaveErrorTrap();
}

bool GAME_TURN_BASED_HUD_PANEL::ReadLayoutScript(PRIMITIVE_TEXT &text)
{
    // Emptied first, so a caller that gets false is not left with old text.
    text.SetEmpty();
    PRIMITIVE_TEXT source;
    if (IsErrorPending() ||
        !PERSISTENT_SYSTEM::GetInstance().ReadTextFile(source, PRIMITIVE_TEXT(SCRIPT_FILE_NAME)))
        return false;
    EnterErrorTrap();
    SCRIPT_PREPROCESSOR().PreprocessText(text, source);
    // The preprocessor goes on past a bad line: the script runs as far as it came out.
    if (IsErrorPending())
        ReportErrorInFile(SCRIPT_FILE_NAME, 0, "%s", GetPendingError()->GetMessage());
    LeaveErrorTrap();
    // True even after a preprocessing error, which has been reported above.
    return true;
}

void GAME_TURN_BASED_HUD_PANEL::RunLayoutScript(const PRIMITIVE_TEXT &text)
{
    if (Script.IsNull())
        return;
    // Executing the compiled chunk is what defines the script's functions, so the initialize
    // function can be looked up only afterwards, and is skipped if either step fails.
    if (Script->Compile(text.GetCharacters(), text.GetCharacterCount(), CHUNK_NAME) && Script->Execute())
        CallScriptFunction(INITIALIZE_FUNCTION);
}

bool GAME_TURN_BASED_HUD_PANEL::CallScriptFunction(const char *name)
{
    lua_State *thread = Script.IsNull() ? nullptr : Script->GetThread();
    // A nonzero status means the thread is suspended in a yield or stopped by an error; a new
    // function cannot be started on it.
    if (thread == nullptr || lua_status(thread) != 0)
        return false;
    // The stack is emptied so that Execute finds just the function and its single argument, the
    // panel.
    lua_settop(thread, 0);
    lua_getfield(thread, LUA_GLOBALSINDEX, name);
    // A missing function is an ordinary outcome: the stack is cleared again and false is returned
    // without an error.
    if (!lua_isfunction(thread, -1))
    {
        lua_settop(thread, 0);
        return false;
    }
    PushToLua(thread);
    return Script->Execute();
}

void GAME_TURN_BASED_HUD_PANEL::Unload()
{
    Reset();
    // Has to come before the layout is released, because SetShown needs it to take it out of the
    // user interface.
    SetShown(false);
    // The pool elements outlive the layout, so they leave its tree before it is detached and can
    // be given a new parent by a later Load.
    for (DISPLAY_CONTROL *element : GetPoolElements())
        element->RemoveFromParent();
    if (!Layout.IsNull())
        Layout->DetachControls();
    Layout.Reset();
    ReleaseScript();
    BlinkingControls.clear();
}

void GAME_TURN_BASED_HUD_PANEL::ReleaseScript()
{
    if (Script.IsNull())
        return;
    // Fetched while the script is still held, since the garbage collection below runs after the
    // reference is gone.
    LUA_SCRIPT_MANAGER *manager = Script->GetManager();
    if (manager != nullptr)
        manager->RemoveScript(Script.Get());
    Script.Reset();
    // The script's userdata let go of the panel and its elements.
    if (manager != nullptr)
        manager->CollectGarbage();
}

bool GAME_TURN_BASED_HUD_PANEL::HasScreen(const PRIMITIVE_TEXT &name)
{
    return !Script.IsNull() && name.GetCharacterCount() > 0 && Script->HasFunction(name.GetCharacters());
}

void GAME_TURN_BASED_HUD_PANEL::ShowPanel(const PRIMITIVE_TEXT &name, bool it_offers_restart)
{
    Reset();
    PanelName = name;
    // Cleared before the script runs, because the panel function is what may set the next name;
    // clearing it later would lose that name.
    NextPanelName.SetEmpty();
    ItOffersRestart = it_offers_restart;
    // The result is ignored: a name without a function gives a panel holding just what the next
    // two calls add.
    CallScriptFunction(PanelName.GetCharacters());
    CallScriptFunction(NEXT_PANEL_FUNCTION);
    if (ItOffersRestart)
        CallScriptFunction(RESTART_FUNCTION);
    // Done last, so the arrows are placed according to what all the script calls left behind.
    for (COUNTED_REF_TO_<GAME_DISPLAY_ARROW> &arrow : Arrows)
        arrow->UpdatePlacement();
}

void GAME_TURN_BASED_HUD_PANEL::ShowNextPanel()
{
    // Copied because ShowPanel takes the name by reference and empties NextPanelName while it
    // runs.
    const PRIMITIVE_TEXT name = NextPanelName;
    ShowPanel(name, ItOffersRestart);
}

void GAME_TURN_BASED_HUD_PANEL::Reset()
{
    for (DISPLAY_CONTROL *element : GetPoolElements())
        element->ItIsVisible = false;
    BlinkingControls.clear();
    BlinkTimer = PRIMITIVE_TIME(FIRST_BLINK_SECONDS);
    // One short of the end: with nothing added, the next expiry brings the count to its limit and
    // UpdateBlinking goes idle. AddBlinkingControl sets it to 0 to run the full series.
    BlinkCount = BLINK_TOGGLE_COUNT - 1;
    BlinkState = true;
}

void GAME_TURN_BASED_HUD_PANEL::SetShown(bool it_is_shown)
{
    // Leaving early on an unchanged state keeps additions to and removals from the user interface
    // paired.
    if (it_is_shown == ItIsShown)
        return;
    ItIsShown = it_is_shown;
    if (Layout.IsNull())
        return;
    if (it_is_shown)
        DISPLAY_USER_INTERFACE::AddUserInterface(Layout.Get());
    else
        DISPLAY_USER_INTERFACE::RemoveUserInterface(Layout.Get());
}

void GAME_TURN_BASED_HUD_PANEL::SetLastPlayerAction(INT32 player_index, INT32 action)
{
    if (player_index == 0 || player_index == 1)
        LastPlayerActions[player_index] = action;
}

void GAME_TURN_BASED_HUD_PANEL::UpdateBlinking(const PRIMITIVE_TIME &step)
{
    if (BlinkCount >= BLINK_TOGGLE_COUNT)
        return;
    // One call makes at most one toggle, however long the step, and the time past zero is dropped
    // when the timer restarts.
    BlinkTimer -= step;
    if (BlinkTimer.GetSecondCount() < 0.0f)
    {
        // The last toggle leaves the controls visible.
        BlinkState = BlinkCount > BLINK_TOGGLE_COUNT - 2 ? true : !BlinkState;
        ++BlinkCount;
        BlinkTimer = PRIMITIVE_TIME(BLINK_SECONDS);
    }
    // Written on every update, not just at a toggle, so the blinking overrides other changes to
    // visibility while it runs. Links whose control is gone are passed over.
    for (const DISPLAY_CONTROL_LINK &control : BlinkingControls)
        if (control.IsValid())
            control->ItIsVisible = BlinkState;
    if (BlinkCount >= BLINK_TOGGLE_COUNT)
        BlinkingControls.clear();
}

GAME_DISPLAY_FRAMED_PANEL *GAME_TURN_BASED_HUD_PANEL::GetFreeFramedPanel()
{
    GAME_DISPLAY_FRAMED_PANEL *frame = TakeFreeElement(FramedPanels, "No free framed panel anymore ...\n");
    // A frame taken again may still carry the extent of an earlier panel, so it is reset before
    // the script uses it.
    if (frame != nullptr)
        frame->ResetExtent();
    return frame;
}

GAME_DISPLAY_CENTERED_TEXT_BOX *GAME_TURN_BASED_HUD_PANEL::GetFreeTextBox()
{
    return TakeFreeElement(TextBoxes, "No free text box anymore ...\n");
}

GAME_DISPLAY_ARROW *GAME_TURN_BASED_HUD_PANEL::GetFreeArrow()
{
    return TakeFreeElement(Arrows, "No free arrow anymore ...\n");
}

void GAME_TURN_BASED_HUD_PANEL::AddBlinkingControl(DISPLAY_CONTROL &control)
{
    BlinkingControls.emplace_back(&control);
    // Restarts the series for all blinking controls, not just the new one. The timer and the blink
    // state are left as they are; after a Reset that means the longer or shorter first wait
    // applies, then the controls go off.
    BlinkCount = 0;
}

bool GAME_TURN_BASED_HUD_PANEL::SetLastPlayerActionText(GAME_DISPLAY_CENTERED_TEXT_BOX &text_box,
                                                        INT32 player_index)
{
    if (player_index != 0 && player_index != 1)
        return false;
    const INT32 action = LastPlayerActions[player_index];
    // Action 0, which both players start with, and actions outside the button codes fall back to
    // code 0, so GetButtonCode is asked only about actions within its range.
    const INT32 code = action > 0 && action < BUTTON_CODE_COUNT ? GetButtonCode(action) : 0;
    text_box.SetTextWithArgument(PRIMITIVE_NAME(ACTION_LABEL), PRIMITIVE_NAME(ACTION_ARGUMENT),
                                 GetButtonGlyphText(code));
    return true;
}

void GAME_TURN_BASED_HUD_PANEL::PushToLua(lua_State *state)
{
    PushLuaObject(state, this, PANEL_CLASS_NAME);
}
