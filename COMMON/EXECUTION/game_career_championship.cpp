/*
 * Runs a championship entered with the profile's judoka and turns its bouts into career progress.
 * Configure draws the opponents, StartInLevel and StartNextCombat set the AI level before the
 * opponent's record is built from it, and Update holds the base championship back while the
 * experience page of a finished bout is open. Bout totals gather in BoutExperience and
 * UndefeatedBonus until StartPodium books them with the rank, medal and event bonuses.
 * PrepareNextCombat finally picks the menu panel to return to. A missing profile leaves the judoka
 * null, and the career steps are then skipped.
 */
#include "COMMON/EXECUTION/game_career_championship.h"

#include "COMMON/EXECUTION/game_level.h"
#include "COMMON/EXECUTION/game_menu_panel_index.h"
#include "COMMON/INFORMATION/game_career_championship_parameter_table.h"
#include "COMMON/INFORMATION/game_dojo_kind.h"
#include "COMMON/INFORMATION/game_information_configuration.h"
#include "COMMON/INFORMATION/game_profile.h"
#include "KERNEL/COMMON/MATH/math_randomizer.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"

#include <cstdio>

namespace
{
// Same order as line_table in StartPodium, whose last entry is the special event bonus.
const char *const ResultLabelTable[GAME_CAREER_CHAMPIONSHIP::RESULT_LINE_COUNT] = {
    "TotalCombatExperience",
    "ChampionshipRankExperience",
    "UndefeatedExperience",
    "TechnicianLevelExperience",
    "MedalExperience",
    "StylistCup",
    ""};

INT32 GetRule(const char *key)
{
    return GetGameInformationConfiguration().GetIntegerValue(key);
}

// The first competition of the special events and the first whose bouts are single.
constexpr INT32 FIRST_EVENT_COMPETITION = 16;
// The competitions whose place adds grade points: 0 to 10.
constexpr INT32 LAST_GRADED_COMPETITION = 10;
// The competition whose first gold opens panel 7.
constexpr INT32 LAST_CHAMPIONSHIP_COMPETITION = 15;

// Adds behind what the target already holds and leaves the source unchanged.
void AppendAll(PRIMITIVE_INT32_ARRAY &target, const PRIMITIVE_ARRAY_OF_<INT32> &source)
{
    for (INT32 index = 0; index < source.GetItemCount(); ++index)
        target.AppendItem(source[index]);
}
} // namespace

META_DEFINE_CLASS_BUILDER(GAME_CAREER_CHAMPIONSHIP)

void GAME_CAREER_CHAMPIONSHIP::DefineMetaType(META_TYPE &type)
{
    // Registered without its reflected base: the match's exact type tests tell the modes apart.
    DefineClassMetaType(type, "GAME_CAREER_CHAMPIONSHIP", sizeof(GAME_CAREER_CHAMPIONSHIP), nullptr);
}

// The ippon flag starts true because each bout can only clear it; the bonuses start at 0 because
// bouts add to them.
GAME_CAREER_CHAMPIONSHIP::GAME_CAREER_CHAMPIONSHIP()
    : CompetitionIndex(0), BoutExperience(0), UndefeatedBonus(0), ItIsEveryBoutWonByIppon(true),
      ItShowsBoutDisplay(false), BoutPageStage(0), FinishedPanel(GAME_MENU_PANEL_INDEX_ChampionshipSelection)
{
}

// The page is registered with the display's interface list, so it has to be taken off before the
// mode that owns it goes away.
GAME_CAREER_CHAMPIONSHIP::~GAME_CAREER_CHAMPIONSHIP()
{
    if (ItShowsBoutDisplay)
        ShowBoutResult(false);
}

void GAME_CAREER_CHAMPIONSHIP::SetScreen(GAME_HUD_VIEW &hud_view, GAME_MODE_SERVICES &services)
{
    GAME_CHAMPIONSHIP::SetScreen(hud_view, services);
    // Made once and kept when the screen is set again. It has to exist before a bout ends, since
    // the experience code uses it without a test.
    if (BoutResult == nullptr)
        BoutResult.reset(services.CreateBoutResult());
}

void GAME_CAREER_CHAMPIONSHIP::ShowBoutResult(bool it_is_shown)
{
    // The flag is set before the interface test, so it follows the request even when the page has
    // no interface to add or remove.
    ItShowsBoutDisplay = it_is_shown;
    DISPLAY_USER_INTERFACE *user_interface = BoutResult->GetUserInterface();
    if (user_interface == nullptr)
        return;
    if (it_is_shown)
        DISPLAY_USER_INTERFACE::AddUserInterface(user_interface);
    else
        DISPLAY_USER_INTERFACE::RemoveUserInterface(user_interface);
}

