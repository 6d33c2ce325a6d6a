/*
 * Runs a world: keeps its entities and sectors together with the graphic world that shows them and
 * the solid world that simulates them. AddEntity and RemoveEntity enter and withdraw both parts of
 * an entity; sectors do their work through them. Update advances the solid world and then the
 * entities. The frame walks and the sphere queries share one record per slot of the entity table,
 * telling whether the entity there is a positionable. A record is compared with the entity's
 * address before use and made again when they differ, so the table may change between walks.
 */
#include "WORLD/COMMON/VIRTUAL/virtual_world.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_collision_mesh.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_object_array.h"
#include "KERNEL/COMMON/MATH/math_euler.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_method_caller_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_configuration.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_object.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_region.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_world.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_world.h"
#include "PHYSICS/COMMON/SOLID/solid_controllable_object.h"
#include "PHYSICS/COMMON/SOLID/solid_region.h"
#include "PHYSICS/COMMON/SOLID/solid_static_object.h"
#include "WORLD/COMMON/VIRTUAL/virtual_character.h"
#include "WORLD/COMMON/VIRTUAL/virtual_positionable.h"
#include "WORLD/COMMON/VIRTUAL/virtual_region.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

// One switch for all worlds: while it is false, Update leaves the solid world standing and still
// updates the entities.
bool VIRTUAL_WORLD::ItUpdatesSolidWorld = true;

namespace
{
// The current world, by weak link.
COUNTED_LINK_TO_<VIRTUAL_WORLD> &GetCurrentWorldLink()
{
    // A local static is made at the first call, so a world built during static initialisation
    // already finds the link ready.
    static COUNTED_LINK_TO_<VIRTUAL_WORLD> current_world;
    return current_world;
}

// The graphic object of the entity's representation, null when there is none.
SPATIAL_DYNAMIC_OBJECT *GetGraphicObject(const VIRTUAL_ENTITY &entity)
{
    const VIRTUAL_DYNAMIC_OBJECT *representation = entity.GetRepresentation();
    return representation != nullptr ? representation->GraphicObject.Get() : nullptr;
}

// The solid object of the entity's representation, null when there is none.
SOLID_CONTROLLABLE_OBJECT *GetSolidObject(const VIRTUAL_ENTITY &entity)
{
    const VIRTUAL_DYNAMIC_OBJECT *representation = entity.GetRepresentation();
    return representation != nullptr ? representation->SolidObject.Get() : nullptr;
}

// Tells whether the graphic bounding sphere of the representation and the sphere overlap: the
// sum of the radii squared is at least the squared distance of the centres; touching counts.
inline bool OverlapsSphere(const VIRTUAL_DYNAMIC_OBJECT *representation, const GEOMETRIC_SPHERE &sphere)
{
    const SPATIAL_DYNAMIC_OBJECT *graphic_object =
        representation != nullptr ? representation->GraphicObject.Get() : nullptr;
    if (graphic_object == nullptr)
        return false;
    const GEOMETRIC_SPHERE &bounding_sphere = graphic_object->RootBoundingSphere.GetValue();
    const REAL32 radius_sum = bounding_sphere.Radius + sphere.Radius;
    // Comparing squares spares a square root: radii 1 and 2 with the centres 3 apart give 9 >= 9,
    // an overlap. A distance that is not a number makes the comparison false, which is what
    // UnreachableSphere relies on.
    return radius_sum * radius_sum >= (bounding_sphere.Center - sphere.Center).GetSquareLength();
}

// The batches of four a sphere walk that goes on past what it finds tests at once.
constexpr INT32 FOUND_BATCH_COUNT = 4;

// A sphere that no query overlaps: its centre is not a number, so no distance to it compares.
const GEOMETRIC_SPHERE UnreachableSphere(MATH_VECTOR_3(std::numeric_limits<REAL32>::quiet_NaN(),
                                                       std::numeric_limits<REAL32>::quiet_NaN(),
                                                       std::numeric_limits<REAL32>::quiet_NaN()),
                                         0.0f);

// The query sphere as the four-sphere test reads it: with SSE2 each of its components fills
// a register, made once for the whole walk.
class SPHERE_BATCH_QUERY
{
public:
    explicit SPHERE_BATCH_QUERY(const GEOMETRIC_SPHERE &query)
#if defined(__SSE2__)
        : X(_mm_set1_ps(query.Center.X)), Y(_mm_set1_ps(query.Center.Y)), Z(_mm_set1_ps(query.Center.Z)),
          Radius(_mm_set1_ps(query.Radius))
#else
        : Query(query)
#endif
    {
    }

    // Returns one bit per sphere, the first's lowest, set where the sphere and the query
    // overlap exactly as OverlapsSphere tells.
    UINT32 GetOverlapMask(const GEOMETRIC_SPHERE &first, const GEOMETRIC_SPHERE &second,
                          const GEOMETRIC_SPHERE &third, const GEOMETRIC_SPHERE &fourth) const
    {
#if defined(__SSE2__)
        // The centre and the radius are four floats in a row: loaded whole, turned into one
        // register per component, and worked lane by lane with the scalar test's operations in
        // its order.
        static_assert(offsetof(GEOMETRIC_SPHERE, Radius) ==
                      offsetof(GEOMETRIC_SPHERE, Center) + 3 * sizeof(REAL32));
        // Until the transposition each register holds one whole sphere, whatever its name says: x
        // is the first sphere's X, Y, Z and radius. Afterwards x holds the four X values, y the
        // four Y values, and so on, with lane 0 belonging to the first sphere.
        __m128 x = _mm_loadu_ps(&first.Center.X);
        __m128 y = _mm_loadu_ps(&second.Center.X);
        __m128 z = _mm_loadu_ps(&third.Center.X);
        __m128 radius = _mm_loadu_ps(&fourth.Center.X);
        _MM_TRANSPOSE4_PS(x, y, z, radius);
        const __m128 dx = _mm_sub_ps(x, X);
        const __m128 dy = _mm_sub_ps(y, Y);
        const __m128 dz = _mm_sub_ps(z, Z);
        const __m128 square_distance =
            _mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)), _mm_mul_ps(dz, dz));
        const __m128 radius_sum = _mm_add_ps(radius, Radius);
        // The comparison fills a lane with ones where it holds, and the move mask gathers the four
        // sign bits: a result of 5, binary 0101, means that the first and third spheres overlap
        // the query.
        return UINT32(_mm_movemask_ps(_mm_cmpge_ps(_mm_mul_ps(radius_sum, radius_sum), square_distance)));
