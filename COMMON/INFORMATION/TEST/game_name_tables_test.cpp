/*
 * Pins the exact spelling and order of the name tables for referee gestures, mini games, tactical
 * advice and the motions of the judoka pair. Each table is turned into a list of strings and
 * compared whole, so a changed, moved, added or missing entry fails the test. The names are
 * compared as text because a misspelt one would still compile. One more test creates an object
 * through its reflected type and checks that it reports that same type.
 */
#include "COMMON/INFORMATION/game_animation_node_name.h"
#include "COMMON/INFORMATION/game_name_tables.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/TYPE/meta_type.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The texts of the names, in order.
template <INT32 COUNT> std::vector<std::string> GetTexts(const PRIMITIVE_NAME (&name_table)[COUNT])
{
    std::vector<std::string> texts;
    for (const PRIMITIVE_NAME &name : name_table)
        texts.push_back(name.GetNameCharacters());
    return texts;
}

// The same for tables of plain texts, which give their characters through another method than
// names do. The element type of the table picks the overload.
template <INT32 COUNT> std::vector<std::string> GetTexts(const PRIMITIVE_TEXT (&text_table)[COUNT])
{
    std::vector<std::string> texts;
    for (const PRIMITIVE_TEXT &text : text_table)
        texts.push_back(text.GetCharacters());
    return texts;
}

// Keeps the expected lists short, and lets a braced list with commas pass through the EXPECT_EQ
// macro inside the parentheses of a constructor call.
typedef std::vector<std::string> TEXTS;
} // namespace

TEST(GameNameTables, TheRefereesTablesKeepTheirOrderAndRepetitions)
{
    // Scores run from ippon down to koka, with left before right in each pair. The right-hand yuko
    // is therefore at index 2 * 2 + 1 = 5.
    EXPECT_EQ(GetTexts(REFEREE_SCORE_GESTURE_NAME_TABLE),
              TEXTS({"referee_saying_ippon_left_main_motion", "referee_saying_ippon_right_main_motion",
                     "referee_saying_waza_ari_left_main_motion", "referee_saying_waza_ari_right_main_motion",
                     "referee_saying_yuko_left_main_motion", "referee_saying_yuko_right_main_motion",
                     "referee_saying_koka_left_main_motion", "referee_saying_koka_right_main_motion"}));
    // The repeated entries are deliberate parts of the expected list: victory left fills indexes 0
    // and 1, matte left 4 to 6, and koka left 11 and 12. Removing a duplicate would shift every
    // entry behind it.
    EXPECT_EQ(GetTexts(REFEREE_RESULT_GESTURE_NAME_TABLE),
              TEXTS({"referee_saying_victory_left_main_motion", "referee_saying_victory_left_main_motion",
                     "referee_saying_victory_right_main_motion", "referee_saying_bow_main_motion",
                     "referee_saying_matte_left_main_motion", "referee_saying_matte_left_main_motion",
                     "referee_saying_matte_left_main_motion", "referee_saying_matte_right_main_motion",
                     "referee_saying_non_combativity_left_main_motion",
                     "referee_saying_non_combativity_right_main_motion", "referee_standing_main_motion",
                     "referee_saying_koka_left_main_motion", "referee_saying_koka_left_main_motion",
                     "referee_standing_main_motion"}));
    // Standing comes first, followed by backward, forward, left and right. Swapping two entries
    // keeps the same set of names but still fails here, since lists are compared by position.
    EXPECT_EQ(GetTexts(REFEREE_MOVE_NAME_TABLE),
              TEXTS({"referee_standing_main_motion", "referee_walking_backward_main_motion",
                     "referee_walking_forward_main_motion", "referee_strafing_left_main_motion",
                     "referee_strafing_right_main_motion"}));
    // Repeated texts are one interned name.
    EXPECT_EQ(REFEREE_RESULT_GESTURE_NAME_TABLE[10], REFEREE_MOVE_NAME_TABLE[0]);
    // Index 11 of the results and index 6 of the scores both hold the left koka gesture, reached
    // through two separate tables.
    EXPECT_EQ(REFEREE_RESULT_GESTURE_NAME_TABLE[11], REFEREE_SCORE_GESTURE_NAME_TABLE[6]);
}