const char *GAME_CAREER_CHAMPIONSHIP::GetResultLineLabel(INT32 line_index)
{
    return line_index >= 0 && line_index < RESULT_LINE_COUNT ? ResultLabelTable[line_index] : "";
}

GAME_JUDOKA_CONFIGURATION *GAME_CAREER_CHAMPIONSHIP::GetCareerJudoka() const
{
    GAME_PROFILE *profile = FindProfile();
    return profile != nullptr ? &profile->GetCurrentJudoka() : nullptr;
}

// Player 0 is the profile's judoka, null without a profile. Player 1 is the opponent's record,
// which CreateJudokaPair makes. Other indices have none.
GAME_JUDOKA_CONFIGURATION *GAME_CAREER_CHAMPIONSHIP::GetJudokaConfiguration(INT32 player_index)
{
    if (player_index == 0)
        return GetCareerJudoka();
    if (player_index == 1)
        return OpponentRecord.Get();
    return nullptr;
}

void GAME_CAREER_CHAMPIONSHIP::Configure(INT32 competition_index)
{
    CompetitionIndex = competition_index;
    BoutDuration = PRIMITIVE_TIME(BOUT_DURATION);
    // A placeholder until StartInLevel looks up the level for the competition and stage.
    AILevel = -1;
    DojoName = GetDojoKindName(GAME_CHAMPIONSHIP_BRACKET::GetCompetitionDojoKind(competition_index));
    GAME_JUDOKA_CONFIGURATION *judoka = GetCareerJudoka();
    // The judoka's head serves as the index the draw works with, 0 without a profile.
    JudokaIndices[0] = judoka != nullptr ? judoka->Head : 0;
    if (judoka != nullptr)
        judoka->RecordCompetitionEntry(competition_index);
    Stage = GAME_CHAMPIONSHIP_BRACKET::GetCompetitionFirstStage(competition_index);
    // The draw runs for every competition; for a special stage the drawn opponent is then replaced
    // by the fixed one, which is why Stage is set beforehand.
    JudokaIndices[1] = Bracket.Draw(JudokaIndices[0], *MATH_RANDOMIZER::GetInstance());
    if (Stage >= GAME_CHAMPIONSHIP_BRACKET::FIRST_SPECIAL_STAGE)
        JudokaIndices[1] = GAME_CHAMPIONSHIP_BRACKET::SPECIAL_OPPONENT_INDEX;
}

void GAME_CAREER_CHAMPIONSHIP::CreateJudokaPair(GAME_LEVEL &level)
{
    // The new record is complete before the base creates the pair, so GetJudokaConfiguration(1)
    // already answers with it. It depends on AILevel and JudokaIndices[1], which have to be set by
    // then.
    OpponentRecord = new GAME_JUDOKA_CONFIGURATION;
    OpponentRecord->InitializeFromLevelProfile(JudokaIndices[1], AILevel);
    // Set after the initialization, so the competition's grade replaces whatever the level profile
    // gave.
    OpponentRecord->Dan = GAME_CHAMPIONSHIP_BRACKET::GetCompetitionOpponentDan(CompetitionIndex);
    GAME_CHAMPIONSHIP::CreateJudokaPair(level);
}

void GAME_CAREER_CHAMPIONSHIP::StartInLevel(GAME_LEVEL &level)
{
    // Looked up before the arena is built, because an opponent record made from here on reads
    // AILevel and Configure left it at -1.
    AILevel =
        GAME_CAREER_CHAMPIONSHIP_PARAMETER_TABLE::GetAILevelOfChampionshipRound(CompetitionIndex, Stage);
    BuildArena(level, true);
    GAME_JUDOKA_CONFIGURATION *judoka = GetCareerJudoka();
    if (CompetitionIndex >= FIRST_EVENT_COMPETITION)
    {
        if (judoka != nullptr)
        {
            judoka->SetCareerTouched(true);
            // The table starts at the first event, so competition 16 marks entry 0 and competition
            // 18 entry 2. It is marked on entry, whatever the outcome.
            judoka->SpecialEventDoneTable[CompetitionIndex - FIRST_EVENT_COMPETITION] = 1;
        }
        char label[32];
        // Names count from one: competition 16 is labelled COMPETITION_17.
        std::snprintf(label, sizeof(label), "COMPETITION_%02d", int(CompetitionIndex + 1));
        CompetitionName = PRIMITIVE_NAME(label);
    }
    else
        CompetitionName = PRIMITIVE_NAME(GAME_CHAMPIONSHIP_BRACKET::GetStageLabel(0));
    StartBout();
    // During the judoka's first competition the opponent's record is boosted, here for the opening
    // bout and in StartNextCombat for the later ones.
    if (judoka != nullptr && judoka->IsFirstCompetition() && !OpponentRecord.IsNull())
        OpponentRecord->BoostCharacteristics();
    GetHudView().ShowForSequence();
    GetServices().SetUpPausePanel(true);
}

