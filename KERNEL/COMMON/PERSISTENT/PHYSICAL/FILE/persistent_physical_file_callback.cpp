#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_callback.h"

#include "HOST/CLOCK/host_clock.h"
#include "HOST/THREAD/host_recursive_mutex.h"
#include "HOST/THREAD/host_thread.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <atomic>
#include <bit>
#include <cstdint>
#include <vector>

namespace
{
constexpr const char *SERVICE_SOURCE =
    "kernel\\common\\persistent\\physical\\file\\persistent_physical_buffered_file_pc_xbox";
constexpr INT32 REGISTER_LINE = 187;
constexpr INT32 UNREGISTER_LINE = 204;
constexpr INT32 STOP_LINE = 221;
constexpr INT32 SERVICE_THREAD_LINE = 232;
constexpr std::uint32_t MUTEX_WAIT_MILLISECOND_COUNT = 25000;
constexpr std::uint32_t PASS_MILLISECOND_COUNT = 10;

typedef COUNTED_REF_TO_<PERSISTENT_PHYSICAL_FILE_CALLBACK> CLIENT_REF;

// The service thread's shared state, guarded by the mutex ("callbackmutex"). Each started thread has a
// generation; a thread passes over the clients only while it is the current one, so a thread
// told to stop never ticks again, even when a new one was started before it ended.
struct SERVICE
{
    HOST_RECURSIVE_MUTEX Mutex;
    // Created on the first registration.
    std::vector<CLIENT_REF> *ClientList = nullptr;
    // The current thread, null when none runs.
    HOST_THREAD *Thread = nullptr;
    INT32 Generation = 0;
    // Threads told to stop and not joined yet.
    std::vector<HOST_THREAD *> RetiredThreadList;
    // Clients removed during a pass, released when the pass ends.
    std::vector<CLIENT_REF> RemovedClientList;
    bool ItIsPassing = false;

    // Stops and joins every thread, releases every client.
    ~SERVICE()
    {
        Mutex.Lock();
        if (Thread != nullptr)
            RetiredThreadList.push_back(Thread);
        Thread = nullptr;
        Mutex.Unlock();
        for (HOST_THREAD *thread : RetiredThreadList)
        {
            thread->Join();
            delete thread;
        }
        delete ClientList;
    }
};

SERVICE &GetService()
{
    static SERVICE service;
    return service;
}

thread_local bool ItIsServiceThread = false;
// Set by the service thread for the pass it runs.
thread_local bool ItsPassIsLate = false;

std::atomic<SERVICE_SLEEP_FUNCTION> ServiceSleepFunction{nullptr};
std::atomic<bool> ServicePassesAreLate{false};

// Takes the service mutex for a scope, waiting at most 25 seconds; a timeout is reported and
// the scope goes on without the mutex.
class SERVICE_LOCK
{
public:
    SERVICE_LOCK(SERVICE &service, INT32 line) : Service(service)
    {
        ItOwns = Service.Mutex.TryLock(MUTEX_WAIT_MILLISECOND_COUNT);
        if (!ItOwns)
            PRIMITIVE_AbortInFile(SERVICE_SOURCE, line, ":FORBIDDEN:");
    }
    ~SERVICE_LOCK()
    {
        if (ItOwns)
            Service.Mutex.Unlock();
    }
    SERVICE_LOCK(const SERVICE_LOCK &) = delete;
    SERVICE_LOCK &operator=(const SERVICE_LOCK &) = delete;

private:
    SERVICE &Service;
    bool ItOwns;
};

// Tells the current thread to stop.
void RetireThread(SERVICE &service)
{
    if (service.Thread == nullptr)
        return;
    service.RetiredThreadList.push_back(service.Thread);
    service.Thread = nullptr;
}

// Drops a client reference taken out of the list; during a pass on the service thread it is
// kept until the pass ends, since the client may be running.
void DropClient(SERVICE &service, CLIENT_REF &client)
{
    if (service.ItIsPassing && ItIsServiceThread)
        service.RemovedClientList.push_back(client);
    client.Reset();
}

// Takes the threads to join; none on a service thread, which cannot join itself.
std::vector<HOST_THREAD *> TakeThreadsToJoin(SERVICE &service)
{
    std::vector<HOST_THREAD *> thread_list;
    if (!ItIsServiceThread)
        thread_list.swap(service.RetiredThreadList);
    return thread_list;
}

// Waits for the end of each thread and deletes it; called without the mutex.
void JoinThreads(std::vector<HOST_THREAD *> &thread_list)
{
    for (HOST_THREAD *thread : thread_list)
    {
        thread->Join();
        delete thread;
    }
    thread_list.clear();
}

bool IsRegistered(const SERVICE &service, const PERSISTENT_PHYSICAL_FILE_CALLBACK *callback)
{
    for (const CLIENT_REF &client : *service.ClientList)
    {
        if (client.Get() == callback)
            return true;
    }
    return false;
}

// One pass over the clients, in list order; the mutex is held.
void PassOverClients(SERVICE &service)
{
    if (service.ClientList == nullptr)
        return;
    std::vector<PERSISTENT_PHYSICAL_FILE_CALLBACK *> client_list;
    for (const CLIENT_REF &client : *service.ClientList)
        client_list.push_back(client.Get());
    service.ItIsPassing = true;
    for (PERSISTENT_PHYSICAL_FILE_CALLBACK *client : client_list)
    {
        // A client removed earlier in this pass is not ticked.
        if (IsRegistered(service, client))
            client->Advance();
    }
    service.ItIsPassing = false;
    service.RemovedClientList.clear();
}

// The passes keep to a schedule of one every 10 ms: the wait after a pass is what is left of
// its 10 ms once its work is done, so that a pass's work (a splash frame drawn, say) does not
// slow the counted time down against the clock. A pass more than one pass behind is late: its
// clients may skip their drawing, so the passes missed run back to back at little cost and the
// counted time catches up. A thread that fell further behind than a quarter of a second
// (suspended, or starved) takes up the schedule from now.
class PASS_SCHEDULE
{
public:
    PASS_SCHEDULE()
        : Frequency(GetHostPerformanceFrequency()), PassTickCount(Frequency * PASS_MILLISECOND_COUNT / 1000),
          NextPassTick(GetHostPerformanceCounter() + PassTickCount)
    {
    }