TEST(GameNameTables, TheMiniGameAndAdviceNamesAreExact)
{
    // Names mix capitals and small letters, and EXPECT_STREQ respects case, so "Timing" written as
    // "TIMING" would fail. The text says MINIGAMES in one word where the constant says MINI_GAME.
    EXPECT_STREQ(ROLLING_MINI_GAME_TIMING_KEY_NAME.GetNameCharacters(), "ROLLING_MINIGAMES_Timing");
    EXPECT_STREQ(ROLLING_MINI_GAME_POINT_KEY_NAME.GetNameCharacters(), "ROLLING_MINIGAMES_Point");
    EXPECT_STREQ(ROLLING_MINI_GAME_AI_LEVEL_KEY_NAME.GetNameCharacters(), "ROLLING_MINIGAMES_AI_Lvl");
    // The events run from miss to good, indexes 0 to 3, so a higher index is a better result.
    EXPECT_EQ(GetTexts(MINI_GAME_EVENT_NAME_TABLE), TEXTS({"Minigame_event_miss", "Minigame_event_bad",
                                                           "Minigame_event_average", "Minigame_event_good"}));
    EXPECT_EQ(GetTexts(JUDOKA_GROUND_NAME_TABLE), TEXTS({"player_1_ground", "player_2_ground"}));
    // EXTREME stands last, at index 4 behind NORMAL, so the table is not sorted from slowest to
    // fastest.
    EXPECT_EQ(GetTexts(SLOW_MOTION_SPEED_NAME_TABLE),
              TEXTS({"SLOW_MOTION_VERY_SLOW", "SLOW_MOTION_SLOW", "SLOW_MOTION_MEDIUM", "SLOW_MOTION_NORMAL",
                     "SLOW_MOTION_EXTREME"}));
    // The position of a name matters as much as its text. GetsThirdShido is at index 2, the same
    // number the score tests pass to HasEventOccurred for a third penalty. A new name put in the
    // middle would move all those behind it, including TacticalDefaultMessage at the end, index
    // 22.
    EXPECT_EQ(GetTexts(TACTICAL_ADVICE_NAME_TABLE), TEXTS({"GetsNonCombativityPenalty",
                                                           "GetsNotBowPenalty",
                                                           "GetsThirdShido",
                                                           "GetsShidoForBeingOutOfArea",
                                                           "GetsIppon",
                                                           "GetsWazaAri",
                                                           "GetsYuko",
                                                           "GetsKoka",
                                                           "NoButtonPressed",
                                                           "ButtonsPressedTooOften",
                                                           "ButtonPressedTooSoon",
                                                           "ButtonPressedPerfectly",
                                                           "DoesNotFindCorrectTimings",
                                                           "DoesNotPressCorrectButtons",
                                                           "DoesNotCounterOrDodge",
                                                           "DoesNotCounter",
                                                           "LosesLock",
                                                           "CounterOrDodgeButFails",
                                                           "OpponentGetsIpponDueToStamina",
                                                           "CountersWithLowOrMediumTechnique",
                                                           "OpponentPerformedFavouriteTechnique",
                                                           "TriedToPerformShortTechniqueButFailed",
                                                           "TacticalDefaultMessage"}));
}