void GAME_CAREER_CHAMPIONSHIP::EndInLevel(GAME_LEVEL &level)
{
    // The page comes down while the level still exists, before the base ends the mode there. The
    // cleared flag keeps the destructor from removing it again.
    if (ItShowsBoutDisplay)
        ShowBoutResult(false);
    GAME_CHAMPIONSHIP::EndInLevel(level);
}

void GAME_CAREER_CHAMPIONSHIP::StartBout()
{
    // Back to 0 so that the coming bout gets its own experience page when it ends.
    BoutPageStage = 0;
    GAME_CHAMPIONSHIP::StartBout();
}

void GAME_CAREER_CHAMPIONSHIP::StartNextCombat(INT32 stage)
{
    // Uses the stage passed in, since the Stage member may still name the bout just fought, and
    // runs before the base call so that a new opponent record gets this level.
    AILevel =
        GAME_CAREER_CHAMPIONSHIP_PARAMETER_TABLE::GetAILevelOfChampionshipRound(CompetitionIndex, stage);
    GAME_CHAMPIONSHIP::StartNextCombat(stage);
    const GAME_JUDOKA_CONFIGURATION *judoka = GetCareerJudoka();
    // The podium and over stages have no bout, hence no opponent to strengthen.
    if (judoka != nullptr && judoka->IsFirstCompetition() &&
        stage != GAME_CHAMPIONSHIP_BRACKET::PODIUM_STAGE && stage != GAME_CHAMPIONSHIP_BRACKET::OVER_STAGE &&
        !OpponentRecord.IsNull())
        OpponentRecord->BoostCharacteristics();
}

// Has to run once per bout, which Update ensures through BoutPageStage: it adds to the running
// bonuses, clears the level's bow malus and marks techniques on the judoka.
void GAME_CAREER_CHAMPIONSHIP::ComputeBoutExperience()
{
    GAME_COMBAT *combat = CurrentCombat.Get();
    GAME_JUDOKA_CONFIGURATION *judoka = GetCareerJudoka();
    if (combat == nullptr || judoka == nullptr)
        return;
    const GAME_JUDOKA_SCORE &score = combat->GetScore();
    GAME_CAREER_BOUT_EXPERIENCE::STATISTICS statistics;
    statistics.ItIsWon = IsBoutWon();
    statistics.BoutDuration = BoutDuration.GetSecondCount();
    statistics.ElapsedTime = combat->FightingTime.GetSecondCount();
    // The combat's aggressiveness and defensiveness counters stand for the attempted techniques
    // and counters.
    statistics.AttemptedTechniqueCount = combat->AggressivenessCount;
    statistics.AttemptedCounterCount = combat->DefensivenessCount;
    statistics.SuccessfulTechniqueCount = combat->ScoreCount;
    statistics.SuccessfulCounterCount = combat->CounterTechniqueCount;
    statistics.IpponCount = score.GetIpponCount(0);
    statistics.PenaltyCount = score.GetPenaltyCount(0);
    if (const GAME_JUDOKA_PAIR *pair = GetJudokaPair())
        statistics.RhythmPrecision = pair->RhythmPrecision;
    AppendAll(statistics.PerformedTechniqueList, combat->ScoredTechniques);
    AppendAll(statistics.IpponTechniqueList, combat->IpponTechniques);
    if (GAME_LEVEL *level = Level.Get())
    {
        // Taken over without its fraction and then cleared, so the malus is charged to one bout
        // only.
        statistics.NoBowMalus = INT32(level->NoBowMalus);
        level->NoBowMalus = 0.0f;
    }

    // One bout without a full ippon clears this for the whole competition. Two waza-ari count as
    // an ippon; a bout with neither exactly one ippon nor two waza-ari fails.
    ItIsEveryBoutWonByIppon =
        ItIsEveryBoutWonByIppon && (statistics.IpponCount == 1 || score.GetWazaAriCount(0) == 2);
    if (statistics.ItIsWon)
    {
        // Every won bout adds the rule again while the judoka is undefeated. A loss ends that
        // status but keeps what was already gathered.
        if (judoka->UndefeatedChallenger)
            UndefeatedBonus += GetRule("SpecialSkillBonus\\Undefeated");
    }
    else
    {
        judoka->UndefeatedChallenger = false;
        judoka->SetCareerTouched(true);
    }
    const REAL32 multiplier =
        GetChampionshipExperienceMultiplier(GetChampionshipLevel(CompetitionIndex), judoka->Dan);
    // Judged with the grade held at the end of this bout; a grade won later at the podium does not
    // change these lines.
    LastBoutExperience.Compute(statistics, multiplier, *judoka);
    BoutExperience += LastBoutExperience.GetTotal();

    // The page receives the lines before ComputeTotal, which works on the values set so far.
    for (INT32 line_index = 0; line_index < GAME_CAREER_BOUT_EXPERIENCE::LINE_COUNT; ++line_index)
        BoutResult->SetLineValue(line_index, LastBoutExperience.GetLine(line_index));
    BoutResult->ComputeTotal();
    BoutResult->ShowStage(Stage);
}

