#pragma once

#include "COMMON/EXECUTION/game_career_bout_experience.h"
#include "COMMON/EXECUTION/game_championship.h"

// A championship played as one of the 23 competitions of the career: the career judoka fights
// opponents whose strength and grade come from the competition, every bout earns experience
// shown line by line after it, and the end of the competition brings its ranks, bonuses,
// medal, grade points and special rewards, summed up on the podium. Competitions 20 to 22 are
// single bouts against judoka 8.
class GAME_CAREER_CHAMPIONSHIP : public GAME_CHAMPIONSHIP
{
public:
    // Seconds of a career bout.
    static constexpr REAL32 BOUT_DURATION = 300.0f;
    // Lines of the competition's result.
    static constexpr INT32 RESULT_LINE_COUNT = 7;

    // Competition 0, nothing earned, every bout won by ippon so far, no bout's result yet.
    GAME_CAREER_CHAMPIONSHIP();
    // Takes the bout's result off the screen when it is shown.
    ~GAME_CAREER_CHAMPIONSHIP() override;

    // The championship's, then the services' bout result made, hidden, once.
    void SetScreen(GAME_HUD_VIEW &hud_view, GAME_MODE_SERVICES &services) override;

    // The competition's dojo and 300-second bouts, the career judoka as player one with its
    // entry counted, the first stage (8 to 10 for competitions 20 to 22, against judoka 8) and
    // the draw.
    void Configure(INT32 competition_index);
    // Player one's record is the career judoka, player two's the opponent's of this bout.
    GAME_JUDOKA_CONFIGURATION *GetJudokaConfiguration(INT32 player_index) override;
    // The round's AI level, the arena, the competition's title and mark for competitions 16 to
    // 22, the first bout, the opponent weakened in a career's first tournament, the HUD and the
    // pause panel.
    void StartInLevel(GAME_LEVEL &level) override;
    // Takes the bout's result off the screen, then ends as every championship.
    void EndInLevel(GAME_LEVEL &level) override;
    // Builds the pair with a fresh opponent record from its level profile at the AI level and
    // the competition's opponent grade.
    void CreateJudokaPair(GAME_LEVEL &level) override;
    // The bout's experience after each bout, shown until the player closes it (the HUD hidden
    // meanwhile), the result of a special bout, then the championship's update.
    void Update(const PRIMITIVE_TIME &step, GAME_MODE_SERVICES::MENU_SEQUENCE *menu_sequence) override;
    // Decides the panel once the competition is over, then as the championship.
    bool PrepareNextCombat() override;
    // The round's AI level, the championship's next bout, and the opponent weakened in a
    // career's first tournament.
    void StartNextCombat(INT32 stage) override;
    // The special events, the podium, and the competition's result: its seven lines summed up
    // beside the place, experience, grade points and medal.
    void StartPodium() override;

    // Returns the competition, the experience of its bouts, its undefeated bonus, and whether
    // every bout was won by ippon or two waza-ari.
    INT32 GetCompetitionIndex() const { return CompetitionIndex; }
    INT32 GetBoutExperience() const { return BoutExperience; }
    INT32 GetUndefeatedBonus() const { return UndefeatedBonus; }
    bool IsEveryBoutWonByIppon() const { return ItIsEveryBoutWonByIppon; }
    // Returns the last bout's experience and its result.
    const GAME_CAREER_BOUT_EXPERIENCE &GetLastBoutExperience() const { return LastBoutExperience; }
    GAME_MODE_SERVICES::BOUT_RESULT &GetBoutResult() { return *BoutResult; }
    // Tells whether the bout's result is shown.
    bool IsBoutDisplayShown() const { return ItShowsBoutDisplay; }
    // Returns the profile's current judoka, the career's; null without a screen or a profile.
    GAME_JUDOKA_CONFIGURATION *GetCareerJudoka() const;
    // Returns the label of a line of the competition's result; "" outside them.
    static const char *GetResultLineLabel(INT32 line_index);

    META_DECLARE_CLASS()

protected:
    INT32 GetFinishedPanel() const override { return FinishedPanel; }
    // Clears the experience page of the new bout, then starts it.
    void StartBout() override;
    // Computes the bout's experience and fills the bout's result under the stage's caption.
    void ComputeBoutExperience();
    // Puts the bout's result on the screen, or takes it off.
    void ShowBoutResult(bool it_is_shown);
    // Applies the special event of the competition won; returns the bonus of line 6.
    INT32 ApplySpecialEvent(GAME_JUDOKA_CONFIGURATION &judoka);

    INT32 CompetitionIndex;
    INT32 BoutExperience;
    INT32 UndefeatedBonus;
    bool ItIsEveryBoutWonByIppon;
    GAME_CAREER_BOUT_EXPERIENCE LastBoutExperience;
    std::unique_ptr<GAME_MODE_SERVICES::BOUT_RESULT> BoutResult;
    bool ItShowsBoutDisplay;
    // The bout's result: 0 not started, 1 shown, 2 closed.
    INT32 BoutPageStage;
    INT32 FinishedPanel;
    COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> OpponentRecord;
};
