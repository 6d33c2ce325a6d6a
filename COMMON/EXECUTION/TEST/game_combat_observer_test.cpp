#include "COMMON/EXECUTION/TEST/game_combat_test_screen.h"
#include "COMMON/EXECUTION/game_combat_observer.h"
#include "COMMON/EXECUTION/game_podium_scene.h"
#include "KERNEL/COMMON/META/TYPE/meta_type.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// One reaction asked of the audience.
struct REACTION
{
    INT32 Level;
    REAL32 SecondCount;
    // Exact float comparison is enough because the expected times, such as 0.5, 2, 5 and 10
    // seconds, have exact binary values.
    bool operator==(const REACTION &other) const
    {
        return Level == other.Level && SecondCount == other.SecondCount;
    }
};

// GoogleTest uses this operator to print a failed comparison as readable pairs, such as (2, 0.5),
// instead of raw bytes.
std::ostream &operator<<(std::ostream &stream, const REACTION &reaction)
{
    return stream << "(" << reaction.Level << ", " << reaction.SecondCount << ")";
}

typedef std::vector<REACTION> REACTIONS;

// The stand-in screen of the running test.
GAME_COMBAT_TEST_SCREEN &Screen()
{
    return GAME_COMBAT_TEST_SCREEN::GetInstance();
}

// An audience that records what it is asked; its own volumes are 0.3.
class RECORDING_AUDIENCE : public GAME_MODE_SERVICES::AUDIENCE
{
public:
    void SetUp(const STAND_REGION_ARRAY &) override { Calls += "SetUp "; }
    void Load(const PRIMITIVE_TEXT &dojo_kind) override
    {
        Calls += std::string("Load ") + dojo_kind.GetCharacters() + " ";
    }
    void SetExcitement(INT32 level, const PRIMITIVE_TIME &transition_time) override
    {
        Reactions.push_back({level, transition_time.GetSecondCount()});
    }
    void Update(const PRIMITIVE_TIME &step) override { Steps.push_back(step.GetSecondCount()); }
    // The level indexes the array directly, so it has to lie between 0 and EXCITEMENT_LEVEL_COUNT
    // - 1.
    void SetCrowdVolume(INT32 level, REAL32 volume) override { CrowdVolumes[level] = volume; }
    REAL32 GetCrowdVolume(INT32 level) const { return CrowdVolumes[level]; }

    // No dojo in the volume table below expects 0.3 as a volume of its own, so a 0.3 read back
    // means that the observer left that level alone.
    REAL32 CrowdVolumes[EXCITEMENT_LEVEL_COUNT] = {0.3f, 0.3f, 0.3f};
    std::string Calls;
    REACTIONS Reactions;
    std::vector<REAL32> Steps;
};

// An observer whose audiences record.
class RECORDING_OBSERVER : public GAME_COMBAT_OBSERVER
{
public:
    // The cast holds because CreateAudience below makes nothing but recording audiences. The
    // pointer is dereferenced unchecked, so a dojo must be set before this is called.
    RECORDING_AUDIENCE &GetRecordingAudience() const
    {
        return *static_cast<RECORDING_AUDIENCE *>(GetAudience());
    }

protected:
    GAME_MODE_SERVICES::AUDIENCE *CreateAudience(GAME_MODE_SERVICES &) override
    {
        return new RECORDING_AUDIENCE;
    }
};

// A match of the kind with a pair-state chart whose current state the test sets.
class GameCombatObserver : public testing::Test
{
protected:
    void SetUp() override
    {
        Observer->SetDojo(Screen(), "traditional");
        UseCombat(new GAME_COMBAT(Screen(), Screen(), nullptr, nullptr, PRIMITIVE_TIME(60.0f)));
    }

