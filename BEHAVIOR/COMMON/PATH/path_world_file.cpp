/*
 * Loads and saves a path world and dumps it as source text. Loading and both save formats run
 * their file work through RunFileWork, which traps errors and raises one that names the file. A
 * loaded graph is handed out after IsGraphSound accepts it, because the other methods follow node
 * and segment pointers without testing them. The source dump is built whole in memory by
 * GetSourceText, then written as bytes; WriteSourceFile drops its errors instead of reporting
 * them.
 */
#include "BEHAVIOR/COMMON/PATH/path_world.h"

#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_replacing_file.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <cstdio>
#include <cstring>

namespace
{
// Raises the data error "<message> : <path>", with the cause when there is one.
void RaisePathFileError(const char *message, const PRIMITIVE_TEXT &path, const char *cause)
{
    PRIMITIVE_TEXT text(message);
    text.AppendCharacters(" : ");
    text.Append(path);
    if (cause != nullptr && cause[0] != 0)
    {
        text.AppendCharacters(" : ");
        text.AppendCharacters(cause);
    }
    RAISE_ERROR(PRIMITIVE_DATA_ERROR, text.GetCharacters());
}

// Runs the file work in an error trap; on failure raises "<message> : <path> : <cause>" and
// answers false. An error already pending counts as a failure and is left as it is.
template <typename WORK> bool RunFileWork(const char *message, const PRIMITIVE_TEXT &path, const WORK &work)
{
    // An earlier error would be mistaken for a failure of this work, so nothing is run while one
    // is pending.
    if (IsErrorPending())
        return false;
    EnterErrorTrap();
    work();
    PRIMITIVE_TEXT cause;
    const bool it_succeeds = !IsErrorPending();
    // The cause is copied while the trap is open. The new error is raised after the trap is left,
    // so it stays pending for the caller.
    if (!it_succeeds)
        cause = GetPendingError()->GetMessage();
    LeaveErrorTrap();
    if (!it_succeeds)
        RaisePathFileError(message, path, cause.GetCharacters());
    return it_succeeds;
}

// Tells whether the graph holds what the search and the editing rely on: living nodes and
// objects, and in every node's table only segments with two living ends, one of them the node,
// held by both ends, and of a length that is a number not below 0 (a negative one would let a
// search go round a loop for ever).
bool IsGraphSound(const PATH_WORLD &world)
{
    for (INT32 index = 0; index < world.GetObjectCount(); ++index)
    {
        if (world.GetObject(index) == nullptr)
            return false;
    }
    for (INT32 node_index = 0; node_index < world.GetNodeCount(); ++node_index)
    {
        const PATH_NODE *node = world.GetNode(node_index);
        if (node == nullptr)
            return false;
        for (INT32 index = 0; index < node->GetSegmentCount(); ++index)
        {
            const PATH_SEGMENT *segment = node->GetSegment(index);
            if (segment == nullptr)
                return false;
            const PATH_NODE *origin = segment->Origin.Get();
            const PATH_NODE *next = segment->Next.Get();
            if (origin == nullptr || next == nullptr || (origin != node && next != node))
                return false;
            // The negated form also rejects NaN, for which every comparison is false; "Distance <
            // 0" would let it through.
            if (!(segment->Distance >= 0.0f))
                return false;
            // The other end must hold the segment too, or a disconnection would leave it behind.
            if (segment->GetOtherNode(node)->GetSegmentIndex(segment) == NO_INDEX)
                return false;
        }
    }
    return true;
}

// Appends the formatted text.
template <typename... ARGUMENTS>
void AppendFormat(PRIMITIVE_TEXT &text, const char *format, ARGUMENTS... arguments)
{
    char line[256];
    // snprintf cuts a piece at 255 characters plus the terminator, so longer text has to be
    // appended in several calls. Reals are passed as REAL64 and indices as UINT32 to suit the
    // formats.
    std::snprintf(line, sizeof(line), format, arguments...);
    text.AppendCharacters(line);
}
} // namespace

