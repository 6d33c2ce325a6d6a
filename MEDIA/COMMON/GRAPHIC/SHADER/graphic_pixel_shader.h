#pragma once

#include "HOST/DEVICE/host_device.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_state_identifier_object.h"

// A device pixel program: GLSL fragment code, linked with the device's built-in vertex program
// into a device program, and bound through the pixel-shader cache.
class GRAPHIC_PIXEL_SHADER : public GRAPHIC_STATE_IDENTIFIER_OBJECT
{
public:
    // The fragment stage's source: a body that writes FragmentColor.
    PRIMITIVE_TEXT ProgramCode;

    // Counts 0, the next state identifier, no code, no device program.
    GRAPHIC_PIXEL_SHADER();
    // Releases the device program when its device is still the graphic system's.
    ~GRAPHIC_PIXEL_SHADER() override;

    // Compiles ProgramCode into a device program under the device lock; a failed compile keeps
    // the former program and logs the device's message.
    void CompilePixelShader();
    // Makes the shader current: when its identifier differs from the pixel-shader cache, caches
    // it and selects its device program (the flat-colour program without one).
    virtual void BindPixelShader();
    // The device program; 0 before a compile succeeded.
    HOST_PROGRAM_HANDLE GetDeviceProgram() const { return DeviceProgram; }

    // The entry point and profile of the compile settings: "Main" and "ps_2_0".
    static const PRIMITIVE_TEXT &GetEntryPoint();
    static const PRIMITIVE_TEXT &GetProfile();

    GRAPHIC_DECLARE_CLASS()
    // Registers ProgramCode, persistent; reading compiles the shader.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // Releases the device program made on the current device.
    void ReleaseDeviceProgram();

    HOST_PROGRAM_HANDLE DeviceProgram;
    // The device generation the program was made under.
    UINT32 DeviceGeneration;
};

// Holders of pixel shaders find their reference type with the shader.
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_pixel_shader_ref.h"