    // Stores the combat in the counted member before handing it to the observer, whose link does
    // not keep it alive. The chart is reused, so a replaced combat sees the same current pair
    // state.
    void UseCombat(GAME_COMBAT *combat)
    {
        Combat = combat;
        Combat->SetPairStateChart(Chart.Get());
        Observer->SetCombat(Combat.Get());
    }
    // Makes a state of the type current and sets the motion time.
    void ReachState(INT32 state_type, REAL32 motion_time_percentage = 0.95f)
    {
        // A new state object is made on each call, so two calls with one type give two states.
        // That lets a test tell a change of type from a change of state.
        COUNTED_REF_TO_<GAME_JUDOKA_PAIR_STATE> state(new GAME_JUDOKA_PAIR_STATE);
        state->SetStateType(state_type);
        Chart->AddState(state.Get());
        Chart->SetCurrentState(state.Get());
        Combat->GetParameterTable()
            .GetProperty(GAME_COMBAT_PARAMETER_MotionTimePercentage)
            .SetReal(motion_time_percentage);
    }
    // Updates the observer with 0.02 s and returns the reactions asked in that step.
    REACTIONS Step()
    {
        // Fetched afresh on each call because SetDojo replaces the audience. Clearing first limits
        // the returned copy to the reactions of this one step.
        RECORDING_AUDIENCE &audience = Observer->GetRecordingAudience();
        audience.Reactions.clear();
        Observer->Update(PRIMITIVE_TIME(0.02f));
        return audience.Reactions;
    }

    COUNTED_REF_TO_<RECORDING_OBSERVER> Observer{new RECORDING_OBSERVER};
    COUNTED_REF_TO_<GAME_JUDOKA_PAIR_STATE_CHART> Chart{new GAME_JUDOKA_PAIR_STATE_CHART};
    COUNTED_REF_TO_<GAME_COMBAT> Combat;
};
} // namespace

// Types 0, 1, 4, 5 and 6 calm the audience to level 0 over 5 s, 2 and 7 ask for level 1 over 2 s,
// and 8 to 11 for level 2 over 0.5 s. Values outside the known types, here 12 and -1, fall back to
// level 0 over 10 s.
TEST_F(GameCombatObserver, EachNewPairStateTypeGivesItsReaction)
{
    struct CASE
    {
        INT32 StateType;
        REACTIONS Reactions;
    } cases[] = {
        {0, {{0, 5.0f}}},   {1, {{0, 5.0f}}},   {2, {{1, 2.0f}}},  {3, {}},
        {4, {{0, 5.0f}}},   {5, {{0, 5.0f}}},   {6, {{0, 5.0f}}},  {7, {{1, 2.0f}}},
        {8, {{2, 0.5f}}},   {9, {{2, 0.5f}}},   {10, {{2, 0.5f}}}, {11, {{2, 0.5f}}},
        {12, {{0, 10.0f}}}, {-1, {{0, 10.0f}}},
    };
    for (const CASE &test_case : cases)
    {
        // Type 3 first: it changes the last type without a reaction, so that type 0 is new.
        ReachState(3);
        EXPECT_EQ(Step(), REACTIONS()) << test_case.StateType;
        ReachState(test_case.StateType);
        EXPECT_EQ(Step(), test_case.Reactions) << test_case.StateType;
        EXPECT_EQ(Observer->GetLastStateType(), test_case.StateType);
    }
}

// The observer polls at each step: it reacts when the type differs from the remembered one and the
// motion fraction is above 0.9. ReachState's default of 0.95 passes that limit.
TEST_F(GameCombatObserver, TheSameTypeReactsOnceAndOnlyNearTheEndOfItsMotion)
{
    ReachState(8);
    EXPECT_EQ(Step(), REACTIONS({{2, 0.5f}}));
    ReachState(8);
    EXPECT_EQ(Step(), REACTIONS()) << "another state of the same type";
    ReachState(3);
    EXPECT_EQ(Step(), REACTIONS()) << "type 3 after type 8";
    EXPECT_EQ(Observer->GetLastStateType(), 3);

    ReachState(7, 0.9f);
    EXPECT_EQ(Step(), REACTIONS()) << "0.9 is not above 0.9";
    EXPECT_EQ(Observer->GetLastStateType(), 3) << "the type is remembered only with a reaction";
    ReachState(0, 0.9f);
    EXPECT_EQ(Step(), REACTIONS());
    // The state stays the same and only the fraction rises from 0.9 to 0.91. The reaction held
    // back in the step before is now given, so waiting for the motion does not lose it.
    Combat->GetParameterTable().GetProperty(GAME_COMBAT_PARAMETER_MotionTimePercentage).SetReal(0.91f);
    EXPECT_EQ(Step(), REACTIONS({{0, 5.0f}}));
    EXPECT_EQ(Observer->GetLastStateType(), 0);
}