#else
        const GEOMETRIC_SPHERE *const spheres[] = {&first, &second, &third, &fourth};
        UINT32 mask = 0;
        for (UINT32 lane = 0; lane < 4; ++lane)
        {
            // Same test and same bit order as the SSE2 branch; the two have to be changed
            // together, or the builds will find different entities.
            const REAL32 radius_sum = spheres[lane]->Radius + Query.Radius;
            if (radius_sum * radius_sum >= (spheres[lane]->Center - Query.Center).GetSquareLength())
                mask |= 1u << lane;
        }
        return mask;
#endif
    }

private:
#if defined(__SSE2__)
    __m128 X, Y, Z, Radius;
#else
    GEOMETRIC_SPHERE Query;
#endif
};

// Tells whether each of the four entities is the positionable entered at its place.
inline bool AreRecordedPositionables(const VIRTUAL_ENTITY_REF *entities, VIRTUAL_ENTITY *const *positionables)
{
#if defined(__SSE2__)
    // A reference is its target's address: two of them fill a register, compared as four halves.
    static_assert(sizeof(VIRTUAL_ENTITY_REF) == sizeof(VIRTUAL_ENTITY *));
    // SSE2 compares no 64-bit lanes, so each address is compared as two 32-bit halves. All 16
    // bytes of the combined result have to be ones, giving 0xFFFF, for all four addresses to
    // match. The place of an entity that is no positionable holds null and so never matches, which
    // sends its whole batch down the slower path.
    const __m128i first = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(entities)),
                                          _mm_loadu_si128(reinterpret_cast<const __m128i *>(positionables)));
    const __m128i second =
        _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(entities + 2)),
                        _mm_loadu_si128(reinterpret_cast<const __m128i *>(positionables + 2)));
    return _mm_movemask_epi8(_mm_and_si128(first, second)) == 0xFFFF;
#else
    // The single & evaluates all four comparisons and leaves one branch for the caller instead of
    // four.
    return (entities[0].Get() == positionables[0]) & (entities[1].Get() == positionables[1]) &
           (entities[2].Get() == positionables[2]) & (entities[3].Get() == positionables[3]);
#endif
}

// The bounding sphere of the positionable's graphic object; a sphere that no query overlaps
// without one. A positionable's queries are final: read without a virtual call.
inline const GEOMETRIC_SPHERE &GetPositionableSphere(const VIRTUAL_POSITIONABLE &positionable)
{
    const VIRTUAL_DYNAMIC_OBJECT *representation = positionable.GetRepresentation();
    const SPATIAL_DYNAMIC_OBJECT *graphic_object =
        representation != nullptr ? representation->GraphicObject.Get() : nullptr;
    return graphic_object != nullptr ? graphic_object->RootBoundingSphere.GetValue() : UnreachableSphere;
}

// Writes one pose line of DumpRepresentations.
void LogPoseLine(const char *part, const MATH_VECTOR_3 &position, const MATH_ROTATION &rotation)
{
    MATH_EULER euler;
    euler.SetFromRotation(rotation);
    LogFormat("%s:P:%f, %f, %f O:%f, %f, %f\n", part, position.X, position.Y, position.Z, euler.X, euler.Y,
              euler.Z);
}
} // namespace

VIRTUAL_WORLD::VIRTUAL_WORLD(bool it_initializes)
{
    // The first world built becomes the current one by itself; a later one does so only through
    // MakeCurrent or Exchange, or when the link is empty at that time.
    CheckFirstConstruction(this);
    if (GetCurrentWorldLink().Get() == nullptr)
        GetCurrentWorldLink().Assign(this);
    if (it_initializes)
    {
        // Overrides in a derived class are not reached from a constructor. A class that has its
        // own way of making these worlds passes false and calls Initialize once it is built.
        InitializeGraphicWorld();
        InitializeSolidWorld();
    }
}

VIRTUAL_WORLD::~VIRTUAL_WORLD()
{
    // Destroying a world that is not current must leave the current one in place, hence the
    // comparison.
    if (GetCurrentWorldLink().Get() == this)
        GetCurrentWorldLink().Reset();
    // The entities go first, while the solid and graphic worlds still exist. The records follow,
    // because their links keep the storage of the entities they name.
    EntityTable.SetItemCount(0);
    PositionableRecordArray.clear();
    PositionableArray.clear();
    SolidWorld.Reset();
    SectorTable.SetItemCount(0);
    GraphicWorld.Reset();
}

void VIRTUAL_WORLD::Exchange(VIRTUAL_WORLD &other)
{
    // This world becomes current before anything is exchanged. The records are not exchanged:
    // those that no longer fit the new entity table show it by their addresses and are made again
    // when next used.
    MakeCurrent();
    COUNTED_REF_TO_<GRAPHIC_WORLD> graphic_world = GraphicWorld;
    GraphicWorld = other.GraphicWorld;
    other.GraphicWorld = graphic_world;
    COUNTED_REF_TO_<SOLID_WORLD> solid_world = SolidWorld;
    SolidWorld = other.SolidWorld;
    other.SolidWorld = solid_world;
    VIRTUAL_ENTITY_REF_ARRAY entity_table;
    entity_table.CopyFrom(EntityTable);
    EntityTable.CopyFrom(other.EntityTable);
    other.EntityTable.CopyFrom(entity_table);
    PRIMITIVE_COUNTED_ARRAY_OF_<COUNTED_REF_TO_<VIRTUAL_SECTOR>> sector_table;
    sector_table.CopyFrom(SectorTable);
    SectorTable.CopyFrom(other.SectorTable);
    other.SectorTable.CopyFrom(sector_table);
}