    // Tells whether the pass about to run is more than one pass behind its time.
    bool IsLate() const
    {
        return GetHostPerformanceCounter() - (NextPassTick - PassTickCount) > PassTickCount;
    }

    // Returns the milliseconds to wait before the next pass, and moves the schedule on by one.
    UINT32 TakeWait()
    {
        const std::int64_t now = GetHostPerformanceCounter();
        if (now - NextPassTick > PassTickCount * LATE_PASS_COUNT)
            NextPassTick = now;
        const std::int64_t wait_tick_count = NextPassTick - now;
        NextPassTick += PassTickCount;
        return wait_tick_count > 0 ? UINT32(wait_tick_count * 1000 / Frequency) : 0;
    }

private:
    // The most passes the schedule runs late before it starts again from now.
    static constexpr std::int64_t LATE_PASS_COUNT = 25;

    std::int64_t Frequency;
    std::int64_t PassTickCount;
    std::int64_t NextPassTick;
};

void RunServiceThread(void *argument)
{
    ItIsServiceThread = true;
    const INT32 generation = INT32(reinterpret_cast<intptr_t>(argument));
    SERVICE &service = GetService();
    PASS_SCHEDULE schedule;
    for (;;)
    {
        const bool it_owns = service.Mutex.TryLock(MUTEX_WAIT_MILLISECOND_COUNT);
        if (it_owns)
        {
            if (service.Generation != generation || service.Thread == nullptr)
            {
                service.Mutex.Unlock();
                break;
            }
            ItsPassIsLate = ServicePassesAreLate.load() || schedule.IsLate();
            PassOverClients(service);
            ItsPassIsLate = false;
            service.Mutex.Unlock();
        }
        else
            PRIMITIVE_AbortInFile(SERVICE_SOURCE, SERVICE_THREAD_LINE, ":FORBIDDEN:");
        SleepAsServiceThread(schedule.TakeWait());
    }
}
} // namespace

