#pragma once

#include "COMMON/EXECUTION/game_combat.h"
#include "COMMON/EXECUTION/game_combat_observer.h"
#include "COMMON/EXECUTION/game_hud_view.h"
#include "COMMON/EXECUTION/game_menu_panel_index.h"
#include "COMMON/EXECUTION/game_mode_services.h"
#include "COMMON/INFORMATION/game_judoka_configuration.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

class GAME_LEVEL;
class GAME_PROFILE;

// A game mode: the series of bouts the level runs. It owns the arena (the dojo and its two
// optional stands), the referee, the judoka pair, the combat observer and the current combat;
// it updates the combat every step and, when a combat is over, prepares the next one or
// finishes and asks the menu sequence for its panel. It speaks to the HUD's view and the
// application's services it is handed (by the menus that make it, and by the level as it
// starts), and hands them to its bouts.
class GAME_COMBAT_SEQUENCE : public META_COUNTED_OBJECT
{
public:
    // The number of judokas in the built-in roster; higher indices are the profile's.
    static constexpr INT32 ROSTER_JUDOKA_COUNT = 9;
    // The bout duration that stands for an unlimited bout.
    static constexpr REAL32 UNLIMITED_DURATION = 86400.0f;
    // The referee's start position.
    static const MATH_VECTOR_3 REFEREE_POSITION;

    // Not finished, no combat, kind 0, no dojo, judoka indices and AI level -1.
    GAME_COMBAT_SEQUENCE();
    // Releases the combat, the pair, the referee and the arena.
    ~GAME_COMBAT_SEQUENCE() override;

    // Takes the HUD's view and the services the mode and its bouts speak to; they outlive the
    // mode's run.
    virtual void SetScreen(GAME_HUD_VIEW &hud_view, GAME_MODE_SERVICES &services);
    // Tells whether the mode was handed its screen.
    bool HasScreen() const { return Services != nullptr; }
    // Returns the HUD's view and the services; only with a screen.
    GAME_HUD_VIEW &GetHudView() const { return *HudView; }
    GAME_MODE_SERVICES &GetServices() const { return *Services; }
    // Returns the player's profile of the services, null without a screen or a profile.
    GAME_PROFILE *FindProfile() const;
    // Returns the player's judoka record: the roster's for an index below 9 (made on first
    // use, from his profile at GetRosterProfileLevel), the profile's player record otherwise;
    // null for a player outside 0 and 1.
    virtual GAME_JUDOKA_CONFIGURATION *GetJudokaConfiguration(INT32 player_index);
    // The level (0 to 3) of the profile a roster judoka of the player fights with: the AI level
    // for the computer's fighter of a one-player bout (kind 0), else 2.
    INT32 GetRosterProfileLevel(INT32 player_index) const;
    // Tells whether a second human plays: false here.
    virtual bool IsTwoPlayerMode() const { return false; }
    // Returns the current combat, null when none.
    virtual GAME_COMBAT *GetCurrentCombat() const { return CurrentCombat.Get(); }
    // Builds the pair, the referee, the dojo and the first combat in the level.
    virtual void StartInLevel(GAME_LEVEL &level);
    // Clears the pause panel's lists, stops and releases the combat, clears the HUD's links and
    // scores, removes and releases the referee and the pair, unloads the dojo and hides the HUD.
    virtual void EndInLevel(GAME_LEVEL &level);
    // The per-step update: the next combat or the end when the combat is finished, the combat's
    // result handled once, the combat and the observer updated, the HUD's update, and the
    // mode's panel asked for once finished.
    virtual void Update(const PRIMITIVE_TIME &step, GAME_MODE_SERVICES::MENU_SEQUENCE *menu_sequence);
    // Called once when the current combat has shown its result: nothing here.
    virtual void OnCombatEnded() {}
    // Sets up a further combat; false here: one combat only.
    virtual bool PrepareNextCombat() { return false; }
    // Builds the judoka pair at the origin from the two judokas, adds it to the level and links
    // it to the HUD; each fighter gets its judoka's record and is dressed.
    virtual void CreateJudokaPair(GAME_LEVEL &level);