COUNTED_REF_TO_<GRAPHIC_WORLD> VIRTUAL_WORLD::CreateGraphicWorld()
{
    return COUNTED_REF_TO_<GRAPHIC_WORLD>(new GRAPHIC_WORLD);
}

void VIRTUAL_WORLD::InitializeGraphicWorld()
{
    GraphicWorld = CreateGraphicWorld();
}

COUNTED_REF_TO_<SOLID_WORLD> VIRTUAL_WORLD::CreateSolidWorld()
{
    return COUNTED_REF_TO_<SOLID_WORLD>(new SOLID_WORLD);
}

void VIRTUAL_WORLD::InitializeSolidWorld()
{
    SolidWorld = CreateSolidWorld();
}

void VIRTUAL_WORLD::Initialize()
{
    InitializeGraphicWorld();
    InitializeSolidWorld();
}

void VIRTUAL_WORLD::ReloadConfiguration()
{
    SCRIPT_CONFIGURATION *configuration = SCRIPT_CONFIGURATION::GetInstance();
    if (configuration != nullptr)
        configuration->Reload();
}

void VIRTUAL_WORLD::ResetClock()
{
    VARIABLE_CLOCK *frame_clock = GRAPHIC_SYSTEM::GetMainFrameClock();
    if (frame_clock != nullptr)
        frame_clock->Reset();
}

void VIRTUAL_WORLD::ResetSolidTime()
{
    if (!SolidWorld.IsNull())
        SolidWorld->AccumulatedTime = PRIMITIVE_TIME(0.0f);
}

// Runs one hook on every entity in table order, taking stretches of plain hooks without virtual
// calls. With entities plain, plain, own, plain, plain the first stretch covers 0 and 1 and stops
// at 2; hook then runs on 2, and a second stretch covers 3 and 4. The table's size is read again
// after each such hook, so entities appended by one are reached in the same walk.
template <typename PLAIN_HOOK, typename HOOK>
void VIRTUAL_WORLD::WalkPoseHooks(bool VIRTUAL_POSE_HOOKS::*it_is_plain, PLAIN_HOOK plain_hook, HOOK hook)
{
    INT32 index = 0;
    while (index < EntityTable.GetItemCount())
    {
        // This has to come before the record array's address is taken, since resizing may move the
        // array.
        SizeRecords();
        // A plain hook changes neither the entity table nor the records: a stretch of them
        // runs on the arrays as they stand.
        const INT32 count = EntityTable.GetItemCount();
        const VIRTUAL_ENTITY_REF *const entity_array = EntityTable.GetItemArray();
        POSITIONABLE_RECORD *const record_array = PositionableRecordArray.data();
        for (; index < count; ++index)
        {
            VIRTUAL_ENTITY &entity = *entity_array[index];
            POSITIONABLE_RECORD &record = record_array[index];
            // Costs a comparison of addresses per entity in the usual case; the dynamic cast and
            // the search for hooks happen only when the slot has got another entity.
            if (record.Entity.GetAddress() != &entity) [[unlikely]]
                RecordEntity(record, PositionableArray[size_t(index)], entity);
            // An entity that is no positionable gets default hooks from RecordEntity. The cast
            // below is valid only as long as those defaults are not plain.
            if (!(record.Hooks.*it_is_plain))
                break;
            // Only a positionable's class has plain hooks.
            plain_hook(static_cast<VIRTUAL_POSITIONABLE &>(entity), record.PoseParts);
        }
        if (index < count)
        {
            // This hook may change the entity table or the records, so nothing read before it may
            // be used after it: the outer loop fetches the arrays anew.
            hook(*entity_array[index]);
            ++index;
        }
    }
}

void VIRTUAL_WORLD::ResetEntities()
{
    WalkPoseHooks(
        &VIRTUAL_POSE_HOOKS::ItResetsPlainly,
        [](VIRTUAL_POSITIONABLE &positionable, VIRTUAL_POSE_PARTS &parts)
        { positionable.ResetPlainly(parts); },
        [](VIRTUAL_ENTITY &entity) { entity.Reset(); });
}

void VIRTUAL_WORLD::Reset()
{
    ResetClock();
    ResetSolidTime();
    // The clock and the solid time are reset first, so the entities' reset hooks already see both
    // started over.
    ResetEntities();
}

void VIRTUAL_WORLD::UpdateSolidWorld(REAL32 step)
{
    if (!SolidWorld.IsNull())
        SolidWorld->Update(PRIMITIVE_TIME(step));
}

void VIRTUAL_WORLD::UpdateInput(REAL32)
{
}

void VIRTUAL_WORLD::UpdateEntities(REAL32 step)
{
    WalkPoseHooks(
        &VIRTUAL_POSE_HOOKS::ItUpdatesPlainly,
        [step](VIRTUAL_POSITIONABLE &positionable, VIRTUAL_POSE_PARTS &parts)
        { positionable.UpdatePlainly(step, parts); },
        [step](VIRTUAL_ENTITY &entity) { entity.Update(step); });
}

void VIRTUAL_WORLD::Update(REAL32 step)
{
    // The solid world moves first, so that the entities' hooks read the solid positions of this
    // step and not those of the step before.
    if (ItUpdatesSolidWorld)
        UpdateSolidWorld(step);
    UpdateEntities(step);
}