const PRIMITIVE_TIME &PERSISTENT_PHYSICAL_FILE_CALLBACK::GetPassTime()
{
    static const PRIMITIVE_TIME pass_time(std::bit_cast<REAL32>(UINT32(0x3C23D70B)));
    return pass_time;
}

PERSISTENT_PHYSICAL_FILE_CALLBACK::PERSISTENT_PHYSICAL_FILE_CALLBACK() : Period(GetPassTime())
{
}

bool PERSISTENT_PHYSICAL_FILE_CALLBACK::Advance()
{
    Elapsed += GetPassTime();
    if (!(Elapsed > Period))
        return false;
    Run(Elapsed);
    Elapsed = PRIMITIVE_TIME();
    return true;
}

void RegisterServiceClient(PERSISTENT_PHYSICAL_FILE_CALLBACK *callback)
{
    SERVICE &service = GetService();
    std::vector<HOST_THREAD *> thread_list;
    {
        SERVICE_LOCK lock(service, REGISTER_LINE);
        if (service.ClientList == nullptr)
            service.ClientList = new std::vector<CLIENT_REF>();
        if (service.Thread == nullptr)
        {
            ++service.Generation;
            service.Thread = new HOST_THREAD();
            if (!service.Thread->Start(RunServiceThread,
                                       reinterpret_cast<void *>(intptr_t(service.Generation))))
            {
                delete service.Thread;
                service.Thread = nullptr;
            }
        }
        service.ClientList->push_back(CLIENT_REF(callback));
        thread_list = TakeThreadsToJoin(service);
    }
    JoinThreads(thread_list);
}

void UnregisterServiceClient(PERSISTENT_PHYSICAL_FILE_CALLBACK *callback)
{
    SERVICE &service = GetService();
    std::vector<HOST_THREAD *> thread_list;
    {
        SERVICE_LOCK lock(service, UNREGISTER_LINE);
        if (service.Thread == nullptr || service.ClientList == nullptr)
            return;
        std::vector<CLIENT_REF> &client_list = *service.ClientList;
        for (auto client = client_list.begin(); client != client_list.end(); ++client)
        {
            if (client->Get() == callback)
            {
                CLIENT_REF removed_client = *client;
                client_list.erase(client);
                DropClient(service, removed_client);
                break;
            }
        }
        if (client_list.empty())
            RetireThread(service);
        thread_list = TakeThreadsToJoin(service);
    }
    JoinThreads(thread_list);
}

void StopServiceThread()
{
    SERVICE &service = GetService();
    std::vector<HOST_THREAD *> thread_list;
    {
        SERVICE_LOCK lock(service, STOP_LINE);
        if (service.ClientList != nullptr)
        {
            std::vector<CLIENT_REF> client_list;
            client_list.swap(*service.ClientList);
            for (CLIENT_REF &client : client_list)
                DropClient(service, client);
        }
        RetireThread(service);
        thread_list = TakeThreadsToJoin(service);
    }
    JoinThreads(thread_list);
}

bool IsServicePassLate()
{
    return ItsPassIsLate;
}

bool MakeServicePassesLate(bool it_makes_them_late)
{
    return ServicePassesAreLate.exchange(it_makes_them_late);
}

bool HasServiceThread()
{
    SERVICE &service = GetService();
    SERVICE_LOCK lock(service, STOP_LINE);
    return service.Thread != nullptr;
}

META_DEFINE_NAMED_CLASS(PERSISTENT_PHYSICAL_FILE_CALLBACK, "PERSISTENT_PHYSICAL_FILE_CALLBACK")
META_DEFINE_NAMED_CLASS(PERSISTENT_STREAM_CALLBACK, "PERSISTENT_STREAM_CALLBACK")

SERVICE_SLEEP_FUNCTION SetServiceSleepFunction(SERVICE_SLEEP_FUNCTION function)
{
    return ServiceSleepFunction.exchange(function);
}

void SleepAsServiceThread(UINT32 millisecond_count)
{
    if (const SERVICE_SLEEP_FUNCTION sleep_function = ServiceSleepFunction.load())
        sleep_function(millisecond_count);
    else
        SleepHostThread(millisecond_count);
}
