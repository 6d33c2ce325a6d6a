#pragma once

#include "COMMON/PRESENTATION/game_display_arrow.h"
#include "COMMON/PRESENTATION/game_display_centered_text_box.h"
#include "COMMON/PRESENTATION/game_display_framed_panel.h"
#include "COMMON/PRESENTATION/game_turn_based_manager.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"
#include "MEDIA/COMMON/DISPLAY/display_control_link.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface_ref.h"
#include "SCRIPT/COMMON/LUA/lua_script.h"

#include <vector>

// The explanation screens of the turn-based bout: a whole-screen layout over the in-bout HUD and
// fixed pools of frames, text boxes and arrows that a Lua script, "turned_based_layout_creator.lua",
// takes and places by screen name. An element is taken while it is visible. The script sees the
// panel through its Lua class "GAME_TURN_BASED_HUD_PANEL"; every screen function is called with
// the panel, then "MessageForNextPanel" and, when a restart is offered, "MessageToRestartGame".
class GAME_TURN_BASED_HUD_PANEL : public META_OBJECT, public GAME_TURN_BASED_MANAGER::HUD
{
public:
    // The pools.
    static constexpr INT32 FRAMED_PANEL_COUNT = 10;
    static constexpr INT32 TEXT_BOX_COUNT = 4;
    static constexpr INT32 ARROW_COUNT = 4;
    // The border of every frame of the pool.
    static constexpr REAL32 FRAME_BORDER_SIZE = 10.0f;
    // The blinking: off after the first delay, then toggled every step until the count is
    // reached, ending visible.
    static constexpr REAL32 FIRST_BLINK_SECONDS = 0.5f;
    static constexpr REAL32 BLINK_SECONDS = 0.2f;
    static constexpr INT32 BLINK_TOGGLE_COUNT = 6;
    // The files.
    static constexpr const char *LAYOUT_FILE_NAME = "game_turn_based_hud_panel_gui.txt";
    static constexpr const char *SCRIPT_FILE_NAME = "turned_based_layout_creator.lua";
    static constexpr const char *DUMP_FILE_PATH = ".\\turn_based_lua_dump.lua";
    // The chunk name the script compiles under.
    static constexpr const char *CHUNK_NAME = "file not found";
    // The script functions the panel calls besides the screens.
    static constexpr const char *INITIALIZE_FUNCTION = "Initialize";
    static constexpr const char *NEXT_PANEL_FUNCTION = "MessageForNextPanel";
    static constexpr const char *RESTART_FUNCTION = "MessageToRestartGame";
    // The label and argument of a player's last action.
    static constexpr const char *ACTION_LABEL = "TURN_BASED_BUTTON_PRESSED:xxx";
    static constexpr const char *ACTION_ARGUMENT = "button_pressed";

    // The pools made, not loaded: nothing taken, no layout, no script.
    GAME_TURN_BASED_HUD_PANEL();
    // Unloads a loaded panel.
    ~GAME_TURN_BASED_HUD_PANEL() override;

    // Loads the layout, hangs the pools under its root, makes the script and runs the layout
    // creator, writing the preprocessed script to the dump file.
    void Load() override;
    // The same, writing the dump to the physical path (none when null).
    void Load(const char *dump_path);
    // The parts of a load: the pools hung under the root (none when null), border set and built,
    // all free; the script made and the layout creator run, its dump written to the physical
    // path (none when null).
    void AttachPools(DISPLAY_CONTROL *root);
    void LoadScript(const char *dump_path);
    // Frees the screen, takes it off, lets go of the layout and the script.
    void Unload() override;
    // Tells whether the script defines a function of the name.
    bool HasScreen(const PRIMITIVE_TEXT &name) override;
    // Frees the screen and builds the named one: the screen function, then the messages, then
    // the arrows laid out.
    void ShowPanel(const PRIMITIVE_TEXT &name, bool it_offers_restart) override;
    // Frees the screen and builds the one the script named as the next.
    void ShowNextPanel();
    const PRIMITIVE_TEXT &GetNextPanelName() const override { return NextPanelName; }
    // Makes every element free (invisible), ends the blinking, the blink timer at its first
    // delay and the state visible.
    void Reset() override;
    // Puts the layout in the screen's shown list or takes it out.
    void SetShown(bool it_is_shown) override;
    bool IsShown() const override { return ItIsShown; }
    // Keeps the player's (0 or 1) last action; another index changes nothing.
    void SetLastPlayerAction(INT32 player_index, INT32 action) override;
    // Moves the blinking on by the step while it runs.
    void UpdateBlinking(const PRIMITIVE_TIME &step) override;