void VIRTUAL_WORLD::AddEntity(VIRTUAL_ENTITY *entity)
{
    if (entity == nullptr)
        return;
    // The entity is in the table before Create runs, so code called by Create can already find it
    // in this world. Nothing checks for duplicates: an entity added twice has two entries, and
    // each RemoveEntity takes out one.
    EntityTable.AppendItem(VIRTUAL_ENTITY_REF(entity));
    if (!entity->ItIsCreated)
    {
        entity->Create();
        entity->Initialize();
    }
    // The representation is looked up only now because Create may be what makes it; asked for
    // earlier, a new entity could be missing from both worlds.
    SPATIAL_DYNAMIC_OBJECT *graphic_object = GetGraphicObject(*entity);
    if (graphic_object != nullptr && !GraphicWorld.IsNull())
        GraphicWorld->GetStaticWorld().AddDynamicObject(*graphic_object);
    SOLID_CONTROLLABLE_OBJECT *solid_object = GetSolidObject(*entity);
    if (solid_object != nullptr && !SolidWorld.IsNull())
        SolidWorld->AddObject(solid_object);
}

void VIRTUAL_WORLD::RemoveEntity(VIRTUAL_ENTITY *entity)
{
    if (entity == nullptr)
        return;
    // The table may hold the last reference. This one keeps the entity alive until its graphic and
    // solid objects have been withdrawn below.
    const VIRTUAL_ENTITY_REF held_entity(entity);
    for (INT32 index = 0; index < EntityTable.GetItemCount(); ++index)
    {
        if (EntityTable[index].Get() == entity)
        {
            EntityTable.ReplaceRange(index, 1, 0, nullptr);
            // The records from the index on no longer match: let their entities' storage go.
            if (PositionableRecordArray.size() > size_t(index))
            {
                // Taking out entity 3 of 10 keeps the records 0 to 2; SizeRecords later grows the
                // arrays to 9 with empty records, which the next walk fills. Both arrays are cut
                // together because they are read by the same index.
                PositionableRecordArray.resize(size_t(index));
                PositionableArray.resize(size_t(index));
            }
            break;
        }
    }
    // This part runs even when the table did not hold the entity, so its objects leave both worlds
    // in either case.
    const SPATIAL_DYNAMIC_OBJECT *graphic_object = GetGraphicObject(*entity);
    if (graphic_object != nullptr && !GraphicWorld.IsNull())
        GraphicWorld->GetStaticWorld().RemoveDynamicObject(*graphic_object);
    SOLID_CONTROLLABLE_OBJECT *solid_object = GetSolidObject(*entity);
    if (solid_object != nullptr && !SolidWorld.IsNull())
        SolidWorld->RemoveObject(solid_object);
}

void VIRTUAL_WORLD::RemoveAllEntities()
{
    // Going from the end, each removal cuts off only the last record and moves no other entity.
    // The size is tested again inside the loop in case a removal shortened the table by more than
    // its own entry.
    for (INT32 index = EntityTable.GetItemCount() - 1; index >= 0; --index)
    {
        if (index < EntityTable.GetItemCount())
            RemoveEntity(EntityTable[index].Get());
    }
}

void VIRTUAL_WORLD::AddRegion(VIRTUAL_REGION &region)
{
    if (!GraphicWorld.IsNull() && !region.GraphicRegion.IsNull())
        GraphicWorld->GetStaticWorld().AddZones(region.GraphicRegion->StaticZoneTable);
    if (region.SolidRegion.IsNull())
        return;
    const GEOMETRIC_COLLISION_MESH_REF_ARRAY &mesh_table = region.SolidRegion->CollisionMeshTable;
    // Each collision mesh becomes a static object of its own. A region may lack its graphic or its
    // solid part; the part it has is still added.
    for (INT32 index = 0; index < mesh_table.GetItemCount(); ++index)
    {
        SOLID_STATIC_OBJECT_REF static_object(new SOLID_STATIC_OBJECT);
        static_object->SetCollisionMesh(mesh_table[index].Get());
        if (!SolidWorld.IsNull())
            SolidWorld->AddStaticObject(static_object.Get());
    }
}

void VIRTUAL_WORLD::RemoveRegion(VIRTUAL_REGION &region)
{
    if (!GraphicWorld.IsNull() && !region.GraphicRegion.IsNull())
        GraphicWorld->GetStaticWorld().RemoveZones(region.GraphicRegion->StaticZoneTable);
}

void VIRTUAL_WORLD::AddSector(VIRTUAL_SECTOR *sector)
{
    if (sector == nullptr)
        return;
    // Holds the sector from the start, because the caller may pass one that nothing else refers to
    // yet, and the entities' Create may run code in between.
    const COUNTED_REF_TO_<VIRTUAL_SECTOR> held_sector(sector);
    for (INT32 index = 0; index < sector->RegionTable.GetItemCount(); ++index)
        AddRegion(*sector->RegionTable[index]);
    if (!sector->SceneryObject.IsNull())
        SetSceneryObject(sector->SceneryObject.Get());
    for (INT32 index = 0; index < sector->EntityTable.GetItemCount(); ++index)
        AddEntity(sector->EntityTable[index].Get());
    // The sector is entered last, so code run while its entities are added does not find it in the
    // table yet.
    SectorTable.AppendItem(held_sector);
}

void VIRTUAL_WORLD::RemoveSector(VIRTUAL_SECTOR *sector)
{
    if (sector == nullptr)
        return;
    // Without this reference, taking the sector out of the table could destroy it while the
    // caller's pointer is still in use here.
    const COUNTED_REF_TO_<VIRTUAL_SECTOR> held_sector(sector);
    for (INT32 index = 0; index < sector->RegionTable.GetItemCount(); ++index)
        RemoveRegion(*sector->RegionTable[index]);
    // Only a sector with a scenery object of its own clears the scenery; removing one without
    // leaves what is shown.
    if (!sector->SceneryObject.IsNull())
        SetSceneryObject(nullptr);
    for (INT32 index = 0; index < sector->EntityTable.GetItemCount(); ++index)
        RemoveEntity(sector->EntityTable[index].Get());
    for (INT32 index = 0; index < SectorTable.GetItemCount(); ++index)
    {
        if (SectorTable[index].Get() == sector)
        {
            SectorTable.ReplaceRange(index, 1, 0, nullptr);
            break;
        }
    }
}

