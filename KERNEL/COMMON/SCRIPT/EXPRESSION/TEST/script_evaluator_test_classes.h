#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object_ref.h"
#include "KERNEL/COMMON/META/TYPE/meta_type.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

#include <string>

// Registered classes that the evaluator tests reach by name.

// Three reals: a simple value type with attributes.
struct TEST_SCRIPT_VECTOR
{
    REAL32 X = 0.0f;
    REAL32 Y = 0.0f;
    REAL32 Z = 0.0f;

    META_DECLARE_VALUE_CLASS()
    static void RegisterMetaMembers(META_TYPE &type);
};

// The first base part of a mover.
struct TEST_SCRIPT_HEADER
{
    INT32 Tag = 0;

    META_DECLARE_VALUE_CLASS()
    static void RegisterMetaMembers(META_TYPE &type);
};

// The second base part of a mover, which lies at a non-zero offset.
struct TEST_SCRIPT_PLACE
{
    REAL32 Weight = 0.0f;
    TEST_SCRIPT_VECTOR Position;

    META_DECLARE_VALUE_CLASS()
    static void RegisterMetaMembers(META_TYPE &type);
};

// Two base parts and an attribute of its own.
struct TEST_SCRIPT_MOVER : TEST_SCRIPT_HEADER, TEST_SCRIPT_PLACE
{
    REAL32 Speed = 0.0f;

    META_DECLARE_VALUE_CLASS()
    static void RegisterMetaMembers(META_TYPE &type);
};

class TEST_SCRIPT_GLOBALS;

// One field of each kind a script value is stored into or read from.
struct TEST_SCRIPT_RECORD
{
    CHAR Letter = 0;
    UINT8 Small = 0;
    UINT16 Medium = 0;
    UINT32 Large = 0;
    bool Flag = false;
    INT8 Tiny = 0;
    INT16 Short = 0;
    INT32 Count = 0;
    REAL32 Speed = 0.0f;
    PRIMITIVE_TEXT Label;
    PRIMITIVE_NAME Name;
    TEST_SCRIPT_VECTOR Position;
    META_OBJECT_REF Anything;
    COUNTED_REF_TO_<TEST_SCRIPT_GLOBALS> Globals;

    META_DECLARE_VALUE_CLASS()
    static void RegisterMetaMembers(META_TYPE &type);
};

// An object class with static variables, static methods and one attribute.
class TEST_SCRIPT_GLOBALS : public META_OBJECT
{
public:
    META_DECLARE_CLASS()
    static void RegisterMetaMembers(META_TYPE &type);
    // Sets every static variable back to its first value.
    static void Reset();

    static REAL32 Speed;
    static INT32 Count;
    static INT32 DisplayWidth;
    static CHAR Letter;
    static PRIMITIVE_TEXT Label;
    static TEST_SCRIPT_VECTOR Main;
    static TEST_SCRIPT_MOVER Mover;
    static PRIMITIVE_ARRAY_OF_<INT32> Numbers;
    // What the methods were called with.
    static std::string Calls;

    INT32 Level = 0;
};

// A class whose base part holds the static variables: they are not its own.
class TEST_SCRIPT_DERIVED : public TEST_SCRIPT_GLOBALS
{
public:
    META_DECLARE_CLASS()
    // Registers nothing: the base part's members stay the base part's.
    static void RegisterMetaMembers(META_TYPE &) {}
};

// A singleton that publishes its address: a static and an ordinary "Which", and "Level".
class TEST_SCRIPT_SINGLETON : public META_OBJECT
{
public:
    META_DECLARE_CLASS()
    static void RegisterMetaMembers(META_TYPE &type);
    static TEST_SCRIPT_SINGLETON &GetInstance();

    INT32 Level = 7;
};

// A singleton whose published address is 0.
class TEST_SCRIPT_ORPHAN : public META_OBJECT
{
public:
    META_DECLARE_CLASS()
    static void RegisterMetaMembers(META_TYPE &type);
};

// Builds the types of the test classes, so that look-ups by name find them.
void BuildScriptTestTypes();
