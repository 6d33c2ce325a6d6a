// One hundred thousand messages sent with pinned delays to 64 receivers and delivered into
// their boxes over 100 updates of 10 ms, each receiver emptying its box after an update, against
// a std::priority_queue of the timed messages and a std::deque per receiver doing the same.

#include "KERNEL/BENCH/bench_comparison.h"
#include "KERNEL/COMMON/REACTIVE/reactive_message_manager.h"

#include <deque>
#include <queue>
#include <unordered_map>
#include <vector>

namespace
{
constexpr INT32 MESSAGE_COUNT = 100000;
constexpr INT32 RECEIVER_COUNT = 64;
constexpr INT32 UPDATE_COUNT = 100;
constexpr INT32 NAME_COUNT = 8;
constexpr REAL32 STEP_SECOND_COUNT = 0.01f;

// The pinned sends: receiver, name and delay of each message, the delays within the 100 updates.
struct SEND_PLAN
{
    // The three arrays are parallel: index i in each describes message i, so they have to grow
    // together.
    std::vector<INT32> ReceiverArray;
    std::vector<INT32> NameArray;
    std::vector<REAL32> DelayArray;

    SEND_PLAN()
    {
        // The seed is a constant and one plan feeds both contenders, so they are measured on the
        // same sends.
        BENCH_RANDOM random(0x5EED0044u);
        for (INT32 index = 0; index < MESSAGE_COUNT; ++index)
        {
            ReceiverArray.push_back(INT32(random.GetNextInRange(0, RECEIVER_COUNT - 1)));
            NameArray.push_back(INT32(random.GetNextInRange(0, NAME_COUNT - 1)));
            // A whole number up to 9800 is scaled to 0 to 0.98 seconds; a draw of 5000, for
            // instance, gives 0.5. The updates cover 100 * 0.01 = 1 second, so the longest delay
            // leaves about two steps to spare for rounding in the summed clock. Longer delays
            // could leave messages undelivered and fail the count at the end of each run.
            DelayArray.push_back(REAL32(random.GetNextInRange(0, 9800)) * 1e-4f);
        }
    }
};

const SEND_PLAN &GetPlan()
{
    // The plan is built on the first call and shared afterwards. Both runs call this before their
    // timed loop, which keeps the drawing of the random numbers out of the measurement.
    static const SEND_PLAN plan;
    return plan;
}

void RunMessageManager(benchmark::State &state)
{
    const SEND_PLAN &plan = GetPlan();
    COUNTED_REF_TO_<REACTIVE_MESSAGE_MANAGER> manager(new REACTIVE_MESSAGE_MANAGER);
    std::vector<COUNTED_REF_TO_<META_OBJECT>> receivers;
    std::vector<COUNTED_REF_TO_<REACTIVE_MESSAGE_BOX>> boxes;
    for (INT32 index = 0; index < RECEIVER_COUNT; ++index)
    {
        // The array's references keep the receivers alive for the whole run, while the sends pass
        // only bare pointers.
        receivers.emplace_back(new META_OBJECT);
        boxes.push_back(manager->CreateMessageBox(receivers.back().Get()));
    }
    COUNTED_REF_TO_<META_OBJECT> sender(new META_OBJECT);
    // The names are made once, before timing starts, so the loop does not measure building their
    // texts.
    std::vector<PRIMITIVE_NAME> names;
    for (INT32 index = 0; index < NAME_COUNT; ++index)
        names.emplace_back(("BENCH_MESSAGE_" + std::to_string(index)).c_str());
    const PRIMITIVE_PROPERTY_SET parameters;
    const PRIMITIVE_TIME step(STEP_SECOND_COUNT);
    INT64 delivered_count = 0;
    for (auto _ : state)
    {
        // All the sends come before the first update, so the manager holds the full 100000 timed
        // messages at its peak.
        for (INT32 index = 0; index < MESSAGE_COUNT; ++index)
            manager->SendDelayedMessage(names[plan.NameArray[index]], parameters, sender.Get(),
                                        receivers[plan.ReceiverArray[index]].Get(),
                                        PRIMITIVE_TIME(plan.DelayArray[index]));
        for (INT32 update = 0; update < UPDATE_COUNT; ++update)
        {
            manager->Update(step);
            for (COUNTED_REF_TO_<REACTIVE_MESSAGE_BOX> &box : boxes)
            {
                // The count has to be read before the box is emptied. Emptying after each update
                // also means that no message is counted twice.
                delivered_count += box->GetMessageCount();
                box->SetEmpty();
            }
        }
        // Each iteration starts with nothing pending. The manager's clock is not reset, which does
        // no harm because delays count from the time of sending.
        manager->RemoveAllMessages();
    }
    benchmark::DoNotOptimize(delivered_count);
    // The product is formed in 64 bits, since 32 bits would overflow from 21475 iterations on.
    // Three iterations, for example, have to deliver 300000 messages.
    if (delivered_count != INT64(state.iterations()) * MESSAGE_COUNT)
        state.SkipWithError("not every message was delivered");
}

// The reference's message: the same four members, held by value.
struct PLAIN_MESSAGE
{
    PRIMITIVE_NAME MessageID;
    PRIMITIVE_PROPERTY_SET Parameters;
    // Sender and receiver are plain addresses that own nothing; the objects are held by the run
    // that makes the messages.
    const void *Sender;
    const void *Receiver;
};

struct PLAIN_TIMED_MESSAGE
{
    REAL32 Time;
    INT32 Sequence;
    PLAIN_MESSAGE Message;

