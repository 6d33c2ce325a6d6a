/*
 * Loads, saves and describes a region whose physics part and drawable part live in separate files.
 * The constructor fills both parts, so loading only replaces those whose file is found, while
 * saving sends each through one shared helper that turns an error into a report and a false
 * answer. Both reference fields are registered with the reflection, and a module entry builds the
 * region types.
 */
#include "WORLD/COMMON/VIRTUAL/virtual_region.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_pc_xbox.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file_path.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_region.h"
#include "PHYSICS/COMMON/SOLID/solid_region.h"

namespace
{
// The path's directory and base name followed by the suffix.
PRIMITIVE_TEXT GetPartPath(const PRIMITIVE_TEXT &path, const char *suffix)
{
    // The extension is dropped here: a base name of town.bin with the suffix "_solid_region.bin"
    // ends in town_solid_region.bin.
    PRIMITIVE_TEXT part_path(PERSISTENT_FILE_PATH::GetDirectoryPath(path));
    part_path.Append(PERSISTENT_FILE_PATH::GetBaseName(path));
    part_path.AppendCharacters(suffix);
    return part_path;
}

// Writes the reference of the type to the file as a meta stream with header and tagged
// blocks; a failure is reported naming the file and answers false, leaving no pending error.
bool WritePart(const PRIMITIVE_TEXT &path, META_TYPE *reference_type, const void *reference)
{
    EnterErrorTrap();
    {
        // The inner scope destroys the file before the result is read, so the outcome is judged
        // with the file already gone.
        PERSISTENT_PHYSICAL_FILE file;
        file.OpenMetaOutput(path, true);
        if (!IsErrorPending())
            reference_type->Serialize(const_cast<void *>(reference), file);
        // Skipped after a failed open or write, which leaves the file to its destructor.
        if (!IsErrorPending())
            file.Close();
    }
    // Taken before the trap is left, as the report below still needs the pending error's message.
    const bool it_is_written = !IsErrorPending();
    if (!it_is_written)
        ReportErrorInFile(__FILE__, __LINE__, "could not write file %s : %s", path.GetCharacters(),
                          GetPendingError()->GetMessage());
    LeaveErrorTrap();
    return it_is_written;
}

// Builds the region types.
void BuildVirtualStaticTypes()
{
    VIRTUAL_REGION::GetStaticMetaType();
    VIRTUAL_REGION_REF::GetStaticMetaType();
}

// The world library's entry: every module of the library follows the libraries below it.
void InitializeWorldLibrary()
{
}
} // namespace

REGISTER_MODULE_INIT(BuildVirtualStaticTypes, "BUILD_VIRTUAL_STATIC", "MEMORY META", "QOR_KERNEL");
REGISTER_MODULE_INIT(InitializeWorldLibrary, "QOR_WORLD", "QOR_KERNEL QOR_MEDIA QOR_PHYSICS QOR_SCRIPT", "");

VIRTUAL_REGION::VIRTUAL_REGION() : SolidRegion(new SOLID_REGION), GraphicRegion(new GRAPHIC_REGION)
{
    CheckFirstConstruction(this);
}

VIRTUAL_REGION::~VIRTUAL_REGION()
{
    // Explicit resets fix the release order here, so that it does not hang on the order in which
    // the fields are declared.
    GraphicRegion.Reset();
    SolidRegion.Reset();
}

VIRTUAL_REGION_REF VIRTUAL_REGION::Load(const PRIMITIVE_TEXT &name)
{
    VIRTUAL_REGION_REF region(new VIRTUAL_REGION);
    PERSISTENT_SYSTEM &file_system = PERSISTENT_SYSTEM::GetInstance();
    PRIMITIVE_TEXT solid_path(name);
    solid_path.AppendCharacters("_solid_region.bin");
    if (file_system.HasInputFile(solid_path))
        region->SolidRegion = SOLID_REGION::Load(name);
    PRIMITIVE_TEXT graphic_path(name);
    graphic_path.AppendCharacters("_graphic_region.bin");
    if (file_system.HasInputFile(graphic_path))
        region->GraphicRegion = GRAPHIC_REGION::LoadFromFile(name);
    return region;
}

bool VIRTUAL_REGION::Save(const PRIMITIVE_TEXT &path) const
{
    // An error already pending on entry answers false before either file is touched.
    if (IsErrorPending())
        return false;
    // Each result is stored first: joining the two calls directly with && would skip the graphic
    // file once the solid one had failed.
    const bool it_writes_solid = WritePart(GetPartPath(path, "_solid_region.bin"),
                                           SOLID_REGION_REF::GetStaticMetaType(), &SolidRegion);
    const bool it_writes_graphic = WritePart(GetPartPath(path, "_graphic_region.bin"),
                                             GRAPHIC_REGION_REF::GetStaticMetaType(), &GraphicRegion);
    return it_writes_solid && it_writes_graphic;
}

void VIRTUAL_REGION::AddCollisionMesh(GEOMETRIC_COLLISION_MESH *mesh)
{
    SolidRegion->CollisionMeshTable.AppendItem(GEOMETRIC_COLLISION_MESH_REF(mesh));
}

META_DEFINE_CLASS_BUILDER(VIRTUAL_REGION)

void VIRTUAL_REGION::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "VIRTUAL_REGION", sizeof(VIRTUAL_REGION), META_OBJECT::GetStaticMetaType());
}

void VIRTUAL_REGION::RegisterMetaMembers(META_TYPE &type)
{
    // Registration order gives the stream order, so GraphicRegion comes first here although the
    // class declares SolidRegion first.
    type.AddAttribute("GraphicRegion", META_FIELD_OFFSET(VIRTUAL_REGION, GraphicRegion),
                      GRAPHIC_REGION_REF::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("SolidRegion", META_FIELD_OFFSET(VIRTUAL_REGION, SolidRegion),
                      SOLID_REGION_REF::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
