#pragma once

#include "COMMON/PRESENTATION/PANEL/game_panel.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"

// The six judoka save slots of the profile, to load a judoka from or to save the career judoka
// into. The screen is opened with its wishes in the menu settings: the mode, the screen to return
// to, the profile judoka slot a load goes to and the pad that drives it. It always scans the
// storage first through the application's long operation; a load is taken from the scanned
// profile, a save written by the long operation. A failed scan, load or save, and back, ask
// whether to cancel; declining scans again. Every way out requests the screen it came from.
class GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL : public GAME_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 9;
    static constexpr INT32 SLOT_COUNT = 6;
    // The belt pictures, one a Dan, and the portraits: the empty slot's, then one a head.
    static constexpr INT32 BELT_COUNT = 9;
    static constexpr INT32 PORTRAIT_COUNT = 9;

    enum MODE
    {
        MODE_Load,
        MODE_Save
    };
    enum STATE
    {
        STATE_Idle = 0,
        STATE_Scanning = 3,
        STATE_Loaded = 4,
        STATE_Saving = 5,
        STATE_OverwriteAsked = 6,
        STATE_CancelAsked = 7
    };

    // Its layout files.
    GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL();

    // The base Close, then the pictures handed back.
    void Close() override;
    // The base Load, the belts and portraits kept, then the storage scan.
    void Load(GAME_MENU_SEQUENCE *menu_sequence) override;
    // The base step, then the state's work: the scan's, load's or save's result, the question's
    // answer, or the pad's commands while idle.
    void Update() override;
    // Takes the wishes from the menu settings.
    void OnLoaded() override;

    INT32 GetMode() const { return Mode; }
    INT32 GetState() const { return State; }
    INT32 GetSelectedSlot() const { return SelectedSlot; }
    INT32 GetStorageSlot() const { return StorageSlot; }

    META_DECLARE_CLASS()

private:
    // Tells whether the screen works for the career judoka.
    bool IsForCareer() const;
    void StartStorageScan();
    void RefreshSlots();
    void ShowSlot(INT32 slot_index) const;
    void ShowSelection() const;
    void ShowLoadSaveText() const;
    void AskCancel();
    void Ask(const char *label);
    void ReadCommands();
    void SaveToSlot();
    void LoadFromSlot();
    void RequestReturn();

    INT32 Mode = MODE_Load;
    INT32 ReturnPanelIndex = 1;
    INT32 SelectedSlot = 0;
    INT32 LoadingPlayerIndex = 0;
    INT32 LoadingJoypadIndex = 0;
    INT32 TargetJudokaSlot = INT32(0x80000000u);
    INT32 StorageSlot = INT32(0x80000000u);
    INT32 State = STATE_Idle;
    // The result of the last load, read in the frame after it.
    bool ItHasLoaded = false;
    GRAPHIC_TEXTURE_REF BeltTextures[BELT_COUNT];
    GRAPHIC_TEXTURE_REF PortraitTextures[PORTRAIT_COUNT];
};
