/*
 * Tests the service that runs registered callbacks on a thread of its own, in passes about 10 ms
 * apart. The first test steps a callback by hand through Advance. The others register
 * reference-counted clients, wait for their run counters to grow, and end the service by the last
 * unregistration, by StopServiceThread or from inside a Run. Runs happen on the service thread and
 * checks on the test's, so the run counters are atomic. The later tests swap the sleep function or
 * hold the clock to control the timing.
 */
#include "HOST/CLOCK/host_clock.h"
#include "HOST/THREAD/host_thread.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_callback.h"

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace
{
// Counts its runs and the threads they came from; may act on the service inside Run.
class COUNTING_CALLBACK : public PERSISTENT_PHYSICAL_FILE_CALLBACK
{
public:
    enum ACTION
    {
        NONE,
        UNREGISTER_SELF,
        STOP,
        REGISTER_OTHER
    };

    void Run(PRIMITIVE_TIME elapsed) override
    {
        LastElapsed = elapsed;
        {
            std::lock_guard<std::mutex> lock(Mutex);
            ThreadSet.insert(std::this_thread::get_id());
        }
        ++RunCount;
        // The run is counted before the action is taken, so a test that waits for the count can go
        // on while the action is still under way.
        if (Action == UNREGISTER_SELF)
            UnregisterServiceClient(this);
        else if (Action == STOP)
            StopServiceThread();
        else if (Action == REGISTER_OTHER && Other != nullptr)
        {
            RegisterServiceClient(Other);
            // Cleared so that Other is registered only once, however often this client runs.
            Action = NONE;
        }
    }
    size_t GetThreadCount()
    {
        std::lock_guard<std::mutex> lock(Mutex);
        return ThreadSet.size();
    }

    std::atomic<INT32> RunCount{0};
    PRIMITIVE_TIME LastElapsed;
    ACTION Action = NONE;
    // Not owned; the test keeps its own reference to the client it puts here.
    PERSISTENT_PHYSICAL_FILE_CALLBACK *Other = nullptr;
    std::mutex Mutex;
    std::set<std::thread::id> ThreadSet;
};

// Waits up to two seconds for the client to run the count.
bool WaitForRuns(COUNTING_CALLBACK &callback, INT32 count)
{
    for (INT32 wait = 0; wait < 200 && callback.RunCount < count; ++wait)
        SleepHostThread(10);
    // Compared again, so that a run during the last sleep still counts.
    return callback.RunCount >= count;
}

class PersistentServiceThreadTest : public testing::Test
{
protected:
    // Also reached when an ASSERT ends a test early. The service holds references to its clients,
    // so without this stop they and the thread would carry over into the next test.
    ~PersistentServiceThreadTest() override { StopServiceThread(); }
};

TEST(PersistentFileCallbackTest, PassesCountFloatTicksWithAStrictComparison)
{
    // Compared as bits, since the value is one float step above 0.01f, which is 0x3C23D70A.
    EXPECT_EQ(std::bit_cast<UINT32>(PERSISTENT_PHYSICAL_FILE_CALLBACK::GetPassTime().GetSecondCount()),
              0x3C23D70Bu);
    struct CASE
    {
        REAL32 Period;
        // The pass that runs the callback, counted from the run before. Elapsed time must be
        // greater than the period, not equal to it: after one pass it equals the default period,
        // so the second pass runs. Five passes come out just above 0.05f, so the fifth runs; ten
        // only equal 0.1f, so it takes the eleventh.
        INT32 RunPass;
    };
    // The default period equals one pass; ten passes make exactly the float 0.1.
    const CASE case_table[] = {{std::bit_cast<REAL32>(UINT32(0x3C23D70B)), 2}, {0.05f, 5}, {0.1f, 11}};
    for (const CASE &test_case : case_table)
    {
        COUNTED_REF_TO_<COUNTING_CALLBACK> callback(new COUNTING_CALLBACK());
        // The first case leaves the period alone, so the check below it tests the default.
        if (test_case.RunPass != 2)
            callback->Period = PRIMITIVE_TIME(test_case.Period);
        EXPECT_EQ(callback->Period.GetSecondCount(), test_case.Period);
        REAL32 expected_elapsed = 0.0f;
        for (INT32 pass = 1; pass <= 3 * test_case.RunPass; ++pass)
        {
            // Added up in floats pass by pass, as a product could round differently from the sum
            // the callback is given.
            expected_elapsed += std::bit_cast<REAL32>(UINT32(0x3C23D70B));
            const bool it_ran = callback->Advance();
            EXPECT_EQ(it_ran, pass % test_case.RunPass == 0) << test_case.Period << " pass " << pass;
            if (it_ran)
            {
                EXPECT_EQ(callback->LastElapsed.GetSecondCount(), expected_elapsed);
                // A run sets the elapsed time back to 0 and does not carry over what exceeded the
                // period, which is why three rounds take the same number of passes each.
                EXPECT_EQ(callback->Elapsed.GetSecondCount(), 0.0f);
                expected_elapsed = 0.0f;
            }
        }
        EXPECT_EQ(callback->RunCount, 3);
    }
}

TEST_F(PersistentServiceThreadTest, LastUnregistrationStopsAndJoinsAndRegistrationRestarts)
{
    COUNTED_REF_TO_<COUNTING_CALLBACK> first(new COUNTING_CALLBACK());
    COUNTED_REF_TO_<COUNTING_CALLBACK> second(new COUNTING_CALLBACK());
    EXPECT_FALSE(HasServiceThread());
    RegisterServiceClient(first.Get());
    RegisterServiceClient(second.Get());
    // One reference is the test's, the other the service's.
    EXPECT_EQ(first->GetReferenceCount(), 2);
    EXPECT_TRUE(HasServiceThread());
    ASSERT_TRUE(WaitForRuns(*first, 3));
    ASSERT_TRUE(WaitForRuns(*second, 3));

    UnregisterServiceClient(first.Get());
    EXPECT_EQ(first->GetReferenceCount(), 1);
    EXPECT_TRUE(HasServiceThread());
    UnregisterServiceClient(second.Get());
    EXPECT_FALSE(HasServiceThread());
    // The thread was joined: nothing runs any more.
    const INT32 first_count = first->RunCount;
    const INT32 second_count = second->RunCount;
    // Long enough for about three runs at the default period, had the thread lived on.
    SleepHostThread(60);
    EXPECT_EQ(first->RunCount, first_count);
    EXPECT_EQ(second->RunCount, second_count);

    RegisterServiceClient(first.Get());
    EXPECT_TRUE(HasServiceThread());
    // The counter goes on from its old value, so three new runs are asked for on top of it.
    ASSERT_TRUE(WaitForRuns(*first, first_count + 3));
    EXPECT_EQ(second->RunCount, second_count);
}

TEST_F(PersistentServiceThreadTest, QuickRestartsNeverLeaveTwoThreadsTicking)
{
    COUNTED_REF_TO_<COUNTING_CALLBACK> callback(new COUNTING_CALLBACK());
    for (INT32 round = 0; round < 50; ++round)
    {
        RegisterServiceClient(callback.Get());
        UnregisterServiceClient(callback.Get());
    }
    // Drops the thread ids of the 50 rounds. The last unregistration has joined its thread, so
    // nothing else touches the set here.
    callback->ThreadSet.clear();
    const INT32 count_before = callback->RunCount;
    RegisterServiceClient(callback.Get());
    SleepHostThread(200);
    StopServiceThread();
    // About one run every 20 ms: two ticking threads would double it.
    const INT32 run_count = callback->RunCount - count_before;
    EXPECT_GE(run_count, 1);
    // 200 ms at one run every 20 ms make 10 runs, with one to spare. The lower bound is only 1, to
    // allow for a slow machine.
    EXPECT_LE(run_count, 11);
    EXPECT_EQ(callback->GetThreadCount(), 1u);
    EXPECT_EQ(callback->GetReferenceCount(), 1);
}

TEST_F(PersistentServiceThreadTest, ClientsMayChangeTheServiceInsideRun)
{
    COUNTED_REF_TO_<COUNTING_CALLBACK> leaving(new COUNTING_CALLBACK());
    COUNTED_REF_TO_<COUNTING_CALLBACK> staying(new COUNTING_CALLBACK());
    COUNTED_REF_TO_<COUNTING_CALLBACK> added(new COUNTING_CALLBACK());
    leaving->Action = COUNTING_CALLBACK::UNREGISTER_SELF;
    staying->Action = COUNTING_CALLBACK::REGISTER_OTHER;
    staying->Other = added.Get();
    RegisterServiceClient(leaving.Get());
    RegisterServiceClient(staying.Get());
    // The second run of the added client falls in a later pass than its registration, so the
    // client that registered it has finished that run.
    ASSERT_TRUE(WaitForRuns(*added, 2));
    EXPECT_EQ(leaving->RunCount, 1);
    EXPECT_EQ(leaving->GetReferenceCount(), 1);
    EXPECT_TRUE(HasServiceThread());

    // A client that stops the service from its own Run: the thread ends on its own.
    staying->Action = COUNTING_CALLBACK::STOP;
    // A thread cannot join itself, so the stop made inside Run takes effect a little later and has
    // to be polled for.
    for (INT32 wait = 0; wait < 200 && HasServiceThread(); ++wait)
        SleepHostThread(10);
    EXPECT_FALSE(HasServiceThread());
    EXPECT_EQ(staying->GetReferenceCount(), 1);
    EXPECT_EQ(added->GetReferenceCount(), 1);
    const INT32 added_count = added->RunCount;
    SleepHostThread(50);
    EXPECT_EQ(added->RunCount, added_count);

    // A new registration starts a new thread and joins the ended one.
    leaving->Action = COUNTING_CALLBACK::NONE;
    RegisterServiceClient(leaving.Get());
    ASSERT_TRUE(WaitForRuns(*leaving, 3));
}

TEST_F(PersistentServiceThreadTest, ReleasingTheOnlyReferenceInsideRunKeepsTheClientAliveUntilThePassEnds)
{
    COUNTING_CALLBACK *callback = new COUNTING_CALLBACK();
    callback->Action = COUNTING_CALLBACK::UNREGISTER_SELF;
    // The list holds the only reference: Run removes it while running.
    RegisterServiceClient(callback);
    // The pointer must not be used from here on, as the service may already have destroyed the
    // client. The wait therefore looks at the service and not at the run count.
    for (INT32 wait = 0; wait < 200 && HasServiceThread(); ++wait)
        SleepHostThread(10);
    EXPECT_FALSE(HasServiceThread());
}

// The waits the service thread asks for, each with whether the pass before it overran its 10 ms.
struct NOTED_WAIT
{
    bool ItFollowsALongPass;
    UINT32 MillisecondCount;
};
std::mutex NotedWaitMutex;
std::vector<NOTED_WAIT> NotedWaitArray;
// Set by SLOW_CALLBACK in its run and read by NoteAndSleep when the same pass asks for its wait.
std::atomic<bool> LastPassWasLong{false};

void NoteAndSleep(UINT32 millisecond_count)
{
    {
        std::lock_guard<std::mutex> lock(NotedWaitMutex);
        NotedWaitArray.push_back(NOTED_WAIT{LastPassWasLong.load(), millisecond_count});
    }
    // Sleeps after the lock is released, so the list is not blocked for the length of the wait.
    SleepHostThread(millisecond_count);
}

// Runs on every pass; its first three runs take 25 ms.
class SLOW_CALLBACK : public COUNTING_CALLBACK
{
public:
    // A default time as the period is exceeded by a single pass, even under the strict comparison.
    SLOW_CALLBACK() { Period = PRIMITIVE_TIME(); }
    void Run(PRIMITIVE_TIME elapsed) override
    {
        // Read before the base Run raises the counter, so the runs that see 0, 1 and 2 are the
        // long ones.
        const bool it_is_long = RunCount < 3;
        if (it_is_long)
            SleepHostThread(25);
        LastPassWasLong = it_is_long;
        COUNTING_CALLBACK::Run(elapsed);
    }
};

TEST_F(PersistentServiceThreadTest, APassesWorkComesOutOfItsWait)
{
    NotedWaitArray.clear();
    // Swapped before the registration starts the thread, so the first pass already uses it.
    const SERVICE_SLEEP_FUNCTION former_function = SetServiceSleepFunction(&NoteAndSleep);
    COUNTED_REF_TO_<SLOW_CALLBACK> callback(new SLOW_CALLBACK());
    RegisterServiceClient(callback.Get());
    // Kept and asserted only after the former sleep function is back, so a failure does not leave
    // NoteAndSleep installed.
    const bool it_ran = WaitForRuns(*callback, 8);
    StopServiceThread();
    SetServiceSleepFunction(former_function);
    ASSERT_TRUE(it_ran);
    std::lock_guard<std::mutex> lock(NotedWaitMutex);
    INT32 long_pass_count = 0;
    for (const NOTED_WAIT &wait : NotedWaitArray)
    {
        // A pass never waits more than its 10 ms, and one that overran them waits no more.
        EXPECT_LE(wait.MillisecondCount, 10u);
        if (wait.ItFollowsALongPass)
        {
            EXPECT_EQ(wait.MillisecondCount, 0u);
            ++long_pass_count;
        }
    }
    // Each long pass asks for its wait once, even when that wait is 0. Eight runs were waited for,
    // so the wait after the third is on the list.
    EXPECT_EQ(long_pass_count, 3);
}

} // namespace