void VIRTUAL_WORLD::RemoveAllSectors()
{
    // The loop ends because each call takes one entry out. That needs a table without null
    // entries, for RemoveSector returns at once on null; AddSector keeps them out by refusing
    // null.
    while (SectorTable.GetItemCount() > 0)
        RemoveSector(SectorTable[SectorTable.GetItemCount() - 1].Get());
}

void VIRTUAL_WORLD::ReloadEntities(const PERSISTENT_FILE_PATH &path)
{
    COUNTED_REF_TO_<VIRTUAL_SECTOR> sector;
    // The search runs from the end, so of several sectors with the same script the one added last
    // is reloaded. Lengths and bytes have to agree exactly: a path that differs only in case is
    // not found.
    for (INT32 index = SectorTable.GetItemCount() - 1; index >= 0 && sector.IsNull(); --index)
    {
        const PRIMITIVE_TEXT &script_path = SectorTable[index]->EntityScriptPath;
        if (script_path.GetCharacterCount() == path.GetCharacterCount() &&
            std::memcmp(script_path.GetCharacters(), path.GetCharacters(),
                        size_t(path.GetCharacterCount())) == 0)
            sector = SectorTable[index];
    }
    if (sector.IsNull())
        return;
    // The order matters. RemoveSector reads the sector's entity table to know what to withdraw, so
    // the table is emptied only afterwards; the script then appends new entities, and AddSector
    // enters them. The sector ends up last in the sector table. The local reference keeps it alive
    // while no table holds it.
    RemoveSector(sector.Get());
    sector->EntityTable.SetItemCount(0);
    sector->LoadEntityScript();
    AddSector(sector.Get());
}

void VIRTUAL_WORLD::MakeCurrent()
{
    GetCurrentWorldLink().Assign(this);
}

bool VIRTUAL_WORLD::FindNearestEntity(VIRTUAL_ENTITY_LINK &result, const GEOMETRIC_SPHERE &sphere,
                                      const VIRTUAL_QUERY_FILTER &filter) const
{
    result.Reset();
    REAL32 best_square_distance = 3.4028235e38f;
    for (INT32 index = FindNextBySphere(0, sphere, filter); index < EntityTable.GetItemCount();
         index = FindNextBySphere(index + 1, sphere, filter))
    {
        VIRTUAL_ENTITY &entity = *EntityTable[index];
        const REAL32 square_distance = (entity.GetSolidPosition() - sphere.Center).GetSquareLength();
        // The first entity found is taken whatever its distance, and the strict comparison lets
        // the earlier one win a tie. Overlap is tested on the graphic bounding sphere but nearness
        // is measured to the solid position, so a large entity that overlaps may still lose to a
        // small one.
        if (result.Get() == nullptr || square_distance < best_square_distance)
        {
            result.Assign(&entity);
            best_square_distance = square_distance;
        }
    }
    return result.Get() != nullptr;
}

bool VIRTUAL_WORLD::FindNearestEntity(VIRTUAL_ENTITY_LINK &result, const GEOMETRIC_OBJECT &,
                                      const VIRTUAL_QUERY_FILTER &) const
{
    result.Reset();
    return false;
}

// Answers true when nothing was found, as the other FindEntities do; callers must not read it as
// success. The items come in table order.
bool VIRTUAL_WORLD::FindEntities(VIRTUAL_ENTITY_LINK_ARRAY &result, const VIRTUAL_QUERY_FILTER &filter) const
{
    result.SetItemCount(0);
    for (INT32 index = 0; index < EntityTable.GetItemCount(); ++index)
    {
        VIRTUAL_ENTITY &entity = *EntityTable[index];
        if (filter.Accepts(entity) && entity.IsLocatable())
            result.AppendItem(VIRTUAL_ENTITY_LINK(&entity));
    }
    return result.GetItemCount() == 0;
}

bool VIRTUAL_WORLD::FindEntities(VIRTUAL_ENTITY_LINK_ARRAY &result, const GEOMETRIC_SPHERE &sphere,
                                 const VIRTUAL_QUERY_FILTER &filter) const
{
    // The entities found overwrite the result's items, so that a result used again keeps its block.
    INT32 found_count = 0;
    const auto add_entity = [&result, &found_count](VIRTUAL_ENTITY &entity)
    {
        if (found_count < result.GetItemCount())
            result[found_count].Assign(&entity);
        else
            result.AppendItem(VIRTUAL_ENTITY_LINK(&entity));
        ++found_count;
    };
    // A filter with a method may run code that changes the table, so that case goes on from index
    // to index through FindNextBySphere instead of holding the arrays through one walk.
    if (filter.Method == nullptr)
    {
        // Filling the result changes nothing the walk reads: one walk finds them all.
        WalkBySphere<FOUND_BATCH_COUNT>(0, sphere, filter,
                                        [&add_entity](VIRTUAL_ENTITY &entity)
                                        {
                                            add_entity(entity);
                                            return true;
                                        });
    }
    else
    {
        for (INT32 index = FindNextBySphere(0, sphere, filter); index < EntityTable.GetItemCount();
             index = FindNextBySphere(index + 1, sphere, filter))
            add_entity(*EntityTable[index]);
    }
    // Drops what is left of an earlier, longer result: with 5 links held and 3 entities found, the
    // first 3 were assigned anew and the last 2 go here.
    result.SetItemCount(found_count);
    return found_count == 0;
}

bool VIRTUAL_WORLD::FindEntities(VIRTUAL_ENTITY_LINK_ARRAY &result, const GEOMETRIC_OBJECT &,
                                 const VIRTUAL_QUERY_FILTER &) const
{
    result.SetItemCount(0);
    return true;
}

void VIRTUAL_WORLD::VisitEntities(META_OBJECT *receiver, VIRTUAL_ENTITY_VISITOR visitor,
                                  const VIRTUAL_QUERY_FILTER &filter)
{
    // Both the size and the entity are read from the table at each turn, because the visitor may
    // add or remove entities.
    for (INT32 index = 0; index < EntityTable.GetItemCount() && visitor != nullptr; ++index)
    {
        VIRTUAL_ENTITY &entity = *EntityTable[index];
        if (filter.Accepts(entity))
            visitor(receiver, entity);
    }
}