void GAME_CAREER_CHAMPIONSHIP::Update(const PRIMITIVE_TIME &step,
                                      GAME_MODE_SERVICES::MENU_SEQUENCE *menu_sequence)
{
    GAME_COMBAT *combat = CurrentCombat.Get();
    if (combat != nullptr && combat->IsFinished() && !ItIsFinished)
    {
        if (Stage >= GAME_CHAMPIONSHIP_BRACKET::FIRST_SPECIAL_STAGE)
        {
            // A special single bout: its result, then the end of the mode.
            const bool it_is_won = IsBoutWon();
            if (GAME_JUDOKA_CONFIGURATION *judoka = GetCareerJudoka())
            {
                if (it_is_won)
                    ApplySpecialEvent(*judoka);
                judoka->RecordCompetitionResult(CompetitionIndex, it_is_won ? 1 : 2);
            }
            // A single bout knows two places: the winner is first and the loser second, recorded
            // in the same way just above.
            Place = it_is_won ? 1 : 2;
            Stage = GAME_CHAMPIONSHIP_BRACKET::PODIUM_STAGE;
        }
        else if (Stage >= 0 && Stage < GAME_CHAMPIONSHIP_BRACKET::PODIUM_STAGE && BoutPageStage != 2)
        {
            // BoutPageStage is 0 before the page, 1 while it is open and 2 once it is closed. The
            // experience is computed on the first of these only.
            if (BoutPageStage == 0)
            {
                ComputeBoutExperience();
                BoutPageStage = 1;
                BoutResult->Reset(GetMainClockTime());
                ShowBoutResult(true);
                GetHudView().Hide();
                // Returning here and below keeps the base update from running, so the championship
                // does not move on while the player reads the page.
                return;
            }
            BoutResult->UpdateBoutExperience(IsValidateJustPressed(), GetMainClockTime());
            if (!BoutResult->IsClosed())
                return;
            // From now on updates go straight to the base until StartBout sets the stage back to
            // 0.
            BoutPageStage = 2;
            ShowBoutResult(false);
            GetHudView().Show();
        }
    }
    GAME_CHAMPIONSHIP::Update(step, menu_sequence);
}

bool GAME_CAREER_CHAMPIONSHIP::PrepareNextCombat()
{
    if (GAME_CHAMPIONSHIP::PrepareNextCombat())
        return true;
    // The competition is over: the first gold of the last championship opens its own panel.
    GAME_JUDOKA_CONFIGURATION *judoka = GetCareerJudoka();
    // Set on each ending, so an earlier choice of the career end panel does not persist.
    FinishedPanel = GAME_MENU_PANEL_INDEX_ChampionshipSelection;
    // Happens once per judoka, because the flag it depends on is cleared inside.
    if (CompetitionIndex == LAST_CHAMPIONSHIP_COMPETITION && Place == 1 && judoka != nullptr &&
        judoka->ItHasNeverWonCareerMode)
    {
        judoka->ItHasNeverWonCareerMode = false;
        FinishedPanel = GAME_MENU_PANEL_INDEX_CareerEnd;
    }
    return false;
}

