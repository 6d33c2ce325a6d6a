#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_segment.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_sphere.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file_path.h"
#include "PHYSICS/COMMON/SOLID/solid_world.h"
#include "WORLD/COMMON/VIRTUAL/virtual_contact_filter.h"
#include "WORLD/COMMON/VIRTUAL/virtual_contact_record.h"
#include "WORLD/COMMON/VIRTUAL/virtual_entity_reference.h"
#include "WORLD/COMMON/VIRTUAL/virtual_positionable.h"
#include "WORLD/COMMON/VIRTUAL/virtual_sector.h"

#include <vector>

class GEOMETRIC_OBJECT;
class GRAPHIC_WORLD;
class VIRTUAL_CHARACTER;
class VIRTUAL_REGION;

// Called with each entity a visit meets.
typedef void (*VIRTUAL_ENTITY_VISITOR)(META_OBJECT *receiver, VIRTUAL_ENTITY &entity);

// Everything that lives in a level: the drawable scene (a graphic world), the physics scene (a
// solid world), the entities in the order added and the sectors they were loaded from. Once per
// step it runs the solid world, then every entity. The first live world made is the current one.
class VIRTUAL_WORLD : public META_OBJECT
{
public:
    // Whether Update runs the solid world; true at start.
    static bool ItUpdatesSolidWorld;

    COUNTED_REF_TO_<GRAPHIC_WORLD> GraphicWorld;
    COUNTED_REF_TO_<SOLID_WORLD> SolidWorld;
    // Every entity in the world, in the order added.
    VIRTUAL_ENTITY_REF_ARRAY EntityTable;
    // Every sector added, in the order added.
    PRIMITIVE_COUNTED_ARRAY_OF_<COUNTED_REF_TO_<VIRTUAL_SECTOR>> SectorTable;

    // Empty; with it_initializes the graphic and solid worlds are made. Becomes current when no
    // live world is.
    explicit VIRTUAL_WORLD(bool it_initializes = true);
    // Stops being current, empties the entity table, releases the solid world, the sectors, then
    // the graphic world.
    ~VIRTUAL_WORLD() override;

    // Makes this world current, then swaps with the other world the graphic and solid worlds,
    // the entity table and the sector table.
    virtual void Exchange(VIRTUAL_WORLD &other);
    // Answers a new graphic world (which becomes the renderer's current one).
    virtual COUNTED_REF_TO_<GRAPHIC_WORLD> CreateGraphicWorld();
    // GraphicWorld := CreateGraphicWorld.
    virtual void InitializeGraphicWorld();
    // Answers a new solid world.
    virtual COUNTED_REF_TO_<SOLID_WORLD> CreateSolidWorld();
    // SolidWorld := CreateSolidWorld.
    virtual void InitializeSolidWorld();
    // InitializeGraphicWorld, then InitializeSolidWorld.
    virtual void Initialize();
    // Reloads the configuration script.
    virtual void ReloadConfiguration();
    // Resets the graphic frame clock.
    virtual void ResetClock();
    // Sets the solid world's accumulated time to 0.
    virtual void ResetSolidTime();
    // Resets every entity, first to last.
    virtual void ResetEntities();
    // ResetClock, ResetSolidTime, ResetEntities.
    virtual void Reset();
    // Updates the solid world with the step.
    virtual void UpdateSolidWorld(REAL32 step);
    // Nothing in the world; a level updates its input.
    virtual void UpdateInput(REAL32 step);
    // Updates every entity with the step, first to last.
    virtual void UpdateEntities(REAL32 step);
    // UpdateSolidWorld while ItUpdatesSolidWorld, then UpdateEntities.
    virtual void Update(REAL32 step);

    // Appends the entity (twice when added twice); creates it and initialises its chart unless
    // it is created; its graphic object joins the static world and its solid object the solid
    // world.
    void AddEntity(VIRTUAL_ENTITY *entity);
    // Removes the entity's first occurrence from the table, then, found or not, takes its graphic
    // and solid objects out of their worlds. It stays in its sector.
    void RemoveEntity(VIRTUAL_ENTITY *entity);
    // RemoveEntity of every entity, last first.
    void RemoveAllEntities();
    // The static world takes the zones of the region's graphic part; each collision mesh of its
    // solid part becomes a static body of the solid world.
    void AddRegion(VIRTUAL_REGION &region);
    // The static world drops the zones of the region's graphic part.
    void RemoveRegion(VIRTUAL_REGION &region);
    // Adds the sector's regions, scenery object and entities, then appends the sector.
    void AddSector(VIRTUAL_SECTOR *sector);
    // Removes the sector's regions, scenery object and entities, then its first occurrence in
    // the sector table.
    void RemoveSector(VIRTUAL_SECTOR *sector);
    // RemoveSector of the last sector until there is none.
    void RemoveAllSectors();
    // Rebuilds the entities of the last sector whose script has the path (same bytes): the sector
    // leaves the world, its script is loaded again and it is added back at the end of the sector
    // table. Nothing when no sector has the path.
    void ReloadEntities(const PERSISTENT_FILE_PATH &path);
    // Makes this world the current one.
    void MakeCurrent();