void VIRTUAL_WORLD::VisitEntities(META_OBJECT *receiver, VIRTUAL_ENTITY_VISITOR visitor,
                                  const GEOMETRIC_SPHERE &sphere, const VIRTUAL_QUERY_FILTER &filter)
{
    if (visitor == nullptr)
        return;
    // Each step starts a fresh walk after the visitor has returned, so no array address is kept
    // across a call that may change the table.
    for (INT32 index = FindNextBySphere(0, sphere, filter); index < EntityTable.GetItemCount();
         index = FindNextBySphere(index + 1, sphere, filter))
        visitor(receiver, *EntityTable[index]);
}

void VIRTUAL_WORLD::VisitEntities(META_OBJECT *, VIRTUAL_ENTITY_VISITOR, const GEOMETRIC_OBJECT &,
                                  const VIRTUAL_QUERY_FILTER &)
{
}

// Returns the first match at or after the index, or the entity count when there is none; callers
// go on with the returned index + 1 until they reach the count.
INT32 VIRTUAL_WORLD::FindNextBySphere(INT32 index, const GEOMETRIC_SPHERE &sphere,
                                      const VIRTUAL_QUERY_FILTER &filter) const
{
    const INT32 count = EntityTable.GetItemCount();
    if (filter.Method != nullptr)
    {
        // The connection may change the table: each entity is asked in turn.
        for (; index < count; ++index)
        {
            VIRTUAL_ENTITY &entity = *EntityTable[index];
            if (filter.Accepts(entity) && entity.IsLocatable() &&
                OverlapsSphere(entity.GetRepresentation(), sphere))
                return index;
        }
        return count;
    }
    // Answering false stops the walk at its first find. One batch per block is enough here, as
    // overlaps found further on in the block are thrown away and tested again by the next call.
    return WalkBySphere<1>(index, sphere, filter, [](VIRTUAL_ENTITY &) { return false; });
}

// Reads only the filter's type mask and value, never its method, so callers have to send filters
// with a method another way. While it runs, found must neither change the entity table nor start
// anything that resizes the records, since the walk holds plain addresses of both.
template <INT32 BATCH_COUNT, typename FOUND>
INT32 VIRTUAL_WORLD::WalkBySphere(INT32 index, const GEOMETRIC_SPHERE &sphere,
                                  const VIRTUAL_QUERY_FILTER &filter, FOUND found) const
{
    const INT32 count = EntityTable.GetItemCount();
    // With no mask bit the type passes every entity or none.
    if (filter.TypeMask == 0 && filter.TypeValue != 0)
        return count;
    SizeRecords();
    const SPHERE_WALK walk{EntityTable.GetItemArray(), PositionableRecordArray.data(),
                           PositionableArray.data(), count};
    return filter.TypeMask != 0 ? WalkBatches<true, BATCH_COUNT>(walk, index, sphere, filter, found)
                                : WalkBatches<false, BATCH_COUNT>(walk, index, sphere, filter, found);
}

template <bool IT_TESTS_TYPES, INT32 BATCH_COUNT, typename FOUND>
INT32 VIRTUAL_WORLD::WalkBatches(const SPHERE_WALK &walk, INT32 index, const GEOMETRIC_SPHERE &sphere,
                                 const VIRTUAL_QUERY_FILTER &filter, FOUND &found)
{
    static_assert(BATCH_COUNT >= 1 && BATCH_COUNT <= 16, "the overlaps of a block fill one 64-bit mask");
    // Held apart from the walk, so that what found writes cannot make them load again.
    const INT32 count = walk.Count;
    const VIRTUAL_ENTITY_REF *const entity_array = walk.EntityArray;
    VIRTUAL_ENTITY *const *const positionable_array = walk.PositionableArray;
    const UINT32 type_mask = filter.TypeMask, type_value = filter.TypeValue;
    const SPHERE_BATCH_QUERY query(sphere);
    const auto get_sphere = [&walk, &filter](INT32 entity_index) -> const GEOMETRIC_SPHERE &
    {
        if (entity_index >= walk.Count)
            return UnreachableSphere;
        return GetQueriedSphere(walk, entity_index, filter, IT_TESTS_TYPES);
    };
    const auto get_positionable_sphere = [positionable_array, type_mask,
                                          type_value](INT32 entity_index) -> const GEOMETRIC_SPHERE &
    {
        const VIRTUAL_ENTITY &entity = *positionable_array[entity_index];
        if (IT_TESTS_TYPES && (entity.Type & type_mask) != type_value)
            return UnreachableSphere;
        return GetPositionableSphere(static_cast<const VIRTUAL_POSITIONABLE &>(entity));
    };
    // Returns the overlap bits of the four entities from the index on; past the last entity a
    // batch is filled with spheres that no query overlaps.
    const auto get_batch_mask = [&](INT32 batch_index) -> UINT32
    {
        // The size is tested first so that the comparison does not read past the arrays. With 10
        // entities the batches at 0 and 4 may go this fast way; the one at 8 takes the other, with
        // two entities and two unreachable spheres.
        if (batch_index + 4 <= count &&
            AreRecordedPositionables(entity_array + batch_index, positionable_array + batch_index)) [[likely]]
            return query.GetOverlapMask(
                get_positionable_sphere(batch_index), get_positionable_sphere(batch_index + 1),
                get_positionable_sphere(batch_index + 2), get_positionable_sphere(batch_index + 3));
        return query.GetOverlapMask(get_sphere(batch_index), get_sphere(batch_index + 1),
                                    get_sphere(batch_index + 2), get_sphere(batch_index + 3));
    };
    // A block's batches are all tested before found is called: the tests meet no branch that
    // depends on an overlap, so the reads of many entities are under way at once.
    for (; index < count; index += 4 * BATCH_COUNT)
    {
        UINT64 overlap_mask = 0;
        // Bit 4 x batch + lane stands for the entity at index + that number: an overlap in lane 1
        // of batch 2 sets bit 9.
        for (INT32 batch = 0; batch < BATCH_COUNT && index + 4 * batch < count; ++batch)
            overlap_mask |= UINT64(get_batch_mask(index + 4 * batch)) << (4 * batch);
        // Clearing the lowest set bit each time visits the finds in table order: the mask 1010
        // gives entity index + 1, becomes 1000, gives index + 3 and is then 0.
        for (UINT64 mask = overlap_mask; mask != 0; mask &= mask - 1)
        {
            const INT32 found_index = index + std::countr_zero(mask);
            if (!found(*entity_array[found_index]))
                return found_index;
        }
    }
    return count;
}

