/*
 * Turns a pixel shader's source text into a device program and selects that program for drawing.
 * Reading a shader ends in CompilePixelShader, which stores the program handle with the device
 * generation it was made under. Binding and releasing compare that generation with the current
 * one, so a handle from an earlier device is not used on a later one.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_pixel_shader.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <string>

namespace
{
// Reading a pixel shader compiles it.
class PIXEL_SHADER_TYPE : public META_TYPE
{
public:
    void EndSerialize(void *address) const override
    {
        static_cast<GRAPHIC_PIXEL_SHADER *>(address)->CompilePixelShader();
    }
};
} // namespace

GRAPHIC_PIXEL_SHADER::GRAPHIC_PIXEL_SHADER() : DeviceProgram(0), DeviceGeneration(0)
{
    CheckFirstConstruction(this);
}

GRAPHIC_PIXEL_SHADER::~GRAPHIC_PIXEL_SHADER()
{
    ReleaseDeviceProgram();
}

void GRAPHIC_PIXEL_SHADER::CompilePixelShader()
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (device == nullptr)
        return;
    // The new handle goes into a local first, so a failed compile leaves DeviceProgram and
    // DeviceGeneration untouched.
    HOST_PROGRAM_HANDLE program = 0;
    const std::string name = "pixel shader " + std::to_string(GetStateIdentifier());
    GRAPHIC_SYSTEM::EnterDeviceLock();
    const bool it_is_compiled =
        device->CreateProgram(name.c_str(), nullptr, ProgramCode.GetCharacters(), program);
    if (it_is_compiled)
    {
        // The old program is released before its handle is overwritten. ReleaseDeviceProgram
        // enters the device lock again while it is held here, so the lock must allow nested entry
        // by one thread.
        ReleaseDeviceProgram();
        DeviceProgram = program;
        DeviceGeneration = GRAPHIC_SYSTEM::GetDeviceGeneration();
    }
    GRAPHIC_SYSTEM::LeaveDeviceLock();
    if (!it_is_compiled)
        LogError((name + ": " + device->GetErrorText() + "\n").c_str());
}

void GRAPHIC_PIXEL_SHADER::BindPixelShader()
{
    const UINT32 identifier = UINT32(GetStateIdentifier());
    if (GetCachedDeviceState(GRAPHIC_CACHED_PIXEL_SHADER_STATE_INDEX) == identifier)
        return;
    SetCachedDeviceState(GRAPHIC_CACHED_PIXEL_SHADER_STATE_INDEX, identifier);
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (device == nullptr)
        return;
    // A program made under generation 3 is no longer live once the generation is 4; program 0 is
    // selected then.
    const bool it_is_live = DeviceProgram != 0 && DeviceGeneration == GRAPHIC_SYSTEM::GetDeviceGeneration();
    device->SetProgram(it_is_live ? DeviceProgram : 0);
}

const PRIMITIVE_TEXT &GRAPHIC_PIXEL_SHADER::GetEntryPoint()
{
    static const PRIMITIVE_TEXT entry_point("Main");
    return entry_point;
}

const PRIMITIVE_TEXT &GRAPHIC_PIXEL_SHADER::GetProfile()
{
    static const PRIMITIVE_TEXT profile("ps_2_0");
    return profile;
}

void GRAPHIC_PIXEL_SHADER::ReleaseDeviceProgram()
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (DeviceProgram != 0 && device != nullptr && DeviceGeneration == GRAPHIC_SYSTEM::GetDeviceGeneration())
    {
        GRAPHIC_SYSTEM::EnterDeviceLock();
        device->ReleaseProgram(DeviceProgram);
        GRAPHIC_SYSTEM::LeaveDeviceLock();
    }
    // Cleared even when nothing was released: a handle from an earlier device is just forgotten,
    // and a second call does nothing.
    DeviceProgram = 0;
}

// Naming PIXEL_SHADER_TYPE here is what makes its EndSerialize run for this class.
META_DEFINE_CLASS_BUILDER(GRAPHIC_PIXEL_SHADER, META_CLASS_TYPE_OF_<GRAPHIC_PIXEL_SHADER, PIXEL_SHADER_TYPE>)

void GRAPHIC_PIXEL_SHADER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_PIXEL_SHADER", sizeof(GRAPHIC_PIXEL_SHADER),
                        GRAPHIC_STATE_IDENTIFIER_OBJECT::GetStaticMetaType());
}

void GRAPHIC_PIXEL_SHADER::RegisterMetaMembers(META_TYPE &type)
{
    // Only the source is registered; the program handle and generation belong to the running
    // device and are made again by compiling.
    type.AddAttribute("ProgramCode", META_FIELD_OFFSET(GRAPHIC_PIXEL_SHADER, ProgramCode),
                      PRIMITIVE_TEXT::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
