#pragma once

#include "COMMON/EXECUTION/game_menu_panel_index.h"
#include "COMMON/EXECUTION/game_mode_services.h"
#include "COMMON/PRESENTATION/PANEL/game_panel.h"

#include <map>
#include <string>

class GAME_COMBAT_SEQUENCE;

// The flow of menu screens outside the bouts: it owns the current screen, switches at the next
// Update to the screen last requested (made by the panel factory), drives it once a frame,
// keeps the players' menu choices in named integer settings, and hands over to the level when
// a combat sequence starts. The finished game modes reach it through the level's link.
class GAME_MENU_SEQUENCE : public GAME_MODE_SERVICES::MENU_SEQUENCE
{
public:
    // The panel index of no screen.
    static constexpr INT32 NO_PANEL = GAME_MENU_PANEL_INDEX_None;
    // The "none" value of a setting.
    static constexpr INT32 NO_SETTING = INT32(0x80000000u);

    // No setting, no screen, the index, no switch pending.
    explicit GAME_MENU_SEQUENCE(INT32 panel_index = NO_PANEL);
    // Releases the current screen without closing it.
    ~GAME_MENU_SEQUENCE() override;

    // NO_PANEL closes the current screen at once, keeping the index and the pending switch;
    // another index becomes the screen of the next Update, replacing an earlier request; an
    // index with no screen is refused with a warning and changes nothing.
    void RequestPanel(INT32 panel_index) override;
    // A pending switch, then the current screen's Update.
    void Update();
    // Closes the current screen, activates the "interface" bank alone, makes, loads and shows
    // the screen of the index and restarts the input's inactivity time. An index without a
    // screen is reported and leaves the current screen; the switch is no longer pending.
    void SwitchPanel();
    // Closes the current screen, sets NO_PANEL, stops the menu music and starts the sequence
    // on the running application's level.
    void StartCombatSequence(GAME_COMBAT_SEQUENCE *sequence);
    // Disables (true) or enables the current screen's input.
    void SetCurrentPanelInputFlag(bool it_is_disabled);

    // Replaces or adds the setting.
    void SetSetting(const PRIMITIVE_NAME &name, INT32 value);
    // The setting's value; an absent setting is added with the default, which is answered.
    INT32 GetSetting(const PRIMITIVE_NAME &name, INT32 default_value);
    // Tells whether the setting exists.
    bool HasSetting(const PRIMITIVE_NAME &name) const;

    // The index last requested; after a switch, the current screen's.
    INT32 GetPanelIndex() const { return PanelIndex; }
    bool IsSwitchPending() const { return ItIsSwitchPending; }
    // The screen shown now; null when none.
    GAME_PANEL *GetCurrentPanel() const { return CurrentPanel.Get(); }

    META_DECLARE_CLASS()

private:
    // Closes and releases the current screen, when there is one.
    void CloseCurrentPanel();

    std::map<std::string, INT32> Settings;
    GAME_PANEL_REF CurrentPanel;
    INT32 PanelIndex;
    bool ItIsSwitchPending = false;
};
