/*
 * Steps an audience manager through fixed times and checks how its excitement drives the crowd's
 * animation and the camera flashes. The fixture supplies a current world, a mounted flash file and
 * an object provider; MakeAudience then sets the manager up and loads a dojo kind. SetExcitement
 * only gives a target and a time, and Update does the moving, so the tests always step before they
 * read the level. Random waits and places come from a seeded generator, which keeps the runs
 * repeatable.
 */
#include "COMMON/PRESENTATION/game_audience_manager.h"
#include "COMMON/PRESENTATION/game_audience_time_constant_evaluator.h"
#include "KERNEL/COMMON/MATH/TEST/math_test_randomizer.h"
#include "KERNEL/COMMON/MATH/math_randomizer.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_hierarchy_node.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_world.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_zone.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// The flash every test dojo has, a node to place and turn.
GRAPHIC_DYNAMIC_OBJECT_REF ProvideFlash(const PRIMITIVE_TEXT &name)
{
    // Any other name gets a null reference, as if no such object existed.
    if (!name.IsEqualToCharacters("flash_stadium_entity"))
        return GRAPHIC_DYNAMIC_OBJECT_REF();
    GRAPHIC_DYNAMIC_OBJECT_REF flash(new GRAPHIC_DYNAMIC_OBJECT);
    flash->SetRootNode(new SPATIAL_DYNAMIC_HIERARCHY_NODE);
    // The root also serves as the transform root, because the tests read the flash's place from
    // that node's translation.
    flash->SetTransformRootNode(flash->RootNode.Get());
    flash->SetName(PRIMITIVE_NAME("flash"));
    return flash;
}
} // namespace

// A current graphic world of one zone, a folder holding the stadium's flash file mounted, the
// flash object provided by name; all put back after.
class GameAudienceManager : public testing::Test
{
protected:
    GameAudienceManager()
        : SavedWorld(GRAPHIC_WORLD::GetCurrentGraphicWorld()),
          SavedProvider(GRAPHIC_DYNAMIC_OBJECT::SetDynamicObjectProvider(&ProvideFlash)),
          Mount(Folder.GetPhysicalPath().GetCharacters())
    {
        // The generator is installed before it is seeded, and both come before a test makes an
        // audience, so the flash waits and places repeat from run to run.
        Randomizer.Install();
        SetRandomSeed(7);
        World = new GRAPHIC_WORLD;
        GRAPHIC_STATIC_ZONE_REF_ARRAY zones;
        zones.AppendItem(GRAPHIC_STATIC_ZONE_REF(new GRAPHIC_STATIC_ZONE));
        World->GetStaticWorld().AddZones(zones);
        World->MakeCurrent();
        // Three good points, one blank line and one line that is not numbers, so three positions
        // are expected. The stream is a temporary: it closes at the end of this statement, and the
        // file is complete before the folder is mounted.
        std::ofstream(Folder.Get("stadium_flash.txt")) << "1.5,2,-3\n\n0,4.25,1\nnot,a,point\n-2,3,0.5";
        PERSISTENT_SYSTEM::GetInstance().MountFirstEnabledInputDirectory(Mount);
    }
    ~GameAudienceManager() override
    {
        PERSISTENT_SYSTEM::GetInstance().UnmountDirectory(Mount);
        // The former world becomes current again before the test's world loses its reference.
        GRAPHIC_WORLD::SetCurrentGraphicWorld(SavedWorld);
        World.Reset();
        GRAPHIC_DYNAMIC_OBJECT::SetDynamicObjectProvider(SavedProvider);
        Randomizer.Restore();
    }

    // Sets the audience up in the world and loads the dojo kind.
    COUNTED_REF_TO_<GAME_AUDIENCE_MANAGER> MakeAudience(const char *kind)
    {
        COUNTED_REF_TO_<GAME_AUDIENCE_MANAGER> audience(new GAME_AUDIENCE_MANAGER);
        audience->SetUp({});
        audience->Load(PRIMITIVE_TEXT(kind));
        return audience;
    }

