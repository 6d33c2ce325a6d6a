/*
 * Tests a referee on his own: loading his model, blending his motions, running his gestures and
 * following a target. Gesture calls such as Bow or GiveIppon enter a state, start a timer and
 * switch the action channel on; update events then lead back to walking, where the locomotion
 * weights drive the motion channels. Follow moves and turns him, picks those weights and advances
 * the blender, whereas tests that call Process directly have to advance the channels themselves.
 * The language, advisor, screen and file systems are shared instances, so their state outlives a
 * single referee.
 */
#include "COMMON/EXECUTION/TEST/game_combat_test_screen.h"
#include "COMMON/EXECUTION/TEST/game_referee_test_support.h"
#include "KERNEL/COMMON/FOREIGN/TEST/foreign_test_folder.h"
#include "KERNEL/COMMON/MATH/math_scalar.h"

#include <cmath>

namespace
{
using GameReferee = REFEREE_TEST;

// The point at the radius and heading around the origin, on the ground.
MATH_VECTOR_3 GetOrbitPoint(REAL32 radius, REAL32 heading)
{
    // Heading 0 lies on +Z and grows towards +X, so a quarter turn at radius 3 is (3, 0, 0).
    return {radius * std::sin(heading), 0.0f, radius * std::cos(heading)};
}

REAL32 GetInfluence(const VARIABLE_MOTION_CHANNEL *channel)
{
    return channel->Influence.PeekValue();
}
} // namespace

TEST_F(GameReferee, LoadsItsModelFromTheArchiveAndBindsItsChannelsInOrder)
{
    WriteRefereeArchive();
    TEST_REFEREE referee(PRIMITIVE_NAME("referee_entity"));
    ASSERT_FALSE(IsErrorPending());
    ASSERT_NE(referee.GetRootNode(), nullptr);
    EXPECT_STREQ(referee.GetRootNode()->Name.GetNameCharacters(), "player_1_center");
    // The archive is mounted just for the load; had it stayed mounted, this file would still be
    // found.
    EXPECT_FALSE(PERSISTENT_SYSTEM::GetInstance().HasInputFile("referee_entity.bin")) << "archive unmounted";
    EXPECT_EQ(GetStateName(referee), "GAME_REFEREE::WALKING_STATE");
    EXPECT_EQ(referee.WalkForwardWeight, 1.0f);
    EXPECT_EQ(referee.HomePosition, MATH_VECTOR_3(-2.5f, 0.0f, 5.0f));

    const GAME_REFEREE_BLENDER &blender = *referee.Blender;
    // Channels are looked up by index, so the order of binding has to match the name table, and a
    // new referee starts with the first channel at full influence.
    for (INT32 index = 0; index < GAME_REFEREE_MOTION_BLENDER::CHANNEL_COUNT; ++index)
    {
        const VARIABLE_MOTION_CHANNEL *channel =
            blender.MotionBlender->GetChannel(GAME_REFEREE_MOTION_BLENDER::CHANNEL(index));
        ASSERT_NE(channel, nullptr);
        EXPECT_STREQ(channel->GetName().GetNameCharacters(),
                     GAME_REFEREE_MOTION_BLENDER::MotionNameTable[index]);
        EXPECT_EQ(GetInfluence(channel), index == 0 ? 1.0f : 0.0f) << index;
    }
    const GAME_REFEREE_ACTION_BLENDER &actions = *blender.ActionBlender;
    for (INT32 entry = 0; entry < GAME_REFEREE_ACTION_BLENDER::ENTRY_COUNT; ++entry)
    {
        const VARIABLE_MOTION_CHANNEL *channel = actions.GetEntry(entry);
        // The table has more entries than are bound to motions; those past the bound count must
        // give null instead of a channel.
        if (entry >= GAME_REFEREE_ACTION_BLENDER::BOUND_ENTRY_COUNT)
        {
            EXPECT_EQ(channel, nullptr) << entry;
            continue;
        }
        ASSERT_NE(channel, nullptr) << entry;
        EXPECT_TRUE(channel->HasMotion()) << entry;
        EXPECT_STREQ(channel->GetName().GetNameCharacters(),
                     GAME_REFEREE_ACTION_BLENDER::MotionNameTable[entry]);
    }
    // The loop above compares with the class's own table and would accept two swapped names there,
    // so two entries are pinned to literal names.
    EXPECT_STREQ(actions.GetEntry(16)->GetName().GetNameCharacters(),
                 "referee_saying_victory_left_main_motion");
    EXPECT_STREQ(actions.GetEntry(27)->GetName().GetNameCharacters(), "referee_saying_koka_left_main_motion");
    // Entries 9 and 10 share one motion, but separate channels let one of them play while the
    // other stays at influence 0.
    EXPECT_NE(actions.GetEntry(9), actions.GetEntry(10)) << "a repeated name is a channel of its own";
    EXPECT_EQ(actions.GetEntry(9)->GetMotion(), actions.GetEntry(10)->GetMotion());
    EXPECT_EQ(GetInfluence(blender.GetMotionChannel()), 1.0f);
    EXPECT_EQ(GetInfluence(blender.GetActionChannel()), 0.0f);
}

