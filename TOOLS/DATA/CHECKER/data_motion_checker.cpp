/*
 * Compares the packed motion list, as the engine loads it, with the sampled descriptions it should
 * match. Check loads the list into a table of its own, indexes the loaded motions by name, then
 * hands each description and its loaded namesake to CheckMotion. A matched motion leaves the
 * index, so whatever remains at the end has no description. Faults of a described motion are
 * reported against its source line, the others as run errors.
 */
#include "TOOLS/DATA/CHECKER/data_motion_checker.h"

#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_compressor.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_curve.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_table.h"
#include "TOOLS/DATA/READER/data_motion_list.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <cmath>
#include <map>
#include <string>

namespace
{
// Seconds between two samples, so frame 25 lies at 1 s.
constexpr REAL32 FRAME_DURATION = 0.04f;
// Room for the rounding of a decoded value, beyond the compressor's precision.
constexpr REAL32 ROUNDING = 1e-4f;

void AddMotionError(DATA_REPORT &report, const DATA_SAMPLED_MOTION &motion, const std::string &what)
{
    report.AddSourceError(motion.Path, motion.Line, motion.Name + ": " + what);
}

// Checks one loaded motion against its description.
void CheckMotion(DATA_REPORT &report, const VARIABLE_MOTION &loaded, const DATA_SAMPLED_MOTION &motion)
{
    // A mismatch does not end the check: the later comparisons still run, so one pass can report
    // several faults of a motion.
    if (loaded.ItCycles != motion.ItCycles)
        AddMotionError(report, motion, "loads with another cycling flag");
    const INT32 frame_count = motion.GetFrameCount();
    // A cycling motion also spends a step going from its last sample back to its first: 26 frames
    // last 1.04 s when cycling, 1 s when not.
    const REAL32 duration = REAL32(motion.ItCycles ? frame_count : frame_count - 1) * FRAME_DURATION;
    if (std::fabs(loaded.GetDuration().GetSecondCount() - duration) > 1e-4f)
        AddMotionError(report, motion,
                       "loads lasting " + std::to_string(loaded.GetDuration().GetSecondCount()) + " s, not " +
                           std::to_string(duration));
    // The loop below looks up described curves only, so this count is what reveals a surplus
    // curve.
    if (loaded.GetCurveCount() != INT32(motion.Curves.size()))
        AddMotionError(report, motion,
                       "loads with " + std::to_string(loaded.GetCurveCount()) + " curves, not " +
                           std::to_string(motion.Curves.size()));
    for (const DATA_MOTION_CURVE &curve : motion.Curves)
    {
        const UINT16 field =
            VARIABLE_STACK_TABLE::GetInstance()->GetFieldIdentifier(PRIMITIVE_NAME(curve.FieldName.c_str()));
        INT32 curve_index = 0;
        if (!loaded.FindCurve(curve_index, field))
        {
            AddMotionError(report, motion, "loads without its curve " + curve.FieldName);
            continue;
        }
        // The kind is asked of a blank curve given just the field's identifier, so it does not
        // depend on the loaded curve.
        VARIABLE_MOTION_CURVE probe;
        probe.FieldIdentifier = field;
        const INT32 kind = probe.GetValueKind();
        // Kind 0 has one component, kinds 1 to 3 have three, and 4 and above have four; only these
        // are compared.
        const INT32 component_count = kind == 0 ? 1 : (kind >= 4 ? 4 : 3);
        // A quaternion and its negation are one rotation: the loaded curve may play either. A
        // decoded quaternion is brought back to unit length, which moves each component by up to
        // twice the precision again.
        const bool it_is_rotation = kind == 5 || kind == 6;
        // With a compressor precision of 0.001, a rotation may differ by 0.0031 and another value
        // by 0.0011.
        const REAL32 precision =
            VARIABLE_MOTION_COMPRESSOR::GetComponentPrecision(curve.FieldName.c_str(), kind) *
                (it_is_rotation ? 3.0f : 1.0f) +
            ROUNDING;
        for (INT32 frame = 0; frame < frame_count; ++frame)
        {
            REAL32 value[4] = {};
            loaded.GetValue(value, PRIMITIVE_TIME(REAL32(frame) * FRAME_DURATION), curve_index);
            // Both signs are followed over the whole value and the smaller is taken afterwards,
            // because a negation flips all components together. A sample (0, 0, 0, 1) loaded as
            // (0, 0, 0, -1) gives 2 and 0, hence a difference of 0.
            REAL32 difference = 0.0f;
            REAL32 negated_difference = 0.0f;
            for (INT32 component = 0; component < component_count; ++component)
            {
                const REAL32 sample = curve.Samples[size_t(frame)][size_t(component)];
                difference = std::fmax(difference, std::fabs(value[component] - sample));
                negated_difference = std::fmax(negated_difference, std::fabs(value[component] + sample));
            }
            if (it_is_rotation)
                difference = std::fmin(difference, negated_difference);
            if (!(difference <= precision))
            {
                AddMotionError(report, motion,
                               curve.FieldName + " at frame " + std::to_string(frame) + " is " +
                                   std::to_string(difference) + " from its description");
                // One fault per curve is enough; the next curve is still checked.
                break;
            }
        }
    }
    // Events are paired by position, so their times are compared only when the counts agree;
    // otherwise the index could run past the loaded table.
    if (loaded.EventTable.GetItemCount() != INT32(motion.EventTimes.size()))
        AddMotionError(report, motion,
                       "loads with " + std::to_string(loaded.EventTable.GetItemCount()) + " events, not " +
                           std::to_string(motion.EventTimes.size()));
    else
    {
        for (size_t event = 0; event < motion.EventTimes.size(); ++event)
        {
            // Stored in milliseconds.
            if (std::fabs(loaded.EventTable[INT32(event)].Time.GetSecondCount() - motion.EventTimes[event]) >
                1e-5f)
                AddMotionError(report, motion, "loads event " + std::to_string(event) + " at another time");
        }
    }
}
} // namespace

