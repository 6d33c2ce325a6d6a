/*
 * Puts a HOST_RECORDING_DEVICE in place as the graphic system's device while an object of the
 * class lives. The constructor lends the system its own factory, has the device made through it,
 * puts the former factory back and keeps a typed pointer for the access operators. The destructor
 * sets the system's device to null.
 */
#pragma once

#include "HOST/DEVICE/host_recording_device.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <gtest/gtest.h>

// A recording device made the graphic system's device through its factory for the life of
// the object; the graphic system deletes it again.
class GRAPHIC_TEST_RECORDING_DEVICE
{
public:
    GRAPHIC_TEST_RECORDING_DEVICE()
    {
        EXPECT_EQ(GRAPHIC_SYSTEM::GetDevice(), nullptr);
        const GRAPHIC_DEVICE_FACTORY former_factory = GRAPHIC_SYSTEM::SetDeviceFactory(&MakeDevice);
        std::string error_text;
        GRAPHIC_SYSTEM::SetDevice(GRAPHIC_SYSTEM::MakeDevice(nullptr, HOST_PRESENTATION(), error_text));
        GRAPHIC_SYSTEM::SetDeviceFactory(former_factory);
        // The static cast relies on the factory set above, which makes nothing but a
        // HOST_RECORDING_DEVICE.
        Device = static_cast<HOST_RECORDING_DEVICE *>(GRAPHIC_SYSTEM::GetDevice());
    }
    ~GRAPHIC_TEST_RECORDING_DEVICE() { GRAPHIC_SYSTEM::SetDevice(nullptr); }
    GRAPHIC_TEST_RECORDING_DEVICE(const GRAPHIC_TEST_RECORDING_DEVICE &) = delete;
    GRAPHIC_TEST_RECORDING_DEVICE &operator=(const GRAPHIC_TEST_RECORDING_DEVICE &) = delete;

    HOST_RECORDING_DEVICE *operator->() const { return Device; }
    HOST_RECORDING_DEVICE &operator*() const { return *Device; }

private:
    static HOST_DEVICE *MakeDevice(HOST_WINDOW *, const HOST_PRESENTATION &presentation, std::string &)
    {
        return new HOST_RECORDING_DEVICE(presentation);
    }

    HOST_RECORDING_DEVICE *Device = nullptr;
};