    MATH_TEST_RANDOMIZER Randomizer;
    // Must stay declared before Mount: members are initialised in declaration order, and Mount
    // takes its path from this folder.
    PERSISTENT_TEST_FOLDER Folder;
    GRAPHIC_WORLD *SavedWorld;
    GRAPHIC_DYNAMIC_OBJECT_PROVIDER SavedProvider;
    PERSISTENT_DIRECTORY_PATH Mount;
    COUNTED_REF_TO_<GRAPHIC_WORLD> World;
};

TEST_F(GameAudienceManager, TheExcitementMovesOneLevelPerTransitionTimeAndStopsAtItsTarget)
{
    struct CASE
    {
        const char *Name;
        INT32 StartLevel;
        INT32 Target;
        REAL32 Seconds;
        // The level after 0.25, 0.5, 0.75, 1 and 1.5 seconds.
        REAL32 Levels[5];
    };
    // The time is given per level, not for the whole move. In the first case 0.5 s a level means 2
    // levels a second: 0.25 s gives 0.5, 1 s gives 2, and the last half second adds nothing as the
    // target is reached.
    const CASE cases[] = {
        {"up two levels over 0.5 s each", 0, 2, 0.5f, {0.5f, 1.0f, 1.5f, 2.0f, 2.0f}},
        {"down one level over 1 s", 1, 0, 1.0f, {0.75f, 0.5f, 0.25f, 0.0f, 0.0f}},
        {"at its target already", 2, 2, 1.0f, {2.0f, 2.0f, 2.0f, 2.0f, 2.0f}},
        {"no time: at once", 0, 1, 0.0f, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},
    };
    for (const CASE &test_case : cases)
    {
        SCOPED_TRACE(test_case.Name);
        COUNTED_REF_TO_<GAME_AUDIENCE_MANAGER> audience = MakeAudience("");
        EXPECT_EQ(audience->GetTransitionTime(), 1000.0f);
        // A zero transition time and an update of zero length put the audience at its start level,
        // so that only the move to the target is measured.
        audience->SetExcitement(test_case.StartLevel, PRIMITIVE_TIME(0.0f));
        audience->Update(PRIMITIVE_TIME(0.0f));
        audience->SetExcitement(test_case.Target, PRIMITIVE_TIME(test_case.Seconds));
        // The last step is twice as long, so the checks fall at 0.25, 0.5, 0.75, 1 and 1.5 s.
        const REAL32 steps[5] = {0.25f, 0.25f, 0.25f, 0.25f, 0.5f};
        for (INT32 index = 0; index < 5; ++index)
        {
            audience->Update(PRIMITIVE_TIME(steps[index]));
            EXPECT_NEAR(audience->GetExcitement(), test_case.Levels[index], 0.0001f) << "step " << index;
        }
        // All the cases have reached their target by now, so no movement may remain.
        EXPECT_EQ(audience->GetExcitementRate(), 0.0f);
    }
}

TEST_F(GameAudienceManager, TheCrowdAnimationValueFollowsTheExcitement)
{
    COUNTED_REF_TO_<GAME_AUDIENCE_MANAGER> audience = MakeAudience("");
    // The values fit -4 + 5 * excitement, rounded down: 0.5 gives -1.5 and so -2, 1.5 gives 3.5
    // and so 3, and 2 gives 6.
    const std::pair<REAL32, INT32> cases[] = {{0.0f, -4}, {0.5f, -2}, {1.0f, 1}, {1.5f, 3}, {2.0f, 6}};
    audience->SetExcitement(2, PRIMITIVE_TIME(1.0f));
    REAL32 time = 0.0f;
    for (const auto &[level, value] : cases)
    {
        // At one level a second the excitement equals the time elapsed, so the difference between
        // two levels is also the step in seconds. The first step is 0.
        audience->Update(PRIMITIVE_TIME(level - time));
        time = level;
        EXPECT_EQ(audience->GetCrowd().GetAnimationValue(), value) << "excitement " << level;
    }
    ASSERT_NE(audience->GetTime(), nullptr);
    // The clock has added up the same steps, 0 and then four times 0.5 s, and gives the sum in
    // both components.
    EXPECT_FLOAT_EQ(audience->GetTime()->GetVector4()->X, 2.0f);
    EXPECT_FLOAT_EQ(audience->GetTime()->GetVector4()->W, 2.0f);
}

