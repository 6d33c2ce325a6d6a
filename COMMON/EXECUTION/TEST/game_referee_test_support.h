#pragma once

#include "COMMON/EXECUTION/game_referee.h"
#include "COMMON/INFORMATION/TEST/information_test.h"
#include "COMMON/INFORMATION/game_tactical_advisor_system.h"
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_archive.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_hierarchy_node.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/TEST/variable_motion_test_support.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_table.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_object.h"
#include "WORLD/COMMON/VIRTUAL/virtual_dynamic_object.h"

#include <string>
#include <vector>

// A referee that records the sounds it plays instead of playing them.
class TEST_REFEREE : public GAME_REFEREE
{
public:
    explicit TEST_REFEREE(const PRIMITIVE_NAME &entity_name) : GAME_REFEREE(entity_name) {}
    void PlaySound(const PRIMITIVE_NAME &name) override { SoundNames.push_back(name.GetNameCharacters()); }

    std::vector<std::string> SoundNames;
};

// A referee without a model.
class QUIET_REFEREE : public GAME_REFEREE
{
public:
    QUIET_REFEREE()
    {
        SetCurrentState(&GAME_REFEREE::DEFAULT_STATE);
        Initialize();
    }
    void PlaySound(const PRIMITIVE_NAME &) override {}
};

// A node-only model: a root node "<root>" holding "player_1_center", which holds "bone".
inline GRAPHIC_DYNAMIC_OBJECT *MakeRefereeTestModel(const char *root_name)
{
    GRAPHIC_DYNAMIC_OBJECT *graphic_object = new GRAPHIC_DYNAMIC_OBJECT;
    SPATIAL_DYNAMIC_HIERARCHY_NODE *root_node = new SPATIAL_DYNAMIC_HIERARCHY_NODE;
    root_node->SetName(PRIMITIVE_NAME(root_name));
    graphic_object->SetRootNode(root_node);
    graphic_object->SetName(PRIMITIVE_NAME(root_name));
    SPATIAL_DYNAMIC_HIERARCHY_NODE *center = new SPATIAL_DYNAMIC_HIERARCHY_NODE;
    center->SetName(PRIMITIVE_NAME("player_1_center"));
    center->SetParentNode(root_node);
    SPATIAL_DYNAMIC_HIERARCHY_NODE *bone = new SPATIAL_DYNAMIC_HIERARCHY_NODE;
    bone->SetName(PRIMITIVE_NAME("bone"));
    bone->SetParentNode(center);
    return graphic_object;
}

// The bytes of a representation file of that model.
inline std::string WriteRefereeTestRepresentation(const char *root_name)
{
    VIRTUAL_DYNAMIC_OBJECT_REF representation(new VIRTUAL_DYNAMIC_OBJECT);
    representation->GraphicObject = MakeRefereeTestModel(root_name);
    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    VIRTUAL_DYNAMIC_OBJECT_REF::GetStaticMetaType()->Serialize(&representation, stream);
    stream.Close();
    return std::string(stream.Bytes.begin(), stream.Bytes.end());
}

// A test of the referee: the HUD, the rules and the advisor made afresh; a motion for each
// name the referee binds, whose "bone" translation x is the motion's own value (1 for the
// first name, 2 for the next...), removed afterwards; the referee's model in the archive
// "judoka_referee.pak" as "referee_entity.bin".
class REFEREE_TEST : public INFORMATION_TEST
{
protected:
    void SetUp() override
    {
        INFORMATION_TEST::SetUp();
        GAME_TACTICAL_ADVISOR_SYSTEM::RemoveInstance();
        std::vector<std::string> names;
        for (const char *name : GAME_REFEREE_MOTION_BLENDER::MotionNameTable)
            names.push_back(name);
        for (const char *name : GAME_REFEREE_ACTION_BLENDER::MotionNameTable)
            names.push_back(name);
        for (const std::string &name : names)
        {
            INT32 index = 0;
            if (VARIABLE_MOTION_TABLE::GetInstance()->FindMotion(index, PRIMITIVE_NAME(name.c_str())))
                continue;
            MotionNames.push_back(name);
            VARIABLE_MOTION_CURVE_TABLE table;
            const REAL32 value = REAL32(MotionNames.size());
            AddMotionTestCurve(table, "bone_translation", {{value, 0.0f, 0.0f}, {value, 0.0f, 0.0f}});
            VARIABLE_MOTION_TABLE::GetInstance()->AddMotion(*MakeMotionTestMotion(name.c_str(), table, true));
        }
    }
    void TearDown() override
    {
        VARIABLE_MOTION_TABLE::GetInstance()->PurgeUnusedMotions();
        GAME_TACTICAL_ADVISOR_SYSTEM::RemoveInstance();
        INFORMATION_TEST::TearDown();
    }

    // Puts the referee's model in the archive and mounts the archive file.
    void WriteRefereeArchive()
    {
        const std::vector<TEST_ARCHIVE_ENTRY> entries = {
            {"", "referee_entity.bin", WriteRefereeTestRepresentation("referee_root"), false}};
        ASSERT_TRUE(WriteTestArchiveFile(Files.GetPhysicalPath("judoka_referee.pak"), entries));
        Files.Mount("judoka_referee.pak");
    }

    // The value of the motion of the name.
    REAL32 GetMotionValue(const char *name) const
    {
        for (size_t index = 0; index < MotionNames.size(); ++index)
            if (MotionNames[index] == name)
                return REAL32(index + 1);
        return 0.0f;
    }

    // The x of the referee's "bone" translation.
    static REAL32 GetBoneX(GAME_REFEREE &referee)
    {
        return referee.GetRootNode()->GetNode("bone")->Translation.GetValue().X;
    }

    // The name of the referee's current state.
    static std::string GetStateName(const REACTIVE_STATE_CHART &chart)
    {
        return chart.GetStateName(chart.GetCurrentState());
    }

    std::vector<std::string> MotionNames;
    TEST_DIAGNOSTICS Diagnostics;
};