[[gnu::always_inline]] inline const GEOMETRIC_SPHERE &
VIRTUAL_WORLD::GetQueriedSphere(const SPHERE_WALK &walk, INT32 index, const VIRTUAL_QUERY_FILTER &filter,
                                bool it_tests_types)
{
    const VIRTUAL_ENTITY &entity = *walk.EntityArray[index];
    // The type is tested before the record is looked at, so entities the filter turns away cost no
    // record.
    if (it_tests_types && (entity.Type & filter.TypeMask) != filter.TypeValue)
        return UnreachableSphere;
    // The link of the record keeps the address from going to another entity while it stands.
    if (walk.PositionableArray[index] != &entity) [[unlikely]]
        return FindQueriedSphere(walk, index);
    return GetPositionableSphere(static_cast<const VIRTUAL_POSITIONABLE &>(entity));
}

// The slower way for two kinds of slot: one whose record is out of date, which is made again here,
// and one whose entity is no positionable, which comes here on every query because its place in
// PositionableArray stays null.
const GEOMETRIC_SPHERE &VIRTUAL_WORLD::FindQueriedSphere(const SPHERE_WALK &walk, INT32 index)
{
    VIRTUAL_ENTITY &entity = *walk.EntityArray[index];
    if (walk.RecordArray[index].Entity.GetAddress() != &entity)
        RecordEntity(walk.RecordArray[index], walk.PositionableArray[index], entity);
    if (walk.PositionableArray[index] != nullptr)
        return GetPositionableSphere(static_cast<const VIRTUAL_POSITIONABLE &>(entity));
    const VIRTUAL_DYNAMIC_OBJECT *representation =
        entity.IsLocatable() ? entity.GetRepresentation() : nullptr;
    const SPATIAL_DYNAMIC_OBJECT *graphic_object =
        representation != nullptr ? representation->GraphicObject.Get() : nullptr;
    return graphic_object != nullptr ? graphic_object->RootBoundingSphere.GetValue() : UnreachableSphere;
}

// The one place where a record is filled, so that the dynamic cast is paid once per entity and
// slot. The pose parts are emptied because those of the slot's former entity must not be used for
// the new one.
void VIRTUAL_WORLD::RecordEntity(POSITIONABLE_RECORD &record, VIRTUAL_ENTITY *&positionable,
                                 VIRTUAL_ENTITY &entity)
{
    VIRTUAL_POSITIONABLE *const found_positionable = dynamic_cast<VIRTUAL_POSITIONABLE *>(&entity);
    record.Entity.Assign(&entity);
    record.Hooks = found_positionable != nullptr ? VIRTUAL_POSITIONABLE::FindPoseHooks(*found_positionable)
                                                 : VIRTUAL_POSE_HOOKS();
    record.PoseParts = VIRTUAL_POSE_PARTS();
    positionable = found_positionable;
}

// Keeps both arrays as long as the entity table; added entries are empty and are filled when first
// used. It compares sizes only, and leaves it to the address checks to notice an exchanged entity.
// It changes the records although it is const, so queries on one world must not run at the same
// time.
void VIRTUAL_WORLD::SizeRecords() const
{
    if (PositionableRecordArray.size() != size_t(EntityTable.GetItemCount()))
    {
        PositionableRecordArray.resize(size_t(EntityTable.GetItemCount()));
        PositionableArray.resize(size_t(EntityTable.GetItemCount()));
    }
}

VIRTUAL_ENTITY_LINK VIRTUAL_WORLD::FindEntityByName(const PRIMITIVE_TEXT &name) const
{
    for (INT32 index = 0; index < EntityTable.GetItemCount(); ++index)
    {
        VIRTUAL_ENTITY &entity = *EntityTable[index];
        const char *entity_name = entity.Name.GetNameCharacters();
        // Comparing the lengths first keeps "DOOR" from matching "DOOR_2". Case counts, and of
        // several entities with the same name the first in the table is given.
        if (std::strlen(entity_name) == size_t(name.GetCharacterCount()) &&
            std::memcmp(entity_name, name.GetCharacters(), size_t(name.GetCharacterCount())) == 0)
            return VIRTUAL_ENTITY_LINK(&entity);
    }
    return VIRTUAL_ENTITY_LINK();
}

bool VIRTUAL_WORLD::AddModel(const PRIMITIVE_TEXT &path)
{
    // The extension is compared in lower case, so ".CFG" is refused as well.
    if (PERSISTENT_FILE_PATH::GetLowercaseExtension(path) == PRIMITIVE_TEXT(".cfg"))
        return false;
    VIRTUAL_POSITIONABLE_REF positionable(new VIRTUAL_POSITIONABLE);
    positionable->RepresentationName = PRIMITIVE_NAME(path);
    // Created here, ahead of AddEntity, to learn whether the path gives a representation; a path
    // that gives none leaves the world unchanged.
    positionable->Create();
    if (!positionable->HasRepresentation())
        return false;
    AddEntity(positionable.Get());
    return true;
}

void VIRTUAL_WORLD::ClearZoneTable()
{
    if (!GraphicWorld.IsNull())
        GraphicWorld->GetStaticWorld().ClearZones();
}