TEST_F(GameAudienceManager, AFlashFileGivesFlashesTurnedOutAtTheirLevelsRate)
{
    COUNTED_REF_TO_<GAME_AUDIENCE_MANAGER> audience = MakeAudience("stadium");
    ASSERT_EQ(audience->GetFlashPositions().size(), 3u) << "the bad line is skipped";
    EXPECT_EQ(audience->GetFlashPositions()[1].Y, 4.25f);
    GRAPHIC_DYNAMIC_OBJECT *flash = audience->GetFlashEntity();
    ASSERT_NE(flash, nullptr);
    // The flash is in the world from loading on but stays hidden until its first turn.
    EXPECT_FALSE(flash->ItIsVisible.GetValue());
    SPATIAL_DYNAMIC_OBJECT_REF placed;
    ASSERT_TRUE(World->GetStaticWorld().FindDynamicObjectByName(placed, PRIMITIVE_NAME("flash")));
    EXPECT_EQ(placed.Get(), flash);
    // The test's reference is dropped, so it does not keep the flash alive when the audience goes.
    placed.Reset();

    // Each level's longest wait: 1 / 0.1 at rest, max(1 / 10, 0.06) at its highest.
    const std::pair<INT32, REAL32> levels[] = {{0, 10.0f}, {2, 0.1f}};
    for (const auto &[level, longest_wait] : levels)
    {
        audience->SetExcitement(level, PRIMITIVE_TIME(0.0f));
        REAL32 shortest = 100.0f, longest = 0.0f;
        INT32 flash_count = 0;
        // At most 4000 steps of 0.01 s, which is 40 s. With waits of up to 10 s at rest that still
        // leaves room for several flashes; at the highest level the count of 40 ends the loop
        // first.
        for (INT32 step = 0; step < 4000 && flash_count < 40; ++step)
        {
            const REAL32 before = audience->GetNextFlashTime();
            audience->Update(PRIMITIVE_TIME(0.01f));
            // A flash falls in the step that takes the wait below zero: 0.005 s left before a step
            // of 0.01 s means one now. Other steps are passed over.
            if (before - 0.01f >= 0.0f)
                continue;
            ++flash_count;
            EXPECT_TRUE(flash->ItIsVisible.GetValue());
            EXPECT_FLOAT_EQ(audience->GetFlashOnTime(), GAME_AUDIENCE_MANAGER::FLASH_ON_SECONDS);
            const MATH_VECTOR_3 &place = flash->TransformRootNode->Translation.GetValue();
            const auto &positions = audience->GetFlashPositions();
            // The place is compared exactly, because it must be one of the file's points
            // unchanged.
            EXPECT_NE(std::find_if(positions.begin(), positions.end(),
                                   [&](const MATH_VECTOR_3 &position) {
                                       return position.X == place.X && position.Y == place.Y &&
                                              position.Z == place.Z;
                                   }),
                      positions.end());
            // After a flash the manager already holds the newly drawn wait, so these are waits of
            // the present level, even for the first flash after a change of level.
            shortest = std::min(shortest, audience->GetNextFlashTime());
            longest = std::max(longest, audience->GetNextFlashTime());
        }
        EXPECT_GT(flash_count, 1) << "level " << level;
        EXPECT_GE(shortest, 0.05f) << "level " << level;
        EXPECT_LE(longest, longest_wait) << "level " << level;
        // One wait beyond half the limit, 5 s at rest and 0.05 s at the highest level, shows that
        // the draws use the upper part of the range too.
        EXPECT_GT(longest, longest_wait * 0.5f) << "level " << level;
    }
    // A flash stays on for 0.05 s only: the first step past it hides it.
    audience->SetExcitement(0, PRIMITIVE_TIME(0.0f));
    audience->Update(PRIMITIVE_TIME(0.01f));
    // The on time equals the full value only straight after the step that lit the flash, so the
    // loop stops exactly there. Its 2000 steps make 20 s, twice the longest wait at rest.
    for (INT32 step = 0; step < 2000 && audience->GetFlashOnTime() != GAME_AUDIENCE_MANAGER::FLASH_ON_SECONDS;
         ++step)
        audience->Update(PRIMITIVE_TIME(0.01f));
    // The two steps below take 0.06 s together; a new flash within them would light the object
    // again and spoil the check.
    ASSERT_GT(audience->GetNextFlashTime(), 0.06f) << "a calm crowd's next flash is not that close";
    // 0.05 - 0.04 leaves 0.01 s, so the flash is still on; the next 0.02 s goes past the end and
    // hides it.
    audience->Update(PRIMITIVE_TIME(0.04f));
    EXPECT_TRUE(flash->ItIsVisible.GetValue());
    audience->Update(PRIMITIVE_TIME(0.02f));
    EXPECT_FALSE(flash->ItIsVisible.GetValue());

    audience.Reset();
    EXPECT_FALSE(World->GetStaticWorld().FindDynamicObjectByName(placed, PRIMITIVE_NAME("flash")))
        << "the flash leaves the static world with the audience";
}