TEST_F(GameCombatObserver, APodiumAndTheCameraFlightReactAtEveryStep)
{
    ReachState(8);
    Combat->SetCurrentState(&GAME_COMBAT::ANIMATED_CAMERA_PATH_STATE);
    EXPECT_EQ(Step(), REACTIONS({{1, 0.5f}}));
    EXPECT_EQ(Step(), REACTIONS({{1, 0.5f}}));
    EXPECT_EQ(Observer->GetLastStateType(), 0) << "the pair state is not looked at";
    Combat->SetCurrentState(&GAME_COMBAT::DEFAULT_STATE);
    EXPECT_EQ(Step(), REACTIONS({{2, 0.5f}}));

    // The podium takes precedence over the camera flight, which would give (1, 0.5), and over pair
    // state 2, which would give (1, 2.0). The remembered type stays 8 from the earlier step.
    UseCombat(new GAME_PODIUM_SCENE(Screen(), Screen(), nullptr, nullptr, PRIMITIVE_TIME(20.0f)));
    Combat->SetCurrentState(&GAME_COMBAT::ANIMATED_CAMERA_PATH_STATE);
    ReachState(2);
    EXPECT_EQ(Step(), REACTIONS({{2, 0.5f}}));
    EXPECT_EQ(Step(), REACTIONS({{2, 0.5f}}));
    EXPECT_EQ(Observer->GetLastStateType(), 8);
}

// No pair state is made current here, so even the update with a combat asks for no reaction. The
// audience must still receive its time with a combat, without one and after the combat has gone.
TEST_F(GameCombatObserver, TheAudienceIsUpdatedAtEveryStep)
{
    Observer->Update(PRIMITIVE_TIME(0.02f));
    Observer->SetCombat(nullptr);
    Observer->Update(PRIMITIVE_TIME(0.04f));
    UseCombat(new GAME_COMBAT(Screen(), Screen(), nullptr, nullptr, PRIMITIVE_TIME(60.0f)));
    // Drops the last counted reference while the observer still links to the combat; the link must
    // then read as null.
    Combat.Reset();
    EXPECT_EQ(Observer->GetCombat(), nullptr) << "a weak link";
    Observer->Update(PRIMITIVE_TIME(0.06f));
    EXPECT_EQ(Observer->GetRecordingAudience().Steps, std::vector<REAL32>({0.02f, 0.04f, 0.06f}));
    EXPECT_TRUE(Observer->GetRecordingAudience().Reactions.empty());

    // Without a dojo there is no audience and nothing to update.
    Observer->Initialize();
    EXPECT_EQ(Observer->GetAudience(), nullptr);
    Observer->Update(PRIMITIVE_TIME(0.02f));
}