bool DATA_MOTION_CHECKER::Check(DATA_REPORT &report, const DATA_MOTION_LIST &motions)
{
    // The report may already hold errors from elsewhere, so success is judged by whether the count
    // has grown since here.
    const INT32 error_count = report.GetErrorCount();
    VARIABLE_MOTION_TABLE table;
    if (!table.LoadMotionList(PRIMITIVE_TEXT("anim_pak")))
    {
        report.AddRunError("PC", std::string("the motion table does not load ") +
                                     DATA_MOTION_LIST::LIST_FILE_NAME + ": " + TakeError());
        return false;
    }
    ClearPendingError();
    std::map<std::string, const VARIABLE_MOTION *> loaded;
    for (INT32 index = 0; index < table.GetMotionCount(); ++index)
    {
        const VARIABLE_MOTION *motion = table.GetMotionAt(index);
        // On a repeated name emplace keeps the first motion; the later one is reported and not
        // compared.
        if (!loaded.emplace(motion->Name.GetText().GetCharacters(), motion).second)
            report.AddRunError("PC", std::string("the motion list holds twice: ") +
                                         motion->Name.GetText().GetCharacters());
    }
    for (const DATA_SAMPLED_MOTION &motion : motions.GetMotions())
    {
        const auto found = loaded.find(motion.Name);
        if (found == loaded.end())
            AddMotionError(report, motion, "the motion table does not load it");
        else
        {
            CheckMotion(report, *found->second, motion);
            // Erased only after its last use, as this invalidates the iterator. A second
            // description of the same name would then be reported as not loaded.
            loaded.erase(found);
        }
    }
    for (const auto &[name, motion] : loaded)
        report.AddRunError("PC", "the motion list holds a motion no description makes: " + name);
    return report.GetErrorCount() == error_count;
}