TEST_F(GameAudienceManager, ADojoWithoutAFlashFileOrAKindHasNoFlash)
{
    // The first kind has a name but no flash file in the mounted folder; the second has no name at
    // all.
    for (const char *kind : {"championship", ""})
    {
        SCOPED_TRACE(kind);
        COUNTED_REF_TO_<GAME_AUDIENCE_MANAGER> audience = MakeAudience(kind);
        EXPECT_EQ(audience->GetFlashEntity(), nullptr);
        EXPECT_TRUE(audience->GetFlashPositions().empty());
        audience->SetExcitement(2, PRIMITIVE_TIME(0.1f));
        // A full second at the highest excitement would be ample for a flash if there were one.
        audience->Update(PRIMITIVE_TIME(1.0f));
        EXPECT_EQ(audience->GetFlashEntity(), nullptr);
    }
    EXPECT_EQ(MakeAudience("")->GetIdleSound(), nullptr) << "an empty kind starts no sound";
}

TEST(GameAudienceFlashFile, ReadsThreeRealsALineAndSkipsTheRest)
{
    struct CASE
    {
        const char *Text;
        std::vector<REAL32> Reals;
    };
    // Blanks around a number, an exponent and both line endings are accepted. In the third text
    // the lines with two or four fields, empty fields, a word, a nan or only a blank are dropped
    // whole, which leaves 7, 8, 9.
    const CASE cases[] = {
        {"1,2,3", {1, 2, 3}},
        {"1.5, -2.25 ,3e1\r\n4,5,6\n", {1.5f, -2.25f, 30, 4, 5, 6}},
        {"1,2\n1,2,3,4\n,,\nx,1,2\n1,2,nan\n \n7,8,9", {7, 8, 9}},
        {"", {}},
    };
    for (const CASE &test_case : cases)
    {
        const std::vector<MATH_VECTOR_3> positions =
            GAME_AUDIENCE_MANAGER::ReadFlashPositions(test_case.Text, "test_flash.txt");
        std::vector<REAL32> reals;
        for (const MATH_VECTOR_3 &position : positions)
            reals.insert(reals.end(), {position.X, position.Y, position.Z});
        // The flat list is compared as a whole, so the number of points and their order count as
        // well as their values.
        EXPECT_EQ(reals, test_case.Reals) << test_case.Text;
    }
}
