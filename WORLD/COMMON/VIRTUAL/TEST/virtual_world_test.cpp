/*
 * Checks a world that keeps a table of entities and places their parts in a graphic and a solid
 * world. Entities arrive singly or with sectors, which can fill themselves from scripts; updates,
 * resets, visits and queries then walk the table in order. Since the world keeps records between
 * walks, many tests walk once, change something, walk again and compare the answer with one worked
 * out entity by entity. The current world, the solid update switch and the visit log are shared by
 * all tests, so each test has to set, clear or restore what it uses.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_object_array.h"
#include "KERNEL/COMMON/MATH/math_euler.h"
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_zone.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_test_current_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_model.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_object.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_region.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_world.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_world.h"
#include "PHYSICS/COMMON/SOLID/solid_controllable_object.h"
#include "WORLD/COMMON/VIRTUAL/virtual_character.h"
#include "WORLD/COMMON/VIRTUAL/virtual_collectable.h"
#include "WORLD/COMMON/VIRTUAL/virtual_level.h"
#include "WORLD/COMMON/VIRTUAL/virtual_mark.h"
#include "WORLD/COMMON/VIRTUAL/virtual_region.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// An entity that records what the world asks of it in one shared log.
class TEST_ENTITY : public VIRTUAL_POSITIONABLE
{
public:
    explicit TEST_ENTITY(std::string *log = nullptr) : Log(log) {}
    // Sets the flag itself because the override does not call the base class. The first test below
    // counts on one creation for an entity added twice.
    void Create() override
    {
        ++CreateCount;
        ItIsCreated = true;
    }
    void Initialize() override { ++InitializeCount; }
    void Reset() override { Record("reset"); }
    void Update(REAL32 step) override
    {
        // Neither this hook nor Reset calls the base class, so a test entity writes no pose into
        // its parts. A later case relies on that.
        Record("update");
        LastStep = step;
    }

    INT32 CreateCount = 0;
    INT32 InitializeCount = 0;
    REAL32 LastStep = -1.0f;

private:
    void Record(const char *what)
    {
        // Each record ends with a blank, so the records of several entities join into one text
        // that also shows their order.
        if (Log != nullptr)
            *Log += std::string(Name.GetNameCharacters()) + ":" + what + " ";
    }

    // Not owned and may be null, which turns recording off. The string has to outlive the entity.
    std::string *Log;
};

// A created positionable of the name whose representation has a graphic object (a root node of
// the name) and, when asked, a solid object.
COUNTED_REF_TO_<VIRTUAL_POSITIONABLE> MakePositionable(const char *name, bool it_has_solid_object)
{
    COUNTED_REF_TO_<VIRTUAL_POSITIONABLE> positionable(new VIRTUAL_POSITIONABLE);
    positionable->Name = PRIMITIVE_NAME(name);
    VIRTUAL_DYNAMIC_OBJECT_REF representation(new VIRTUAL_DYNAMIC_OBJECT);
    GRAPHIC_DYNAMIC_OBJECT *graphic_object = new GRAPHIC_DYNAMIC_OBJECT;
    // The transform tests read and write through this node, and the name set next is the one
    // HoldsGraphicObject searches for.
    graphic_object->SetRootNode(new SPATIAL_DYNAMIC_HIERARCHY_NODE);
    graphic_object->SetName(PRIMITIVE_NAME(name));
    // The representation's reference takes the object over; up to here only a raw pointer leads to
    // it.
    representation->GraphicObject = graphic_object;
    if (it_has_solid_object)
        representation->SolidObject = new SOLID_CONTROLLABLE_OBJECT;
    positionable->SetRepresentation(representation.Get());
    // Set by hand, since the parts are already in place and nothing is left for Create to make.
    positionable->ItIsCreated = true;
    return positionable;
}

// Tells whether the world's static world holds a graphic object whose root node has the name.
bool HoldsGraphicObject(const VIRTUAL_WORLD &world, const char *name)
{
    // Only receives what the search finds; the answer is the search's own result.
    SPATIAL_DYNAMIC_OBJECT_REF object;
    return world.GraphicWorld->GetStaticWorld().FindDynamicObjectByName(object, PRIMITIVE_NAME(name));
}

// The names of the world's entities, in table order, separated by blanks.
std::string GetEntityNames(const VIRTUAL_ENTITY_REF_ARRAY &entity_table)
{
    std::string names;
    for (INT32 index = 0; index < entity_table.GetItemCount(); ++index)
        names += std::string(entity_table[index]->Name.GetNameCharacters()) + " ";
    return names;
}

// A region whose graphic part holds the zones.
VIRTUAL_REGION_REF MakeRegion(const std::vector<GRAPHIC_STATIC_ZONE *> &zones)
{
    // The zones come as raw pointers that the region wraps in references of its own, so a caller
    // can keep holding them and compare addresses later.
    VIRTUAL_REGION_REF region(new VIRTUAL_REGION);
    for (GRAPHIC_STATIC_ZONE *zone : zones)
        region->GraphicRegion->StaticZoneTable.AppendItem(GRAPHIC_STATIC_ZONE_REF(zone));
    return region;
}

// Gives each test a folder for script files, a record of the diagnostics and a render target with
// a stack of cameras. The grammar and the types are set up once for the whole suite.
class VirtualWorldTest : public testing::Test
{
protected:
    VirtualWorldTest() : Folder("virtual_world_test") {}
    static void SetUpTestSuite()
    {
        // The scripts written by the tests are parsed with these rules, so they have to exist
        // before the first sector loads.
        PARSED_GRAMMAR::DefineReadyMadeRules();
        // Looks the module entry up by its name and runs its init function by hand.
        FindModuleEntry("BUILD_VIRTUAL_APPLICATION")->RunInitFunction();
        // Asking for the type here has it defined before a script names VIRTUAL_DYNAMIC_OBJECT.
        VIRTUAL_DYNAMIC_OBJECT::GetStaticMetaType();
    }
    // An error left pending by one test would otherwise fail the checks for no pending error in
    // the next.
    void TearDown() override { ClearPendingError(); }

    // The path of a script file of the folder.
    PRIMITIVE_TEXT GetPath(const char *name) const { return Folder.GetPhysicalPath(name); }

    // Members are destroyed in reverse order, so the render target goes first and the folder last.
    TEST_FOLDER Folder;
    TEST_DIAGNOSTICS Diagnostics;
    GRAPHIC_TEST_CURRENT_RENDER_TARGET RenderTarget;
};

// Appends the visited entity's name to the receiver's log.
std::string VisitLog;
// The receiver goes unused, and a plain function can't carry a log of its own. That is why the log
// is global and has to be cleared before each visit.
void RecordVisit(META_OBJECT *, VIRTUAL_ENTITY &entity)
{
    VisitLog += std::string(entity.Name.GetNameCharacters()) + " ";
}
} // namespace

TEST_F(VirtualWorldTest, AddingAndRemovingEntitiesPlacesTheirParts)
{
    COUNTED_REF_TO_<VIRTUAL_WORLD> world(new VIRTUAL_WORLD);
    ASSERT_FALSE(world->GraphicWorld.IsNull());
    ASSERT_FALSE(world->SolidWorld.IsNull());
    COUNTED_REF_TO_<TEST_ENTITY> counted(new TEST_ENTITY);
    counted->Name = PRIMITIVE_NAME("counted");
    world->AddEntity(counted.Get());
    // A second addition is not refused: the table then holds the entity twice, yet it is created
    // and initialized once.
    world->AddEntity(counted.Get());
    EXPECT_EQ(GetEntityNames(world->EntityTable), "counted counted ");
    EXPECT_EQ(counted->CreateCount, 1);
    EXPECT_EQ(counted->InitializeCount, 1);

    COUNTED_REF_TO_<VIRTUAL_POSITIONABLE> table = MakePositionable("table", true);
    world->AddEntity(table.Get());
    EXPECT_TRUE(HoldsGraphicObject(*world, "table"));

    // The first occurrence leaves; an entity outside the table still leaves the static world.
    world->RemoveEntity(counted.Get());
    EXPECT_EQ(GetEntityNames(world->EntityTable), "counted table ");
    COUNTED_REF_TO_<VIRTUAL_POSITIONABLE> stray = MakePositionable("stray", false);
    // Placed in the static world directly, so the entity table knows nothing of it.
    world->GraphicWorld->GetStaticWorld().AddDynamicObject(*stray->Representation->GraphicObject);
    world->RemoveEntity(stray.Get());
    EXPECT_FALSE(HoldsGraphicObject(*world, "stray"));
    world->RemoveAllEntities();
    EXPECT_EQ(world->EntityTable.GetItemCount(), 0);
    // Emptying the table has to take the graphic objects out as well, not just the entities.
    EXPECT_FALSE(HoldsGraphicObject(*world, "table"));
}

TEST_F(VirtualWorldTest, SectorsBringTheirRegionsSceneryAndEntitiesInOrder)
{
    COUNTED_REF_TO_<VIRTUAL_WORLD> world(new VIRTUAL_WORLD);
    GRAPHIC_STATIC_ZONE_REF first_zone(new GRAPHIC_STATIC_ZONE);
    GRAPHIC_STATIC_ZONE_REF second_zone(new GRAPHIC_STATIC_ZONE);
    GRAPHIC_STATIC_ZONE_REF third_zone(new GRAPHIC_STATIC_ZONE);
    COUNTED_REF_TO_<VIRTUAL_SECTOR> first(new VIRTUAL_SECTOR);
    first->RegionTable.AppendItem(MakeRegion({first_zone.Get(), second_zone.Get()}));
    first->AppendEntity(MakePositionable("chair", false).Get());
    // The positionable is a temporary that goes at the end of the statement; the sector's
    // reference keeps its representation alive.
    first->SceneryObject = MakePositionable("scenery", false)->Representation;
    GRAPHIC_DYNAMIC_MODEL_REF sky(new GRAPHIC_DYNAMIC_MODEL);
    // Replaces the plain graphic object by a dynamic model, the kind a sky box is made from.
    first->SceneryObject->GraphicObject = sky.Get();
    COUNTED_REF_TO_<VIRTUAL_SECTOR> second(new VIRTUAL_SECTOR);
    second->RegionTable.AppendItem(MakeRegion({third_zone.Get()}));
    second->AppendEntity(MakePositionable("lamp", false).Get());

    world->AddSector(first.Get());
    world->AddSector(second.Get());
    const SPATIAL_STATIC_ZONE_REF_ARRAY &zone_table = world->GraphicWorld->GetStaticWorld().ZoneTable;
    ASSERT_EQ(zone_table.GetItemCount(), 3);
    EXPECT_EQ(zone_table[2].Get(), third_zone.Get());
    // The second sector has no scenery and leaves the sky box of the first in place.
    EXPECT_EQ(world->GraphicWorld->SkyBox.Get(), sky.Get());
    EXPECT_EQ(GetEntityNames(world->EntityTable), "chair lamp ");
    ASSERT_EQ(world->SectorTable.GetItemCount(), 2);

    // Removing takes out exactly what the sector brought: its two zones, its sky box and its
    // entity. The third zone moves up to place 0.
    world->RemoveSector(first.Get());
    ASSERT_EQ(zone_table.GetItemCount(), 1);
    EXPECT_EQ(zone_table[0].Get(), third_zone.Get());
    EXPECT_TRUE(world->GraphicWorld->SkyBox.IsNull());
    EXPECT_EQ(GetEntityNames(world->EntityTable), "lamp ");
    // The sector's own table is left alone, which lets the same sector be added again further
    // down.
    EXPECT_EQ(GetEntityNames(first->EntityTable), "chair ") << "the entity stays in its sector";
    ASSERT_EQ(world->SectorTable.GetItemCount(), 1);
    EXPECT_EQ(world->SectorTable[0].Get(), second.Get());
    world->RemoveSector(first.Get());
    EXPECT_EQ(world->SectorTable.GetItemCount(), 1) << "a sector not in the table changes nothing";
    world->RemoveAllSectors();
    EXPECT_EQ(world->SectorTable.GetItemCount(), 0);
    EXPECT_EQ(zone_table.GetItemCount(), 0);

    // A scenery whose graphic object is no dynamic model gives no sky box.
    COUNTED_REF_TO_<VIRTUAL_SECTOR> plain(new VIRTUAL_SECTOR);
    plain->SceneryObject = MakePositionable("plain scenery", false)->Representation;
    world->AddSector(first.Get());
    world->AddSector(plain.Get());
    // The first sector has just set the sky box again, so the null shows that the plain scenery
    // cleared it.
    EXPECT_TRUE(world->GraphicWorld->SkyBox.IsNull());
    world->RemoveAllSectors();
}

TEST_F(VirtualWorldTest, EntityScriptsAddTheirEntitiesOnly)
{
    // The script makes three objects, but a VIRTUAL_DYNAMIC_OBJECT is no entity, so the sector
    // ends up with two.
    Folder.WriteFile("entities.txt", "create b_mark : VIRTUAL_MARK\n"
                                     "create a_object : VIRTUAL_DYNAMIC_OBJECT\n"
                                     "create c_collectable : VIRTUAL_COLLECTABLE\n"
                                     "    Radius = 2.0\n");
    // With true, the constructor already runs the script.
    COUNTED_REF_TO_<VIRTUAL_SECTOR> sector(new VIRTUAL_SECTOR(GetPath("entities.txt"), true));
    EXPECT_FALSE(IsErrorPending());
    ASSERT_EQ(sector->EntityTable.GetItemCount(), 2);
    for (INT32 index = 0; index < 2; ++index)
        EXPECT_TRUE(sector->EntityTable[index]->ItIsCreated);
    VIRTUAL_ENTITY *collectable = sector->EntityTable[0].Get();
    // The order of the two entities is not part of the test, so the collectable is found by its
    // type before the cast.
    if (collectable->GetMetaType() != VIRTUAL_COLLECTABLE::GetStaticMetaType())
        collectable = sector->EntityTable[1].Get();
    EXPECT_EQ(static_cast<VIRTUAL_COLLECTABLE *>(collectable)->Radius, 2.0f);
    // Searches for the line within the joined log, since other messages may stand around it.
    EXPECT_NE(Diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log)
                  .find(std::string("Executing script ") + GetPath("entities.txt").GetCharacters() + "\n"),
              std::string::npos);

    // Without the file nothing is added, silently; without the flag nothing is read.
    Diagnostics.Clear();
    COUNTED_REF_TO_<VIRTUAL_SECTOR> missing(new VIRTUAL_SECTOR(GetPath("missing.txt"), true));
    EXPECT_EQ(missing->EntityTable.GetItemCount(), 0);
    EXPECT_TRUE(Diagnostics.GetDiagnostics().empty());
    COUNTED_REF_TO_<VIRTUAL_SECTOR> unloaded(new VIRTUAL_SECTOR(GetPath("entities.txt"), false));
    EXPECT_EQ(unloaded->EntityTable.GetItemCount(), 0);
    // Reload reads the script even though the sector was built without loading it.
    unloaded->Reload();
    EXPECT_EQ(unloaded->EntityTable.GetItemCount(), 2);
}

TEST_F(VirtualWorldTest, AFailingScriptKeepsItsEarlierEntitiesAndReportsTheLine)
{
    // The first line is valid and the second names a type that does not exist, so execution fails
    // after one entity has been made.
    Folder.WriteFile("broken.txt", "create first : VIRTUAL_MARK\n"
                                   "create second : NO_SUCH_ENTITY_TYPE\n");
    COUNTED_REF_TO_<VIRTUAL_SECTOR> sector(new VIRTUAL_SECTOR(GetPath("broken.txt"), true));
    // The failure is handed to the diagnostics and does not stay pending.
    EXPECT_FALSE(IsErrorPending());
    EXPECT_EQ(sector->EntityTable.GetItemCount(), 1);
    bool it_is_reported = false;
    for (const TEST_DIAGNOSTIC &diagnostic : Diagnostics.GetDiagnostics())
    {
        // The kind, the file and the line have to match in one and the same diagnostic.
        if (diagnostic.Kind == DIAGNOSTIC_KIND::Error &&
            diagnostic.SourcePath.find("broken.txt") != std::string::npos && diagnostic.Line == 2)
            it_is_reported = true;
    }
    EXPECT_TRUE(it_is_reported) << Diagnostics.GetJoinedTexts("|");
}

TEST_F(VirtualWorldTest, ReloadingTakesTheLastSectorOfThePathAndMovesItToTheEnd)
{
    Folder.WriteFile("room.txt", "create piece : VIRTUAL_MARK\n");
    COUNTED_REF_TO_<VIRTUAL_WORLD> world(new VIRTUAL_WORLD);
    COUNTED_REF_TO_<VIRTUAL_SECTOR> first(new VIRTUAL_SECTOR(GetPath("room.txt"), true));
    COUNTED_REF_TO_<VIRTUAL_SECTOR> second(new VIRTUAL_SECTOR(GetPath("room.txt"), true));
    COUNTED_REF_TO_<VIRTUAL_SECTOR> third(new VIRTUAL_SECTOR(PRIMITIVE_TEXT(), false));
    world->AddSector(first.Get());
    world->AddSector(second.Get());
    world->AddSector(third.Get());
    // Holding the old entity keeps its memory in use, so the new one can't get the same address
    // and the comparison below means something.
    const VIRTUAL_ENTITY_REF old_piece = second->EntityTable[0];
    ASSERT_EQ(world->EntityTable.GetItemCount(), 2);

    // Both the first and the second sector have this path. The later one is reloaded and put at
    // the end, which changes the order from first, second, third to first, third, second.
    world->ReloadEntities(PERSISTENT_FILE_PATH(GetPath("room.txt").GetCharacters()));
    ASSERT_EQ(world->SectorTable.GetItemCount(), 3);
    EXPECT_EQ(world->SectorTable[0].Get(), first.Get());
    EXPECT_EQ(world->SectorTable[1].Get(), third.Get());
    EXPECT_EQ(world->SectorTable[2].Get(), second.Get());
    ASSERT_EQ(second->EntityTable.GetItemCount(), 1);
    EXPECT_NE(second->EntityTable[0].Get(), old_piece.Get());
    EXPECT_FALSE(world->EntityTable.HasItem(old_piece.Get())) << "held elsewhere, out of the world";
    EXPECT_TRUE(world->EntityTable.HasItem(second->EntityTable[0].Get()));

    // A path that no sector has leaves the table as it is.
    world->ReloadEntities(PERSISTENT_FILE_PATH("no_such_script.txt"));
    EXPECT_EQ(world->SectorTable.GetItemCount(), 3);
}

TEST_F(VirtualWorldTest, UpdateRunsTheSolidWorldThenTheEntitiesAndResetResetsThem)
{
    std::string log;
    COUNTED_REF_TO_<VIRTUAL_WORLD> world(new VIRTUAL_WORLD);
    // Raised well above the steps used here, so that a step of 0.5 s is not cut by the limit.
    world->SolidWorld->MaximumAccumulatedTime = PRIMITIVE_TIME(10.0f);
    for (const char *name : {"first", "second"})
    {
        COUNTED_REF_TO_<TEST_ENTITY> entity(new TEST_ENTITY(&log));
        entity->Name = PRIMITIVE_NAME(name);
        world->AddEntity(entity.Get());
    }
    world->Update(0.5f);
    EXPECT_EQ(log, "first:update second:update ");
    EXPECT_EQ(world->SolidWorld->AccumulatedTime.GetSecondCount(), 0.5f);
    // The switch is static and so holds for every world. It is turned back on right after the
    // update, before any check.
    VIRTUAL_WORLD::ItUpdatesSolidWorld = false;
    world->Update(0.5f);
    VIRTUAL_WORLD::ItUpdatesSolidWorld = true;
    // Still 0.5 and not 1.0, because the second update left the solid world out.
    EXPECT_EQ(world->SolidWorld->AccumulatedTime.GetSecondCount(), 0.5f);
    log.clear();
    world->Reset();
    EXPECT_EQ(log, "first:reset second:reset ");
    // The reset also drops the time the solid world had gathered.
    EXPECT_EQ(world->SolidWorld->AccumulatedTime.GetSecondCount(), 0.0f);
}

TEST_F(VirtualWorldTest, TheFirstLiveWorldIsCurrent)
{
    // Holds only when the earlier tests have released their worlds.
    ASSERT_EQ(VIRTUAL_WORLD::GetInstance(), nullptr);
    COUNTED_REF_TO_<VIRTUAL_WORLD> first(new VIRTUAL_WORLD(false));
    // Making a second world does not change which one is current; that takes MakeCurrent.
    COUNTED_REF_TO_<VIRTUAL_WORLD> second(new VIRTUAL_WORLD(false));
    EXPECT_EQ(VIRTUAL_WORLD::GetInstance(), first.Get());
    EXPECT_EQ(VIRTUAL_WORLD::GetInstanceAddress(), UINT64(reinterpret_cast<uintptr_t>(first.Get())));
    second->MakeCurrent();
    EXPECT_EQ(VIRTUAL_WORLD::GetInstance(), second.Get());
    // Releasing the current world leaves none current: the first one, though alive, does not step
    // in.
    second.Reset();
    EXPECT_EQ(VIRTUAL_WORLD::GetInstance(), nullptr) << "never made anew";
    // With false, a world is made without its graphic world.
    EXPECT_TRUE(first->GraphicWorld.IsNull());

    META_TYPE *type = VIRTUAL_WORLD::GetStaticMetaType();
    ASSERT_NE(type->GetStaticMethodByName("GetInstanceAddress"), nullptr);
    // The address is handed out as a plain UINT64, and the described method has to declare the
    // same result type.
    EXPECT_EQ(type->GetStaticMethodByName("GetInstanceAddress")->GetResult().GetType(),
              GetStaticMetaTypeOf<UINT64>());
    ASSERT_NE(type->GetMethodByName("ReloadEntities"), nullptr);
}

TEST_F(VirtualWorldTest, PositionQueriesSelectByFilterLocationAndSphere)
{
    COUNTED_REF_TO_<VIRTUAL_WORLD> world(new VIRTUAL_WORLD);
    struct ENTITY
    {
        const char *Name;
        MATH_VECTOR_3 Center;
        UINT32 Type;
    };
    // All are given a radius of 1 below. The type 2 of "other" keeps it out of the filtered
    // queries, although it sits nearest to the origin.
    for (const ENTITY &entity : {ENTITY{"near", {1, 0, 0}, 1}, ENTITY{"far", {5, 0, 0}, 1},
                                 ENTITY{"twin", {1, 0, 0}, 1}, ENTITY{"other", {0, 0, 0}, 2}})
    {
        COUNTED_REF_TO_<VIRTUAL_POSITIONABLE> positionable = MakePositionable(entity.Name, true);
        positionable->Type = entity.Type;
        positionable->Representation->SolidObject->SetPosition(entity.Center);
        positionable->Representation->GraphicObject->SetBoundingSphere(GEOMETRIC_SPHERE(entity.Center, 1.0f));
        world->AddEntity(positionable.Get());
    }
    // Accepted by the filter but without a representation, so it tells the queries that need a
    // location from those that don't.
    COUNTED_REF_TO_<TEST_ENTITY> unlocatable(new TEST_ENTITY);
    unlocatable->Name = PRIMITIVE_NAME("ghost");
    unlocatable->Type = 1;
    world->AddEntity(unlocatable.Get());

    VIRTUAL_QUERY_FILTER filter;
    // The mask selects the bits and the value is what they must equal: 1 & 3 is 1 and passes, 2 &
    // 3 is 2 and does not.
    filter.TypeMask = 3;
    filter.TypeValue = 1;
    VIRTUAL_ENTITY_LINK nearest;
    // A sphere of radius 4 at the origin touches "far" exactly; "twin" ties with "near".
    EXPECT_TRUE(world->FindNearestEntity(nearest, GEOMETRIC_SPHERE(MATH_VECTOR_3(0, 0, 0), 4.0f), filter));
    // "near" and "twin" are equally close, and the one earlier in the table wins.
    EXPECT_STREQ(nearest->Name.GetNameCharacters(), "near");
    EXPECT_FALSE(world->FindNearestEntity(nearest, GEOMETRIC_SPHERE(MATH_VECTOR_3(20, 0, 0), 1.0f), filter));
    // A failed search empties the link, so the earlier result does not linger.
    EXPECT_EQ(nearest.Get(), nullptr);
    // A plain GEOMETRIC_OBJECT has no sphere to test against, so nothing is found.
    EXPECT_FALSE(world->FindNearestEntity(nearest, GEOMETRIC_OBJECT(), filter));

    VIRTUAL_ENTITY_LINK_ARRAY found;
    // The answer tells whether the result is empty, the opposite of FindNearestEntity: false here
    // goes with three entities found.
    EXPECT_FALSE(world->FindEntities(found, GEOMETRIC_SPHERE(MATH_VECTOR_3(0, 0, 0), 4.0f), filter));
    ASSERT_EQ(found.GetItemCount(), 3);
    EXPECT_STREQ(found[1]->Name.GetNameCharacters(), "far");
    // The default filter lets every type through, so "other" at the origin counts as well.
    EXPECT_TRUE(world->FindEntities(found, GEOMETRIC_SPHERE(MATH_VECTOR_3(0, 0, 0), 1.9f),
                                    VIRTUAL_QUERY_FILTER{}) == false);
    EXPECT_TRUE(world->FindEntities(found, GEOMETRIC_SPHERE(MATH_VECTOR_3(20, 0, 0), 1.0f), filter));
    EXPECT_EQ(found.GetItemCount(), 0);
    EXPECT_FALSE(world->FindEntities(found, filter));
    EXPECT_EQ(found.GetItemCount(), 3) << "the ghost is not locatable";
    EXPECT_TRUE(world->FindEntities(found, GEOMETRIC_OBJECT(), filter));

    VisitLog.clear();
    world->VisitEntities(nullptr, RecordVisit, filter);
    EXPECT_EQ(VisitLog, "near far twin ghost ") << "the plain visit does not ask for a location";
    VisitLog.clear();
    world->VisitEntities(nullptr, RecordVisit, GEOMETRIC_SPHERE(MATH_VECTOR_3(5, 0, 0), 0.5f), filter);
    // The query sphere surrounds the center of "far" and lies well away from the others.
    EXPECT_EQ(VisitLog, "far ");
    VisitLog.clear();
    world->VisitEntities(nullptr, RecordVisit, GEOMETRIC_OBJECT(), filter);
    EXPECT_EQ(VisitLog, "");

    EXPECT_STREQ(world->FindEntityByName(PRIMITIVE_TEXT("twin"))->Name.GetNameCharacters(), "twin");
    // The whole name has to match; a leading part is not enough.
    EXPECT_EQ(world->FindEntityByName(PRIMITIVE_TEXT("twi")).Get(), nullptr);
}

TEST_F(VirtualWorldTest, SphereQueriesKeepTheWorldsOrderPastManyMatches)
{
    // Enough entities in the sphere, every third one outside it, to fill the result in several
    // steps; the ones found come in the world's order.
    COUNTED_REF_TO_<VIRTUAL_WORLD> world(new VIRTUAL_WORLD);
    std::vector<VIRTUAL_ENTITY *> inside;
    for (INT32 index = 0; index < 300; ++index)
    {
        // Every third entity sits at x = 50, the others at 0 to 4. The query at 2 with radius 3
        // reaches centers up to 4 away, so 200 of the 300 are inside.
        COUNTED_REF_TO_<VIRTUAL_POSITIONABLE> positionable =
            MakePositionable(("entity_" + std::to_string(index)).c_str(), true);
        const MATH_VECTOR_3 center(index % 3 == 0 ? 50.0f : REAL32(index % 5), 0.0f, 0.0f);
        positionable->Representation->GraphicObject->SetBoundingSphere(GEOMETRIC_SPHERE(center, 1.0f));
        world->AddEntity(positionable.Get());
        if (index % 3 != 0)
            inside.push_back(positionable.Get());
    }
    VIRTUAL_ENTITY_LINK_ARRAY found;
    // The second round passes the array that the first one filled, which has to be replaced and
    // not appended to.
    for (INT32 round = 0; round < 2; ++round)
    {
        EXPECT_FALSE(world->FindEntities(found, GEOMETRIC_SPHERE(MATH_VECTOR_3(2, 0, 0), 3.0f),
                                         VIRTUAL_QUERY_FILTER{}));
        ASSERT_EQ(found.GetItemCount(), INT32(inside.size()));
        for (INT32 index = 0; index < found.GetItemCount(); ++index)
            EXPECT_EQ(found[index].Get(), inside[size_t(index)]) << index;
    }
    // A later query that finds fewer, then none, leaves nothing of the earlier result behind.
    EXPECT_FALSE(
        world->FindEntities(found, GEOMETRIC_SPHERE(MATH_VECTOR_3(50, 0, 0), 1.0f), VIRTUAL_QUERY_FILTER{}));
    EXPECT_EQ(found.GetItemCount(), 100);
    // The far entities are the ones at places 0, 3, 6 and so on, so the result's place maps back
    // to three times that place in the table.
    for (INT32 index = 0; index < found.GetItemCount(); ++index)
        EXPECT_EQ(found[index].Get(), world->EntityTable[3 * index].Get()) << index;
    EXPECT_TRUE(
        world->FindEntities(found, GEOMETRIC_SPHERE(MATH_VECTOR_3(0, 0, 90), 1.0f), VIRTUAL_QUERY_FILTER{}));
    EXPECT_EQ(found.GetItemCount(), 0);
}

namespace
{
// The names of the entities the sphere query of the world finds, in the result's order.
std::string FindNamesInSphere(const VIRTUAL_WORLD &world, const GEOMETRIC_SPHERE &sphere,
                              const VIRTUAL_QUERY_FILTER &filter)
{
    VIRTUAL_ENTITY_LINK_ARRAY found;
    // The answer is dropped on purpose: an empty result gives an empty text.
    world.FindEntities(found, sphere, filter);
    std::string names;
    for (INT32 index = 0; index < found.GetItemCount(); ++index)
        names += std::string(found[index]->Name.GetNameCharacters()) + " ";
    return names;
}

// The same names worked out entity by entity through the entities' own queries.
std::string FindNamesInSphereOneByOne(const VIRTUAL_WORLD &world, const GEOMETRIC_SPHERE &sphere,
                                      const VIRTUAL_QUERY_FILTER &filter)
{
    // The reference for the batched queries: it walks the table with nothing remembered between
    // calls, so it can't be misled by old records.
    std::string names;
    for (INT32 index = 0; index < world.EntityTable.GetItemCount(); ++index)
    {
        VIRTUAL_ENTITY &entity = *world.EntityTable[index];
        if (!filter.Accepts(entity) || !entity.IsLocatable())
            continue;
        const VIRTUAL_DYNAMIC_OBJECT *representation = entity.GetRepresentation();
        // An entity can have a representation and still nothing drawn; without a bounding sphere
        // it can't be found.
        if (representation == nullptr || representation->GraphicObject.IsNull())
            continue;
        const GEOMETRIC_SPHERE &bounding_sphere =
            representation->GraphicObject->RootBoundingSphere.GetValue();
        const REAL32 radius_sum = bounding_sphere.Radius + sphere.Radius;
        // Comparing squares saves the root, and >= lets spheres that just touch count: radii 1 and
        // 2 with centers 3 apart give 9 >= 9.
        if (radius_sum * radius_sum >= (bounding_sphere.Center - sphere.Center).GetSquareLength())
            names += std::string(entity.Name.GetNameCharacters()) + " ";
    }
    return names;
}
} // namespace

namespace
{
// An entity that is no positionable but answers a representation of its own.
class REPRESENTED_ENTITY : public VIRTUAL_ENTITY
{
public:
    // Both answers come from the one field below, so an entity whose field is null counts as
    // having no representation.
    bool HasRepresentation() const override { return !Representation.IsNull(); }
    VIRTUAL_DYNAMIC_OBJECT *GetRepresentation() const override { return Representation.Get(); }

    VIRTUAL_DYNAMIC_OBJECT_REF Representation;
};
} // namespace

TEST_F(VirtualWorldTest, SphereQueriesAnswerWhatEachEntityAnswersWhateverTheCount)
{
    // Worlds of one to nine entities: positionables touching the query sphere, just outside it,
    // inside it, typed or not, a positionable without graphic object and an entity that is no
    // positionable but has a representation. For every count and filter the query finds what
    // the entities answer one by one, in table order.
    struct PLACE
    {
        MATH_VECTOR_3 Center;
        REAL32 Radius;
        UINT32 Type;
    };
    // Against a sphere of radius 2 at the origin, places 0 and 4 touch exactly (1 + 2 = 3), 2 and
    // 7 overlap, and 1, 3, 6 and 8 stay outside. Place 5 would lie inside but loses its graphic
    // object below.
    const PLACE places[] = {{{3, 0, 0}, 1, 0},       {{0, 0, 3.0001f}, 1, 1}, {{0, 1, 0}, 0.5f, 1},
                            {{-2, -2, -1}, 0.1f, 2}, {{0, -3, 0}, 1, 3},      {{1, 1, 1}, 0, 0},
                            {{40, 0, 0}, 1, 1},      {{0, 0, -2}, 1, 0},      {{2.9f, 0, 0}, 0.2f, 2}};
    const GEOMETRIC_SPHERE sphere(MATH_VECTOR_3(0, 0, 0), 2.0f);
    struct FILTER
    {
        UINT32 TypeMask;
        UINT32 TypeValue;
    };
    // In turn these pass everything, odd types, types whose low two bits are 2, and nothing at
    // all, since a value masked with 0 can't be 1.
    const FILTER filters[] = {{0, 0}, {1, 1}, {3, 2}, {0, 1}};
    // Growing the world one entity at a time puts every possible remainder of four at the end of
    // the table.
    for (INT32 count = 1; count <= INT32(std::size(places)); ++count)
    {
        COUNTED_REF_TO_<VIRTUAL_WORLD> world(new VIRTUAL_WORLD);
        for (INT32 index = 0; index < count; ++index)
        {
            const PLACE &place = places[index];
            const std::string name = "entity_" + std::to_string(index);
            COUNTED_REF_TO_<VIRTUAL_POSITIONABLE> positionable = MakePositionable(name.c_str(), true);
            positionable->Representation->GraphicObject->SetBoundingSphere(
                GEOMETRIC_SPHERE(place.Center, place.Radius));
            VIRTUAL_ENTITY_REF entity(positionable.Get());
            // Dropped after the sphere was set, so the positionable keeps a representation with
            // nothing to draw.
            if (index == 5)
                positionable->Representation->GraphicObject = nullptr;
            if (index == 7)
            {
                COUNTED_REF_TO_<REPRESENTED_ENTITY> represented(new REPRESENTED_ENTITY);
                represented->Name = PRIMITIVE_NAME(name.c_str());
                // The new entity takes over the representation with its sphere already set; the
                // positionable itself is not added and goes at the end of this round.
                represented->Representation = positionable->Representation;
                represented->ItIsCreated = true;
                entity = represented.Get();
            }
            entity->Type = place.Type;
            world->AddEntity(entity.Get());
        }
        for (const FILTER &test : filters)
        {
            VIRTUAL_QUERY_FILTER filter;
            filter.TypeMask = test.TypeMask;
            filter.TypeValue = test.TypeValue;
            const std::string expected = FindNamesInSphereOneByOne(*world, sphere, filter);
            EXPECT_EQ(FindNamesInSphere(*world, sphere, filter), expected)
                << count << " entities, mask " << test.TypeMask << ", value " << test.TypeValue;
            VisitLog.clear();
            world->VisitEntities(nullptr, RecordVisit, sphere, filter);
            EXPECT_EQ(VisitLog, expected) << count << " entities, mask " << test.TypeMask;
        }
        // The first nine characters are "entity_0 " with its blank. That entity touches the sphere
        // exactly, so the check ties the result to a known answer and not just to the other
        // computation.
        EXPECT_EQ(FindNamesInSphere(*world, sphere, VIRTUAL_QUERY_FILTER{}).substr(0, 9), "entity_0 ")
            << "touching counts";
        world->RemoveAllEntities();
    }
}

TEST_F(VirtualWorldTest, SphereQueriesAcrossManyEntitiesAnswerWhatEachEntityAnswers)
{
    // Tables of up to seventy entities, so that a walk crosses many batches of four and the
    // blocks it tests ahead: positionables inside and outside the sphere, typed on a pattern,
    // with no positionable, a positionable without graphic object or an entity that is no
    // positionable set at the places of the case. Every query form answers what the entities
    // answer one by one, in table order.
    struct CASE
    {
        const char *Name;
        // The counts sit around multiples of sixteen and four, where a walk passes from whole
        // blocks to single entities.
        INT32 Count;
        // Places of entities that are no positionable (a represented one) and of positionables
        // without graphic object; -1 ends each list.
        INT32 RepresentedPlaces[4];
        // Reading stops at -1, so at most three places fit in a list.
        INT32 BarePlaces[4];
    };
    // Places 15 and 16 are the last of the first block of sixteen and the first of the second.
    // Seventy leaves two entities after seventeen batches of four. In {-1} the remaining elements
    // are 0, which the leading -1 keeps from being read as place 0.
    const CASE cases[] = {
        {"fifteen positionables", 15, {-1}, {-1}},
        {"sixteen positionables", 16, {-1}, {-1}},
        {"seventeen positionables", 17, {-1}, {-1}},
        {"a represented entity opens the second block", 33, {16, -1}, {-1}},
        {"a represented entity closes the first block", 40, {15, -1}, {-1}},
        {"odd places in later blocks", 47, {21, 38, 46, -1}, {5, 30, -1}},
        {"a bare positionable last", 64, {3, -1}, {63, -1}},
        {"seventy with a partial last batch", 70, {0, 34, 69, -1}, {17, 52, -1}},
    };
    const GEOMETRIC_SPHERE sphere(MATH_VECTOR_3(0, 0, 0), 4.0f);
    struct FILTER
    {
        UINT32 TypeMask;
        UINT32 TypeValue;
    };
    const FILTER filters[] = {{0, 0}, {1, 1}, {3, 2}};
    // Taking the array by reference keeps its length of four, which the range loop needs.
    const auto is_listed = [](const INT32(&places)[4], INT32 index)
    {
        for (const INT32 place : places)
        {
            if (place < 0)
                return false;
            if (place == index)
                return true;
        }
        return false;
    };
    for (const CASE &test : cases)
    {
        COUNTED_REF_TO_<VIRTUAL_WORLD> world(new VIRTUAL_WORLD);
        world->MakeCurrent();
        for (INT32 index = 0; index < test.Count; ++index)
        {
            const std::string name = "entity_" + std::to_string(index);
            COUNTED_REF_TO_<VIRTUAL_POSITIONABLE> positionable = MakePositionable(name.c_str(), true);
            // Inside and outside alternate on a pattern that is not a multiple of four.
            const REAL32 x = index % 7 < 4 ? REAL32(index % 5) : 5.5f + REAL32(index % 3);
            // The radii add up to 5. The nearer group is at most 4 along X and 1 along Z, about
            // 4.12 away, and so inside; the farther group starts at 5.5 and is outside.
            positionable->Representation->GraphicObject->SetBoundingSphere(
                GEOMETRIC_SPHERE(MATH_VECTOR_3(x, 0, REAL32(index % 2)), 1.0f));
            VIRTUAL_ENTITY_REF entity(positionable.Get());
            if (is_listed(test.BarePlaces, index))
                positionable->Representation->GraphicObject = nullptr;
            if (is_listed(test.RepresentedPlaces, index))
            {
                COUNTED_REF_TO_<REPRESENTED_ENTITY> represented(new REPRESENTED_ENTITY);
                represented->Name = PRIMITIVE_NAME(name.c_str());
                represented->Representation = positionable->Representation;
                represented->ItIsCreated = true;
                entity = represented.Get();
            }
            // The types 0, 1, 2 repeat with period three, out of step with the batches of four and
            // with the period of seven of the positions.
            entity->Type = UINT32(index % 3);
            world->AddEntity(entity.Get());
        }
        for (const FILTER &filter_case : filters)
        {
            VIRTUAL_QUERY_FILTER filter;
            filter.TypeMask = filter_case.TypeMask;
            filter.TypeValue = filter_case.TypeValue;
            const std::string expected = FindNamesInSphereOneByOne(*world, sphere, filter);
            // Without a match, a query that finds nothing would pass every comparison below.
            ASSERT_FALSE(expected.empty()) << test.Name;
            // Twice: the second query reads the records the first one made.
            for (INT32 round = 0; round < 2; ++round)
                EXPECT_EQ(FindNamesInSphere(*world, sphere, filter), expected)
                    << test.Name << ", mask " << filter.TypeMask << ", round " << round;
            VisitLog.clear();
            world->VisitEntities(nullptr, RecordVisit, sphere, filter);
            EXPECT_EQ(VisitLog, expected) << test.Name << ", mask " << filter.TypeMask;
        }
        world->RemoveAllEntities();
    }
}

TEST_F(VirtualWorldTest, SphereQueriesSeeEveryChangeSinceTheLastQuery)
{
    // The world remembers which of its entities are positionables between queries: after each
    // change below the query answers what the entities answer one by one, and something else
    // than before the change.
    const GEOMETRIC_SPHERE sphere(MATH_VECTOR_3(0, 0, 0), 2.0f);
    // With a radius of 1 against 2, the first position lies within the reach of 3 and the second
    // far beyond it.
    const MATH_VECTOR_3 inside(1, 0, 0), outside(30, 0, 0);
    struct CASE
    {
        const char *Name;
        // A plain function pointer, so the lambdas of the cases can't capture anything.
        void (*Change)(VIRTUAL_WORLD &world, VIRTUAL_QUERY_FILTER &filter);
    };
    // Static, like the next one, because the lambdas of the cases can use static locals without
    // capturing them.
    static const auto place = [](VIRTUAL_ENTITY &entity, const MATH_VECTOR_3 &center)
    { entity.GetRepresentation()->GraphicObject->SetBoundingSphere(GEOMETRIC_SPHERE(center, 1.0f)); };
    static const auto make = [](const char *name, const MATH_VECTOR_3 &center)
    {
        COUNTED_REF_TO_<VIRTUAL_POSITIONABLE> positionable = MakePositionable(name, true);
        positionable->Representation->GraphicObject->SetBoundingSphere(GEOMETRIC_SPHERE(center, 1.0f));
        return positionable;
    };
    // Each change meets the same table: "first" at place 0 inside the sphere, "second" at 1
    // outside, "plain" at 2 without a representation and "third" at 3 inside. Starting from "first
    // third ", each one has to bring an entity in, take one out or both.
    const CASE cases[] = {
        {"a sphere moves in", [](VIRTUAL_WORLD &world, VIRTUAL_QUERY_FILTER &)
         { place(*world.EntityTable[1], MATH_VECTOR_3(0, 1, 0)); }},
        {"a sphere moves out", [](VIRTUAL_WORLD &world, VIRTUAL_QUERY_FILTER &)
         { place(*world.EntityTable[0], MATH_VECTOR_3(0, 40, 0)); }},
        {"a representation is replaced",
         [](VIRTUAL_WORLD &world, VIRTUAL_QUERY_FILTER &) {
             // The spare positionable goes at the end of the statement; the entity's reference
             // keeps the representation alive.
             world.EntityTable[1]->SetRepresentation(
                 make("spare", MATH_VECTOR_3(0, 0, 1))->Representation.Get());
         }},
        {"a representation is dropped", [](VIRTUAL_WORLD &world, VIRTUAL_QUERY_FILTER &)
         { world.EntityTable[0]->SetRepresentation(nullptr); }},
        {"a graphic object is replaced",
         [](VIRTUAL_WORLD &world, VIRTUAL_QUERY_FILTER &)
         {
             // The representation stays the same and only the object inside it changes, so a
             // record keyed on the representation alone would miss this.
             world.EntityTable[1]->GetRepresentation()->GraphicObject =
                 make("spare", MATH_VECTOR_3(0, 0, 1))->Representation->GraphicObject;
         }},
        {"a graphic object is dropped", [](VIRTUAL_WORLD &world, VIRTUAL_QUERY_FILTER &)
         { world.EntityTable[0]->GetRepresentation()->GraphicObject = nullptr; }},
        {"a representation takes another's graphic object",
         [](VIRTUAL_WORLD &world, VIRTUAL_QUERY_FILTER &)
         {
             // Both entities now share one graphic object, so "second" is found through the sphere
             // of "third".
             world.EntityTable[1]->GetRepresentation()->GraphicObject =
                 world.EntityTable[3]->GetRepresentation()->GraphicObject;
         }},
        {"an entity is removed", [](VIRTUAL_WORLD &world, VIRTUAL_QUERY_FILTER &)
         { world.RemoveEntity(world.EntityTable[0].Get()); }},
        {"an entity is added", [](VIRTUAL_WORLD &world, VIRTUAL_QUERY_FILTER &)
         { world.AddEntity(make("added", MATH_VECTOR_3(0, 0, 1)).Get()); }},
        {"the table is written directly", [](VIRTUAL_WORLD &world, VIRTUAL_QUERY_FILTER &)
         { world.EntityTable[2] = make("written", MATH_VECTOR_3(0, 0, 1)).Get(); }},
        {"the last place of four is written directly", [](VIRTUAL_WORLD &world, VIRTUAL_QUERY_FILTER &)
         { world.EntityTable[3] = make("written", MATH_VECTOR_3(0, 40, 0)).Get(); }},
        {"a released positionable's place goes to a plain entity",
         [](VIRTUAL_WORLD &world, VIRTUAL_QUERY_FILTER &)
         {
             // A plain entity without a representation takes the place, so a record that still
             // treats place 0 as a positionable would be wrong.
             VIRTUAL_ENTITY_REF successor(new VIRTUAL_ENTITY);
             successor->Name = PRIMITIVE_NAME("successor");
             world.EntityTable[0] = successor;
         }},
        {"a type changes",
         [](VIRTUAL_WORLD &world, VIRTUAL_QUERY_FILTER &filter)
         {
             // Mask 1 with value 0 accepts even types, so "first", now of type 1, drops out.
             filter.TypeMask = 1;
             filter.TypeValue = 0;
             world.EntityTable[0]->Type = 1;
         }},
        {"the worlds are exchanged",
         [](VIRTUAL_WORLD &world, VIRTUAL_QUERY_FILTER &)
         {
             COUNTED_REF_TO_<VIRTUAL_WORLD> other(new VIRTUAL_WORLD);
             other->AddEntity(make("stranger", MATH_VECTOR_3(0, 0, 1)).Get());
             // The contents change places while the caller keeps the same world object, which from
             // here on holds "stranger". The former entities go with the other world.
             world.Exchange(*other);
         }},
    };
    for (const CASE &test : cases)
    {
        COUNTED_REF_TO_<VIRTUAL_WORLD> world(new VIRTUAL_WORLD);
        world->AddEntity(make("first", inside).Get());
        world->AddEntity(make("second", outside).Get());
        COUNTED_REF_TO_<TEST_ENTITY> plain(new TEST_ENTITY);
        plain->Name = PRIMITIVE_NAME("plain");
        world->AddEntity(plain.Get());
        world->AddEntity(make("third", inside).Get());
        VIRTUAL_QUERY_FILTER filter;
        // This query does more than confirm the start: it has the world make its records, which
        // the change then has to outdate.
        const std::string before = FindNamesInSphere(*world, sphere, filter);
        ASSERT_EQ(before, "first third ") << test.Name;

        test.Change(*world, filter);
        const std::string after = FindNamesInSphere(*world, sphere, filter);
        EXPECT_EQ(after, FindNamesInSphereOneByOne(*world, sphere, filter)) << test.Name;
        // Makes sure that the change shows in the answer; equal texts would let an outdated record
        // pass unseen.
        EXPECT_NE(after, before) << test.Name;
        VisitLog.clear();
        world->VisitEntities(nullptr, RecordVisit, sphere, filter);
        EXPECT_EQ(VisitLog, after) << test.Name;
        VIRTUAL_ENTITY_LINK nearest;
        world->FindNearestEntity(nearest, sphere, filter);
        // The nearest search has to agree with the full query on whether there is anything to
        // find.
        EXPECT_EQ(nearest.Get() == nullptr, after.empty()) << test.Name;
        world->RemoveAllEntities();
    }
}

namespace
{
// Removes the entity after the visited one from the current world, then records the visit.
void RemoveNextAndRecordVisit(META_OBJECT *receiver, VIRTUAL_ENTITY &entity)
{
    // The visitor is not told which world is being walked, so the test has to make that world
    // current first.
    VIRTUAL_WORLD &world = *VIRTUAL_WORLD::GetInstance();
    // The bound leaves the last entity out, as nothing follows it to remove.
    for (INT32 index = 0; index + 1 < world.EntityTable.GetItemCount(); ++index)
    {
        if (world.EntityTable[index].Get() == &entity)
        {
            world.RemoveEntity(world.EntityTable[index + 1].Get());
            // The table has just been shortened, so the loop stops instead of going on with old
            // places.
            break;
        }
    }
    RecordVisit(receiver, entity);
}
} // namespace

TEST_F(VirtualWorldTest, SphereVisitsFollowTheTableAsTheVisitorChangesIt)
{
    // Each visit removes the next entity of the table: the walk goes on from the visited place
    // in the table as it now stands, so every other entity in the sphere is visited, and a
    // later query over the shortened table finds only those left.
    COUNTED_REF_TO_<VIRTUAL_WORLD> world(new VIRTUAL_WORLD);
    world->MakeCurrent();
    for (INT32 index = 0; index < 7; ++index)
    {
        COUNTED_REF_TO_<VIRTUAL_POSITIONABLE> positionable =
            MakePositionable(("entity_" + std::to_string(index)).c_str(), true);
        positionable->Representation->GraphicObject->SetBoundingSphere(
            GEOMETRIC_SPHERE(MATH_VECTOR_3(REAL32(index), 0, 0), 1.0f));
        world->AddEntity(positionable.Get());
    }
    const GEOMETRIC_SPHERE sphere(MATH_VECTOR_3(0, 0, 0), 100.0f);
    VIRTUAL_ENTITY_LINK_ARRAY found;
    // Has the world make its records for all seven entities, which the removals during the visit
    // then outdate.
    EXPECT_FALSE(world->FindEntities(found, sphere, VIRTUAL_QUERY_FILTER{}));
    EXPECT_EQ(found.GetItemCount(), 7);
    VisitLog.clear();
    world->VisitEntities(nullptr, RemoveNextAndRecordVisit, sphere, VIRTUAL_QUERY_FILTER{});
    // Visiting 0 removes 1, visiting 2 removes 3 and visiting 4 removes 5, while 6 has no
    // successor. The four visited are also the four that stay.
    EXPECT_EQ(VisitLog, "entity_0 entity_2 entity_4 entity_6 ");
    EXPECT_EQ(GetEntityNames(world->EntityTable), VisitLog);
    EXPECT_EQ(FindNamesInSphere(*world, sphere, VIRTUAL_QUERY_FILTER{}), VisitLog);
    world->RemoveAllEntities();
}

namespace
{
// Every drawn node and solid object a pose test made, whether an entity still holds it or not.
struct POSE_PARTS_LOG
{
    // Counted references, so parts an entity has given up stay alive and can still be checked.
    // Parts are described in the order they were logged.
    std::vector<SPATIAL_DYNAMIC_HIERARCHY_NODE_REF> Nodes;
    std::vector<SOLID_CONTROLLABLE_OBJECT_REF> Solids;

    // A created positionable of the name with both parts, its initial position at x; its parts
    // are logged.
    COUNTED_REF_TO_<VIRTUAL_POSITIONABLE> Make(const char *name, REAL32 x)
    {
        COUNTED_REF_TO_<VIRTUAL_POSITIONABLE> positionable = MakePositionable(name, true);
        // Set on the entity only; nothing is written into the node or the solid object here.
        positionable->Pose.Position = MATH_VECTOR_3(x, 0, 0);
        Log(*positionable->Representation);
        return positionable;
    }
    // Logs the representation's node and solid object.
    void Log(VIRTUAL_DYNAMIC_OBJECT &representation)
    {
        // Takes the transform root node the graphic object has at this moment. A node put in later
        // has to be logged by the test itself.
        Nodes.push_back(
            SPATIAL_DYNAMIC_HIERARCHY_NODE_REF(representation.GraphicObject->TransformRootNode.Get()));
        Solids.push_back(SOLID_CONTROLLABLE_OBJECT_REF(representation.SolidObject.Get()));
    }
    // Moves every logged node and solid object off any pose a hook writes.
    void Unsettle() const
    {
        // None of the tests starts an entity at 7, so a part that still reads 7 afterwards was not
        // written.
        for (const SPATIAL_DYNAMIC_HIERARCHY_NODE_REF &node : Nodes)
            node->Translation.SetValue(MATH_VECTOR_3(7, 7, 7));
        for (const SOLID_CONTROLLABLE_OBJECT_REF &solid : Solids)
            solid->SetPosition(MATH_VECTOR_3(7, 7, 7));
    }
    // The x of every logged node's translation, then of every logged solid object's position.
    std::string Describe() const
    {
        std::string description;
        for (const SPATIAL_DYNAMIC_HIERARCHY_NODE_REF &node : Nodes)
            description += std::to_string(node->Translation.GetValue().X) + " ";
        // The slash parts nodes from solid objects, so a value missing on one side can't be made
        // up for by the other.
        description += "/ ";
        for (const SOLID_CONTROLLABLE_OBJECT_REF &solid : Solids)
            description += std::to_string(solid->GetPosition().X) + " ";
        return description;
    }
};

// Describes the logged parts after the walk, then after each entity's own hook one by one, both
// from unsettled parts.
template <typename WALK, typename HOOK>
void DescribeWalkAndHooks(VIRTUAL_WORLD &world, const POSE_PARTS_LOG &log, std::string &after_walk,
                          std::string &after_hooks, WALK walk, HOOK hook)
{
    // Done before each of the two runs, so that values left by the walk can't pass for the work of
    // the hooks.
    log.Unsettle();
    walk(world);
    after_walk = log.Describe();
    log.Unsettle();
    // Calls the hooks on the table as it stands after the walk, which is the state the walk has to
    // match.
    for (INT32 index = 0; index < world.EntityTable.GetItemCount(); ++index)
        hook(*world.EntityTable[index]);
    after_hooks = log.Describe();
}
} // namespace

TEST_F(VirtualWorldTest, UpdatesAndResetsReachTheCurrentPartsAfterEveryChange)
{
    // The world keeps each positionable's parts between walks: after each change below an update
    // and a reset write exactly what the entities' own hooks write one by one, and nothing into
    // the parts an entity gave up.
    struct CASE
    {
        const char *Name;
        void (*Change)(VIRTUAL_WORLD &world, POSE_PARTS_LOG &log);
    };
    // Names the return type because a lambda would otherwise return a copy instead of the
    // reference the cases assign through.
    static const auto representation_of = [](VIRTUAL_WORLD &world, INT32 index) -> VIRTUAL_DYNAMIC_OBJECT &
    { return *world.EntityTable[index]->GetRepresentation(); };
    // The worlds start with "first", "second" and "third" at places 0 to 2. Each case changes one
    // link from world to entity, representation, graphic object, node or solid object, any of
    // which the world may have remembered.
    const CASE cases[] = {
        {"nothing changes", [](VIRTUAL_WORLD &, POSE_PARTS_LOG &) {}},
        {"a representation is replaced", [](VIRTUAL_WORLD &world, POSE_PARTS_LOG &log)
         { world.EntityTable[0]->SetRepresentation(log.Make("spare", 5)->Representation.Get()); }},
        {"a representation is dropped",
         [](VIRTUAL_WORLD &world, POSE_PARTS_LOG &) { world.EntityTable[1]->SetRepresentation(nullptr); }},
        {"a graphic object is replaced",
         [](VIRTUAL_WORLD &world, POSE_PARTS_LOG &log) {
             // Log.Make records the spare's node and solid object, so the comparison covers the
             // new parts as well as the ones given up.
             representation_of(world, 0).GraphicObject = log.Make("spare", 5)->Representation->GraphicObject;
         }},
        {"a representation takes another's graphic object", [](VIRTUAL_WORLD &world, POSE_PARTS_LOG &)
         { representation_of(world, 0).GraphicObject = representation_of(world, 2).GraphicObject; }},
        {"a transform root node is replaced",
         [](VIRTUAL_WORLD &world, POSE_PARTS_LOG &log)
         {
             SPATIAL_DYNAMIC_HIERARCHY_NODE_REF node(new SPATIAL_DYNAMIC_HIERARCHY_NODE);
             // Logged by hand, since this node was not made through Make. Without it neither
             // Unsettle nor Describe would touch the new node.
             log.Nodes.push_back(node);
             representation_of(world, 1).GraphicObject->SetTransformRootNode(node.Get());
         }},
        {"a solid object is replaced",
         [](VIRTUAL_WORLD &world, POSE_PARTS_LOG &log)
         {
             SOLID_CONTROLLABLE_OBJECT_REF solid(new SOLID_CONTROLLABLE_OBJECT);
             // As with the node, the new solid object has to be logged to be compared.
             log.Solids.push_back(solid);
             representation_of(world, 2).SolidObject = solid.Get();
         }},
        {"a solid object is dropped",
         [](VIRTUAL_WORLD &world, POSE_PARTS_LOG &) { representation_of(world, 0).SolidObject = nullptr; }},
        {"an entity is removed",
         [](VIRTUAL_WORLD &world, POSE_PARTS_LOG &) { world.RemoveEntity(world.EntityTable[0].Get()); }},
        {"an entity is added",
         [](VIRTUAL_WORLD &world, POSE_PARTS_LOG &log) { world.AddEntity(log.Make("added", 5).Get()); }},
        {"the table is written directly", [](VIRTUAL_WORLD &world, POSE_PARTS_LOG &log)
         { world.EntityTable[1] = log.Make("written", 5).Get(); }},
        {"a place goes to an entity with its own hooks",
         [](VIRTUAL_WORLD &world, POSE_PARTS_LOG &log)
         {
             // The hooks of this entity write no pose, so its parts have to stay at 7. A walk that
             // wrote straight into the parts without calling the hooks would move them.
             COUNTED_REF_TO_<TEST_ENTITY> hooked(new TEST_ENTITY);
             hooked->SetRepresentation(log.Make("spare", 5)->Representation.Get());
             world.EntityTable[2] = hooked.Get();
         }},
        {"the worlds are exchanged",
         [](VIRTUAL_WORLD &world, POSE_PARTS_LOG &log)
         {
             COUNTED_REF_TO_<VIRTUAL_WORLD> other(new VIRTUAL_WORLD);
             other->AddEntity(log.Make("stranger", 5).Get());
             // The former entities leave with the other world, but the log keeps their parts,
             // which then have to stay untouched.
             world.Exchange(*other);
         }},
    };
    for (const CASE &test : cases)
    {
        // Made before the world and so destroyed after it.
        POSE_PARTS_LOG log;
        COUNTED_REF_TO_<VIRTUAL_WORLD> world(new VIRTUAL_WORLD);
        world->AddEntity(log.Make("first", 1).Get());
        world->AddEntity(log.Make("second", 2).Get());
        world->AddEntity(log.Make("third", 3).Get());
        // The update and the reset have the world gather each positionable's parts, so the change
        // that follows meets records already made.
        world->Update(0.1f);
        world->ResetEntities();
        // The comma operator unsettles first and describes second, which gives the text of the
        // parts made so far with every x at 7.
        const std::string unsettled = (log.Unsettle(), log.Describe());

        test.Change(*world, log);
        std::string after_walk, after_hooks;
        DescribeWalkAndHooks(
            *world, log, after_walk, after_hooks, [](VIRTUAL_WORLD &walked) { walked.Update(0.1f); },
            [](VIRTUAL_ENTITY &entity) { entity.Update(0.1f); });
        // Equal texts mean that the walk wrote the same parts as the single hooks and left the
        // same ones alone.
        EXPECT_EQ(after_walk, after_hooks) << test.Name << ": update";
        EXPECT_NE(after_walk, unsettled) << test.Name << ": update";
        DescribeWalkAndHooks(
            *world, log, after_walk, after_hooks, [](VIRTUAL_WORLD &walked) { walked.ResetEntities(); },
            [](VIRTUAL_ENTITY &entity) { entity.Reset(); });
        EXPECT_EQ(after_walk, after_hooks) << test.Name << ": reset";
        EXPECT_NE(after_walk, unsettled) << test.Name << ": reset";
        world->RemoveAllEntities();
    }
}

namespace
{
// A positionable whose update removes the next entity of the current world, or adds one at
// its end, before updating as any positionable does.
class TEST_TABLE_CHANGER : public VIRTUAL_POSITIONABLE
{
public:
    // Keeps a reference to the log, which has to outlive the entity.
    explicit TEST_TABLE_CHANGER(POSE_PARTS_LOG &log, bool it_adds) : Log(log), ItAdds(it_adds) {}
    void Update(REAL32 step) override
    {
        VIRTUAL_WORLD &world = *VIRTUAL_WORLD::GetInstance();
        // The table may move to a larger block here while the world is still walking it. That is
        // the situation the test is after.
        if (ItAdds)
            world.AddEntity(Log.Make("added", 9).Get());
        // The loop is skipped altogether when adding. When removing, the last entity has no
        // successor and nothing happens.
        for (INT32 index = 0; !ItAdds && index + 1 < world.EntityTable.GetItemCount(); ++index)
        {
            if (world.EntityTable[index].Get() == this)
            {
                world.RemoveEntity(world.EntityTable[index + 1].Get());
                break;
            }
        }
        // Called after the table has changed, so the entity's own parts are still written although
        // its surroundings moved.
        VIRTUAL_POSITIONABLE::Update(step);
    }

private:
    POSE_PARTS_LOG &Log;
    bool ItAdds;
};
} // namespace

TEST_F(VirtualWorldTest, AnUpdateFollowsTheTableAsAHookChangesIt)
{
    // The changer removes the entity after it, which the update then skips; the adder's new
    // entity is updated in the same walk.
    for (const bool it_adds : {false, true})
    {
        POSE_PARTS_LOG log;
        COUNTED_REF_TO_<VIRTUAL_WORLD> world(new VIRTUAL_WORLD);
        // The changer reaches the world through GetInstance, so this one has to be current.
        world->MakeCurrent();
        world->AddEntity(log.Make("first", 1).Get());
        COUNTED_REF_TO_<TEST_TABLE_CHANGER> changer(new TEST_TABLE_CHANGER(log, it_adds));
        // The changer borrows the representation of a logged positionable, which gives it the
        // second place in the log.
        changer->SetRepresentation(log.Make("changer", 2)->Representation.Get());
        changer->Name = PRIMITIVE_NAME("changer");
        changer->ItIsCreated = true;
        world->AddEntity(changer.Get());
        world->AddEntity(log.Make("second", 3).Get());
        world->AddEntity(log.Make("third", 4).Get());
        world->ResetEntities();
        // Unsettled after the reset, so a zero in the result can only come from the update.
        log.Unsettle();
        world->Update(0.1f);
        // The nodes in the order made: first, changer, second, third, then the added one.
        const std::string expected = it_adds ? "0.000000 0.000000 0.000000 0.000000 0.000000 "
                                             : "0.000000 0.000000 7.000000 0.000000 ";
        // Compares the leading part only, which holds the nodes; the solid objects after the slash
        // are left out. The 7 in the removing case belongs to "second", taken out before its turn.
        EXPECT_EQ(log.Describe().substr(0, expected.size()), expected) << (it_adds ? "adds" : "removes");
        EXPECT_EQ(GetEntityNames(world->EntityTable),
                  it_adds ? "first changer second third added " : "first changer third ");
        world->RemoveAllEntities();
    }
}

TEST_F(VirtualWorldTest, HolderArraysDoubleTheirBlocksAndKeepTheirItems)
{
    // Appended one by one, a link array takes a new block only when full, twice the size of
    // the last; its items survive every move. An emptied array gives its block back.
    COUNTED_REF_TO_<VIRTUAL_POSITIONABLE> entities[3] = {
        MakePositionable("a", false), MakePositionable("b", false), MakePositionable("c", false)};
    VIRTUAL_ENTITY_LINK_ARRAY links;
    std::vector<std::pair<INT32, INT32>> steps;
    for (INT32 count = 1; count <= 1000; ++count)
    {
        const void *old_block = links.GetItemArray();
        links.AppendItem(VIRTUAL_ENTITY_LINK(entities[count % 3].Get()));
        // A changed address stands for a new block, so the list records only the counts at which
        // the array grew.
        if (links.GetItemArray() != old_block)
            steps.push_back({count, links.GetCurrentCapacity()});
    }
    // Growth happens at 1 and then whenever the count passes a power of two. The block of 1024
    // taken at the 513th item lasts until 1000.
    EXPECT_EQ(steps, (std::vector<std::pair<INT32, INT32>>{{1, 1},
                                                           {2, 2},
                                                           {3, 4},
                                                           {5, 8},
                                                           {9, 16},
                                                           {17, 32},
                                                           {33, 64},
                                                           {65, 128},
                                                           {129, 256},
                                                           {257, 512},
                                                           {513, 1024}}));
    // Item i was appended at count i + 1, hence the shifted remainder.
    for (INT32 index = 0; index < links.GetItemCount(); ++index)
        ASSERT_EQ(links[index].Get(), entities[(index + 1) % 3].Get()) << index;
    // A count set past twice the block takes exactly that count.
    links.SetItemCount(3000);
    // Doubling 1024 would give 2048, which is too small for 3000, so the count itself becomes the
    // capacity.
    EXPECT_EQ(links.GetCurrentCapacity(), 3000);
    // The last item appended before the growth: 1000 % 3 = 1.
    EXPECT_EQ(links[999].Get(), entities[1].Get());

    VIRTUAL_ENTITY_REF_ARRAY references;
    // Taken as the base, so the checks don't depend on who else holds the entity.
    const INT32 held = entities[0]->GetReferenceCount();
    for (INT32 count = 0; count < 100; ++count)
        references.AppendItem(VIRTUAL_ENTITY_REF(entities[0].Get()));
    EXPECT_EQ(entities[0]->GetReferenceCount(), held + 100);
    references.SetItemCount(10);
    // Shrinking destroys the 90 items at the end, and each gives its reference back.
    EXPECT_EQ(entities[0]->GetReferenceCount(), held + 10);
    EXPECT_EQ(references.GetCurrentCapacity(), 128) << "the block is kept until emptied";
    references.SetEmpty();
    // Emptying frees the block itself, unlike the shrinking above.
    EXPECT_EQ(references.GetItemArray(), nullptr);
    EXPECT_EQ(entities[0]->GetReferenceCount(), held);
}

TEST_F(VirtualWorldTest, TheCallerlessOperationsBehave)
{
    COUNTED_REF_TO_<VIRTUAL_WORLD> world(new VIRTUAL_WORLD);
    EXPECT_FALSE(world->AddModel(PRIMITIVE_TEXT("settings.cfg")));
    EXPECT_FALSE(world->AddModel(GetPath("absent")));
    EXPECT_EQ(world->EntityTable.GetItemCount(), 0);

    VIRTUAL_CONTACT_RECORD record;
    // Starts with another value, so the check below shows that the cast overwrites the record even
    // when it hits nothing.
    record.Distance = 1.0f;
    EXPECT_FALSE(
        world->CastSegment(record, GEOMETRIC_SEGMENT{{0, 0, 0}, {1, 0, 0}}, VIRTUAL_CONTACT_FILTER()));
    // The largest finite single precision number, so any real distance compares as nearer.
    EXPECT_EQ(record.Distance, 3.4028235e38f);
    EXPECT_EQ(record.Normal, MATH_VECTOR_3(0, 0, 0));

    COUNTED_REF_TO_<VIRTUAL_CHARACTER> character(new VIRTUAL_CHARACTER);
    character->SetRepresentation(MakePositionable("looker", true)->Representation.Get());
    // The character looks along Z from the origin.
    EXPECT_TRUE(world->IsInLineOfSight(*character, MATH_VECTOR_3(0, 0, 5), 0.1f, VIRTUAL_CONTACT_FILTER()));
    // The target lies 45 degrees off the view direction, about 0.785 radians. A limit of 0.8
    // therefore admits it, and the 0.7 below does not.
    EXPECT_TRUE(world->IsInLineOfSight(*character, MATH_VECTOR_3(1, 0, 1), 0.8f, VIRTUAL_CONTACT_FILTER()));
    EXPECT_FALSE(world->IsInLineOfSight(*character, MATH_VECTOR_3(1, 0, 1), 0.7f, VIRTUAL_CONTACT_FILTER()));

    COUNTED_REF_TO_<VIRTUAL_POSITIONABLE> both = MakePositionable("both", true);
    both->SetPose(MATH_POSE(MATH_VECTOR_3(1, 2, 3), MATH_ROTATION()));
    // Moves the solid object away from the graphic one, so the dump shows that each line is read
    // from its own part.
    both->Representation->SolidObject->SetPosition(MATH_VECTOR_3(4, 5, 6));
    world->AddEntity(both.Get());
    // Without a solid object this entity gives one line, which makes three lines in all.
    world->AddEntity(MakePositionable("drawn", false).Get());
    Diagnostics.Clear();
    world->DumpRepresentations();
    // The angles as the Euler form gives them (a zero may carry its sign).
    MATH_EULER identity;
    identity.SetFromRotation(MATH_ROTATION());
    char angles[96];
    // Built with the same conversion the dump is expected to use, so a negative zero prints alike
    // on both sides.
    std::snprintf(angles, sizeof(angles), " O:%f, %f, %f\n", identity.X, identity.Y, identity.Z);
    EXPECT_EQ(Diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log),
              std::string("graphic_object:P:1.000000, 2.000000, 3.000000") + angles +
                  "solid_object:P:4.000000, 5.000000, 6.000000" + angles +
                  "graphic_object:P:0.000000, 0.000000, 0.000000" + angles);

    // A new solid world has to be in place afterwards, and the graphic world is expected to have
    // no zones.
    world->ReplaceSolidWorld();
    EXPECT_FALSE(world->SolidWorld.IsNull());
    EXPECT_EQ(world->GraphicWorld->GetStaticWorld().ZoneTable.GetItemCount(), 0);
}

TEST_F(VirtualWorldTest, ALevelAttachesItsCameraAndUpdatesIt)
{
    // With false, the level makes no camera and leaves the render target's stack empty.
    COUNTED_REF_TO_<VIRTUAL_LEVEL> bare(new VIRTUAL_LEVEL(false));
    EXPECT_TRUE(bare->Camera.IsNull());
    EXPECT_EQ(RenderTarget.GetTopCamera(), nullptr);

    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> earlier(new SPATIAL_PERSPECTIVE_CAMERA);
    RenderTarget.PushCamera(earlier.Get());
    COUNTED_REF_TO_<VIRTUAL_LEVEL> level(new VIRTUAL_LEVEL(true));
    ASSERT_FALSE(level->Camera.IsNull());
    // Index 0 means that one camera is on the stack, so the level's camera took the place of the
    // earlier one instead of going on top.
    EXPECT_EQ(RenderTarget.GetTopCameraIndex(), 0) << "the earlier camera is replaced";
    EXPECT_EQ(RenderTarget.GetTopCamera(), level->Camera->GetPerspectiveCamera());

    // Gives the level the camera its constructor left out and puts it in the place of the other
    // level's camera.
    bare->Initialize();
    ASSERT_FALSE(bare->Camera.IsNull());
    EXPECT_EQ(RenderTarget.GetTopCamera(), bare->Camera->GetPerspectiveCamera());
    EXPECT_EQ(RenderTarget.GetTopCameraIndex(), 0);

    level->Camera->EyePosition = MATH_VECTOR_3(1, 2, 3);
    // The switch is static, so it is turned back on right after the update to keep it from
    // reaching other tests.
    VIRTUAL_WORLD::ItUpdatesSolidWorld = false;
    level->Update(0.1f);
    VIRTUAL_WORLD::ItUpdatesSolidWorld = true;
    EXPECT_EQ(level->Camera->CurrentEyePosition, MATH_VECTOR_3(1, 2, 3))
        << "the camera updates with the switch off";
    level->Reset();
    // Resetting the level hands the eye position on to the render target.
    EXPECT_EQ(RenderTarget.EyePosition, MATH_VECTOR_3(1, 2, 3));

    COUNTED_REF_TO_<VIRTUAL_INPUT> input(new VIRTUAL_INPUT);
    level->SetInput(input.Get());
    EXPECT_EQ(level->Input.Get(), input.Get());
    bare->Exchange(*level);
    // After the exchange both levels hold the same camera, so for a level this is no plain swap of
    // the members.
    EXPECT_EQ(bare->Camera.Get(), level->Camera.Get());
    EXPECT_EQ(bare->Input.Get(), input.Get());
    // "bare" was the first world made here, and the exchange does not change which one is current.
    EXPECT_EQ(VIRTUAL_WORLD::GetInstance(), bare.Get());
    // Releases the test's own reference, the only one that kept the input alive. The link empties
    // itself instead of pointing at a released object.
    input.Reset();
    EXPECT_EQ(level->Input.Get(), nullptr) << "a weak link";
    // Empties the stack before the levels and the earlier camera go out of scope.
    while (RenderTarget.GetTopCamera() != nullptr)
        RenderTarget.PopCamera();

    for (const char *name :
         {"VIRTUAL_DISPLAY", "VIRTUAL_DISPLAY_LAYER", "VIRTUAL_APPLICATION_COMMAND_REF_ARRAY"})
    {
        META_TYPE_REF type;
        ASSERT_TRUE(META_TYPE_TABLE::GetInstance().FindType(META_TEXT(name), type)) << name;
        // These types are in the table and can be found by name, but they can't be made through
        // it: New answers null.
        EXPECT_EQ(type->New(), nullptr) << name;
    }
}
