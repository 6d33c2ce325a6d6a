#include "WORLD/COMMON/VIRTUAL/virtual_dynamic_object_pool.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_memory_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_object.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/WAVEFRONT/graphic_wavefront_model_importer.h"

#include <cstdint>

namespace
{
// The slot of the pool: constant-initialised.
VIRTUAL_DYNAMIC_OBJECT_POOL *Instance = nullptr;

// The slot's mark once the pool is shut down.
VIRTUAL_DYNAMIC_OBJECT_POOL *GetDeadInstance()
{
    return reinterpret_cast<VIRTUAL_DYNAMIC_OBJECT_POOL *>(std::uintptr_t(0xFFFFFFFFu));
}

// Runs the read of the file in an error trap; a failure is reported with the path and the
// error, and answers false.
template <typename WORK> bool RunReading(const PRIMITIVE_TEXT &path, const WORK &work)
{
    EnterErrorTrap();
    work();
    const bool it_succeeds = !IsErrorPending();
    if (!it_succeeds)
        ReportErrorInFile(__FILE__, __LINE__, "could not read file %s : %s", path.GetCharacters(),
                          GetPendingError()->GetMessage());
    LeaveErrorTrap();
    return it_succeeds;
}

// Reads the dynamic object of a ".bin" file; null when it holds none or cannot be read.
VIRTUAL_DYNAMIC_OBJECT_REF ReadDynamicObject(const PRIMITIVE_TEXT &path)
{
    VIRTUAL_DYNAMIC_OBJECT_REF dynamic_object;
    const bool it_is_read =
        RunReading(path,
                   [&]
                   {
                       PERSISTENT_FILE_REF file = PERSISTENT_SYSTEM::GetInstance().OpenInputFile(path);
                       if (!IsErrorPending())
                           file->OpenMetaInput();
                       if (!IsErrorPending())
                           VIRTUAL_DYNAMIC_OBJECT_REF::GetStaticMetaType()->Serialize(&dynamic_object, *file);
                       if (!IsErrorPending())
                           file->Close();
                   });
    if (!it_is_read)
        dynamic_object.Reset();
    return dynamic_object;
}

// A copy of the object written to a meta stream in memory and read back, as its ".bin" file
// would give it: every part and node of its own. Null, reported, when it cannot be copied.
VIRTUAL_DYNAMIC_OBJECT_REF CopyDynamicObject(const VIRTUAL_DYNAMIC_OBJECT_REF &source,
                                             const PRIMITIVE_TEXT &name)
{
    VIRTUAL_DYNAMIC_OBJECT_REF copy;
    const bool it_is_copied = RunReading(name,
                                         [&]
                                         {
                                             META_TYPE *type =
                                                 VIRTUAL_DYNAMIC_OBJECT_REF::GetStaticMetaType();
                                             VIRTUAL_DYNAMIC_OBJECT_REF written(source);
                                             PERSISTENT_MEMORY_STREAM stream;
                                             stream.OpenMetaOutput(false);
                                             if (!IsErrorPending())
                                                 type->Serialize(&written, stream);
                                             if (!IsErrorPending())
                                                 stream.Close();
                                             if (!IsErrorPending())
                                                 stream.OpenMetaInput();
                                             if (!IsErrorPending())
                                                 type->Serialize(&copy, stream);
                                             if (!IsErrorPending())
                                                 stream.Close();
                                         });
    if (!it_is_copied)
        copy.Reset();
    return copy;
}

// A dynamic object whose graphic object is the Wavefront model of the name; null when the
// model cannot be read.
VIRTUAL_DYNAMIC_OBJECT_REF ImportDynamicObject(const PRIMITIVE_TEXT &name, const PRIMITIVE_TEXT &path)
{
    VIRTUAL_DYNAMIC_OBJECT_REF dynamic_object(new VIRTUAL_DYNAMIC_OBJECT);
    const bool it_is_read = RunReading(path,
                                       [&]
                                       {
                                           GRAPHIC_WAVEFRONT_MODEL_IMPORTER importer;
                                           GRAPHIC_DYNAMIC_OBJECT_REF model =
                                               importer.ReadWavefrontObject(name);
                                           dynamic_object->GraphicObject = model.Get();
                                       });
    if (!it_is_read)
        dynamic_object.Reset();
    return dynamic_object;
}

// The render core's provider: the graphic object of the dynamic object of the name, null when
// there is none or it is not a drawable model.
GRAPHIC_DYNAMIC_OBJECT_REF ProvideGraphicDynamicObject(const PRIMITIVE_TEXT &name)
{
    VIRTUAL_DYNAMIC_OBJECT_POOL *pool = VIRTUAL_DYNAMIC_OBJECT_POOL::GetInstance();
    if (pool == nullptr)
        return GRAPHIC_DYNAMIC_OBJECT_REF();
    const VIRTUAL_DYNAMIC_OBJECT_REF dynamic_object = pool->GetDynamicObject(name);
    if (dynamic_object.IsNull())
        return GRAPHIC_DYNAMIC_OBJECT_REF();
    return GRAPHIC_DYNAMIC_OBJECT_REF(
        dynamic_cast<GRAPHIC_DYNAMIC_OBJECT *>(dynamic_object->GraphicObject.Get()));
}

// Installs the provider of the render core's models.
void InitializeVirtualDynamicObject()
{
    GRAPHIC_DYNAMIC_OBJECT::SetDynamicObjectProvider(ProvideGraphicDynamicObject);
}

// Builds the types of the dynamic objects.
void BuildVirtualDynamicTypes()
{
    VIRTUAL_DYNAMIC_OBJECT::GetStaticMetaType();
    VIRTUAL_DYNAMIC_OBJECT_REF::GetStaticMetaType();
}
} // namespace

