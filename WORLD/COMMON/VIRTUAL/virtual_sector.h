#pragma once

#include "KERNEL/COMMON/PERSISTENT/OBJECT/persistent_object_table.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "WORLD/COMMON/VIRTUAL/virtual_dynamic_object_ref.h"
#include "WORLD/COMMON/VIRTUAL/virtual_entity_reference.h"

class VIRTUAL_ENTITY;

// The unit in which a level is loaded: static regions, an optional scenery object shown with the
// world, and the entities made by one entity script, a configuration script whose objects are
// the entities.
class VIRTUAL_SECTOR : public META_COUNTED_OBJECT
{
public:
    // The logical path of the entity script.
    PRIMITIVE_TEXT EntityScriptPath;
    // The static regions, in the order added.
    VIRTUAL_REGION_REF_ARRAY RegionTable;
    // A dynamic object whose graphic object the graphic world holds while the sector is added.
    VIRTUAL_DYNAMIC_OBJECT_REF SceneryObject;
    // The entities the script made.
    VIRTUAL_ENTITY_REF_ARRAY EntityTable;

    // The path and empty tables; the script is loaded at once when asked and the path is not
    // empty.
    explicit VIRTUAL_SECTOR(const PRIMITIVE_TEXT &entity_script_path = PRIMITIVE_TEXT(),
                            bool it_loads = false);
    ~VIRTUAL_SECTOR() override;

    // Loads the entity script again when there is a path.
    virtual void Reload();

    // Loads the region of the name and appends it to the region table.
    void AddRegion(const PRIMITIVE_TEXT &region_name);
    // The scenery object becomes the dynamic object of the name, from the pool.
    void SetSceneryObject(const PRIMITIVE_TEXT &name);
    // Executes the entity script when the file system has it ("Executing script <path>" goes to
    // the log): every entity among the objects it made, in table order, is created and its chart
    // initialised unless it already was, reset and appended to the entity table. An error of the
    // script is reported with the script's file and discarded; the entities made before it are
    // kept. Answers the script's object table, empty without a file.
    COUNTED_REF_TO_<PERSISTENT_OBJECT_TABLE> LoadEntityScript();
    // Tells whether the entity table holds the entity.
    bool FindEntity(const VIRTUAL_ENTITY *entity) const;
    // Appends the entity to the entity table.
    void AppendEntity(VIRTUAL_ENTITY *entity);
    // Empties the region table, drops the scenery object and empties the entity table.
    void Clear();

    META_DECLARE_CLASS()
};
