/*
 * Blends a mesh's points from a table of morph channels. AddChannel fills the table and takes the
 * base geometry from the first channel, the influence setters change the weights, and Update then
 * rewrites the points group by group. Points are matched by index alone, so the channels must list
 * their vertices in the same order.
 */
#include "KERNEL/COMMON/VARIABLE/variable_mesh.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

namespace
{
// The influence a channel must pass to be blended.
constexpr REAL32 HEARD_INFLUENCE = 0.01f;
} // namespace

VARIABLE_MESH::VARIABLE_MESH() : GroupCount(0)
{
}

VARIABLE_MESH_CHANNEL *VARIABLE_MESH::AddChannel(INT32 group_index, const PRIMITIVE_NAME &name,
                                                 const PRIMITIVE_TEXT &path)
{
    VARIABLE_MESH_CHANNEL *channel = new VARIABLE_MESH_CHANNEL;
    channel->Name = name;
    channel->LoadMesh(path);
    // Holds the blend group, not the position in ChannelTable. Update starts at group 0, so a
    // channel with a negative group is never blended.
    channel->ChannelIndex = group_index;
    // Must be tested before the append below, which ends the empty state. Later channels
    // contribute points only, never triangles.
    if (ChannelTable.IsEmpty())
    {
        PointTable.CopyFrom(channel->Mesh.PointTable);
        VertexIndexTable.CopyFrom(channel->Mesh.VertexIndexTable);
    }
    ChannelTable.AppendItem(CHANNEL_REF(channel));
    if (group_index + 1 > GroupCount)
        GroupCount = group_index + 1;
    return channel;
}

INT32 VARIABLE_MESH::FindChannel(const PRIMITIVE_NAME &name) const
{
    INT32 index = 0;
    return FindChannel(name, index) ? index : NO_CHANNEL;
}

// On failure the index is left at the item count, so callers must check the result first.
bool VARIABLE_MESH::FindChannel(const PRIMITIVE_NAME &name, INT32 &index) const
{
    for (index = 0; index < ChannelTable.GetItemCount(); ++index)
    {
        if (ChannelTable[index]->Name == name)
            return true;
    }
    return false;
}

VARIABLE_MESH_CHANNEL *VARIABLE_MESH::GetChannel(const PRIMITIVE_NAME &name) const
{
    if (ChannelTable.IsEmpty())
        return nullptr;
    INT32 index = 0;
    return FindChannel(name, index) ? ChannelTable[index].Get() : ChannelTable[0].Get();
}

void VARIABLE_MESH::SetChannelInfluence(const PRIMITIVE_NAME &name, REAL32 weight)
{
    INT32 index = 0;
    if (FindChannel(name, index))
        SetChannelInfluence(index, weight);
}

void VARIABLE_MESH::SetChannelInfluence(INT32 index, REAL32 weight)
{
    if (ChannelTable.IsValidIndex(index))
        ChannelTable[index]->InfluenceField.SetValue(weight);
}

void VARIABLE_MESH::MovePoints(const VARIABLE_MESH_CHANNEL &channel, REAL32 weight)
{
    const MATH_POINT_ARRAY &targets = channel.Mesh.PointTable;
    for (INT32 index = 0; index < PointTable.GetItemCount(); ++index)
    {
        MATH_VECTOR_3 &point = PointTable[index];
        const MATH_VECTOR_3 &target = targets[index];
        // Copying gives the exact target, which the formula below could miss through rounding.
        if (weight == 1.0f)
        {
            point = target;
            continue;
        }
        point.X = point.X + (target.X - point.X) * weight;
        point.Y = point.Y + (target.Y - point.Y) * weight;
        point.Z = point.Z + (target.Z - point.Z) * weight;
    }
}

void VARIABLE_MESH::Update()
{
    for (INT32 group = 0; group < GroupCount; ++group)
    {
        REAL32 sum = 0.0f;
        INT32 count = 0;
        for (INT32 index = 0; index < ChannelTable.GetItemCount(); ++index)
        {
            const VARIABLE_MESH_CHANNEL &channel = *ChannelTable[index];
            // The negated comparison in the test below also rejects an influence that is not a
            // number.
            const REAL32 influence = channel.InfluenceField.GetValue();
            // A channel with fewer points than the mesh would be read past its table.
            if (channel.ChannelIndex != group || !(influence > HEARD_INFLUENCE) ||
                channel.Mesh.PointTable.GetItemCount() < PointTable.GetItemCount())
                continue;
            if (count == 0)
            {
                // Copying in group 0 discards the blend left by the previous Update, so results do
                // not pile up from frame to frame.
                MovePoints(channel, group == 0 ? 1.0f : influence);
                sum = influence;
            }
            else
            {
                sum += influence;
                // The running sum turns successive pulls into a weighted average. With influences
                // 0.5 and 1.5 in group 0, the first channel is copied, then the second pulls by
                // 1.5 / 2.0 = 0.75, leaving shares of 0.25 and 0.75.
                MovePoints(channel, influence / sum);
            }
            ++count;
        }
    }
}

void VARIABLE_MESH::Dump() const
{
    for (INT32 index = 0; index < ChannelTable.GetItemCount(); ++index)
        LogFormat("%s : %f\n", ChannelTable[index]->Name.GetNameCharacters(),
                  double(ChannelTable[index]->InfluenceField.GetValue()));
}

META_DEFINE_NAMED_CLASS(VARIABLE_MESH, "VARIABLE_MESH")
