/*
 * Tests a typed evaluator as a watcher of a local configuration. AddWatcher evaluates it at once
 * and NotifyWatchers evaluates it again, and each evaluation puts either the value stored at its
 * path or the default into Value. One evaluator gets its path and default through the constructor,
 * the other through setters.
 */
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_evaluator_of_.h"

#include <gtest/gtest.h>

TEST(ScriptPropertyEvaluatorOf, TakesTheValueOrTheDefaultOnEveryEvaluation)
{
    SCRIPT_CONFIGURATION configuration;
    COUNTED_REF_TO_<SCRIPT_PROPERTY_EVALUATOR_OF_<bool>> vsync(
        new SCRIPT_PROPERTY_EVALUATOR_OF_<bool>("RENDERING\\VIEWPORT\\vsync", false));
    configuration.AddWatcher(vsync.Get());
    EXPECT_FALSE(vsync->Value);
    EXPECT_TRUE(vsync->IsFound()) << "the default counts as found";

    configuration.DefineValue("RENDERING\\VIEWPORT\\vsync", SCRIPT_EXPRESSION_VALUE(true));
    // The second evaluation finds the stored true, which replaces the default false.
    configuration.NotifyWatchers();
    EXPECT_TRUE(vsync->Value);

    COUNTED_REF_TO_<SCRIPT_PROPERTY_EVALUATOR_OF_<PRIMITIVE_TEXT>> path(
        new SCRIPT_PROPERTY_EVALUATOR_OF_<PRIMITIVE_TEXT>);
    // Path and default must be set before AddWatcher, which evaluates the evaluator immediately.
    path->SetPath("SNAPSHOT\\path");
    path->DefaultValue = "shots";
    configuration.AddWatcher(path.Get());
    EXPECT_STREQ(path->Value.GetCharacters(), "shots");
    EXPECT_FALSE(path->IsFound()) << "without the default flag an absent path is not found";
    configuration.DefineValue("SNAPSHOT\\path", SCRIPT_EXPRESSION_VALUE("C:\\shots"));
    configuration.NotifyWatchers();
    EXPECT_STREQ(path->Value.GetCharacters(), "C:\\shots");
    EXPECT_TRUE(path->IsFound());

    EXPECT_STREQ(SCRIPT_PROPERTY_EVALUATOR_OF_<bool>::GetStaticMetaType()->GetName().GetCharacters(),
                 "SCRIPT_PROPERTY_EVALUATOR_OF_<bool>");
    // Ancestor 0 is the untemplated base, so reflection can treat evaluators of different value
    // types alike.
    EXPECT_STREQ(SCRIPT_PROPERTY_EVALUATOR_OF_<PRIMITIVE_TEXT>::GetStaticMetaType()
                     ->GetAncestor(0)
                     ->GetType()
                     ->GetName()
                     .GetCharacters(),
                 "SCRIPT_PROPERTY_EVALUATOR");
}
