/*
 * Keeps a table of counted objects, each entered with the level that was current at that moment,
 * and reports on them by level. AddLoggedObject builds an entry keyed by the object's address, and
 * RemoveLoggedObject finds it again by that address. The counting, collecting and writing
 * functions share one walk, ForEachLoggedObject, which passes over entries whose object is gone.
 * The table and the current level are shared by the whole program, and changing the level affects
 * only objects entered afterwards.
 */
#include "KERNEL/COMMON/DEBUG/debug_object_log.h"

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/META/TYPE/meta_type.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_hash_of_.h"

namespace
{
// The key of an entry: the object's address, hashed as a 32-bit integer.
struct OBJECT_ADDRESS
{
    // Only compared and hashed, never followed, so it may outlast the object it was taken from.
    const void *Address;

    // On a 64-bit platform the cast keeps the low 32 bits, so 0x100001000 and 0x1000 hash alike.
    // They stay separate keys because the comparison below uses the whole pointer.
    UINT32 GetHashCode() const { return GetIntegerHashCode(UINT32(reinterpret_cast<uintptr_t>(Address))); }
    bool operator==(const OBJECT_ADDRESS &other) const { return Address == other.Address; }
};

// An entry of the log: the level and a link to the object.
class OBJECT_LOG_ENTRY : public META_COUNTED_OBJECT
{
public:
    // The key is stored apart from the link, so the entry can still be found by address once the
    // link no longer yields the object.
    OBJECT_LOG_ENTRY(META_COUNTED_OBJECT *object, INT32 level) : Level(level), Object(object), Key{object} {}

    const OBJECT_ADDRESS &GetKey() const { return Key; }
    // The chain of a bucket runs through this reference; ForEachLoggedObject follows it from the
    // bucket head until it is null.
    COUNTED_REF_TO_<OBJECT_LOG_ENTRY> &GetNextNode() { return NextNode; }
    UINT32 GetHashCode() const { return HashCode; }
    void SetHashCode(UINT32 hash_code) { HashCode = hash_code; }

    INT32 Level;
    COUNTED_LINK_TO_<META_COUNTED_OBJECT> Object;
    OBJECT_ADDRESS Key;
    COUNTED_REF_TO_<OBJECT_LOG_ENTRY> NextNode;
    UINT32 HashCode = 0;
};

typedef PRIMITIVE_HASH_OF_<INT32, OBJECT_ADDRESS, OBJECT_LOG_ENTRY> OBJECT_LOG_TABLE;

// Starts at 0 through static initialization. It has no lower bound: a decrement at 0 gives -1,
// which is a level like the others.
INT32 CurrentLevel;

OBJECT_LOG_TABLE &GetObjectLogTable()
{
    // Built on the first call, so code that logs objects while other static objects are being
    // constructed still finds a finished table.
    static OBJECT_LOG_TABLE table;
    return table;
}

// Calls the function with each living object of the entries the filter accepts, in table order.
template <typename FILTER, typename FUNCTION> void ForEachLoggedObject(FILTER filter, FUNCTION function)
{
    OBJECT_LOG_TABLE &table = GetObjectLogTable();
    for (INT32 bucket_index = 0; bucket_index < table.GetBucketCount(); ++bucket_index)
    {
        // The next entry is read after the function has run, so neither the filter nor the
        // function may remove entries from the table.
        for (OBJECT_LOG_ENTRY *entry = table.GetBucketHead(bucket_index); entry != nullptr;
             entry = entry->GetNextNode().Get())
        {
            // Null once the object has been destroyed without being removed. The test comes before
            // the filter, so the function receives living objects only.
            META_COUNTED_OBJECT *object = entry->Object.Get();
            if (object != nullptr && filter(*entry))
                function(object);
        }
    }
}

const char *GetTypeName(const META_COUNTED_OBJECT *object)
{
    // An object may report no type; a literal then stands in for the name, because %s must not be
    // given a null pointer.
    const META_TYPE *type = object->GetMetaType();
    return type != nullptr ? type->GetName().GetCharacters() : "";
}

// The object's links and references, without the given ones of the log itself.
void GetOwnCounts(const META_COUNTED_OBJECT *object, UINT32 log_reference_count, UINT32 &link_count,
                  UINT32 &reference_count)
{
    // The 1 is the link held by the object's own entry, so the object must be in the log, or an
    // unsigned count of 0 would wrap. With 3 links, 2 references and a log_reference_count of 1,
    // the result is 2 links and 1 reference.
    link_count = UINT32(object->GetLinkCount()) - 1;
    reference_count = UINT32(object->GetReferenceCount()) - log_reference_count;
}
} // namespace

INT32 GetObjectLogLevel()
{
    return CurrentLevel;
}

void SetObjectLogLevel(INT32 level)
{
    CurrentLevel = level;
}

void IncrementObjectLogLevel()
{
    ++CurrentLevel;
}

