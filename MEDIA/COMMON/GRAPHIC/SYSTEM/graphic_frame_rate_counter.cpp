#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_frame_rate_counter.h"

#include "HOST/CLOCK/host_clock.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

void GRAPHIC_FRAME_RATE_COUNTER::Update()
{
    const REAL64 now = REAL64(GetHostPerformanceCounter()) / REAL64(GetHostPerformanceFrequency());
    if (LastTime < 0.0)
    {
        LastTime = now;
        return;
    }
    Time += now - LastTime;
    LastTime = now;
    ++FrameCount;
    if (Time < 1.0)
        return;
    AverageRate = REAL64(FrameCount) / Time;
    Time = 0.0;
    FrameCount = 0;
    if (ItIsShown)
        LogFormat("average %.2f fps", AverageRate);
}
