/*
 * Checks that a TEV state and its combiner stages, inputs and outputs start with fixed defaults
 * and come back unchanged from a meta stream. Each test builds an object graph, passes it through
 * StreamBack and compares the copy with the values put in. Shared objects have to stay shared in
 * the copy.
 */
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_type_table.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/TEST/graphic_shader_build_test.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gamecube_tev_state.h"

#include <gtest/gtest.h>

namespace
{
// Writes the reference on a meta stream and reads it back into another.
template <typename REFERENCE> REFERENCE StreamBack(REFERENCE &written)
{
    TEST_MEMORY_STREAM output;
    output.OpenMetaOutput(false);
    // Serialize goes through the static type of the reference and writes here, but reads below,
    // because the direction comes from how the stream was opened.
    REFERENCE::GetStaticMetaType()->Serialize(&written, output);
    output.Close();
    TEST_MEMORY_STREAM input;
    input.Bytes = output.Bytes;
    input.OpenMetaInput();
    REFERENCE read;
    REFERENCE::GetStaticMetaType()->Serialize(&read, input);
    // A failed read shows up as a pending error and not as a return value, so it is taken and
    // compared here.
    EXPECT_EQ(TakePendingErrorMessage(), "");
    input.CloseBase();
    return read;
}
} // namespace

TEST(GraphicGamecubeTevState, AStateMadeByNameHasItsDefaultsAndStreamsBackEqual)
{
    // Runs before the lookup by name, whose result must not be null. The other test creates its
    // objects with new and needs no lookup.
    RunGraphicShaderBuildEntry();
    META_TYPE *type = META_TYPE_TABLE::GetInstance().GetType(META_TEXT("GRAPHIC_GAMECUBE_TEV_STATE"));
    ASSERT_NE(type, nullptr);
    // The cast rests on the name looked up above; the reference then takes over the new object.
    GRAPHIC_GAMECUBE_TEV_STATE_REF state(static_cast<GRAPHIC_GAMECUBE_TEV_STATE *>(type->New()));
    ASSERT_FALSE(state.IsNull());
    for (INT32 index = 0; index < 16; ++index)
        EXPECT_TRUE(state->StageTable[index].IsNull()) << index;
    for (INT32 index = 0; index < 4; ++index)
        EXPECT_EQ(state->ConstantColorTable[index], RASTER_RGBA_UINT8_PIXEL(0, 0, 0, 0)) << index;
    EXPECT_EQ(state->ConstantColorCount, 0);

    GRAPHIC_GAMECUBE_TEV_STATE_REF read = StreamBack(state);
    ASSERT_FALSE(read.IsNull());
    // A different address shows that the checks below look at a copy and not at the state that was
    // written.
    EXPECT_NE(read.Get(), state.Get());
    for (INT32 index = 0; index < 16; ++index)
        EXPECT_TRUE(read->StageTable[index].IsNull()) << index;
    EXPECT_EQ(read->ConstantColorTable[3], RASTER_RGBA_UINT8_PIXEL(0, 0, 0, 0));
    EXPECT_EQ(read->ConstantColorCount, 0);
    EXPECT_FALSE(read->ItIsDynamicallyLighted);
}

TEST(GraphicGamecubeTevState, AStageKeepsOneSharedInputAndItsFieldsThroughAStream)
{
    GRAPHIC_GAMECUBE_TEV_COMBINER_OUTPUT_REF output(new GRAPHIC_GAMECUBE_TEV_COMBINER_OUTPUT());
    EXPECT_EQ(output->TevOperation, 0);
    EXPECT_EQ(output->OutputRegister, 0);
    EXPECT_FALSE(output->Clamp);
    EXPECT_FALSE(output->ItIsAlphaOperation);

    GRAPHIC_GAMECUBE_TEV_COMBINER_STAGE_REF stage(new GRAPHIC_GAMECUBE_TEV_COMBINER_STAGE());
    EXPECT_EQ(stage->TextureID, -1);
    GRAPHIC_GAMECUBE_TEV_COMBINER_INPUT_REF input(new GRAPHIC_GAMECUBE_TEV_COMBINER_INPUT());
    EXPECT_EQ(input->TevID, 15);
    // Changed from the default 15, so that a 4 in the copy can only have come through the stream.
    input->TevID = 4;
    // One input object goes into two slots. A stream that wrote it twice would give two equal
    // objects, which the address comparison below would catch.
    stage->ColorInput[1] = input.Get();
    stage->AlphaInput[2] = input.Get();
    output->TevScale = -2;
    stage->ColorOutput = output.Get();
    stage->TextureSwapMode = 3;
    GRAPHIC_GAMECUBE_TEV_STATE_REF state(new GRAPHIC_GAMECUBE_TEV_STATE());
    // Slots inside the tables are used, 5 here and 2 below, so an entry read back into the wrong
    // place is noticed.
    state->StageTable[5] = stage.Get();
    state->ConstantColorTable[2] = RASTER_RGBA_UINT8_PIXEL(1, 2, 3, 4);
    state->ConstantColorCount = 3;

    GRAPHIC_GAMECUBE_TEV_STATE_REF read = StreamBack(state);
    ASSERT_FALSE(read.IsNull());
    const GRAPHIC_GAMECUBE_TEV_COMBINER_STAGE *read_stage = read->StageTable[5].Get();
    ASSERT_NE(read_stage, nullptr);
    ASSERT_FALSE(read_stage->ColorInput[1].IsNull());
    EXPECT_EQ(read_stage->ColorInput[1].Get(), read_stage->AlphaInput[2].Get()) << "one object";
    // The two slots account for both references, so reading has left no extra one behind.
    EXPECT_EQ(read_stage->ColorInput[1]->GetReferenceCount(), 2);
    EXPECT_EQ(read_stage->ColorInput[1]->TevID, 4);
    EXPECT_EQ(read_stage->ColorOutput->TevScale, -2);
    EXPECT_EQ(read_stage->TextureSwapMode, 3);
    // This field was not touched, so its default has to survive beside the changed ones.
    EXPECT_EQ(read_stage->ColorChannelID, -1);
    EXPECT_EQ(read->ConstantColorTable[2], RASTER_RGBA_UINT8_PIXEL(1, 2, 3, 4));
    EXPECT_EQ(read->ConstantColorCount, 3);
}