TEST(GameNameTables, ThePairsMainMotionsAreExact)
{
    // These names are separate constants, not a table, so their addresses are gathered here to
    // compare them in one go. The order is that of the expected list below and must be changed in
    // both places together: entry 7, for example, is the pair's winning motion on both sides.
    const PRIMITIVE_NAME *const names[] = {&JUDOKAS_HOLDING_MAIN_MOTION_NAME,
                                           &JUDOKAS_WAITING_MAIN_MOTION_NAME,
                                           &JUDOKAS_SALUTING_MAIN_MOTION_NAME,
                                           &JUDOKAS_WAITING_FOR_ENGAGING_MAIN_MOTION_NAME,
                                           &JUDOKAS_SALUTING_PENALTY_MAIN_MOTION_NAME,
                                           &JUDOKA_1_SALUTING_PENALTY_MAIN_MOTION_NAME,
                                           &JUDOKA_2_SALUTING_PENALTY_MAIN_MOTION_NAME,
                                           &JUDOKAS_WINNING_MAIN_MOTION_NAME,
                                           &JUDOKA_1_WINNING_MAIN_MOTION_NAME,
                                           &JUDOKA_2_WINNING_MAIN_MOTION_NAME,
                                           &JUDOKAS_LOSING_MAIN_MOTION_NAME,
                                           &JUDOKA_1_LOSING_MAIN_MOTION_NAME,
                                           &JUDOKA_2_LOSING_MAIN_MOTION_NAME,
                                           &JUDOKA_1_SALUTING_MAIN_MOTION_NAME,
                                           &JUDOKA_2_SALUTING_MAIN_MOTION_NAME,
                                           &JUDOKA_1_WAITING_FOR_ENGAGING_MAIN_MOTION_NAME,
                                           &JUDOKA_2_WAITING_FOR_ENGAGING_MAIN_MOTION_NAME,
                                           &JUDOKAS_ENGAGING_MAIN_MOTION_NAME,
                                           &REFEREE_RAISING_HAND_MAIN_MOTION_NAME};
    TEXTS texts;
    for (const PRIMITIVE_NAME *name : names)
        texts.push_back(name->GetNameCharacters());
    // The plural "judokas" marks a name for the pair, while "judoka_1" and "judoka_2" name one of
    // them. Holding, waiting and engaging have only the plural form here, whereas saluting,
    // winning and losing have all three. The referee's raised hand closes the list.
    EXPECT_EQ(
        texts,
        TEXTS({"judokas_holding_main_motion", "judokas_waiting_main_motion", "judokas_saluting_main_motion",
               "judokas_waiting_for_engaging_main_motion", "judokas_saluting_penalty_main_motion",
               "judoka_1_saluting_penalty_main_motion", "judoka_2_saluting_penalty_main_motion",
               "judokas_winning_main_motion", "judoka_1_winning_main_motion", "judoka_2_winning_main_motion",
               "judokas_losing_main_motion", "judoka_1_losing_main_motion", "judoka_2_losing_main_motion",
               "judoka_1_saluting_main_motion", "judoka_2_saluting_main_motion",
               "judoka_1_waiting_for_engaging_main_motion", "judoka_2_waiting_for_engaging_main_motion",
               "judokas_engaging_main_motion", "referee_raising_hand_main_motion"}));
}

TEST(GameNameTables, TheAnimationNodeNameIsAReflectedObjectWithoutFields)
{
    const META_TYPE &type = *GAME_ANIMATION_NODE_NAME::GetStaticMetaType();
    EXPECT_STREQ(type.GetName().GetCharacters(), "GAME_ANIMATION_NODE_NAME");
    EXPECT_EQ(type.GetAttributeCount(), 0);
    // The type adds no attributes of its own, but it must descend from META_OBJECT for the cast of
    // the created object below.
    EXPECT_TRUE(type.IsKindOf(META_OBJECT::GetStaticMetaType()));
    // The counted reference holds the new object, so it is released when the test ends, even if
    // the assertion after it returns early.
    COUNTED_REF_TO_<META_OBJECT> object(static_cast<META_OBJECT *>(type.New()));
    ASSERT_FALSE(object.IsNull());
    // Compares addresses, not names: the object created through the type must report that very
    // descriptor, although it is asked through its base class.
    EXPECT_EQ(object->GetMetaType(), &type);
}
