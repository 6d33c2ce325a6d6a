#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

#include <cstdint>

class META_TYPE;

// The command words reserved for the state chart. The word is as wide as an address, and the
// codes stay positive: they are never sign-extended from 32 bits.
constexpr intptr_t REACTIVE_COMMAND_GetSuperState = intptr_t(0x80000000u);
constexpr intptr_t REACTIVE_COMMAND_GetStateName = intptr_t(0x80000001u);
constexpr intptr_t REACTIVE_COMMAND_Initialize = intptr_t(0x80000002u);
constexpr intptr_t REACTIVE_COMMAND_Finalize = intptr_t(0x80000003u);
constexpr intptr_t REACTIVE_COMMAND_Enter = intptr_t(0x80000004u);
constexpr intptr_t REACTIVE_COMMAND_Exit = intptr_t(0x80000005u);
constexpr intptr_t REACTIVE_COMMAND_Process = intptr_t(0x80000006u);

// The class tag and name of an event class derived from REACTIVE_BASE_EVENT. The tag is the
// address of a static object of the class's own: no two classes share it, whatever the linker
// folds.
#define REACTIVE_DECLARE_EVENT_CLASS(NAME)                                                                   \
    /* Returns the tag of the class. */                                                                      \
    static const void *GetStaticClassTag()                                                                   \
    {                                                                                                        \
        static char class_tag_object;                                                                        \
        return &class_tag_object;                                                                            \
    }                                                                                                        \
    /* Returns the name of the class. */                                                                     \
    static const char *GetStaticClassName()                                                                  \
    {                                                                                                        \
        return NAME;                                                                                         \
    }                                                                                                        \
    /* Returns the tag of the event's own class. */                                                          \
    const void *GetClassTag() const override                                                                 \
    {                                                                                                        \
        return GetStaticClassTag();                                                                          \
    }                                                                                                        \
    /* Returns the name of the event's own class. */                                                         \
    const char *GetClassName() const override                                                                \
    {                                                                                                        \
        return GetStaticClassName();                                                                         \
    }

// The event handed to the handlers of a state chart: a command word and a class tag. Events
// are plain values built on the stack; the chart's own commands travel in this class.
class REACTIVE_BASE_EVENT
{
public:
    // The command word: a reserved code, or the address of a state's name text once a handler
    // has answered "GetStateName".
    intptr_t Command;

    // Command "Process".
    REACTIVE_BASE_EVENT() : Command(REACTIVE_COMMAND_Process) {}
    // Copies the command.
    REACTIVE_BASE_EVENT(const REACTIVE_BASE_EVENT &other) = default;
    REACTIVE_BASE_EVENT &operator=(const REACTIVE_BASE_EVENT &other) = default;

    // Returns the reflected type of the event's class.
    virtual META_TYPE *GetMetaType() const;
    // Returns the tag of the event's own class.
    virtual const void *GetClassTag() const { return GetStaticClassTag(); }
    // Returns the name of the event's own class.
    virtual const char *GetClassName() const { return GetStaticClassName(); }
    virtual ~REACTIVE_BASE_EVENT() = default;

    // Returns the tag of the class.
    static const void *GetStaticClassTag();
    // Returns the name of the class, "REACTIVE_BASE_EVENT".
    static const char *GetStaticClassName() { return "REACTIVE_BASE_EVENT"; }

    // Tells whether the tag is the tag of the event's own class.
    bool IsKindOf(const void *class_tag) const { return GetClassTag() == class_tag; }
    // Returns the name of the event's command, "UnknownCommand" outside the reserved codes.
    const char *GetCommandName() const;
    // Answers "GetStateName": writes the address of the state's name text into the command word.
    void SetStateName(const char *name_text) { Command = reinterpret_cast<intptr_t>(name_text); }

    // Returns the class's type, built on first use.
    static META_TYPE *GetStaticMetaType();
    // Sets the name and byte count of the class's type; no ancestor, no attribute.
    static void DefineMetaType(META_TYPE &type);
};
