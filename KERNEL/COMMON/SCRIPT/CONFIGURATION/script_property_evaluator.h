#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_volatile_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

class SCRIPT_CONFIGURATION;

// The base of the watchers of the configuration: each watches one path and is evaluated when
// it is added to the configuration and after every reload. A derived watcher keeps a typed
// value, looks its path up in Evaluate and stores whether it was found.
class SCRIPT_PROPERTY_EVALUATOR : public META_VOLATILE_OBJECT
{
public:
    // No path, not found.
    SCRIPT_PROPERTY_EVALUATOR() : ItIsFound(false) {}

    // Stores the path and clears the found flag.
    virtual void SetPath(const PRIMITIVE_TEXT &path);
    // Looks the path up in the configuration; nothing in the base.
    virtual void Evaluate(const SCRIPT_CONFIGURATION &configuration);

    // Returns the watched path.
    const PRIMITIVE_TEXT &GetPath() const { return Path; }
    // Tells whether the last evaluation found the path, or took a default.
    bool IsFound() const { return ItIsFound; }
    // Sets the found flag.
    void SetItIsFound(bool it_is_found) { ItIsFound = it_is_found; }

    META_DECLARE_CLASS()

private:
    PRIMITIVE_TEXT Path;
    bool ItIsFound;
};