    // Links the nearest entity passing the filter, locatable, whose bounding sphere overlaps the
    // sphere (touching counts), by the squared distance from its solid position to the sphere's
    // centre, the first of equals; answers whether it found one.
    bool FindNearestEntity(VIRTUAL_ENTITY_LINK &result, const GEOMETRIC_SPHERE &sphere,
                           const VIRTUAL_QUERY_FILTER &filter) const;
    // The same with a volume, which no bounding sphere overlaps: finds nothing.
    bool FindNearestEntity(VIRTUAL_ENTITY_LINK &result, const GEOMETRIC_OBJECT &volume,
                           const VIRTUAL_QUERY_FILTER &filter) const;
    // Empties the result and links every locatable entity passing the filter, in table order;
    // the sphere form only those whose bounding sphere overlaps it, the volume form none.
    // Answers true when the result stays empty.
    bool FindEntities(VIRTUAL_ENTITY_LINK_ARRAY &result, const VIRTUAL_QUERY_FILTER &filter) const;
    bool FindEntities(VIRTUAL_ENTITY_LINK_ARRAY &result, const GEOMETRIC_SPHERE &sphere,
                      const VIRTUAL_QUERY_FILTER &filter) const;
    bool FindEntities(VIRTUAL_ENTITY_LINK_ARRAY &result, const GEOMETRIC_OBJECT &volume,
                      const VIRTUAL_QUERY_FILTER &filter) const;
    // Calls the visitor with every entity passing the filter, in table order; the sphere form
    // only with locatable ones whose bounding sphere overlaps it, the volume form with none.
    void VisitEntities(META_OBJECT *receiver, VIRTUAL_ENTITY_VISITOR visitor,
                       const VIRTUAL_QUERY_FILTER &filter);
    void VisitEntities(META_OBJECT *receiver, VIRTUAL_ENTITY_VISITOR visitor, const GEOMETRIC_SPHERE &sphere,
                       const VIRTUAL_QUERY_FILTER &filter);
    void VisitEntities(META_OBJECT *receiver, VIRTUAL_ENTITY_VISITOR visitor, const GEOMETRIC_OBJECT &volume,
                       const VIRTUAL_QUERY_FILTER &filter);
    // Links the first entity whose name has exactly the text; empty when none.
    VIRTUAL_ENTITY_LINK FindEntityByName(const PRIMITIVE_TEXT &name) const;

    // Adds a positionable entity whose representation is the model of the path; a path ending in
    // ".cfg", or a model that does not load, adds nothing. Answers whether it was added.
    bool AddModel(const PRIMITIVE_TEXT &path);
    // Empties the static world's zone table.
    void ClearZoneTable();
    // Replaces the solid world by a new one and empties the zone table.
    void ReplaceSolidWorld();
    // The graphic world's sky box becomes the graphic object of the dynamic object when it is a
    // dynamic model; null otherwise and for no dynamic object.
    void SetSceneryObject(VIRTUAL_DYNAMIC_OBJECT *dynamic_object);
    // Asks the solid world's two contact queries about the segment (flag 0 or 1): false, as the
    // solid world finds no contact.
    bool QuerySegment(const GEOMETRIC_SEGMENT &segment, bool it_wants_closest) const;
    // Empties the record and fills it from the solid world's contact query; answers whether it
    // found a contact, which then goes to the filter's connection when its entity passes.
    bool CastSegment(VIRTUAL_CONTACT_RECORD &record, const GEOMETRIC_SEGMENT &segment,
                     const VIRTUAL_CONTACT_FILTER &filter) const;
    // Tells whether the target lies within the angle (radians) of the character's direction
    // from its position, and no contact blocks the segment between them.
    bool IsInLineOfSight(const VIRTUAL_CHARACTER &character, const MATH_VECTOR_3 &target,
                         REAL32 maximum_angle, const VIRTUAL_CONTACT_FILTER &filter) const;
    // For every entity, the log lines of its graphic object's drawn pose and its solid object's
    // pose, each when the part exists.
    void DumpRepresentations() const;

