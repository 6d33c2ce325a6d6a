#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_phase.h"

class SCRIPT_PROPERTY_TABLE;

// The phases that cut one long recording into motions, in order, looked up by name.
class VARIABLE_MOTION_PHASE_TABLE
{
public:
    // The answer of GetPhaseIndex for an absent name.
    static constexpr INT32 NO_PHASE = INT32(0x80000000u);
    // The prefix of the configuration keys whose values are phase scripts.
    static constexpr const char *CONFIGURATION_PREFIX = "EXPORT\\MOTION\\PHASE_TABLE\\";

    // Tells whether a phase bears the name.
    bool HasPhase(const PRIMITIVE_NAME &name) const { return GetPhaseIndex(name) != NO_PHASE; }
    // Returns the index of the first phase of the name, 0x80000000 when none.
    INT32 GetPhaseIndex(const PRIMITIVE_NAME &name) const;
    // Returns the number of phases.
    INT32 GetPhaseCount() const { return PhaseArray.GetItemCount(); }
    // Returns the phase at the index.
    const VARIABLE_MOTION_PHASE &GetPhase(INT32 index) const { return PhaseArray[index]; }
    // Returns the phase of a name known to be present.
    const VARIABLE_MOTION_PHASE &FindPhase(const PRIMITIVE_NAME &name) const
    {
        return PhaseArray[GetPhaseIndex(name)];
    }
    // Appends a copy of the phase.
    void AddPhase(const VARIABLE_MOTION_PHASE &phase) { PhaseArray.AppendItem(phase); }
    // Empties the table.
    void SetEmpty() { PhaseArray.SetItemCount(0); }

    // Reads a phase per key under "EXPORT\MOTION\PHASE_TABLE\", in key order, from scripts
    // such as "walk(0-24)" (first and last sample, cycling), "fall(25-40(" (not cycling) or
    // "idle(41,+10)" (first sample and count). The table first holds one default phase per key;
    // the first bad script is logged as "bad phase script : " and stops the reading. False
    // when a script was refused.
    bool ReadFromConfiguration(const SCRIPT_PROPERTY_TABLE &configuration);
    // Reads one phase script; false, phase untouched, for a bad one.
    static bool ReadPhaseScript(VARIABLE_MOTION_PHASE &phase, const PRIMITIVE_TEXT &script);

    // Logs one line per phase.
    void Dump() const;

private:
    PRIMITIVE_PLAIN_ARRAY_OF_<VARIABLE_MOTION_PHASE> PhaseArray;
};
