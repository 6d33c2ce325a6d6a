#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/VARIABLE/variable_mesh_channel.h"

// A triangle mesh whose points are blended from morph channels by their influences, group
// after group: group 0 gives the influence-weighted average of its heard channels (the first
// copied whatever its weight), each later group pulls the result towards its first channel by
// that channel's influence and then shares it with the group's further channels. A channel is
// heard above an influence of 0.01. The first channel added gives the mesh its points and
// triangles.
class VARIABLE_MESH : public GEOMETRIC_TRIANGLE_MESH
{
public:
    typedef COUNTED_REF_TO_<VARIABLE_MESH_CHANNEL> CHANNEL_REF;
    // The answer of FindChannel for a name no channel bears.
    static constexpr INT32 NO_CHANNEL = INT32(0x80000000u);

    PRIMITIVE_PLAIN_ARRAY_OF_<CHANNEL_REF> ChannelTable;
    // One more than the largest group index of the channels.
    INT32 GroupCount;

    // No point, no channel.
    VARIABLE_MESH();

    // Makes a channel of the name and group from the mesh file and appends it; the first one
    // also gives the mesh its points and triangles. Returns the channel.
    VARIABLE_MESH_CHANNEL *AddChannel(INT32 group_index, const PRIMITIVE_NAME &name,
                                      const PRIMITIVE_TEXT &path);
    // Returns the index of the first channel of the name, 0x80000000 when none.
    INT32 FindChannel(const PRIMITIVE_NAME &name) const;
    // Finds the first channel of the name: true with its index.
    bool FindChannel(const PRIMITIVE_NAME &name, INT32 &index) const;
    // Returns the first channel of the name, the table's first channel when none bears it,
    // null without channels.
    VARIABLE_MESH_CHANNEL *GetChannel(const PRIMITIVE_NAME &name) const;
    // Sets the influence of the first channel of the name; nothing when none bears it.
    void SetChannelInfluence(const PRIMITIVE_NAME &name, REAL32 weight);
    // Sets the influence of the channel at the index; nothing outside the table.
    void SetChannelInfluence(INT32 index, REAL32 weight);
    // Returns the number of channels.
    INT32 GetChannelCount() const { return ChannelTable.GetItemCount(); }

    // Blends the channels' points into the mesh's points; a channel with fewer points than the
    // mesh is passed over.
    virtual void Update();
    // Logs "<name> : <influence>" per channel.
    void Dump() const;

    META_DECLARE_CLASS()

private:
    // Moves every point towards the channel's by the weight; a weight of exactly 1 copies.
    void MovePoints(const VARIABLE_MESH_CHANNEL &channel, REAL32 weight);
};