PATH_WORLD_REF PATH_WORLD::Load(const PRIMITIVE_TEXT &path)
{
    // Declared outside the work so that the graph outlives the file object, which is destroyed
    // inside the trap.
    PATH_WORLD_REF world;
    const bool it_is_read = RunFileWork("could not read path world", path,
                                        [&]
                                        {
                                            PERSISTENT_PHYSICAL_FILE file;
                                            file.OpenMetaInput(path);
                                            PATH_WORLD_REF::GetStaticMetaType()->Serialize(&world, file);
                                            // Close runs only after a clean read, and still inside
                                            // the trap, so an error it raises also makes the load
                                            // fail.
                                            if (!IsErrorPending())
                                                file.Close();
                                        });
    if (!it_is_read)
    {
        // A failed read may have left a partly filled graph behind; the caller gets null instead.
        world.Reset();
        return world;
    }
    // The null test must come first, since IsGraphSound takes the world itself. A stream that
    // holds a null reference is refused like a broken graph.
    if (world.IsNull() || !IsGraphSound(*world))
    {
        world.Reset();
        RaisePathFileError("bad path world", path, nullptr);
    }
    return world;
}

bool PATH_WORLD::Save(const PATH_WORLD &world, const PRIMITIVE_TEXT &path)
{
    INT32 dot_index = NO_INDEX;
    // Searches from the end, so "a.b.way" yields ".way". The extension runs to the end of the
    // path: "maps.way/level" yields ".way/level" and is refused, without an error being raised.
    // The comparison is case-sensitive, so ".WAY" is refused too.
    for (INT32 index = path.GetCharacterCount() - 1; index >= 0; --index)
    {
        if (path.GetCharacters()[index] == '.')
        {
            dot_index = index;
            break;
        }
    }
    if (dot_index == NO_INDEX)
        return false;
    const char *extension = path.GetCharacters() + dot_index;
    if (std::strcmp(extension, ".way") == 0)
        return SaveBinary(world, path);
    if (std::strcmp(extension, ".txt") == 0)
        return SaveText(world, path);
    return false;
}

bool PATH_WORLD::SaveBinary(const PATH_WORLD &world, const PRIMITIVE_TEXT &path)
{
    // This refusal raises no error, so a caller that gets false has to check for a pending error
    // to tell it from a failed write.
    if (world.GetNodeCount() == 0 && world.GetObjectCount() == 0)
        return false;
    const INT32 node_count = world.GetNodeCount();
    const INT32 object_count = world.GetObjectCount();
    const bool it_is_written =
        RunFileWork("could not write path world", path,
                    [&]
                    {
                        PERSISTENT_PHYSICAL_REPLACING_FILE file;
                        file.OpenMetaOutput(path, true);
                        // The meta type serializes a reference, so the world is wrapped in a
                        // temporary one. It is released at the end of the work, so the world must
                        // already be held by another reference.
                        PATH_WORLD_REF reference(const_cast<PATH_WORLD *>(&world));
                        PATH_WORLD_REF::GetStaticMetaType()->Serialize(&reference, file);
                        if (!IsErrorPending())
                            file.Close();
                    });
    // The const_cast above gives the serializer write access; these checks state that saving
    // leaves both tables at their former length.
    VALIDATE(node_count == world.GetNodeCount());
    VALIDATE(object_count == world.GetObjectCount());
    return it_is_written;
}

bool PATH_WORLD::SaveText(const PATH_WORLD &world, const PRIMITIVE_TEXT &path)
{
    return RunFileWork("could not write path world", path,
                       [&]
                       {
                           PERSISTENT_PHYSICAL_REPLACING_FILE file;
                           file.OpenTextOutput(path);
                           WriteObjectGraphScript(file, const_cast<PATH_WORLD &>(world));
                           if (!IsErrorPending())
                               file.Close();
                       });
}

void PATH_WORLD::WriteSourceFile(const char *path) const
{
    if (IsErrorPending())
        return;
    // The inner block destroys the file object before the trap is left, so an error raised while
    // it is torn down is trapped as well.
    EnterErrorTrap();
    {
        PERSISTENT_PHYSICAL_REPLACING_FILE file;
        file.OpenBinaryOutput(PRIMITIVE_TEXT(path));
        WriteSource(file);
        if (!IsErrorPending())
            file.Close();
    }
    LeaveErrorTrap();
}

