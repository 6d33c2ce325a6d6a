#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/variable_motion_channel.h"

// A binding that mixes the channels of its table into the fields once a frame. Each Evaluate
// numbers the blenders of the tree depth first over the heard channels (the outermost gets
// value slot 0), chooses as active binding the heard binding with the most curves, saves its
// fields into slot 0, blends every heard channel group by group into the slots, and writes
// slot 0 back into the fields. Group 0 replaces the slot with the influence-weighted mix of
// its channels unless ItBlendsOverCurrentValues; later groups are laid over it by the
// influence of their first channel. Nothing is allocated while evaluating, advancing or
// fading.
class VARIABLE_MOTION_BLENDER : public VARIABLE_MOTION_BINDING
{
public:
    typedef COUNTED_REF_TO_<VARIABLE_MOTION_CHANNEL> CHANNEL_REF;
    // The slot index before the first evaluation numbers the blender.
    static constexpr INT32 NO_SLOT = INT32(0x80000000u);

    PRIMITIVE_PLAIN_ARRAY_OF_<CHANNEL_REF> ChannelTable;
    // One more than the largest group of the channels.
    INT32 GroupCount;
    bool ItBlendsOverCurrentValues;
    INT32 SlotIndex;
    COUNTED_REF_TO_<VARIABLE_MOTION_BINDING> ActiveBinding;

    // No channel, no group, not numbered.
    VARIABLE_MOTION_BLENDER();

    // Makes a channel of the motion of the name on the fields, in the group, heard at the
    // influence at once, and appends it.
    VARIABLE_MOTION_CHANNEL *AddChannel(const PRIMITIVE_NAME &motion_name,
                                        const VARIABLE_FIELD_BINDING_ARRAY &fields, INT32 group,
                                        REAL32 influence);
    // Makes a channel of a nested blender, which blends over current values as asked, in the
    // group at the influence, and appends it.
    VARIABLE_MOTION_CHANNEL *AddBlenderChannel(VARIABLE_MOTION_BLENDER &blender, INT32 group,
                                               REAL32 influence, bool it_blends_over_current_values);
    // Appends the channel, raises the group count, and stops cycling when its binding does not
    // cycle.
    void AppendChannel(VARIABLE_MOTION_CHANNEL &channel);
    // ActivateChannel at speed 1.
    void ActivateChannel(VARIABLE_MOTION_CHANNEL &channel, REAL32 influence, const PRIMITIVE_TIME &time,
                         bool it_is_forced);
    // Fades the channel's influence to the value and its speed to the speed over the time, and
    // every other channel of its group still heading somewhere but 0 to 0; nothing, unless
    // forced, when the channel's influence already heads for the value.
    void ActivateChannel(VARIABLE_MOTION_CHANNEL &channel, REAL32 influence, REAL32 speed,
                         const PRIMITIVE_TIME &time, bool it_is_forced);
    // Sets the reference to the channel of the greatest influence (settling), the first of
    // equals; false, reference untouched, when no influence is above 0.
    bool GetDominantChannel(CHANNEL_REF &channel);
    // Sets every channel's time.
    void SetChannelTimes(const PRIMITIVE_TIME &time);
    // Advances every channel in table order.
    void AdvanceChannels(const PRIMITIVE_TIME &step);
    // Mixes the channels into the fields. Without an active binding it warns "could not find
    // active motion binding" and leaves the fields; a tree of more than 12 heard blenders
    // raises an error and leaves them too.
    void Evaluate();
    // Numbers this blender with the counter and its heard nested blenders after it, depth
    // first, and chooses the active binding; false when none is found.
    bool AssignSlots(INT32 &counter);
    // Clears the stack table's slot marks, numbers the tree from 0 and marks the slots used;
    // returns the number of slots the tree needs.
    INT32 PrepareEvaluation();
    // Tells whether the table holds the channel.
    bool HasChannel(const VARIABLE_MOTION_CHANNEL &channel) const;
    // Sets the reference to the heard plain binding, nested blenders included, with the most
    // curves, the first of equals; false when there is none.
    bool FindActiveBinding(COUNTED_REF_TO_<VARIABLE_MOTION_BINDING> &binding) const;
    // Fades channel a in to the influence and channel b out, keeping their phases in step and
    // bringing a's speed to the given speed over the time; nothing, unless forced, when both
    // already head there.
    void FadeChannelsInSync(VARIABLE_MOTION_CHANNEL &a, REAL32 influence, REAL32 speed,
                            const PRIMITIVE_TIME &time, VARIABLE_MOTION_CHANNEL &b, bool it_is_forced);

    // Sets Duration to the longest duration of the heard channels' bindings, 0 without any.
    PRIMITIVE_TIME GetDuration() override;
    // Does nothing.
    void ReservedOperation(INT32 argument) override;
    // Tells that the binding is a blender.
    bool IsBlender() const override;
    // Tells whether an active binding is chosen.
    bool IsReady() const override;
    // Does nothing.
    void Dump(INT32 indent, INT32 flag) override;
    // Resets every channel's binding, then cycles when all of them do.
    void ResetCycling() override;
    // Sets the flag here and on every channel's binding.
    void SetCycling(bool it_cycles) override;
    // Lays this blender's slot into the slot through the active binding; the time is not used.
    void SampleIntoSlot(INT32 slot, const PRIMITIVE_TIME &time, REAL32 weight, INT32 influence_index,
                        INT32 other_influence_index, REAL32 other_percentage) override;
    // Mixes the heard channels into this blender's slot, group by group.
    void Blend() override;
    // Does nothing.
    void AccumulateSlot(INT32 destination, INT32 source, REAL32 weight, INT32 influence_index,
                        INT32 other_influence_index, REAL32 other_percentage) override;

    META_DECLARE_CLASS()

private:
    // Blends the heard channels of one group; the flag tells whether slot 0 was brought into
    // this blender's slot already.
    void BlendGroup(INT32 group, bool &it_has_base);
    // Tells whether the channel takes part in the group's blend.
    static bool IsBlended(const VARIABLE_MOTION_CHANNEL &channel, INT32 group);
};
