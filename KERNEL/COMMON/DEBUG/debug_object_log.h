#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// The object log: counted objects entered at a nesting level, listed by level through the
// debug log. The log holds a link on each object, so an object destroyed without being
// removed is skipped, never read. Counts written exclude the log's own link and reference.

// An array of references to counted objects.
typedef PRIMITIVE_PLAIN_ARRAY_OF_<COUNTED_REF_TO_<META_COUNTED_OBJECT>> DEBUG_OBJECT_REF_ARRAY;

// Returns the current level, 0 at start.
INT32 GetObjectLogLevel();
// Sets the current level.
void SetObjectLogLevel(INT32 level);
// Raises the current level by one.
void IncrementObjectLogLevel();
// Lowers the current level by one.
void DecrementObjectLogLevel();

// Enters the object at the current level.
void AddLoggedObject(META_COUNTED_OBJECT *object);
// Removes the object's entry; nothing when it has none.
void RemoveLoggedObject(const META_COUNTED_OBJECT *object);
// Returns the number of living objects of the level.
INT32 CountLoggedObjects(INT32 level);
// Appends a reference to each living object of the level.
void CollectLoggedObjects(DEBUG_OBJECT_REF_ARRAY &array, INT32 level);
// Appends a reference to every living logged object.
void CollectAllLoggedObjects(DEBUG_OBJECT_REF_ARRAY &array);
// Writes the living objects of the level, one line each, between a header and a count line.
void LogObjects(INT32 level);
// Writes the living objects of the level grouped by type, each group led by its type's name
// and followed by its count.
void LogObjectsByClass(INT32 level);
