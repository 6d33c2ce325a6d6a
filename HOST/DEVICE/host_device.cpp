/*
 * Keeps what all devices share: their life object and last error text, both owned here.
 */
#include "HOST/DEVICE/host_device.h"

#include "HOST/DEVICE/host_device_life.h"

#include <string>

HOST_DEVICE::HOST_DEVICE() : ErrorText(new std::string()), Life(new HOST_DEVICE_LIFE)
{
}

HOST_DEVICE::~HOST_DEVICE()
{
    delete Life;
    delete ErrorText;
}

const char *HOST_DEVICE::GetErrorText() const
{
    // The pointer lasts only until the next Fail or the device's destruction.
    return ErrorText->c_str();
}

bool HOST_DEVICE::Fail(const std::string &text)
{
    *ErrorText = text;
    return false;
}
