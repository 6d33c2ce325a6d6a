/*
 * Turns an element list into a device declaration and remakes it when the device has been
 * replaced. The list is filled in from outside, then CreateDeviceDeclaration hands it to the
 * device and records the device generation. GetDeviceDeclaration and the destructor compare that
 * generation with the current one before using the handle.
 */
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_vertex_declaration_dx9.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <cstring>
#include <string>

GRAPHIC_VERTEX_DECLARATION_DX9::GRAPHIC_VERTEX_DECLARATION_DX9() : DeviceDeclaration(0), DeviceGeneration(0)
{
    // HasElements also compares the entries after the end element, so they must start as zeros.
    std::memset(ElementTable, 0, sizeof(ElementTable));
}

GRAPHIC_VERTEX_DECLARATION_DX9::~GRAPHIC_VERTEX_DECLARATION_DX9()
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    // A handle from an earlier generation belongs to a device that is gone, so it is dropped
    // without a release.
    if (DeviceDeclaration == 0 || device == nullptr ||
        DeviceGeneration != GRAPHIC_SYSTEM::GetDeviceGeneration())
        return;
    GRAPHIC_SYSTEM::EnterDeviceLock();
    device->ReleaseVertexDeclaration(DeviceDeclaration);
    GRAPHIC_SYSTEM::LeaveDeviceLock();
}

INT32 GRAPHIC_VERTEX_DECLARATION_DX9::GetElementCount() const
{
    INT32 count = 0;
    // With 0xFF as the stream of entry 3 the count is 3; a zeroed table without an end element
    // counts 29.
    while (count < ELEMENT_COUNT && ElementTable[count].Stream != END_STREAM)
        ++count;
    return count;
}

bool GRAPHIC_VERTEX_DECLARATION_DX9::HasElements(const ELEMENT *element_table) const
{
    for (INT32 index = 0; index < ELEMENT_COUNT; ++index)
    {
        if (!ElementTable[index].IsEqual(element_table[index]))
            return false;
    }
    return true;
}

bool GRAPHIC_VERTEX_DECLARATION_DX9::CreateDeviceDeclaration(std::string &error_text)
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    DeviceDeclaration = 0;
    // Recorded before the outcome is known, so after a failure GetDeviceDeclaration returns 0 and
    // does not try again until the generation changes.
    DeviceGeneration = GRAPHIC_SYSTEM::GetDeviceGeneration();
    if (device == nullptr)
    {
        error_text = "no device";
        return false;
    }
    HOST_VERTEX_ELEMENT host_element_table[ELEMENT_COUNT];
    const INT32 element_count = GetElementCount();
    for (INT32 index = 0; index < element_count; ++index)
    {
        const ELEMENT &element = ElementTable[index];
        host_element_table[index] = {element.Stream, element.Offset, element.Type, element.Usage,
                                     element.UsageIndex};
    }
    if (device->CreateVertexDeclaration(host_element_table, UINT32(element_count), DeviceDeclaration))
        return true;
    error_text = device->GetErrorText();
    return false;
}

HOST_DECLARATION_HANDLE GRAPHIC_VERTEX_DECLARATION_DX9::GetDeviceDeclaration()
{
    if (DeviceGeneration != GRAPHIC_SYSTEM::GetDeviceGeneration())
    {
        // Made on a device that is gone: the current one gets its own.
        std::string error_text;
        CreateDeviceDeclaration(error_text);
    }
    return DeviceDeclaration;
}

META_DEFINE_NAMED_CLASS(GRAPHIC_VERTEX_DECLARATION_DX9, "GRAPHIC_VERTEX_DECLARATION_DX9")