// Runs on every pass and notes whether it was late; each run sleeps 60 ms until one was late.
class LATE_NOTING_CALLBACK : public PERSISTENT_PHYSICAL_FILE_CALLBACK
{
public:
    LATE_NOTING_CALLBACK() { Period = PRIMITIVE_TIME(); }
    void Run(PRIMITIVE_TIME) override
    {
        const bool it_is_late = IsServicePassLate();
        if (it_is_late)
            ItWasLate = true;
        else if (ItWasLate)
            ItCaughtUp = true;
        // 60 ms is as long as six passes, which puts the next ones behind schedule. The sleeping
        // ends with the first late pass, or the service could not catch up.
        if (!ItWasLate)
            SleepHostThread(60);
    }

    std::atomic<bool> ItWasLate{false};
    std::atomic<bool> ItCaughtUp{false};
};

TEST_F(PersistentServiceThreadTest, PassesBehindTheirScheduleAreLateUntilTheyCatchUp)
{
    COUNTED_REF_TO_<LATE_NOTING_CALLBACK> callback(new LATE_NOTING_CALLBACK());
    RegisterServiceClient(callback.Get());
    // Gives up after 500 * 10 ms, five seconds.
    for (INT32 wait = 0; wait < 500 && !callback->ItCaughtUp; ++wait)
        SleepHostThread(10);
    // Only the service thread's passes are ever late.
    EXPECT_FALSE(IsServicePassLate());
    StopServiceThread();
    EXPECT_TRUE(callback->ItWasLate);
    EXPECT_TRUE(callback->ItCaughtUp);
}

