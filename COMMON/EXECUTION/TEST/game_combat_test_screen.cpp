/*
 * Implements the screen that the match tests share, and the small handle objects it gives out. One
 * instance sits in a pointer private to this unit: GetInstance makes it when needed,
 * ReplaceInstance swaps it, and a GoogleTest listener drops it as each test starts. The code under
 * test calls the setters, which record into members that the tests read back through getters. The
 * handles ignore nearly everything; the animated score alone keeps some state.
 */
#include "COMMON/EXECUTION/TEST/game_combat_test_screen.h"

#include <gtest/gtest.h>

namespace
{
// Holds one reference, counted by hand in ReplaceInstance; assigning it elsewhere would unbalance
// the count.
GAME_COMBAT_TEST_SCREEN *Instance = nullptr;

// An animated score that ends on the first frame of a computation; it keeps its level and
// nothing else.
class TEST_ANIMATED_SCORE : public GAME_HUD_VIEW::ANIMATED_SCORE
{
public:
    void SetLevel(INT32 level) override { Level = level; }
    void SetStaminaMultiplier(REAL32) override {}
    void Start(const FOREIGN_TEXT &, REAL32, REAL32, INT32, INT32) override { ItIsFinished = false; }
    void StartStaminaStage(REAL32, REAL32, INT32) override { ItIsFinished = false; }
    FRAME_REQUEST Update(const PRIMITIVE_TIME &, const REAL32 *, INT32) override
    {
        // The first update after a start ends the score, so code that polls IsFinished goes on
        // after one frame.
        Hide();
        return FRAME_REQUEST();
    }
    void Hide() override { ItIsFinished = true; }
    bool IsFinished() const override { return ItIsFinished; }
    // Jumps from 0 to 4 with no stage between. A score that was never started also answers 0,
    // since the flag begins false.
    INT32 GetStage() const override { return ItIsFinished ? 4 : 0; }
    void SetVisible(bool) override {}
    void SetTotal(REAL32) override {}
    void ColorGradeLabels() override {}
    void UpdateTechnicalRate(const PRIMITIVE_TIME &) override {}
    FRAME_REQUEST UpdateTechnicalStage() override
    {
        Hide();
        return FRAME_REQUEST();
    }
    void UpdateStaminaRate(const PRIMITIVE_TIME &) override {}
    void UpdateStaminaStage() override { Hide(); }
    void HideElement(INT32) override {}
    void SetEnabled(bool) override {}

    INT32 Level = 0;

private:
    bool ItIsFinished = false;
};

// A rolling cue that keeps no element.
class TEST_ROLLING_CUE : public GAME_HUD_VIEW::ROLLING_CUE
{
public:
    INT32 GetElementCount() const override { return 0; }
    // Null agrees with the count of 0, so a caller has to check the count before using the
    // element.
    ELEMENT *GetFirstElement() override { return nullptr; }
    void AddElement(REAL32, REAL32, INT32, INT32) override {}
    void RemoveFirstElement() override {}
    bool IsNextElementClose(bool) const override { return false; }
    void AddGhostForFirstElement(REAL32) override {}
    void ExplodeFirstElement() override {}
    void Reset() override {}
    void Clear() override {}
    void SetCurrentSpeed(REAL32) override {}
    void SetTechniqueIndex(INT32) override {}
    REAL32 GetAnticipationDelay() const override { return 0.0f; }
};

// An explanation manager that explains nothing.
class TEST_TURN_BASED_MANAGER : public GAME_MODE_SERVICES::TURN_BASED_MANAGER
{
public:
    void Attach(GAME_COMBAT &) override {}
    void Update(const PRIMITIVE_TIME &) override {}
    void Detach() override {}
};

// An audience that does nothing.
class TEST_AUDIENCE : public GAME_MODE_SERVICES::AUDIENCE
{
public:
    void SetUp(const STAND_REGION_ARRAY &) override {}
    void Load(const PRIMITIVE_TEXT &) override {}
    void SetCrowdVolume(INT32, REAL32) override {}
    void SetExcitement(INT32, const PRIMITIVE_TIME &) override {}
    void Update(const PRIMITIVE_TIME &) override {}
};

// A bout's result that shows nothing and is never closed.
class TEST_BOUT_RESULT : public GAME_MODE_SERVICES::BOUT_RESULT
{
public:
    void SetLineValue(INT32, INT32) override {}
    void ComputeTotal() override {}
    INT32 GetTotal() const override { return 0; }
    void ShowStage(INT32) override {}
    void Reset(REAL32) override {}
    void UpdateBoutExperience(bool, REAL32) override {}
    bool IsClosed() const override { return false; }
    DISPLAY_USER_INTERFACE *GetUserInterface() const override { return nullptr; }
};

// A championship's result that shows nothing and is never validated.
class TEST_CHAMPIONSHIP_RESULT : public GAME_MODE_SERVICES::CHAMPIONSHIP_RESULT
{
public:
    void SetLineValue(INT32, INT32) override {}
    void ComputeTotal() override {}
    INT32 GetTotal() const override { return 0; }
    void Reset() override {}
    void SetSummaryVisible(bool) const override {}
    void Show(bool) override {}
    void ShowChampionshipExperience(bool) override {}
    void ShowChampionshipResult(INT32) const override {}
    bool IsValidated() const override { return false; }
};

// Every test starts with a plain screen, made on first use.
class SCREEN_RELEASE : public testing::EmptyTestEventListener
{
    // Runs before the fixture is constructed, so a screen that a fixture or test installs lasts
    // through that test and goes when the next one starts.
    void OnTestStart(const testing::TestInfo &) override
    {
        GAME_COMBAT_TEST_SCREEN::ReplaceInstance(nullptr);
    }
};

// GoogleTest takes ownership of the appended listener. The value of the bool has no use: its
// initializer registers the listener during static initialization.
const bool ScreenReleaseIsListening =
    (testing::UnitTest::GetInstance()->listeners().Append(new SCREEN_RELEASE), true);
} // namespace

