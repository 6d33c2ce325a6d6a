/*
 * Checks what the particle library enters into the process-wide tables: two entries of the module
 * table, ten types and a selection of the attributes of two of them. The module entries are looked
 * up first, then the build entry's init function is run, and the type table is queried after it.
 * Because that function also changes the screen's hooks, which other tests share, they are copied
 * before the call and put back after it.
 */
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_emitter.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// The entry of the name, null when the table has none.
const MODULE_ENTRY *FindEntry(const char *name)
{
    // Goes through the table in order and gives the first match. Names are compared by content, as
    // equal strings need not share an address.
    for (INT32 index = 0; index < GetModuleCount(); ++index)
    {
        if (std::strcmp(GetModuleEntry(index).Name, name) == 0)
            return &GetModuleEntry(index);
    }
    return nullptr;
}
} // namespace

TEST(GraphicParticleRegistrationTest, TheParticleLibraryEntersItsEntriesAndItsTenTypes)
{
    const MODULE_ENTRY *build = FindEntry("BUILD_GRAPHIC_PARTICLE");
    // Asserted, not just expected, because the pointer is dereferenced in the lines that follow;
    // the manager's entry is treated the same way.
    ASSERT_NE(build, nullptr);
    EXPECT_NE(build->InitFunction, nullptr);
    // The dependencies are one string with names parted by spaces, so their order and spacing
    // count in this comparison.
    EXPECT_STREQ(build->DependencyList, "MEMORY META");
    EXPECT_STREQ(build->LibraryName, "QOR_KERNEL");
    const MODULE_ENTRY *manager = FindEntry("GRAPHIC_PARTICLE_SYSTEM_MANAGER");
    ASSERT_NE(manager, nullptr);
    EXPECT_NE(manager->ShutdownFunction, nullptr);
    EXPECT_STREQ(manager->DependencyList, "GRAPHIC_SHADER_POOL");
    EXPECT_STREQ(manager->LibraryName, "QOR_MEDIA");

    // The build entry's init enters the types and connects the manager to the screen's hooks.
    const GRAPHIC_DEVICE_HOOKS device_hooks = GRAPHIC_SCREEN::GetDeviceHooks();
    const GRAPHIC_FRAME_HOOKS frame_hooks = GRAPHIC_SCREEN::GetFrameHooks();
    build->RunInitFunction();
    EXPECT_NE(GRAPHIC_SCREEN::GetFrameHooks().UpdateParticles, nullptr);
    // The hooks go back as soon as the one check that needs them is done; the type checks below do
    // not depend on them.
    GRAPHIC_SCREEN::SetDeviceHooks(device_hooks);
    GRAPHIC_SCREEN::SetFrameHooks(frame_hooks);

    const char *const type_names[] = {"GRAPHIC_PARTICLE_SYSTEM",
                                      "GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_RENDER_NODE",
                                      "GRAPHIC_PARTICLE_SYSTEM_MANAGER",
                                      "GRAPHIC_PARTICLE_SYSTEM_RENDER_NODE",
                                      "GRAPHIC_PARTICLE_SYSTEM_EMITTER",
                                      "GRAPHIC_PARTICLE_SYSTEM_GRAVITY",
                                      "GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT",
                                      "GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_AXES_CONSTANT_EVALUATOR",
                                      "GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_VISUALIZER",
                                      "GRAPHIC_PARTICLE_SYSTEM_VISUALIZER"};
    // These are expectations, so one run reports each missing type by name instead of stopping at
    // the first.
    for (const char *name : type_names)
        EXPECT_NE(META_TYPE_TABLE::GetInstance().GetType(META_TEXT(name)), nullptr) << name;
    const std::string system = DescribeRegistration(*GRAPHIC_PARTICLE_SYSTEM::GetStaticMetaType());
    // Each entry is an attribute's name and type joined by a colon. They are searched as parts of
    // the description, so order and further attributes do not matter, but a renamed attribute or a
    // changed type fails.
    for (const char *attribute :
         {"RootPipelineObject:GRAPHIC_PARTICLE_SYSTEM_EMITTER_REF", "RunUpdatesWhenNotVisible:bool",
          "RunUpFrontTime:PRIMITIVE_TIME", "BoundingBox:GEOMETRIC_BOX", "ItIsLocal:bool",
          "ItHasBlending:bool", "SourceBlendFunction:GRAPHIC_BLEND_FUNCTION",
          "DestinationBlendFunction:GRAPHIC_BLEND_FUNCTION"})
        EXPECT_NE(system.find(attribute), std::string::npos) << attribute << " in " << system;
    const std::string emitter = DescribeRegistration(*GRAPHIC_PARTICLE_SYSTEM_EMITTER::GetStaticMetaType());
    for (const char *attribute :
         {"ItIsLooping:bool", "EmitterLifetime:MATH_RANDOM_TIME_PARAMETER",
          "ReuseStrategy:GRAPHIC_PARTICLE_REUSE_STRATEGY", "EmitterShape:GRAPHIC_PARTICLE_EMITTER_SHAPE_REF",
          "Color:MATH_RANDOM_COLOR_PARAMETER", "Direction:MATH_RANDOM_VECTOR_PARAMETER",
          "Size:MATH_RANDOM_REAL_PARAMETER"})
        EXPECT_NE(emitter.find(attribute), std::string::npos) << attribute << " in " << emitter;
}