    // Takes the first free element of a pool and makes it visible (a frame with its extent
    // emptied); null, with "No free ... anymore ...\n" logged, when the pool is exhausted.
    GAME_DISPLAY_FRAMED_PANEL *GetFreeFramedPanel();
    GAME_DISPLAY_CENTERED_TEXT_BOX *GetFreeTextBox();
    GAME_DISPLAY_ARROW *GetFreeArrow();
    // Makes the control blink with the others from now on.
    void AddBlinkingControl(DISPLAY_CONTROL &control);
    // Names the screen that follows the shown one; empty for none.
    void SetNextPanelName(const PRIMITIVE_TEXT &name) { NextPanelName = name; }
    // Shows the player's last action in the text box; false, the box unchanged, for a player
    // index other than 0 or 1.
    bool SetLastPlayerActionText(GAME_DISPLAY_CENTERED_TEXT_BOX &text_box, INT32 player_index);
    // Pushes the panel to Lua as a "GAME_TURN_BASED_HUD_PANEL".
    void PushToLua(lua_State *state) override;

    // Reads the layout script and passes it through the configuration preprocessor; false, the
    // failure reported, when it cannot be read.
    static bool ReadLayoutScript(PRIMITIVE_TEXT &text);

    // Queries.
    const PRIMITIVE_TEXT &GetPanelName() const { return PanelName; }
    bool OffersRestart() const { return ItOffersRestart; }
    bool GetBlinkState() const { return BlinkState; }
    INT32 GetBlinkCount() const { return BlinkCount; }
    INT32 GetLastPlayerAction(INT32 player_index) const { return LastPlayerActions[player_index]; }
    GAME_DISPLAY_FRAMED_PANEL &GetFramedPanel(INT32 index) const { return *FramedPanels[index]; }
    GAME_DISPLAY_CENTERED_TEXT_BOX &GetTextBox(INT32 index) const { return *TextBoxes[index]; }
    GAME_DISPLAY_ARROW &GetArrow(INT32 index) const { return *Arrows[index]; }
    DISPLAY_USER_INTERFACE *GetLayout() const { return Layout.Get(); }
    LUA_SCRIPT *GetScript() const { return Script.Get(); }

    META_DECLARE_CLASS()

private:
    // Takes the script out of the script manager and lets it go, its objects collected.
    void ReleaseScript();
    // Compiles and runs the preprocessed script, then calls "Initialize".
    void RunLayoutScript(const PRIMITIVE_TEXT &text);
    // Calls the script function of the name with the panel; false when there is none or it
    // fails (reported).
    bool CallScriptFunction(const char *name);
    // Every element of the three pools, in pool order.
    std::vector<DISPLAY_CONTROL *> GetPoolElements() const;

    DISPLAY_USER_INTERFACE_REF Layout;
    bool ItIsShown;
    bool BlinkState;
    bool ItOffersRestart;
    PRIMITIVE_TIME BlinkTimer;
    PRIMITIVE_TEXT PanelName;
    PRIMITIVE_TEXT NextPanelName;
    INT32 BlinkCount;
    INT32 LastPlayerActions[2];
    COUNTED_REF_TO_<GAME_DISPLAY_FRAMED_PANEL> FramedPanels[FRAMED_PANEL_COUNT];
    COUNTED_REF_TO_<GAME_DISPLAY_CENTERED_TEXT_BOX> TextBoxes[TEXT_BOX_COUNT];
    COUNTED_REF_TO_<GAME_DISPLAY_ARROW> Arrows[ARROW_COUNT];
    std::vector<DISPLAY_CONTROL_LINK> BlinkingControls;
    LUA_SCRIPT_REF Script;
};