void VIRTUAL_WORLD::ReplaceSolidWorld()
{
    SolidWorld = CreateSolidWorld();
    ClearZoneTable();
}

void VIRTUAL_WORLD::SetSceneryObject(VIRTUAL_DYNAMIC_OBJECT *dynamic_object)
{
    if (GraphicWorld.IsNull())
        return;
    // Only a GRAPHIC_DYNAMIC_MODEL can be the sky box: a graphic object of another class, or none,
    // makes the cast null and clears the sky box just as a null argument does.
    GraphicWorld->SkyBox = dynamic_object == nullptr
                               ? nullptr
                               : dynamic_cast<GRAPHIC_DYNAMIC_MODEL *>(dynamic_object->GraphicObject.Get());
}

bool VIRTUAL_WORLD::QuerySegment(const GEOMETRIC_SEGMENT &segment, bool it_wants_closest) const
{
    if (SolidWorld.IsNull())
        return false;
    if (SolidWorld->FindSegmentContact(segment.Origin, segment.Target, it_wants_closest))
        return true;
    // Reached only when the first query found no contact, so it can turn a miss into a hit but
    // never the reverse.
    return SolidWorld->FindSegmentContactIgnoring(segment.Origin, segment.Target, it_wants_closest, nullptr);
}

bool VIRTUAL_WORLD::CastSegment(VIRTUAL_CONTACT_RECORD &record, const GEOMETRIC_SEGMENT &segment,
                                const VIRTUAL_CONTACT_FILTER &filter) const
{
    record.SetEmpty();
    if (!QuerySegment(segment, true))
        return false;
    VIRTUAL_ENTITY *entity = record.Entity.Get();
    return entity == nullptr || (entity != filter.Entity.Get() && filter.Accepts(*entity));
}

bool VIRTUAL_WORLD::IsInLineOfSight(const VIRTUAL_CHARACTER &character, const MATH_VECTOR_3 &target,
                                    REAL32 maximum_angle, const VIRTUAL_CONTACT_FILTER &filter) const
{
    const MATH_VECTOR_3 position = character.GetPosition();
    MATH_VECTOR_3 line;
    line.SetNormalizedDifference(position, target);
    REAL32 cosine = character.GetDirection().GetDotProduct(line);
    // Rounding can push the product of two unit vectors slightly past 1, where acos gives no
    // number; the comparison below would then be false and the angle would count as accepted. The
    // angle is in radians: a limit of 0.5 lets a cosine of 0.9 through, whose angle is about 0.45.
    cosine = cosine < -1.0f ? -1.0f : (cosine > 1.0f ? 1.0f : cosine);
    if (std::acos(cosine) > maximum_angle)
        return false;
    VIRTUAL_CONTACT_RECORD record;
    return !CastSegment(record, GEOMETRIC_SEGMENT{position, target}, filter);
}

void VIRTUAL_WORLD::DumpRepresentations() const
{
    for (INT32 index = 0; index < EntityTable.GetItemCount(); ++index)
    {
        const VIRTUAL_ENTITY &entity = *EntityTable[index];
        const SPATIAL_DYNAMIC_OBJECT *graphic_object = GetGraphicObject(entity);
        if (graphic_object != nullptr && !graphic_object->TransformRootNode.IsNull())
            LogPoseLine("graphic_object", graphic_object->TransformRootNode->Translation.GetValue(),
                        graphic_object->TransformRootNode->Rotation.GetValue());
        const SOLID_CONTROLLABLE_OBJECT *solid_object = GetSolidObject(entity);
        if (solid_object != nullptr)
            LogPoseLine("solid_object", solid_object->GetPosition(), solid_object->GetRotation());
    }
}

// Null when no world is current, which is also the case after the current one is destroyed, since
// another living world does not take its place by itself. GetInstanceAddress then gives 0.
VIRTUAL_WORLD *VIRTUAL_WORLD::GetInstance()
{
    return GetCurrentWorldLink().Get();
}

UINT64 VIRTUAL_WORLD::GetInstanceAddress()
{
    return UINT64(reinterpret_cast<uintptr_t>(GetInstance()));
}

META_DEFINE_CLASS_BUILDER(VIRTUAL_WORLD)

void VIRTUAL_WORLD::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "VIRTUAL_WORLD", sizeof(VIRTUAL_WORLD), META_OBJECT::GetStaticMetaType());
}

void VIRTUAL_WORLD::RegisterMetaMembers(META_TYPE &type)
{
    type.AddStaticAttribute("ItUpdatesSolidWorld", &ItUpdatesSolidWorld, GetStaticMetaTypeOf<bool>(), "",
                            META_ATTRIBUTE_StaticField);
    META_METHOD *method = type.AddMethod("ReloadEntities", META_TEXT(), false);
    SetMethodFunction<&VIRTUAL_WORLD::ReloadEntities>(*method);
    method->AddParameter(META_QUALIFIED_TYPE(PERSISTENT_FILE_PATH::GetStaticMetaType(), true, false, false));
    // The signature text is written by hand beside the parameter it describes; a change to one
    // needs the same change to the other.
    method->SetSignatureText("const PERSISTENT_FILE_PATH &");
    method = type.AddStaticMethod("GetInstance", META_TEXT(), false);
    SetMethodFunction<&VIRTUAL_WORLD::GetInstance>(*method);
    method->SetResult(META_QUALIFIED_TYPE(&type, true, false, false));
    method->SetSignatureText("VIRTUAL_WORLD &");
    // The address is pointer-sized: 64 bits here.
    method = type.AddStaticMethod("GetInstanceAddress", META_TEXT(), false);
    SetMethodFunction<&VIRTUAL_WORLD::GetInstanceAddress>(*method);
    method->SetResult(META_QUALIFIED_TYPE(GetStaticMetaTypeOf<UINT64>(), false, false, false));
    method->SetSignatureText("UINT64");
}
