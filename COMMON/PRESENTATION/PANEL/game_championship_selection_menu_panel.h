#pragma once

#include "COMMON/EXECUTION/game_menu_panel_index.h"
#include "COMMON/PRESENTATION/PANEL/game_panel.h"
#include "MEDIA/COMMON/AUDIO/SAMPLE/audio_persistent_sample.h"
#include "MEDIA/COMMON/AUDIO/SOUND/audio_sound.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"

class GAME_JUDOKA_CONFIGURATION;

// The career's hub: the career judoka chooses its next championship on a list of 23 that shows
// seven lines at a time, each with its belt and its lock, medal or special-combat mark. The screen
// announces, one message a visit, what the last championship earned (a Dan, points to spend, an
// unlocked feature, a special event) and leads to the championship, the judoka configuration,
// the saving of the career and back to the presentation.
class GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL : public GAME_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = GAME_MENU_PANEL_INDEX_ChampionshipSelection;
    static constexpr INT32 CHAMPIONSHIP_COUNT = 23;
    static constexpr INT32 LINE_COUNT = 7;
    // The first special event and the first of the three special combats.
    static constexpr INT32 FIRST_SPECIAL_EVENT = 16;
    static constexpr INT32 FIRST_SPECIAL_COMBAT = 20;
    // The announcement of points to spend.
    static constexpr INT32 POINTS_ANNOUNCEMENT = 23;
    static constexpr INT32 NO_ANNOUNCEMENT = INT32(0x80000000u);
    // The colour of the selected championship's name.
    static constexpr REAL32 SELECTED_RED = 1.0f, SELECTED_GREEN = 0.5f, SELECTED_BLUE = 0.0f;

    // Its layout files.
    GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL();

    // The pictures handed back to the texture pool, then the base Close.
    void Close() override;
    // The base Load, the second pad left unread; the locks and medals of the career judoka, the
    // pictures, the judoka's Dan and points, and the list.
    void Load(GAME_MENU_SEQUENCE *menu_sequence) override;
    // The base step; nothing more while a message is up. Then the Dan announcement, the answer of
    // the last announcement, the next announcement, or player one's commands.
    void Update() override;
    // Takes the selected championship and its line from the menu settings.
    void OnLoaded() override;
    // Unless back was pressed: the career comes back here after a championship, and the selection
    // is kept.
    void OnClosing() override;

    // The locks of the judoka's points and medals against the four Dan thresholds.
    static void ComputeLocks(const GAME_JUDOKA_CONFIGURATION &judoka, const INT32 (&threshold_table)[4],
                             bool (&lock_table)[CHAMPIONSHIP_COUNT]);
    // The belt picture of the championship.
    static const char *GetBeltTextureName(INT32 championship);
    // The Dans the career announces with a voice: 2 to 9.
    static constexpr INT32 FIRST_ANNOUNCED_DAN = 2, LAST_ANNOUNCED_DAN = 9;
    // The name of the streamed sample that announces the Dan: "d01" for Dan 2.
    static PRIMITIVE_TEXT GetDanAnnouncementSampleName(INT32 dan);
    // The first championship the list shows.
    static INT32 GetFirstVisibleChampionship(INT32 selected_championship, INT32 line_position);

    // Tells whether the championship is unlocked and, for a special event, not yet done.
    bool CanStart(INT32 championship) const;
    bool IsLocked(INT32 championship) const { return ChampionshipIsLocked[championship]; }
    INT32 GetSelectedChampionship() const { return SelectedChampionship; }
    INT32 GetSelectedLinePosition() const { return SelectedLinePosition; }
    INT32 GetPendingAnnouncement() const { return PendingAnnouncement; }
    INT32 GetPendingFeature() const { return PendingFeature; }
    const AUDIO_SOUND *GetDanAnnouncementSound() const { return DanAnnouncementSound.Get(); }

    META_DECLARE_CLASS()

private:
    // Writes the judoka's Dan and points, only when the text changes.
    void ShowQualification() const;
    // Writes the seven lines and the selected championship's description.
    void ShowList() const;
    // Plays the Dan's voice and shows its message.
    void AnnounceDan(GAME_JUDOKA_CONFIGURATION &judoka);
    // Shows the first announcement that applies; false when none does.
    bool Announce(GAME_JUDOKA_CONFIGURATION &judoka);
    // Shows the translated label as a message of the kind on the first pad, "No" selected.
    void ShowMessage(const char *label, INT32 kind) const;
    // Reads player one's pad.
    void ReadCommands();
    // Starts the selected championship as a career championship.
    void StartChampionship();

    bool BackRequested = false;
    INT32 PendingAnnouncement = NO_ANNOUNCEMENT;
    INT32 PendingFeature = NO_ANNOUNCEMENT;
    INT32 SelectedChampionship = 0;
    INT32 SelectedLinePosition = 0;
    bool ChampionshipIsLocked[CHAMPIONSHIP_COUNT] = {};
    INT32 ChampionshipMedal[CHAMPIONSHIP_COUNT] = {};
    GRAPHIC_TEXTURE_REF LockTexture, ValidatedTexture, WrongTexture;
    GRAPHIC_TEXTURE_REF ChampionshipBeltTextures[CHAMPIONSHIP_COUNT];
    GRAPHIC_TEXTURE_REF MedalTextures[3];
    GRAPHIC_TEXTURE_REF BeltTextures[8];
    INT32 JudokaPoints = 0;
    COUNTED_REF_TO_<AUDIO_PERSISTENT_SAMPLE> DanAnnouncementSample;
    AUDIO_SOUND_REF DanAnnouncementSound;
};