REGISTER_MODULE_INIT(InitializeVirtualDynamicObject, "VIRTUAL_DYNAMIC_OBJECT", "QOR_KERNEL QOR_MEDIA",
                     "QOR_WORLD");
REGISTER_MODULE_SHUTDOWN(VIRTUAL_DYNAMIC_OBJECT_POOL::RemoveInstance, "VIRTUAL_DYNAMIC_OBJECT_POOL", "MEMORY",
                         "QOR_WORLD");
REGISTER_MODULE_INIT(BuildVirtualDynamicTypes, "BUILD_VIRTUAL_DYNAMIC", "MEMORY META", "QOR_KERNEL");

VIRTUAL_DYNAMIC_OBJECT_POOL *VIRTUAL_DYNAMIC_OBJECT_POOL::GetInstance()
{
    if (Instance == GetDeadInstance())
        return nullptr;
    if (Instance == nullptr)
    {
        Instance = new VIRTUAL_DYNAMIC_OBJECT_POOL;
        Instance->AddReference();
    }
    return Instance;
}

void VIRTUAL_DYNAMIC_OBJECT_POOL::RemoveInstance()
{
    VIRTUAL_DYNAMIC_OBJECT_POOL *old_instance = Instance;
    Instance = GetDeadInstance();
    if (old_instance != nullptr && old_instance != GetDeadInstance())
        old_instance->Release();
}

VIRTUAL_DYNAMIC_OBJECT_POOL *VIRTUAL_DYNAMIC_OBJECT_POOL::ExchangeInstance(VIRTUAL_DYNAMIC_OBJECT_POOL *pool)
{
    VIRTUAL_DYNAMIC_OBJECT_POOL *old_instance = Instance;
    Instance = pool;
    return old_instance == GetDeadInstance() ? nullptr : old_instance;
}

VIRTUAL_DYNAMIC_OBJECT_REF VIRTUAL_DYNAMIC_OBJECT_POOL::GetDynamicObject(const PRIMITIVE_TEXT &name)
{
    VIRTUAL_DYNAMIC_OBJECT_REF dynamic_object;
    if (IsErrorPending())
        return dynamic_object;
    PERSISTENT_SYSTEM &file_system = PERSISTENT_SYSTEM::GetInstance();
    PRIMITIVE_TEXT binary_path(name);
    binary_path.AppendCharacters(".bin");
    PRIMITIVE_TEXT model_path(name);
    model_path.AppendCharacters(".obj");
    NAME_TABLE::NODE_REF entry;
    if (NameTable.FindNode(name, entry) && !entry->Value.IsNull())
        dynamic_object = CopyDynamicObject(entry->Value, name);
    else if (file_system.HasInputFile(binary_path))
        dynamic_object = ReadDynamicObject(binary_path);
    else if (file_system.HasInputFile(model_path))
        dynamic_object = ImportDynamicObject(name, model_path);
    else
    {
        PRIMITIVE_TEXT text("file ");
        text.Append(name);
        text.AppendCharacters(" not found");
        PRIMITIVE_AbortInFile(__FILE__, __LINE__, text.GetCharacters());
    }
    InvalidateCachedDeviceStates();
    return dynamic_object;
}

void VIRTUAL_DYNAMIC_OBJECT_POOL::AddDynamicObject(VIRTUAL_DYNAMIC_OBJECT *dynamic_object,
                                                   const PRIMITIVE_TEXT &name)
{
    COUNTED_REF_TO_<NAME_TABLE::NODE_TYPE> node(new NAME_TABLE::NODE_TYPE());
    node->Value = dynamic_object;
    node->Key = name;
    NameTable.Append(node.Get());
}

META_DEFINE_NAMED_CLASS(VIRTUAL_DYNAMIC_OBJECT_POOL, "VIRTUAL_DYNAMIC_OBJECT_POOL")
