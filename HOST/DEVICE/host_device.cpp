#include "HOST/DEVICE/host_device.h"

#include "HOST/DEVICE/host_device_life.h"

HOST_DEVICE::HOST_DEVICE() : Life(new HOST_DEVICE_LIFE)
{
}

HOST_DEVICE::~HOST_DEVICE()
{
    delete Life;
}