// Applies the reward of a won competition. Grades and points go directly to the judoka and return
// 0; competitions 16 to 18 return an experience amount, which StartPodium books as its last line.
INT32 GAME_CAREER_CHAMPIONSHIP::ApplySpecialEvent(GAME_JUDOKA_CONFIGURATION &judoka)
{
    // Both callers apply the event before they record the new result, so this is the medal from
    // before.
    const INT32 earlier_medal = judoka.CompetitionMedalTable[CompetitionIndex];
    switch (CompetitionIndex)
    {
    case 13:
        // An earlier first or second place blocks a second promotion: with medal 2 on record, a
        // first place now adds no grade, while medal 3 or none still allows it.
        if ((Place == 1 || Place == 2) && earlier_medal != 1 && earlier_medal != 2)
        {
            ++judoka.Dan;
            judoka.SetMenuFlag(true);
        }
        return 0;
    case 14:
        // Stricter than competition 13: only a first place counts, and an earlier second place
        // does not block it.
        if (Place == 1 && earlier_medal != 1)
        {
            ++judoka.Dan;
            judoka.SetMenuFlag(true);
        }
        return 0;
    case 16:
        return GetRule("SpecialEventBonus\\RuvoDed");
    case 17:
        return GetRule("SpecialEventBonus\\ItalyTournamentRome");
    case 18:
        return GetRule("SpecialEventBonus\\LondonEuropean");
    case 19:
        ++judoka.Dan;
        judoka.SetMenuFlag(true);
        judoka.StatsPointToSpend = 1;
        judoka.SetCareerTouched(true);
        return 0;
    case 20:
    case 21:
    case 22:
        judoka.TechniquePointToSpend = 1;
        judoka.SetCareerTouched(true);
        return 0;
    default:
        return 0;
    }
}

void GAME_CAREER_CHAMPIONSHIP::StartPodium()
{
    GAME_JUDOKA_CONFIGURATION *judoka = GetCareerJudoka();
    INT32 special_bonus = 0;
    // Reads Place, which has to be settled before the podium starts.
    if (judoka != nullptr && IsBoutWon())
        special_bonus = ApplySpecialEvent(*judoka);
    GAME_CHAMPIONSHIP::StartPodium();
    if (judoka == nullptr)
        return;

    if (CompetitionIndex == 14 && ItIsEveryBoutWonByIppon)
        judoka->ParisWinWith4Ippon = true;
    // Read before the result is recorded at the end, because the rank bonus and the grade points
    // both depend on what was won earlier.
    const INT32 earlier_medal = judoka->CompetitionMedalTable[CompetitionIndex];
    INT32 line_table[RESULT_LINE_COUNT] = {};
    line_table[0] = BoutExperience;
    line_table[1] = GetRankBonus(Place, earlier_medal);
    line_table[2] = UndefeatedBonus;
    // One level per ten techniques: 34 give level 3 and the key ending in TechniquePassed30. Going
    // from level 1 to 3 at once pays the rule of level 3 alone, and a level already reached pays
    // nothing, so the line stays 0.
    const INT32 technician_level = judoka->GetFirstTimeTechniqueCount() / 10;
    if (judoka->TechnicianLevel < technician_level)
    {
        judoka->TechnicianLevel = technician_level;
        judoka->SetCareerTouched(true);
        char key[48];
        std::snprintf(key, sizeof(key), "TechnicianLevelBonus\\TechniquePassed%d0", int(technician_level));
        line_table[3] = GetRule(key);
    }
    // The gold count is taken before this competition's result is recorded.
    line_table[4] = Place == 1 ? GetGoldMedalCountBonus(judoka->GetMedalCount(1)) : 0;
    line_table[5] = ItIsEveryBoutWonByIppon ? GetRule("RankBonus\\StylistCup") : 0;
    line_table[6] = special_bonus;
    for (INT32 line_index = 0; line_index < RESULT_LINE_COUNT; ++line_index)
        ChampionshipResult->SetLineValue(line_index, line_table[line_index]);
    ChampionshipResult->ComputeTotal();
    ChampionshipResult->SetSummaryVisible(true);
    const INT32 total = ChampionshipResult->GetTotal();

    // The same total goes to both counters; it already contains the bout experience, so bouts must
    // not be credited separately.
    judoka->Experience += total;
    judoka->TotalExperience += total;
    judoka->SetCareerTouched(true);
    if (CompetitionIndex <= LAST_GRADED_COMPETITION)
        judoka->AddGradePoints(
            GetChampionshipGradePoints(Place, earlier_medal, CompetitionIndex, judoka->Dan));
    // Comes last, since the bonuses and grade points above compare against the earlier medal.
    judoka->RecordCompetitionResult(CompetitionIndex, Place);
}
