#pragma once

#include "HOST/DEVICE/host_device_codes.h"
#include "HOST/TEST/host_test_device.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <gtest/gtest.h>

// A vertex with texture coordinates.
struct GRAPHIC_TEST_TEXTURED_VERTEX
{
    float X, Y, Z;
    float U, V;
};

// The declaration of GRAPHIC_TEST_TEXTURED_VERTEX.
inline const HOST_VERTEX_ELEMENT GRAPHIC_TEST_TEXTURED_ELEMENTS[] = {
    {0, 0, HOST_VERTEX_FLOAT3, HOST_VERTEX_POSITION, 0},
    {0, 12, HOST_VERTEX_FLOAT2, HOST_VERTEX_TEXCOORD, 0}};

// The GL device handed to the graphic system, with a textured-vertex declaration and a program
// that shows the texture of stage 0; the system deletes the device again at the end.
class GraphicTextureDrawTest : public HostDeviceTest
{
protected:
    void SetUp() override
    {
        HostDeviceTest::SetUp();
        if (HasFatalFailure())
            return;
        // The graphic system owns the device from now on.
        GRAPHIC_SYSTEM::SetDevice(Device);
        ASSERT_TRUE(Device->CreateVertexDeclaration(GRAPHIC_TEST_TEXTURED_ELEMENTS, 2, Declaration));
        ASSERT_TRUE(Device->CreateProgram("sample.fx", nullptr,
                                          "uniform sampler2D Image;\nin vec2 TexCoord;\nvoid main() { "
                                          "FragmentColor = texture(Image, TexCoord); }\n",
                                          Program))
            << Device->GetErrorText();
    }
    void TearDown() override
    {
        if (Device != nullptr)
        {
            Device->ReleaseProgram(Program);
            Device->ReleaseVertexDeclaration(Declaration);
            Device->Leave();
            GRAPHIC_SYSTEM::SetDevice(nullptr);
            Device = nullptr;
        }
        ClearPendingError();
        PERSISTENT_SYSTEM::GetInstance().UnmountAll();
        HostDeviceTest::TearDown();
    }

    HOST_DECLARATION_HANDLE Declaration = 0;
    HOST_PROGRAM_HANDLE Program = 0;
};
