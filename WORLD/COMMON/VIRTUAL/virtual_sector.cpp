/*
 * Fills a sector from its entity script and holds its regions, scenery object and entities.
 * Running the script yields a table of objects, from which the entities are made ready and
 * appended to EntityTable; the constructor and Reload both take this path and drop the returned
 * table. Loading only appends, and Clear is what empties the sector.
 */
#include "WORLD/COMMON/VIRTUAL/virtual_sector.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_file.h"
#include "WORLD/COMMON/VIRTUAL/virtual_dynamic_object_pool.h"
#include "WORLD/COMMON/VIRTUAL/virtual_entity.h"
#include "WORLD/COMMON/VIRTUAL/virtual_region.h"

VIRTUAL_SECTOR::VIRTUAL_SECTOR(const PRIMITIVE_TEXT &entity_script_path, bool it_loads)
    : EntityScriptPath(entity_script_path)
{
    // With it_loads false the path is still kept, so a later Reload can run the script.
    if (it_loads && EntityScriptPath.GetCharacterCount() > 0)
        LoadEntityScript();
}

VIRTUAL_SECTOR::~VIRTUAL_SECTOR()
{
    Clear();
}

void VIRTUAL_SECTOR::Reload()
{
    if (EntityScriptPath.GetCharacterCount() > 0)
        LoadEntityScript();
}

void VIRTUAL_SECTOR::AddRegion(const PRIMITIVE_TEXT &region_name)
{
    RegionTable.AppendItem(VIRTUAL_REGION::Load(region_name));
}

void VIRTUAL_SECTOR::SetSceneryObject(const PRIMITIVE_TEXT &name)
{
    SceneryObject = VIRTUAL_DYNAMIC_OBJECT_POOL::GetInstance()->GetDynamicObject(name);
}

COUNTED_REF_TO_<PERSISTENT_OBJECT_TABLE> VIRTUAL_SECTOR::LoadEntityScript()
{
    COUNTED_REF_TO_<PERSISTENT_OBJECT_TABLE> object_table(new PERSISTENT_OBJECT_TABLE);
    // A pending error or a missing script gives an empty table, not null.
    if (IsErrorPending() || !PERSISTENT_SYSTEM::GetInstance().HasInputFile(EntityScriptPath))
        return object_table;
    LogFormat("Executing script %s\n", EntityScriptPath.GetCharacters());
    {
        // The script reports each faulty line with its file and line; the error ends here.
        COUNTED_REF_TO_<SCRIPT_FILE> script_file(new SCRIPT_FILE);
        EnterErrorTrap();
        script_file->Open(EntityScriptPath);
        if (!IsErrorPending())
            script_file->Execute();
        script_file->Close();
        // The counted reference is taken while the script file still exists and keeps the table
        // beyond this scope.
        object_table = &script_file->GetObjectTable();
        LeaveErrorTrap();
    }
    object_table->VisitObjects(
        [&](META_OBJECT &object)
        {
            if (!object.GetMetaType()->IsKindOf(VIRTUAL_ENTITY::GetStaticMetaType()))
                return;
            VIRTUAL_ENTITY &entity = static_cast<VIRTUAL_ENTITY &>(object);
            // An entity the script has already created skips Create and Initialize, but is still
            // reset and appended.
            if (!entity.ItIsCreated)
            {
                entity.Create();
                entity.Initialize();
            }
            entity.Reset();
            AppendEntity(&entity);
        });
    return object_table;
}

bool VIRTUAL_SECTOR::FindEntity(const VIRTUAL_ENTITY *entity) const
{
    return EntityTable.HasItem(entity);
}

void VIRTUAL_SECTOR::AppendEntity(VIRTUAL_ENTITY *entity)
{
    EntityTable.AppendItem(VIRTUAL_ENTITY_REF(entity));
}

void VIRTUAL_SECTOR::Clear()
{
    // Regions go first, then the scenery, then the entities; the destructor gets the same order by
    // calling this.
    RegionTable.SetItemCount(0);
    SceneryObject.Reset();
    EntityTable.SetItemCount(0);
}

META_DEFINE_NAMED_CLASS(VIRTUAL_SECTOR, "VIRTUAL_SECTOR")