    // Makes the combat of the kind (0 to 5) the current one, with the duration; the intro flag
    // is its skip flag for kinds 0, 1 and 5, skipped for the others. An unknown kind is an
    // error and changes nothing.
    void CreateCombat(INT32 kind, const PRIMITIVE_TIME &duration, bool it_skips_intro);
    // Makes the referee "referee_entity" at REFEREE_POSITION and adds it to the level.
    void CreateReferee(GAME_LEVEL &level);
    // Loads the dojo of the name: its sounds, its regions from the flattened archive, the dojo
    // archive (writing the flattened one) or the folder "PC\DOJO\<NAME>\", its optional stands,
    // added to the level, and, with a screen, the combat observer unless the mode is a lesson.
    void LoadDojo(const PRIMITIVE_TEXT &dojo_name, GAME_LEVEL &level);
    // Unloads the dojo's sounds, removes the dojo and its stands from the level and releases the
    // dojo and the observer.
    void UnloadDojo(GAME_LEVEL &level);
    // Mounts the sound archive of the dojo's bank when present and activates the bank
    // exclusively through the services (when the mode has them), or unmounts the archive.
    void LoadDojoSounds(const PRIMITIVE_TEXT &dojo_name, bool it_loads);
    // Returns the sound bank of the dojo name.
    static PRIMITIVE_TEXT GetDojoSoundBankName(const PRIMITIVE_TEXT &dojo_name);
    // Returns the archive of the dojo's sound bank: the bank's name and "_sounds.pak".
    static PRIMITIVE_TEXT GetDojoSoundArchiveName(const PRIMITIVE_TEXT &dojo_name);
    // Hands the scoring level to the combat (its score manager, the animated score and the
    // HUD's score bars).
    void SetScoringLevel(INT32 level);

    // Tells whether the mode is over.
    bool IsFinished() const { return ItIsFinished; }
    // Returns the dojo, a stand (0 or 1), the pair, the referee and the observer; null when none.
    GAME_DOJO *GetDojo() const { return Dojo.Get(); }
    VIRTUAL_SECTOR *GetPublicStand(INT32 index) const { return PublicStands[index].Get(); }
    GAME_JUDOKA_PAIR *GetJudokaPair() const { return JudokaPair.Get(); }
    GAME_REFEREE *GetReferee() const { return Referee.Get(); }
    GAME_COMBAT_OBSERVER *GetCombatObserver() const { return CombatObserver.Get(); }

    // The combat kind, the dojo name, the judoka indices, the AI level and the competition
    // label, set when the mode is configured.
    INT32 CombatKind;
    PRIMITIVE_TEXT DojoName;
    INT32 JudokaIndices[2];
    INT32 AILevel;
    PRIMITIVE_NAME CompetitionName;

    META_DECLARE_CLASS()

protected:
    // Tells whether the mode runs a lesson, whose arena has no combat observer: false here.
    virtual bool IsLessonMode() const { return false; }
    // Returns the panel the finished mode asks for.
    virtual INT32 GetFinishedPanel() const { return GAME_MENU_PANEL_INDEX_MainMenu; }
    // Returns a new combat of the kind, null for an unknown kind.
    virtual COUNTED_REF_TO_<GAME_COMBAT> NewCombat(INT32 kind, const PRIMITIVE_TIME &duration);
    // Returns the referee entity, its model loaded.
    virtual COUNTED_REF_TO_<GAME_REFEREE> NewReferee();
    // Returns the pair of the two records, its bodies and the heads of the names loaded.
    virtual COUNTED_REF_TO_<GAME_JUDOKA_PAIR> NewJudokaPair(GAME_JUDOKA_CONFIGURATION *judoka_0,
                                                            GAME_JUDOKA_CONFIGURATION *judoka_1,
                                                            const PRIMITIVE_TEXT &head_name_0,
                                                            const PRIMITIVE_TEXT &head_name_1);
    // Returns the player's judoka's name: his judoka record's own (a profile's or the career's
    // judoka), else the roster judoka's.
    FOREIGN_TEXT GetJudokaName(INT32 player_index);
    // Returns the name the bout shows for the player: his judoka's, told apart by the judogi's
    // colour ("JudokaInWhite" for player one, "JudokaInBlue" for player two) when both fighters
    // are the same judoka.
    FOREIGN_TEXT GetPlayerName(INT32 player_index);
    // Clears the finished flag, hides the HUD's round texts, builds the pair, the referee and
    // the dojo.
    void BuildArena(GAME_LEVEL &level, bool it_has_referee);
    // Stops and releases the current combat, dropping the HUD's and the level's links.
    void ReleaseCombat();
    // Removes the pair from the level, releases it and drops the HUD's link.
    void RemoveJudokaPair(GAME_LEVEL &level);
    // Removes the referee from the level and releases it.
    void RemoveReferee(GAME_LEVEL &level);

    bool ItIsFinished;
    bool ItHasHandledResult;
    COUNTED_REF_TO_<GAME_COMBAT> CurrentCombat;
    COUNTED_LINK_TO_<GAME_LEVEL> Level;

private:
    GAME_HUD_VIEW *HudView = nullptr;
    GAME_MODE_SERVICES *Services = nullptr;
    COUNTED_REF_TO_<GAME_DOJO> Dojo;
    COUNTED_REF_TO_<VIRTUAL_SECTOR> PublicStands[2];
    bool ItHasPublicStand[2];
    COUNTED_REF_TO_<GAME_JUDOKA_PAIR> JudokaPair;
    COUNTED_REF_TO_<GAME_REFEREE> Referee;
    COUNTED_REF_TO_<GAME_COMBAT_OBSERVER> CombatObserver;
    COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> RosterJudokas[2];
    INT32 RosterProfileLevels[2] = {-1, -1};
};