    // The queue's top is the earliest, the first sent of equal times.
    bool operator<(const PLAIN_TIMED_MESSAGE &other) const
    {
        // A priority_queue puts its largest element on top, so the comparison is turned round: a
        // message due at 0.5 counts as less than one due at 0.2, and the latter surfaces first. At
        // equal times, sequence 3 comes out before sequence 7.
        return Time != other.Time ? Time > other.Time : Sequence > other.Sequence;
    }
};

typedef std::deque<PLAIN_MESSAGE, BENCH_MALLOC_ALLOCATOR<PLAIN_MESSAGE>> PLAIN_BOX;

void RunPriorityQueue(benchmark::State &state)
{
    const SEND_PLAN &plan = GetPlan();
    std::vector<COUNTED_REF_TO_<META_OBJECT>> receivers;
    // The boxes are created at full size because the table below stores their addresses; a vector
    // that grew later would leave those pointers dangling.
    std::vector<PLAIN_BOX> boxes(RECEIVER_COUNT);
    std::unordered_map<const void *, PLAIN_BOX *, std::hash<const void *>, std::equal_to<const void *>,
                       BENCH_MALLOC_ALLOCATOR<std::pair<const void *const, PLAIN_BOX *>>>
        box_table;
    for (INT32 index = 0; index < RECEIVER_COUNT; ++index)
    {
        receivers.emplace_back(new META_OBJECT);
        box_table[receivers.back().Get()] = &boxes[index];
    }
    COUNTED_REF_TO_<META_OBJECT> sender(new META_OBJECT);
    std::vector<PRIMITIVE_NAME> names;
    for (INT32 index = 0; index < NAME_COUNT; ++index)
        names.emplace_back(("BENCH_MESSAGE_" + std::to_string(index)).c_str());
    const PRIMITIVE_PROPERTY_SET parameters;
    std::priority_queue<PLAIN_TIMED_MESSAGE,
                        std::vector<PLAIN_TIMED_MESSAGE, BENCH_MALLOC_ALLOCATOR<PLAIN_TIMED_MESSAGE>>>
        queue;
    // The clock runs on through the iterations, and each due time is the clock at sending plus the
    // delay, so it needs no reset.
    REAL32 clock = 0.0f;
    INT64 delivered_count = 0;
    for (auto _ : state)
    {
        for (INT32 index = 0; index < MESSAGE_COUNT; ++index)
            queue.push(
                PLAIN_TIMED_MESSAGE{clock + plan.DelayArray[index], index,
                                    PLAIN_MESSAGE{names[plan.NameArray[index]], parameters, sender.Get(),
                                                  receivers[plan.ReceiverArray[index]].Get()}});
        for (INT32 update = 0; update < UPDATE_COUNT; ++update)
        {
            clock += STEP_SECOND_COUNT;
            // One update drains all messages that are due, including those due exactly now. A
            // message sent at clock 0 with a delay of 0.015 waits through the first update and
            // leaves in the second, when the clock is about 0.02.
            while (!queue.empty() && clock >= queue.top().Time)
            {
                // This refers to the queue's own top element, so it has to be copied into the box
                // before the pop destroys it.
                const PLAIN_MESSAGE &message = queue.top().Message;
                const auto found = box_table.find(message.Receiver);
                if (found != box_table.end())
                    found->second->push_back(message);
                queue.pop();
            }
            for (PLAIN_BOX &box : boxes)
            {
                delivered_count += INT64(box.size());
                box.clear();
            }
        }
        // A priority_queue has no clear function, so leftovers are popped one by one to keep them
        // out of the next iteration.
        while (!queue.empty())
            queue.pop();
    }
    benchmark::DoNotOptimize(delivered_count);
    // A message lost on the way, for instance because its receiver had no entry in the table,
    // shows up here as a short count.
    if (delivered_count != INT64(state.iterations()) * MESSAGE_COUNT)
        state.SkipWithError("not every message was delivered");
}
} // namespace

BENCH_COMPARISON(DelayedMessages, "messages: 100 k delayed, 100 updates", "priority_queue + deque", 2.0,
                 RunMessageManager, RunPriorityQueue);
