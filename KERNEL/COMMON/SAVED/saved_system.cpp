/*
 * Keeps the one save system behind a single slot and hands out volumes opened on its output
 * directory. GetInstance fills the slot on demand and holds one reference for it, which
 * RemoveInstance or ReplaceInstance gives back. The output directory has to be set before
 * GetVolume, since a volume keeps the path it was opened with. The last part describes the class
 * to the meta system, so that its static methods and the directory setter can be called by name.
 */
#include "KERNEL/COMMON/SAVED/saved_system.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_method.h"
#include "KERNEL/COMMON/META/TYPE/meta_method_caller_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/SAVED/saved_harddisk_volume.h"

#include <cstdint>

namespace
{
// Null means that the next use creates a system, the dead mark that the system was removed, and
// another value is a live system on which the slot holds a reference.
SAVED_SYSTEM *Instance = nullptr;

// The slot's mark once the system is removed.
SAVED_SYSTEM *GetDeadInstance()
{
    return reinterpret_cast<SAVED_SYSTEM *>(std::uintptr_t(0xFFFFFFFFu));
}
} // namespace

SAVED_SYSTEM &SAVED_SYSTEM::GetInstance()
{
    if (Instance == GetDeadInstance())
    {
        // Used after its removal: a fresh system serves, and the next removal releases it.
        PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate Instance != GetDeadInstance()");
        Instance = nullptr;
    }
    if (Instance == nullptr)
    {
        Instance = new SAVED_SYSTEM;
        Instance->AddReference();
    }
    return *Instance;
}

// Goes through GetInstance, so asking for the address also creates the system when there is none.
UINT64 SAVED_SYSTEM::GetInstanceAddress()
{
    return UINT64(reinterpret_cast<std::uintptr_t>(&GetInstance()));
}

void SAVED_SYSTEM::RemoveInstance()
{
    SAVED_SYSTEM *old_instance = Instance;
    // The slot is marked before the release, so it never refers to a system that is being
    // destroyed. A second call finds the mark and releases nothing.
    Instance = GetDeadInstance();
    if (old_instance != nullptr && old_instance != GetDeadInstance())
        old_instance->Release();
}

void SAVED_SYSTEM::ReplaceInstance(SAVED_SYSTEM *system)
{
    SAVED_SYSTEM *old_instance = Instance;
    Instance = system;
    // The new system is referenced before the old one is released. If both are the same object,
    // the reverse order could destroy it while the slot still points to it.
    if (system != nullptr)
        system->AddReference();
    if (old_instance != nullptr && old_instance != GetDeadInstance())
        old_instance->Release();
}

INT32 SAVED_SYSTEM::GetVolumeCount(INT32 &volume_count)
{
    volume_count = 1;
    return SAVED_RESULT_CODE_Success;
}

// Makes a new volume on each call and ignores the index. The caller's reference is set only once
// the directory is mounted, so it keeps its former value on failure.
INT32 SAVED_SYSTEM::GetVolume(INT32, COUNTED_REF_TO_<SAVED_VOLUME> &volume)
{
    COUNTED_REF_TO_<SAVED_HARDDISK_VOLUME> harddisk_volume(new SAVED_HARDDISK_VOLUME());
    const INT32 result = harddisk_volume->Open(OutputDirectoryPath);
    if (result != SAVED_RESULT_CODE_Success)
        return result;
    volume = harddisk_volume.Get();
    return SAVED_RESULT_CODE_Success;
}

INT32 SAVED_SYSTEM::GetVolumeName(INT32, PRIMITIVE_TEXT &name)
{
    name = "Harddisk";
    return SAVED_RESULT_CODE_Success;
}

const PRIMITIVE_TEXT &SAVED_SYSTEM::GetSaveFileExtension()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const PRIMITIVE_TEXT extension(".sav");
    return extension;
}

META_DEFINE_CLASS_BUILDER(SAVED_SYSTEM)

void SAVED_SYSTEM::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "SAVED_SYSTEM", sizeof(SAVED_SYSTEM), META_OBJECT::GetStaticMetaType());
}

void SAVED_SYSTEM::RegisterMetaMembers(META_TYPE &type)
{
    META_METHOD *method = type.AddStaticMethod("GetInstance", META_TEXT(), false);
    SetMethodFunction<&SAVED_SYSTEM::GetInstance>(*method);
    // The result refers to the very type being filled, a cycle that ReleaseSavedTypes breaks at
    // shutdown.
    method->SetResult(META_QUALIFIED_TYPE(&type, true, false, false));
    method->SetSignatureText("SAVED_SYSTEM &");
    // The address is pointer-sized: 64 bits here.
    method = type.AddStaticMethod("GetInstanceAddress", META_TEXT(), false);
    SetMethodFunction<&SAVED_SYSTEM::GetInstanceAddress>(*method);
    method->SetResult(META_QUALIFIED_TYPE(GetStaticMetaTypeOf<UINT64>(), false, false, false));
    method->SetSignatureText("UINT64");
    method = type.AddStaticMethod("RemoveInstance", META_TEXT(), false);
    SetMethodFunction<&SAVED_SYSTEM::RemoveInstance>(*method);
    method = type.AddMethod("SetOutputDirectoryPath", META_TEXT(), false);
    SetMethodFunction<&SAVED_SYSTEM::SetOutputDirectoryPath>(*method);
    method->AddParameter(
        META_QUALIFIED_TYPE(PERSISTENT_DIRECTORY_PATH::GetStaticMetaType(), true, false, false));
    method->SetSignatureText("const PERSISTENT_DIRECTORY_PATH &");
}