GAME_COMBAT_TEST_SCREEN::GAME_COMBAT_TEST_SCREEN()
    : AnimatedScore(new TEST_ANIMATED_SCORE), RollingCue(new TEST_ROLLING_CUE)
{
}

GAME_COMBAT_TEST_SCREEN &GAME_COMBAT_TEST_SCREEN::GetInstance()
{
    if (Instance == nullptr)
        ReplaceInstance(new GAME_COMBAT_TEST_SCREEN);
    return *Instance;
}

void GAME_COMBAT_TEST_SCREEN::ReplaceInstance(GAME_COMBAT_TEST_SCREEN *screen)
{
    GAME_COMBAT_TEST_SCREEN *former = Instance;
    Instance = screen;
    // The new reference is taken before the former is released, so passing the current screen
    // again goes from one reference to two and back, and never destroys it.
    if (screen != nullptr)
        screen->AddReference();
    if (former != nullptr)
        former->Release();
}

void GAME_COMBAT_TEST_SCREEN::SetScoreProgress(REAL32 player_one_quality, REAL32 player_two_quality)
{
    QualityTable[0] = player_one_quality;
    QualityTable[1] = player_two_quality;
}

void GAME_COMBAT_TEST_SCREEN::ShowScore(const GAME_JUDOKA_SCORE &score)
{
    // Kept by value, so a later change to the match's record does not alter what the test reads.
    ShownScore = score;
    ++ShownScoreCount;
}

INT32 GAME_COMBAT_TEST_SCREEN::GetAnimatedScoreLevel() const
{
    // The cast holds because the constructor always fills AnimatedScore with a
    // TEST_ANIMATED_SCORE; change both together.
    return static_cast<const TEST_ANIMATED_SCORE &>(*AnimatedScore).Level;
}

void GAME_COMBAT_TEST_SCREEN::FadeIn(const PRIMITIVE_TIME &duration)
{
    FadeDuration = duration;
    // The level jumps straight to its target, in step with IsFading, which always answers false.
    FadeLevel = 1.0f;
}

void GAME_COMBAT_TEST_SCREEN::FadeOut(const PRIMITIVE_TIME &duration)
{
    FadeDuration = duration;
    FadeLevel = 0.0f;
}

void GAME_COMBAT_TEST_SCREEN::HideScorePanels()
{
    // Writes the table that SetControlShown uses, so a test checks the panels with
    // IsControlShown("PANEL_SCORE_P1").
    ControlShownTable["PANEL_SCORE_P1"] = false;
    ControlShownTable["PANEL_SCORE_P2"] = false;
}

void GAME_COMBAT_TEST_SCREEN::ClearLessonTexts()
{
    // Empties the texts but leaves their shown flags as they were.
    for (FOREIGN_TEXT &text : LessonTexts)
        text = FOREIGN_TEXT::GetEmptyText();
}

void GAME_COMBAT_TEST_SCREEN::SetControlShown(const PRIMITIVE_NAME &name, bool it_is_shown, bool)
{
    ControlShownTable[name.GetNameCharacters()] = it_is_shown;
}

bool GAME_COMBAT_TEST_SCREEN::IsControlShown(const char *name) const
{
    const auto found = ControlShownTable.find(name);
    // A control that was never set counts as hidden. Using find keeps the query from adding an
    // entry, as operator[] would.
    return found != ControlShownTable.end() && found->second;
}

GAME_MODE_SERVICES::AUDIENCE *GAME_COMBAT_TEST_SCREEN::CreateAudience()
{
    // Each call makes a new object that the screen does not keep, here and in the three functions
    // below.
    return new TEST_AUDIENCE;
}

GAME_MODE_SERVICES::TURN_BASED_MANAGER *GAME_COMBAT_TEST_SCREEN::CreateTurnBasedManager()
{
    return new TEST_TURN_BASED_MANAGER;
}

GAME_MODE_SERVICES::BOUT_RESULT *GAME_COMBAT_TEST_SCREEN::CreateBoutResult()
{
    return new TEST_BOUT_RESULT;
}

GAME_MODE_SERVICES::CHAMPIONSHIP_RESULT *GAME_COMBAT_TEST_SCREEN::CreateChampionshipResult()
{
    return new TEST_CHAMPIONSHIP_RESULT;
}