void DecrementObjectLogLevel()
{
    --CurrentLevel;
}

void AddLoggedObject(META_COUNTED_OBJECT *object)
{
    if (META_COUNTED_OBJECT::IsNullOrDead(object))
        return;
    // The level is copied into the entry, so later changes of the current level do not move the
    // object.
    GetObjectLogTable().Insert(new OBJECT_LOG_ENTRY(object, CurrentLevel));
}

void RemoveLoggedObject(const META_COUNTED_OBJECT *object)
{
    // Works from the address alone; the object itself is not read.
    GetObjectLogTable().RemoveItem(OBJECT_ADDRESS{object});
}

INT32 CountLoggedObjects(INT32 level)
{
    INT32 count = 0;
    // The level must match exactly: objects of deeper levels are not included.
    ForEachLoggedObject([level](const OBJECT_LOG_ENTRY &entry) { return entry.Level == level; },
                        [&count](META_COUNTED_OBJECT *) { ++count; });
    return count;
}

void CollectLoggedObjects(DEBUG_OBJECT_REF_ARRAY &array, INT32 level)
{
    ForEachLoggedObject([level](const OBJECT_LOG_ENTRY &entry) { return entry.Level == level; },
                        [&array](META_COUNTED_OBJECT *object)
                        { array.AppendItem(COUNTED_REF_TO_<META_COUNTED_OBJECT>(object)); });
}

void CollectAllLoggedObjects(DEBUG_OBJECT_REF_ARRAY &array)
{
    ForEachLoggedObject([](const OBJECT_LOG_ENTRY &) { return true; }, [&array](META_COUNTED_OBJECT *object)
                        { array.AppendItem(COUNTED_REF_TO_<META_COUNTED_OBJECT>(object)); });
}

void LogObjects(INT32 level)
{
    LogFormat("\nLogObjects at level %d\n", level);
    INT32 count = 0;
    ForEachLoggedObject([level](const OBJECT_LOG_ENTRY &entry) { return entry.Level == level; },
                        [&count](META_COUNTED_OBJECT *object)
                        {
                            UINT32 link_count = 0;
                            UINT32 reference_count = 0;
                            // This walk takes no references of its own, hence the 0;
                            // LogObjectsByClass passes 1 for the reference in its array.
                            GetOwnCounts(object, 0, link_count, reference_count);
                            LogFormat("%s : %p %u links/%u refs\n", GetTypeName(object),
                                      static_cast<void *>(object), link_count, reference_count);
                            ++count;
                        });
    LogFormat("\n%d objects at level %d\n", count, level);
}

void LogObjectsByClass(INT32 level)
{
    DEBUG_OBJECT_REF_ARRAY object_array;
    CollectLoggedObjects(object_array, level);
    // Each object goes right after the last placed object of its type, or at the end.
    PRIMITIVE_PLAIN_ARRAY_OF_<INT32> order;
    // Objects of types A, B, A, C, B end in the order 0, 2, 1, 4, 3: grouped by type, with groups
    // in order of first appearance and objects within a group in table order.
    for (INT32 index = 0; index < object_array.GetItemCount(); ++index)
    {
        const META_TYPE *type = object_array[index]->GetMetaType();
        INT32 position = order.GetItemCount();
        for (INT32 placed = order.GetItemCount() - 1; placed >= 0; --placed)
        {
            if (object_array[order[placed]]->GetMetaType() == type)
            {
                position = placed + 1;
                break;
            }
        }
        // Removes nothing and inserts one index at the position, shifting the later ones up.
        order.ReplaceRange(position, 0, 1, &index);
    }
    LogFormat("%u objects at level %d\n", UINT32(object_array.GetItemCount()), level);
    const META_COUNTED_OBJECT *group_object = nullptr;
    UINT32 group_count = 0;
    for (INT32 position = 0; position < order.GetItemCount(); ++position)
    {
        META_COUNTED_OBJECT *object = object_array[order[position]].Get();
        // One comparison with the group's first object is enough, because the ordering above has
        // put equal types side by side.
        if (group_object == nullptr || object->GetMetaType() != group_object->GetMetaType())
        {
            if (group_object != nullptr)
                LogFormat("%u %s\n", group_count, GetTypeName(group_object));
            LogFormat("\nClass: %s\n", GetTypeName(object));
            group_object = object;
            group_count = 0;
        }
        UINT32 link_count = 0;
        UINT32 reference_count = 0;
        // The 1 is the reference that object_array holds on each collected object.
        GetOwnCounts(object, 1, link_count, reference_count);
        LogFormat("    %p %u links/%u refs\n", static_cast<void *>(object), link_count, reference_count);
        ++group_count;
    }
    // No change of type follows the last group, so its count is written here; a level without
    // objects has no group to close.
    if (group_object != nullptr)
        LogFormat("%u %s\n", group_count, GetTypeName(group_object));
    object_array.SetEmpty();
}