void PATH_WORLD::WriteSource(META_STREAM &stream) const
{
    const PRIMITIVE_TEXT text = GetSourceText();
    stream.WriteBytes(text.GetCharacters(), text.GetCharacterCount());
}

PRIMITIVE_TEXT PATH_WORLD::GetSourceText() const
{
    // The fragments below refer to this variable by the name "world", so the names must change
    // together.
    PRIMITIVE_TEXT text("PATH_WORLD\n    * world;\nworld = new PATH_WORLD;\n\n");
    for (INT32 index = 0; index < GetObjectCount(); ++index)
    {
        const PATH_OBJECT &object = *GetObject(index);
        // Three decimals are kept, so a radius of 1.23456 is written as 1.235 and the rebuilt
        // world is close to this one, not identical.
        AppendFormat(text,
                     "{    // object %u\n    PATH_OBJECT\n        & object = * new PATH_OBJECT;\n"
                     "    object.SetPosition( %.3ff, %.3ff, %.3ff );\n    object.SetRadius( %.3ff );\n",
                     UINT32(index), REAL64(object.Position.X), REAL64(object.Position.Y),
                     REAL64(object.Position.Z), REAL64(object.Radius));
        AppendFormat(text, "    object.SetNumber( %u );\n", UINT32(index));
        text.AppendCharacters("    world->AddNode( object );\n}\n");
    }
    // Without nodes there are no connections, and the table, whose initializer would be empty, is
    // left out.
    if (GetNodeCount() == 0)
        return text;
    for (INT32 index = 0; index < GetNodeCount(); ++index)
    {
        const PATH_NODE &node = *GetNode(index);
        AppendFormat(text,
                     "{    // node %u\n    PATH_NODE\n        & node = * new PATH_NODE;\n"
                     "    node.SetPosition( %.3ff, %.3ff, %.3ff );\n    node.SetRadius( %.3ff );\n",
                     UINT32(index), REAL64(node.Position.X), REAL64(node.Position.Y), REAL64(node.Position.Z),
                     REAL64(node.Radius));
        // Flags, inner radius and region are written just when set, which relies on a new
        // PATH_NODE starting without them.
        if (node.Flags != 0)
            AppendFormat(text, "    node.SetFlags( %u );\n", node.Flags);
        if (node.HasInnerRadius())
            AppendFormat(text, "    node.SetInnerRadius( %.3ff );\n", REAL64(node.InnerRadius));
        AppendFormat(text, "    node.SetNumber( %u );\n", UINT32(index));
        if (node.Region != 0)
            AppendFormat(text, "    node.SetRegion( %u );\n", node.Region);
        // Nodes are added in table order, so the rebuilt world gives them the indices used in the
        // connection table.
        text.AppendCharacters("    world->AddNode( node );\n}\n");
    }
    text.AppendCharacters("\nINDEX ConnectionTable[] =\n{\n");
    for (INT32 node_index = 0; node_index < GetNodeCount(); ++node_index)
    {
        const PATH_NODE *node = GetNode(node_index);
        for (INT32 index = 0; index < node->GetSegmentCount(); ++index)
        {
            const PATH_SEGMENT &segment = *node->GetSegment(index);
            // Writes a shared segment once, from its origin. A segment from node 2 to node 5 gives
            // the pair 2, 5, which also preserves its direction.
            if (segment.Origin.Get() != node)
                continue;
            AppendFormat(text, "    % 3u, % 3u,\n", UINT32(node_index),
                         UINT32(GetNodeIndex(segment.Next.Get())));
        }
    }
    // The emitted loop takes the table two entries at a time. ConnectNodesAtIndices creates
    // segments with flags 0, so segment flags are not carried over.
    text.AppendCharacters("};\n\nfor ( INDEX segment_index = 0; segment_index < PRIMITIVE_GetArrayItemCount( "
                          "ConnectionTable ); "
                          "segment_index += 2 )\n{\n    world->ConnectNodesAtIndices(\n        "
                          "ConnectionTable[ segment_index ],\n"
                          "        ConnectionTable[ segment_index + 1 ]\n        );\n}\n");
    return text;
}
