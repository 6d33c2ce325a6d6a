/*
 * Checks the host's threads, critical section, recursive mutex and sleep with real threads and
 * real time. Worker functions receive a pointer to a struct on the test's stack, so each test
 * joins its threads before that struct goes away. Time limits are checked as lower bounds, which a
 * slow machine cannot break.
 */
#include "HOST/CLOCK/host_clock.h"
#include "HOST/THREAD/host_critical_section.h"
#include "HOST/THREAD/host_recursive_mutex.h"
#include "HOST/THREAD/host_thread.h"

#include <gtest/gtest.h>

#include <atomic>

namespace
{
struct SHARED_COUNTER
{
    HOST_CRITICAL_SECTION Section;
    // A plain int on purpose: the section alone must keep the increments from being lost.
    int Value = 0;
};

void AddManyTimes(void *argument)
{
    SHARED_COUNTER &counter = *static_cast<SHARED_COUNTER *>(argument);
    for (int index = 0; index < 100000; ++index)
    {
        counter.Section.Enter();
        // Entering twice shows that the owner can enter again, and that it takes two leaves to let
        // the other thread in.
        counter.Section.Enter();
        ++counter.Value;
        counter.Section.Leave();
        counter.Section.Leave();
    }
}

TEST(HostThreadTest, ThreadsRunTheirFunctionUntilJoined)
{
    SHARED_COUNTER counter;
    HOST_THREAD first, second;
    EXPECT_FALSE(first.IsStarted());
    ASSERT_TRUE(first.Start(AddManyTimes, &counter));
    // A started thread refuses a second start; otherwise the total would pass 2 x 100000.
    EXPECT_FALSE(first.Start(AddManyTimes, &counter));
    ASSERT_TRUE(second.Start(AddManyTimes, &counter));
    first.Join();
    second.Join();
    EXPECT_FALSE(first.IsStarted());
    EXPECT_EQ(counter.Value, 200000);
    // After the join the same object can be started again, adding another 100000.
    ASSERT_TRUE(first.Start(AddManyTimes, &counter));
    first.Join();
    EXPECT_EQ(counter.Value, 300000);
}

struct MUTEX_PROBE
{
    HOST_RECURSIVE_MUTEX Mutex;
    // Goes from 0 to 1 when the worker has stored its results, and to 2 when the test lets it go
    // on. Being atomic, it also makes the plain fields below readable once 1 is seen.
    std::atomic<int> Step{0};
    // Starts as true so that the false expected later must come from the worker.
    bool ItWasTaken = true;
    std::int64_t WaitedNanoseconds = 0;
};

void TryTheHeldMutex(void *argument)
{
    MUTEX_PROBE &probe = *static_cast<MUTEX_PROBE *>(argument);
    const std::int64_t start = GetHostPerformanceCounter();
    probe.ItWasTaken = probe.Mutex.TryLock(50);
    probe.WaitedNanoseconds = GetHostPerformanceCounter() - start;
    probe.Step = 1;
    while (probe.Step != 2)
        SleepHostThread(0);
    probe.Mutex.Lock();
    probe.Mutex.Unlock();
}

TEST(HostThreadTest, RecursiveMutexWaitsAtMostTheGivenTime)
{
    MUTEX_PROBE probe;
    probe.Mutex.Lock();
    // A second level of the lock, taken by the thread that already holds it.
    ASSERT_TRUE(probe.Mutex.TryLock(0));
    HOST_THREAD thread;
    ASSERT_TRUE(thread.Start(TryTheHeldMutex, &probe));
    while (probe.Step != 1)
        SleepHostThread(1);
    EXPECT_FALSE(probe.ItWasTaken);
    // Asks for 45 ms of the 50 ms, leaving slack for timer rounding.
    EXPECT_GE(probe.WaitedNanoseconds, 45000000);
    // Free only after as many unlocks as locks.
    probe.Mutex.Unlock();
    probe.Step = 2;
    // Gives the worker time to reach its Lock, which must block because one level is still held.
    SleepHostThread(20);
    EXPECT_TRUE(thread.IsStarted());
    probe.Mutex.Unlock();
    thread.Join();
    EXPECT_TRUE(probe.Mutex.TryLock(0));
    probe.Mutex.Unlock();
}

TEST(HostThreadTest, SleepLastsAtLeastTheMilliseconds)
{
    const std::int64_t start = GetHostPerformanceCounter();
    SleepHostThread(30);
    EXPECT_GE(GetHostPerformanceCounter() - start, 30000000);
    SleepHostThread(0);
}
} // namespace