    // Returns the current world; null when none lives.
    static VIRTUAL_WORLD *GetInstance();
    // Returns the current world's address, pointer-sized.
    static UINT64 GetInstanceAddress();

    META_DECLARE_CLASS()
    // Adds the static ItUpdatesSolidWorld and the script methods ReloadEntities, GetInstance and
    // GetInstanceAddress.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // The entity a walk last met at a place of the table and the pose hooks of its class (none
    // plain when it is no positionable). The link keeps the entity's storage, so that no other
    // entity takes its address while the record stands.
    struct POSITIONABLE_RECORD
    {
        VIRTUAL_ENTITY_LINK Entity;
        VIRTUAL_POSE_HOOKS Hooks;
        // The parts the plain hooks write, kept by the update and reset walks.
        VIRTUAL_POSE_PARTS PoseParts;
    };

    // Returns the first index from the index on whose entity passes the filter, is locatable
    // and whose bounding sphere overlaps the sphere; the entity count when none does. Without a
    // connection in the filter nothing can change the table during the walk, and positionables
    // are read through the records.
    INT32 FindNextBySphere(INT32 index, const GEOMETRIC_SPHERE &sphere,
                           const VIRTUAL_QUERY_FILTER &filter) const;
    // Without a connection in the filter: walks the entities from the index on, in table order,
    // calling found with each that passes the filter, is locatable and whose bounding sphere
    // overlaps the sphere, and stops at the first for which found answers false; returns its
    // index, the entity count when the walk ends. Nothing found does may change the table.
    // Blocks of BATCH_COUNT batches of four entities are tested before found hears of them.
    template <INT32 BATCH_COUNT, typename FOUND>
    INT32 WalkBySphere(INT32 index, const GEOMETRIC_SPHERE &sphere, const VIRTUAL_QUERY_FILTER &filter,
                       FOUND found) const;
    // The arrays a sphere walk reads, all of the count: the entity table's items, the records
    // and the recorded positionables.
    struct SPHERE_WALK
    {
        const VIRTUAL_ENTITY_REF *EntityArray;
        POSITIONABLE_RECORD *RecordArray;
        VIRTUAL_ENTITY **PositionableArray;
        INT32 Count;
    };
    // WalkBySphere's walk once the arrays are ready, with the type test made or not.
    template <bool IT_TESTS_TYPES, INT32 BATCH_COUNT, typename FOUND>
    static INT32 WalkBatches(const SPHERE_WALK &walk, INT32 index, const GEOMETRIC_SPHERE &sphere,
                             const VIRTUAL_QUERY_FILTER &filter, FOUND &found);
    // Returns the bounding sphere of the graphic object of the entity at the index when the
    // entity passes the type test (made only when it_tests_types) and is locatable; otherwise a
    // sphere that no query overlaps. Records the entity first when the record is another's.
    static const GEOMETRIC_SPHERE &GetQueriedSphere(const SPHERE_WALK &walk, INT32 index,
                                                    const VIRTUAL_QUERY_FILTER &filter, bool it_tests_types);
    // The same past the type test, recording the entity first when the record is another's.
    static const GEOMETRIC_SPHERE &FindQueriedSphere(const SPHERE_WALK &walk, INT32 index);
    // Makes the record and the positionable entry the entity's: links it, finds its hooks and
    // enters it as a positionable when it is one (null otherwise).
    static void RecordEntity(POSITIONABLE_RECORD &record, VIRTUAL_ENTITY *&positionable,
                             VIRTUAL_ENTITY &entity);
    // Sizes the records and the positionable entries to the entity table; a hook may have
    // changed the table.
    void SizeRecords() const;
    // Walks the entities in table order, calling the plain hook with each positionable whose
    // class's hooks have the flag set, the hook with every other entity.
    template <typename PLAIN_HOOK, typename HOOK>
    void WalkPoseHooks(bool VIRTUAL_POSE_HOOKS::*it_is_plain, PLAIN_HOOK plain_hook, HOOK hook);

    // Entry for entry with EntityTable as the walks last met it.
    mutable std::vector<POSITIONABLE_RECORD> PositionableRecordArray;
    // Entry for entry with the records: the recorded entity when it is a positionable, else
    // null; the sphere walks compare four of them at once with the entity table's items.
    mutable std::vector<VIRTUAL_ENTITY *> PositionableArray;
};