// Volumes are chosen by an exact, case-sensitive match on the given name, while the stored name is
// lowered. "Stadium" is therefore stored as "stadium" yet keeps the 0.3 defaults.
TEST(GameCombatObserverDojo, TheNameIsKeptInLowerCaseAndTheVolumesFollowTheNameAsGiven)
{
    struct CASE
    {
        const char *DojoName;
        const char *StoredName;
        REAL32 Volumes[3];
    } cases[] = {
        {"traditional", "traditional", {0.8f, 0.8f, 0.8f}},
        {"outdoor", "outdoor", {0.8f, 0.8f, 0.8f}},
        {"championship", "championship", {0.2f, 0.4f, 0.6f}},
        {"stadium", "stadium", {0.2f, 0.5f, 0.8f}},
        {"world_championship", "world_championship", {0.2f, 0.6f, 1.0f}},
        {"Stadium", "stadium", {0.3f, 0.3f, 0.3f}},
        {"temple", "temple", {0.3f, 0.3f, 0.3f}},
        {"", "", {0.3f, 0.3f, 0.3f}},
        {"WORLD_Championship_2", "world_championship_2", {0.3f, 0.3f, 0.3f}},
    };
    // One observer serves all the rows. This works because each SetDojo brings a new audience
    // starting at 0.3; a reused one would carry the volumes of the row before.
    const COUNTED_REF_TO_<RECORDING_OBSERVER> observer(new RECORDING_OBSERVER);
    EXPECT_EQ(observer->GetAudience(), nullptr);
    for (const CASE &test_case : cases)
    {
        observer->SetDojo(Screen(), test_case.DojoName);
        EXPECT_STREQ(observer->GetDojoName().GetCharacters(), test_case.StoredName);
        const RECORDING_AUDIENCE &audience = observer->GetRecordingAudience();
        // Checks order and count in one comparison: SetUp once, then Load once, with the name in
        // its original case.
        EXPECT_EQ(audience.Calls, std::string("SetUp Load ") + test_case.DojoName + " ");
        for (INT32 level = 0; level < 3; ++level)
            EXPECT_EQ(audience.GetCrowdVolume(level), test_case.Volumes[level])
                << test_case.DojoName << " level " << level;
    }

    // Each dojo gets an audience of its own.
    const GAME_MODE_SERVICES::AUDIENCE *audience = observer->GetAudience();
    observer->SetDojo(Screen(), "stadium");
    // The old pointer is compared by address and not dereferenced, since its audience may be gone
    // by now.
    EXPECT_NE(observer->GetAudience(), audience);
    observer->Initialize();
    EXPECT_STREQ(observer->GetDojoName().GetCharacters(), "");
    EXPECT_EQ(observer->GetLastStateType(), 0);
}

TEST(GameCombatObserverDojo, TheMatchAnswersItsChartStates)
{
    const COUNTED_REF_TO_<GAME_COMBAT> combat(
        new GAME_PODIUM_SCENE(Screen(), Screen(), nullptr, nullptr, PRIMITIVE_TIME(20.0f)));
    EXPECT_STREQ(combat->GetStateName(&GAME_COMBAT::ANIMATED_CAMERA_PATH_STATE),
                 "GAME_COMBAT::ANIMATED_CAMERA_PATH_STATE");
    EXPECT_EQ(combat->GetSuperState(&GAME_COMBAT::ANIMATED_CAMERA_PATH_STATE),
              REACTIVE_STATE(&GAME_COMBAT::DEFAULT_STATE));
    EXPECT_EQ(combat->GetSuperState(&GAME_COMBAT::DEFAULT_STATE), REACTIVE_STATE(&REACTIVE_STATE_CHART::Top));
    combat->SetCurrentState(&GAME_COMBAT::ANIMATED_CAMERA_PATH_STATE);
    // The current state is the camera path; the answer is true because DEFAULT_STATE is its
    // superstate.
    EXPECT_TRUE(combat->IsInState(&GAME_COMBAT::DEFAULT_STATE));
    EXPECT_TRUE(combat->GetMetaType()->IsKindOf(GAME_COMBAT::GetStaticMetaType()));
    EXPECT_STREQ(combat->GetMetaType()->GetName().GetCharacters(), "GAME_PODIUM_SCENE");
    EXPECT_EQ(combat->GetParameterTable().GetProperty(GAME_COMBAT_PARAMETER_MotionTimePercentage).GetReal(),
              0.0f);
    EXPECT_EQ(combat->GetPairStateChart(), nullptr);
}
