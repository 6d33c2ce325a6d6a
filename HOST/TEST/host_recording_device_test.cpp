/*
 * Runs a short sequence of calls on the recording device and compares its log, one text line per
 * call, with the expected lines. The results and the states kept are checked as well, including a
 * simulated device loss that ends with a reset.
 */
#include "HOST/DEVICE/host_recording_device.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
TEST(HostRecordingDeviceTest, EachCallIsOneLineInCallOrder)
{
    HOST_PRESENTATION presentation;
    presentation.BackBufferWidth = 8;
    presentation.BackBufferHeight = 4;
    HOST_RECORDING_DEVICE device(presentation);
    device.ArmLostDeviceTest(1);
    // Armed with 1, the device answers lost once and then asks for a reset, until Reset succeeds.
    EXPECT_EQ(device.TestCooperativeLevel(), HOST_DEVICE_LOST);
    EXPECT_EQ(device.TestCooperativeLevel(), HOST_DEVICE_NOT_RESET);
    presentation.BackBufferWidth = 16;
    EXPECT_TRUE(device.Reset(presentation));
    device.Enter();
    EXPECT_TRUE(device.BeginScene());
    EXPECT_TRUE(device.SetRenderState(HOST_RENDER_STATE_Z_WRITE_ENABLE, 1));
    EXPECT_TRUE(device.SetViewport(HOST_VIEWPORT{1, 2, 3, 4, 0.0f, 0.5f}));
    EXPECT_TRUE(device.Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0x00FF7F00, 1.0f, 0));
    EXPECT_TRUE(device.EndScene());
    EXPECT_TRUE(device.Present());
    device.Leave();
    // The refused value is still logged, but the state keeps its former value, as checked at the
    // end.
    EXPECT_FALSE(device.SetRenderState(HOST_RENDER_STATE_CULL_MODE, 7));

    const std::vector<std::string> expected = {"TestCooperativeLevel -> 0x88760868",
                                               "TestCooperativeLevel -> 0x88760869",
                                               "Reset 16 4 21 75 0 0",
                                               "Enter",
                                               "BeginScene",
                                               "SetRenderState 14 1",
                                               "SetViewport 1 2 3 4 0 0.5",
                                               "Clear 3 0x00ff7f00 1 0",
                                               "EndScene",
                                               "Present",
                                               "Leave",
                                               "SetRenderState 22 7"};
    // Compared before the next TestCooperativeLevel, which is not in the expected list.
    EXPECT_EQ(device.GetLineArray(), expected);
    EXPECT_EQ(device.TestCooperativeLevel(), HOST_DEVICE_OK);
    EXPECT_EQ(device.GetRenderState(HOST_RENDER_STATE_CULL_MODE), HOST_CULL_COUNTER_CLOCKWISE);
    std::int32_t width = 0, height = 0;
    device.GetBackBufferSize(width, height);
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 4);
}
} // namespace
