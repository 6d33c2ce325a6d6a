#pragma once

#include "HOST/DEVICE/host_device.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_state_identifier_object.h"

// One element list of streams 0 and 1 with the device declaration made from it. The pool of
// declarations makes and keeps them, one per distinct list.
class GRAPHIC_VERTEX_DECLARATION_DX9 : public GRAPHIC_STATE_IDENTIFIER_OBJECT
{
public:
    // One element: stream, byte offset, type, method, usage and usage index.
    struct ELEMENT
    {
        UINT16 Stream;
        UINT16 Offset;
        UINT8 Type;
        UINT8 Method;
        UINT8 Usage;
        UINT8 UsageIndex;

        // Tells whether the two elements have the same stream, offset, type, usage and index.
        bool IsEqual(const ELEMENT &other) const
        {
            return Stream == other.Stream && Offset == other.Offset && Type == other.Type &&
                   Usage == other.Usage && UsageIndex == other.UsageIndex;
        }
    };

    // At most 28 parameter elements and the end element.
    static constexpr INT32 ELEMENT_COUNT = 29;
    // The stream of the end element.
    static constexpr UINT16 END_STREAM = 0xFF;

    // The element list, the end element and zeros after it.
    ELEMENT ElementTable[ELEMENT_COUNT];

    // Every element zero, no device declaration, the next state identifier.
    GRAPHIC_VERTEX_DECLARATION_DX9();
    // Releases the device declaration when its device is still the graphic system's.
    ~GRAPHIC_VERTEX_DECLARATION_DX9() override;

    // The number of elements before the end element.
    INT32 GetElementCount() const;
    // Tells whether every one of the 29 elements equals the list's.
    bool HasElements(const ELEMENT *element_table) const;
    // Makes the device declaration of the list on the current device; false, with the device's
    // reason, when the device refuses it. Needs the device lock.
    bool CreateDeviceDeclaration(std::string &error_text);
    // The device declaration; 0 when none was made on the current device.
    HOST_DECLARATION_HANDLE GetDeviceDeclaration();

    META_DECLARE_CLASS()

private:
    HOST_DECLARATION_HANDLE DeviceDeclaration;
    UINT32 DeviceGeneration;
};

static_assert(sizeof(GRAPHIC_VERTEX_DECLARATION_DX9::ELEMENT) == 8);
