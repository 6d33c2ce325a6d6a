#pragma once

#include <memory>

// A device's life: what holds the device's resources keeps a weak copy of the mark and lets a
// resource go only while the mark lives, which it does until the device is destroyed.
struct HOST_DEVICE_LIFE
{
    std::shared_ptr<const void> Mark = std::make_shared<const char>('\0');
};