namespace
{
// Counts its runs, on every pass, that were late and those that were not.
class LATENESS_COUNTING_CALLBACK : public COUNTING_CALLBACK
{
public:
    LATENESS_COUNTING_CALLBACK() { Period = PRIMITIVE_TIME(); }
    void Run(PRIMITIVE_TIME elapsed) override
    {
        // The conditional yields the counter itself, not a copy, so the increment lands in the
        // chosen one.
        ++(IsServicePassLate() ? LateRunCount : TimelyRunCount);
        COUNTING_CALLBACK::Run(elapsed);
    }

    std::atomic<INT32> LateRunCount{0};
    std::atomic<INT32> TimelyRunCount{0};
};

void SleepOneMillisecond(UINT32)
{
    SleepHostThread(1);
}

// Holds the clock, which keeps every pass on its schedule however slow the machine, and has the
// passes wait a millisecond each, for the scope.
class HELD_SERVICE_CLOCK
{
public:
    HELD_SERVICE_CLOCK() : FormerSleep(SetServiceSleepFunction(&SleepOneMillisecond)) { HoldHostClock(0); }
    ~HELD_SERVICE_CLOCK()
    {
        ReleaseHostClock();
        SetServiceSleepFunction(FormerSleep);
    }
    // A copy would release the clock and restore the sleep function a second time.
    HELD_SERVICE_CLOCK(const HELD_SERVICE_CLOCK &) = delete;
    HELD_SERVICE_CLOCK &operator=(const HELD_SERVICE_CLOCK &) = delete;

private:
    SERVICE_SLEEP_FUNCTION FormerSleep;
};
} // namespace

TEST_F(PersistentServiceThreadTest, PassesMadeLateAreAllLateAndOthersKeepTheirSchedule)
{
    const HELD_SERVICE_CLOCK clock;
    for (const bool it_makes_them_late : {true, false})
    {
        SCOPED_TRACE(it_makes_them_late ? "made late" : "left alone");
        // Returns the setting it replaces, so the call after the stop can both restore that and
        // confirm the one in force.
        const bool former_setting = MakeServicePassesLate(it_makes_them_late);
        COUNTED_REF_TO_<LATENESS_COUNTING_CALLBACK> callback(new LATENESS_COUNTING_CALLBACK());
        RegisterServiceClient(callback.Get());
        const bool it_ran = WaitForRuns(*callback, 5);
        StopServiceThread();
        EXPECT_EQ(MakeServicePassesLate(former_setting), it_makes_them_late);
        // Asserted only after the setting is restored, so a failure here does not change later
        // tests.
        ASSERT_TRUE(it_ran);
        EXPECT_EQ((it_makes_them_late ? callback->TimelyRunCount : callback->LateRunCount).load(), 0);
        EXPECT_GT((it_makes_them_late ? callback->LateRunCount : callback->TimelyRunCount).load(), 0);
    }
}
