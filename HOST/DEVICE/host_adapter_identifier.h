#pragma once

#include <cstdint>
#include <string>

// What identifies the display adapter.
struct HOST_ADAPTER_IDENTIFIER
{
    std::uint32_t DeviceIdentifier[4];
    std::string Description;
};