TEST_F(GameReferee, WithoutAnArchiveTheModelComesFromWhatIsMounted)
{
    // No archive is written here, so the model file is put directly where the file system finds
    // it.
    Files.Write("referee_entity.bin", WriteRefereeTestRepresentation("loose_root"));
    TEST_REFEREE referee(PRIMITIVE_NAME("referee_entity"));
    ASSERT_FALSE(IsErrorPending());
    ASSERT_NE(referee.GetRootNode(), nullptr);
    EXPECT_STREQ(referee.GetRepresentation()->GraphicObject->RootNode->Name.GetNameCharacters(),
                 "loose_root");
    // The file was available before the referee was built, so loading must not take it away as it
    // does with an archive he mounts himself.
    EXPECT_TRUE(PERSISTENT_SYSTEM::GetInstance().HasInputFile("referee_entity.bin"));
}

TEST_F(GameReferee, ACorruptArchiveLeavesItsErrorAndNothingMounted)
{
    // The length is given explicitly because the text starts with zero bytes; without it the
    // string would be empty.
    Files.Write("judoka_referee.pak", std::string("\0\0\0\0\xFF\xFF\xFF\x7F", 8));
    TEST_REFEREE referee(PRIMITIVE_NAME("referee_entity"));
    ASSERT_TRUE(IsErrorPending());
    // The error has been checked, so it is cleared to keep it from being taken for a failure of
    // what follows.
    ClearPendingError();
    EXPECT_EQ(referee.GetRootNode(), nullptr);
    EXPECT_EQ(GetStateName(referee), "GAME_REFEREE::WALKING_STATE");
    // A referee without a model must still run his states and be able to follow; one step of 0.04
    // s is far too short to end the bow.
    referee.Bow();
    referee.Follow(PRIMITIVE_TIME(0.04f), MATH_VECTOR_3(0.0f, 0.0f, 1.0f), MATH_VECTOR_3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(GetStateName(referee), "GAME_REFEREE::BOW_STATE");
}

TEST_F(GameReferee, LocomotionFollowsTheWeightsAndTheBlenderPlaysWhatTheStatesChoose)
{
    WriteRefereeArchive();
    TEST_REFEREE referee(PRIMITIVE_NAME("referee_entity"));
    const GAME_REFEREE_MOTION_BLENDER &locomotion = *referee.Blender->MotionBlender;
    auto influence = [&](GAME_REFEREE_MOTION_BLENDER::CHANNEL channel)
    { return GetInfluence(locomotion.GetChannel(channel)); };

    // The two weights add up to 0.75, and standing takes what is left of 1, here 0.25.
    referee.StrafeLeftWeight = 0.25f;
    referee.WalkForwardWeight = 0.5f;
    GAME_REFEREE::UPDATE_EVENT update(PRIMITIVE_TIME(0.04f));
    referee.Process(update);
    // Process sets the values the influences head for, and advancing the channels moves them
    // there. The 0.24 s also has to cover the climb of standing from 0.25 to 1 further down.
    referee.Blender->AdvanceChannels(PRIMITIVE_TIME(0.24f));
    EXPECT_FLOAT_EQ(influence(GAME_REFEREE_MOTION_BLENDER::STRAFING_LEFT_CHANNEL), 0.25f);
    EXPECT_FLOAT_EQ(influence(GAME_REFEREE_MOTION_BLENDER::WALKING_FORWARD_CHANNEL), 0.5f);
    EXPECT_FLOAT_EQ(influence(GAME_REFEREE_MOTION_BLENDER::STANDING_CHANNEL), 0.25f);

    // While a result shows, only standing heads back to 1.
    referee.ItShowsResult = true;
    // Walking forward keeps its 0.5 because its channel is left alone, so the influences may add
    // up to more than 1 in this mode.
    referee.Process(update);
    referee.Blender->AdvanceChannels(PRIMITIVE_TIME(0.24f));
    EXPECT_FLOAT_EQ(influence(GAME_REFEREE_MOTION_BLENDER::STANDING_CHANNEL), 1.0f);
    EXPECT_FLOAT_EQ(influence(GAME_REFEREE_MOTION_BLENDER::WALKING_FORWARD_CHANNEL), 0.5f);
    referee.ItShowsResult = false;

    // At rest on his target every weight is 0 and he stands: the blender plays standing.
    referee.PlaceAt(MATH_VECTOR_3(1.0f, 0.0f, 2.0f), MATH_VECTOR_3(0.0f, 0.0f, 0.0f));
    // Ten steps make 0.4 s, which leaves time for the influences remaining from above to fade
    // before the pose is compared.
    for (INT32 step = 0; step < 10; ++step)
        referee.Follow(PRIMITIVE_TIME(0.04f), MATH_VECTOR_3(1.0f, 0.0f, 2.0f),
                       MATH_VECTOR_3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(referee.StrafeLeftWeight + referee.StrafeRightWeight + referee.WalkForwardWeight +
                  referee.WalkBackwardWeight,
              0.0f);
    EXPECT_FLOAT_EQ(influence(GAME_REFEREE_MOTION_BLENDER::STANDING_CHANNEL), 1.0f);
    EXPECT_FLOAT_EQ(GetBoneX(referee), GetMotionValue("referee_standing_main_motion"));

    // A gesture takes over at once, and leaving it hands the body back to the locomotion.
    referee.Bow();
    // The bow switches the two channels without a fade, and this step carries the result into the
    // bones.
    referee.Follow(PRIMITIVE_TIME(0.04f), MATH_VECTOR_3(1.0f, 0.0f, 2.0f), MATH_VECTOR_3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(GetInfluence(referee.Blender->GetActionChannel()), 1.0f);
    EXPECT_EQ(GetInfluence(referee.Blender->GetMotionChannel()), 0.0f);
    EXPECT_FLOAT_EQ(GetBoneX(referee), GetMotionValue("referee_saying_bow_main_motion"));
    // Leaving by Walk also switches at once, with no further update needed.
    referee.Walk();
    EXPECT_EQ(GetInfluence(referee.Blender->GetActionChannel()), 0.0f);
    EXPECT_EQ(GetInfluence(referee.Blender->GetMotionChannel()), 1.0f);
    EXPECT_EQ(GetStateName(referee), "GAME_REFEREE::WALKING_STATE");
}

TEST_F(GameReferee, GesturesPlayTheirEntryAndEndByTimerOrWhenTheResultIsGone)
{
    WriteRefereeArchive();
    struct CASE
    {
        const char *Name;
        // A lambda without captures converts to this plain pointer, so one table can hold calls
        // with different arguments.
        void (*Start)(GAME_REFEREE &referee);
        const char *State;
        // Index of the single action channel that must play; the left and right forms of a gesture
        // use different entries.
        INT32 Entry;
        REAL32 Timer;
        // Updates of 1 s until WALKING; 0 for a score that holds while the result shows.
        INT32 UpdateCount;
    };
    // Side 1 is left and other values, such as 0 and 2, are right. Gestures that end by timer
    // leave one update early: 5 s takes 4 updates of 1 s, and 4 s takes 3. Penalty code 3 shares
    // its state with code 2 and differs in the entry played.
    const CASE cases[] = {
        {"bow", [](GAME_REFEREE &r) { r.Bow(); }, "BOW_STATE", 0, 5.0f, 4},
        {"ippon left", [](GAME_REFEREE &r) { r.GiveIppon(1); }, "IPPON_STATE", 1, 5.0f, 0},
        {"ippon right", [](GAME_REFEREE &r) { r.GiveIppon(0); }, "IPPON_STATE", 2, 5.0f, 0},
        {"waza-ari right", [](GAME_REFEREE &r) { r.GiveWazaAri(2); }, "WAZA_ARI_STATE", 4, 5.0f, 0},
        {"yuko left", [](GAME_REFEREE &r) { r.GiveYuko(1); }, "YUKO_STATE", 5, 5.0f, 0},
        {"koka right", [](GAME_REFEREE &r) { r.GiveKoka(0); }, "KOKA_STATE", 8, 5.0f, 0},
        {"no bow left", [](GAME_REFEREE &r) { r.ShowPenalty(0, 1); }, "NON_SALUTE_STATE", 21, 4.0f, 3},
        {"passivity right", [](GAME_REFEREE &r) { r.ShowPenalty(1, 0); }, "NON_COMBATIVITY_STATE", 24, 5.0f,
         4},
        {"outside left", [](GAME_REFEREE &r) { r.ShowPenalty(2, 1); }, "OUTSIDE_CONTEST_AREA_STATE", 26, 4.0f,
         3},
        {"danger zone right", [](GAME_REFEREE &r) { r.ShowPenalty(3, 0); }, "OUTSIDE_CONTEST_AREA_STATE", 27,
         4.0f, 3},
        {"draw", [](GAME_REFEREE &r) { r.ShowWinner(-1); }, "EQUALITY_STATE", 16, 5.0f, 4},
        {"player one wins", [](GAME_REFEREE &r) { r.ShowWinner(0); }, "VICTORY_RIGHT_STATE", 18, 5.0f, 4},
        {"player two wins", [](GAME_REFEREE &r) { r.ShowWinner(1); }, "VICTORY_LEFT_STATE", 17, 5.0f, 4},
    };
    for (const CASE &test_case : cases)
    {
        SCOPED_TRACE(test_case.Name);
        TEST_REFEREE referee(PRIMITIVE_NAME("referee_entity"));
        // Set for each case to show that it holds back the four scores while bows, penalties and
        // winner gestures still end by their timers.
        referee.ItShowsResult = true;
        test_case.Start(referee);
        EXPECT_EQ(GetStateName(referee), std::string("GAME_REFEREE::") + test_case.State);
        EXPECT_EQ(referee.GestureTimer.GetSecondCount(), test_case.Timer);
        const GAME_REFEREE_ACTION_BLENDER &actions = *referee.Blender->ActionBlender;
        for (INT32 entry = 0; entry < GAME_REFEREE_ACTION_BLENDER::BOUND_ENTRY_COUNT; ++entry)
            EXPECT_EQ(GetInfluence(actions.GetEntry(entry)), entry == test_case.Entry ? 1.0f : 0.0f) << entry;

        GAME_REFEREE::UPDATE_EVENT update(PRIMITIVE_TIME(1.0f));
        INT32 update_count = 0;
        // The limit of 10 stops the loop for scores, which would not reach WALKING while the
        // result shows.
        while (GetStateName(referee) != "GAME_REFEREE::WALKING_STATE" && update_count < 10)
        {
            referee.Process(update);
            ++update_count;
        }
        if (test_case.UpdateCount > 0)
        {
            EXPECT_EQ(update_count, test_case.UpdateCount);
            continue;
        }
        EXPECT_EQ(update_count, 10) << "held while the result shows";
        // Ten seconds have passed, twice the 5 s timer, so the flag was the last thing holding the
        // score and one more update ends it.
        referee.ItShowsResult = false;
        referee.Process(update);
        EXPECT_EQ(GetStateName(referee), "GAME_REFEREE::WALKING_STATE");
    }
    TEST_REFEREE referee(PRIMITIVE_NAME("referee_entity"));
    const REACTIVE_STATE states[] = {&GAME_REFEREE::STANDING_STATE,
                                     &GAME_REFEREE::WALKING_STATE,
                                     &GAME_REFEREE::BOW_STATE,
                                     &GAME_REFEREE::OUTSIDE_CONTEST_AREA_STATE,
                                     &GAME_REFEREE::IPPON_STATE,
                                     &GAME_REFEREE::WAZA_ARI_STATE,
                                     &GAME_REFEREE::YUKO_STATE,
                                     &GAME_REFEREE::KOKA_STATE,
                                     &GAME_REFEREE::NON_COMBATIVITY_STATE,
                                     &GAME_REFEREE::NON_SALUTE_STATE,
                                     &GAME_REFEREE::INSIDE_DANGER_ZONE_STATE,
                                     &GAME_REFEREE::PENALTY_LEFT_STATE,
                                     &GAME_REFEREE::PENALTY_RIGHT_STATE,
                                     &GAME_REFEREE::EQUALITY_STATE,
                                     &GAME_REFEREE::VICTORY_LEFT_STATE,
                                     &GAME_REFEREE::VICTORY_RIGHT_STATE};
    for (const REACTIVE_STATE &state : states)
    {
        // Sharing one superstate means an event a gesture does not handle falls through to the
        // same default handling.
        EXPECT_EQ(referee.GetSuperState(state), REACTIVE_STATE(&GAME_REFEREE::DEFAULT_STATE))
            << referee.GetStateName(state);
        // A search from the end that may start no later than position 0 is a test for the prefix.
        EXPECT_EQ(std::string(referee.GetStateName(state)).rfind("GAME_REFEREE::", 0), 0u);
    }
    EXPECT_EQ(referee.GetSuperState(&GAME_REFEREE::DEFAULT_STATE),
              REACTIVE_STATE(&REACTIVE_STATE_CHART::Top));
    // Penalty codes run from 0 to 3 and winner codes from -1 to 1, so 4 and 2 are the first values
    // past them.
    referee.ShowPenalty(4, 1);
    referee.ShowWinner(2);
    EXPECT_EQ(GetStateName(referee), "GAME_REFEREE::WALKING_STATE") << "unknown codes change nothing";
}

TEST_F(GameReferee, ScoresShowTheTranslatedWordAndPlayTheirSoundAndNoBowTellsTheAdvisor)
{
    WriteRefereeArchive();
    FOREIGN_SYSTEM &system = *FOREIGN_SYSTEM::GetInstance();
    // The language system is shared by the whole process, so the current choice is kept and put
    // back once the scores are done.
    const PRIMITIVE_NAME previous_language = system.GetLanguageName();
    // The bracketed line is the key the referee looks up and the line below it is the translated
    // word. The exclamation marks set these words apart from the bare keys, so showing an
    // untranslated key would fail.
    const std::vector<UINT8> bytes = FOREIGN_TEST_FOLDER::GetFileBytes(
        u"[Ippon]\nIPPON!\n[Waza Ari]\nWAZA-ARI!\n[Yuko]\nYUKO!\n[Koka]\nKOKA!\n");
    Files.Write("refereeish_dictionary.txt", std::string(bytes.begin(), bytes.end()));
    // The dictionary file has to exist before the language is added and selected.
    system.AddLanguage(PRIMITIVE_NAME("refereeish"));
    system.SelectLanguage(PRIMITIVE_NAME("refereeish"));
    ASSERT_FALSE(IsErrorPending());

    struct CASE
    {
        void (GAME_REFEREE::*Give)(INT32 player);
        std::u16string Word;
        const char *Sound;
    };
    const CASE cases[] = {{&GAME_REFEREE::GiveIppon, u"IPPON!", "ippon"},
                          {&GAME_REFEREE::GiveWazaAri, u"WAZA-ARI!", "waza_ari"},
                          {&GAME_REFEREE::GiveYuko, u"YUKO!", "yuko"},
                          {&GAME_REFEREE::GiveKoka, u"KOKA!", "koka"}};
    for (const CASE &test_case : cases)
    {
        SCOPED_TRACE(test_case.Sound);
        TEST_REFEREE referee(PRIMITIVE_NAME("referee_entity"));
        // The screen is shared between the cases and may still hold the previous word; since the
        // four words differ, a score that shows nothing is caught.
        referee.SetHudView(&GAME_COMBAT_TEST_SCREEN::GetInstance());
        (referee.*test_case.Give)(1);
        EXPECT_EQ(referee.GestureSide, 1);
        EXPECT_EQ(GetString(GAME_COMBAT_TEST_SCREEN::GetInstance().GetRefereeMessage()), test_case.Word);
        // A new referee starts with an empty list, so this also fails if a sound plays twice.
        EXPECT_EQ(referee.SoundNames, std::vector<std::string>{test_case.Sound});
    }
    system.RemoveLanguage(PRIMITIVE_NAME("refereeish"));
    system.SelectLanguage(previous_language);

    TEST_REFEREE referee(PRIMITIVE_NAME("referee_entity"));
    GAME_TACTICAL_ADVISOR_SYSTEM &advisor = GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance();
    // The penalty that must stay silent comes first, because the advisor keeps what it has been
    // told and a later check could not tell the two apart.
    referee.ShowPenalty(1, 0);
    EXPECT_FALSE(advisor.HasEventOccurred(1, 0)) << "only the no-bow gesture tells";
    referee.Walk();
    referee.ShowPenalty(0, 1);
    // The no-bow gesture was given with player 1, and the advisor must have it for 1 and not for
    // 0.
    EXPECT_TRUE(advisor.HasEventOccurred(1, 1));
    EXPECT_FALSE(advisor.HasEventOccurred(1, 0));
    // Neither penalty plays a sound, unlike the scores.
    EXPECT_TRUE(referee.SoundNames.empty());
}

TEST_F(GameReferee, FollowChoosesOneLocomotionByTheOrderOfItsTests)
{
    WriteRefereeArchive();
    // The target lies at radius 3, heading 0, around the origin; his orbit pose sets out from
    // heading 1 at the same radius, while his body stands where each case puts it.
    struct CASE
    {
        const char *Name;
        REAL32 Radius;
        REAL32 Heading;
        // The one weight expected to be 1; a null member pointer equals none of the four, so the
        // last case expects them all to be 0.
        REAL32 GAME_REFEREE::*Weight;
    };
    // The body is compared with the orbit pose at radius 3, heading 1. Radius is tested before
    // heading: at 2.7 and 1.5 both are off, yet he steps back instead of circling. An offset of
    // 0.3 is enough to act, be it in units or in radians.
    const CASE cases[] = {
        {"0.3 nearer steps back", 2.7f, 1.0f, &GAME_REFEREE::WalkBackwardWeight},
        {"0.6 farther approaches", 3.6f, 1.0f, &GAME_REFEREE::WalkForwardWeight},
        {"nearer beats a heading off", 2.7f, 1.5f, &GAME_REFEREE::WalkBackwardWeight},
        {"heading behind circles right", 3.0f, 1.3f, &GAME_REFEREE::StrafeRightWeight},
        {"heading ahead circles left", 3.0f, 0.7f, &GAME_REFEREE::StrafeLeftWeight},
        {"within the margins stands", 3.0f, 1.0f, nullptr},
    };
    const MATH_VECTOR_3 centre(0.0f, 0.0f, 0.0f);
    const MATH_VECTOR_3 target = GetOrbitPoint(3.0f, 0.0f);
    for (const CASE &test_case : cases)
    {
        SCOPED_TRACE(test_case.Name);
        TEST_REFEREE referee(PRIMITIVE_NAME("referee_entity"));
        // PlaceAt sets the orbit pose and the body together, and SetPosition then moves the body
        // alone. In the reverse order the offset under test would be lost.
        referee.PlaceAt(GetOrbitPoint(3.0f, 1.0f), centre);
        referee.SetPosition(GetOrbitPoint(test_case.Radius, test_case.Heading));
        referee.Follow(PRIMITIVE_TIME(0.04f), target, centre);
        REAL32 GAME_REFEREE::*const weights[] = {
            &GAME_REFEREE::StrafeLeftWeight, &GAME_REFEREE::StrafeRightWeight,
            &GAME_REFEREE::WalkForwardWeight, &GAME_REFEREE::WalkBackwardWeight};
        for (REAL32 GAME_REFEREE::*weight : weights)
            EXPECT_EQ(referee.*weight, weight == test_case.Weight ? 1.0f : 0.0f);
        // His orbit pose set out at 1.5 units a second over the 2·3·sin(0.5) between the two
        // poses, swinging round the centre, and his body went with it.
        const REAL32 heading = 1.0f - 0.06f / (6.0f * std::sin(0.5f));
        EXPECT_NEAR((referee.GetPose().Position - GetOrbitPoint(3.0f, heading)).GetLength(), 0.0f, 1e-5f);
    }

    TEST_REFEREE referee(PRIMITIVE_NAME("referee_entity"));
    referee.PlaceAt(target, centre);
    // One unit nearer and 2 radians off would call for stepping back or circling, but the orbit
    // pose has already arrived, and that decides first.
    referee.SetPosition(GetOrbitPoint(2.0f, 2.0f));
    referee.Follow(PRIMITIVE_TIME(0.04f), target, centre);
    EXPECT_EQ(referee.WalkBackwardWeight + referee.StrafeRightWeight, 0.0f) << "on the target he stands";
    // PlaceAt made the target his home, so equality here means the body was brought back onto the
    // orbit pose in one step.
    EXPECT_EQ(referee.GetPose().Position, referee.HomePosition);
}

TEST_F(GameReferee, FollowTurnsAtFiveHundredTimesTheStepAndDoesNothingWhileHidden)
{
    WriteRefereeArchive();
    TEST_REFEREE referee(PRIMITIVE_NAME("referee_entity"));
    const MATH_VECTOR_3 position(0.0f, 0.0f, 0.0f);
    referee.PlaceAt(position, MATH_VECTOR_3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(referee.GetPose().Orientation, MATH_ROTATION::Identity) << "X faces the point";

    // A quarter turn at 500 x 0.04 = 20 radians a second takes 0.0785 s: about half of it in
    // one step, whose blend is spherical.
    referee.Follow(PRIMITIVE_TIME(0.04f), position, MATH_VECTOR_3(0.0f, 0.0f, -1.0f));
    MATH_ROTATION half_way;
    half_way.SetYRotation(0.04f * 20.0f);
    // For a turn about Y, these components are the sine and cosine of half the angle: about 0.389
    // and 0.921 for 0.8 radians.
    EXPECT_NEAR(referee.GetPose().Orientation.Y, half_way.Y, 1e-4f);
    EXPECT_NEAR(referee.GetPose().Orientation.W, half_way.W, 1e-4f);
    // About 0.771 radians remain, less than the 0.8 a step allows, so he must stop at the quarter
    // without overshooting.
    referee.Follow(PRIMITIVE_TIME(0.04f), position, MATH_VECTOR_3(0.0f, 0.0f, -1.0f));
    MATH_ROTATION quarter;
    quarter.SetYRotation(MATH_PI / 2.0f);
    EXPECT_NEAR(referee.GetPose().Orientation.Y, quarter.Y, 1e-4f);

    // A running gesture gives the hidden referee a timer at 5 s, which would drop if an update
    // event still reached him.
    referee.Bow();
    referee.SetVisibility(0.0f);
    const MATH_POSE pose = referee.GetPose();
    // Follow itself sets weights of 0 or 1, so 0.5 would reveal a write of either.
    referee.WalkForwardWeight = 0.5f;
    // A long step with a distant target makes even a small leak of movement visible, which is why
    // the comparisons below are exact.
    referee.Follow(PRIMITIVE_TIME(1.0f), MATH_VECTOR_3(5.0f, 0.0f, 5.0f), MATH_VECTOR_3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(referee.GetPose().Position, pose.Position);
    EXPECT_EQ(referee.GetPose().Orientation, pose.Orientation);
    EXPECT_EQ(referee.WalkForwardWeight, 0.5f);
    EXPECT_EQ(referee.GestureTimer.GetSecondCount(), 5.0f) << "no update event";
}
