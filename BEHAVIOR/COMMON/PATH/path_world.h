#pragma once

#include "BEHAVIOR/COMMON/PATH/path_node.h"
#include "BEHAVIOR/COMMON/PATH/path_object.h"
#include "BEHAVIOR/COMMON/PATH/path_point_array.h"
#include "BEHAVIOR/COMMON/PATH/path_segment.h"

struct lua_State;
class META_LUA_BINDING;
class META_STREAM;

// A way-point graph: the nodes and the points of interest of a level. The world owns its
// nodes and objects; each node shares the segments of its table with the node at their other
// end. A world is saved as a ".way" meta stream or a ".txt" object script, and can be dumped
// as source text that rebuilds it.
class PATH_WORLD : public META_OBJECT
{
public:
    // No node, no object.
    PATH_WORLD();

    // Editing.
    // Appends a reference to the node, without a duplicate test.
    void AddNode(PATH_NODE &node);
    // Appends a reference to the object.
    void AddNode(PATH_OBJECT &object);
    // Disconnects every segment of the node, then removes it from the table; nothing when the
    // node is not in the table. Stops disconnecting when a disconnection does not shrink the
    // node's table.
    void RemoveNode(PATH_NODE &node);
    // Removes the object from the table; nothing when it is absent.
    void RemoveObject(PATH_OBJECT &object);
    // Joins the nodes at the two indices by a new segment of flags 0; nothing when an index is
    // outside the table.
    void ConnectNodesAtIndices(INT32 origin_index, INT32 next_index);
    // Finds the first object whose name has the same characters (case-sensitive); true with the
    // reference set, else false with the reference unchanged.
    bool FindObject(const PRIMITIVE_TEXT &name, PATH_OBJECT_REF &object) const;
    // The table counts.
    INT32 GetNodeCount() const { return NodeTable.GetItemCount(); }
    INT32 GetObjectCount() const { return ObjectTable.GetItemCount(); }
    // The node or object at a valid index.
    PATH_NODE *GetNode(INT32 index) const { return NodeTable[index].Get(); }
    PATH_OBJECT *GetObject(INT32 index) const { return ObjectTable[index].Get(); }
    // The index of the node or object in its table, or 0x80000000.
    INT32 GetNodeIndex(const PATH_NODE *node) const { return GetPathItemIndex(NodeTable, node); }
    INT32 GetObjectIndex(const PATH_OBJECT *object) const { return GetPathItemIndex(ObjectTable, object); }

    // Queries, over the nodes in table order. The nearest-node rule: the first candidate whose
    // disc holds the position, rim included, at once; else the candidate of least d² - Radius²,
    // the first of equals; null without candidates.
    PATH_NODE *FindNearestNode(const MATH_VECTOR_3 &position) const;
    // Over the nodes with (Flags AND mask) = value.
    PATH_NODE *FindNearestNodeWithFlags(const MATH_VECTOR_3 &position, UINT32 mask, UINT32 value) const;
    // Over the nodes whose property set is that very set.
    PATH_NODE *FindNearestNodeWithPropertySet(const MATH_VECTOR_3 &position,
                                              const PRIMITIVE_PROPERTY_SET &property_set) const;
    // Over the nodes whose property set holds a property of the name, nested sets included.
    PATH_NODE *FindNearestNodeWithProperty(const MATH_VECTOR_3 &position, const PRIMITIVE_NAME &name) const;
    // Over the nodes of the region.
    PATH_NODE *FindNearestNodeInRegion(const MATH_VECTOR_3 &position, UINT32 region) const;
    // Over the nodes with (Flags AND mask) = value, of cost c = weight² × occupants + d²: nodes
    // with c > maximum² are skipped; the first with Radius² >= c is returned at once; else the
    // node of least c - Radius², the first of equals.
    PATH_NODE *FindCheapestNode(const MATH_VECTOR_3 &position, REAL32 maximum, REAL32 weight, UINT32 mask,
                                UINT32 value) const;
    // FindCheapestNode over the nodes with |other point - Position|² < range².
    PATH_NODE *FindCheapestNodeNear(const MATH_VECTOR_3 &position, const MATH_VECTOR_3 &other_point,
                                    REAL32 range, REAL32 maximum, REAL32 weight, UINT32 mask,
                                    UINT32 value) const;
    // Tells whether the nearest nodes of the two points exist and share their region.
    bool AreInSameRegion(const MATH_VECTOR_3 &first_point, const MATH_VECTOR_3 &second_point) const;
    // The box of the nodes' discs, each position ± Radius on every axis; objects excluded.
    // Without nodes the box stays inverted (minimum 3.4028235e38, maximum its negation).
    void GetBoundingBox(MATH_VECTOR_3 &minimum, MATH_VECTOR_3 &maximum) const;
    // The box's x and z extents.
    void GetSize(REAL32 &width, REAL32 &depth) const;

    // Path search; one search at a time per graph, whose bookkeeping lives in the nodes.
    // The walk from the start to the goal for a walker of the clearance: the start node is the
    // nearest to the start, the goal node the nearest to the goal in the start node's region; a
    // direct walk when both lie in the start node's disc or in a segment joining the two nodes,
    // else a searched one; its ends trimmed to the start and the goal (an end inside a blocked
    // centre moved out by InnerRadius + clearance along start -> goal), and the inner points on
    // blocked centres bent into three arc points. False with no point when no node serves the
    // start, none of its region serves the goal (a point at no finite distance from them) or no
    // node path exists.
    bool FindPath(PATH_POINT_ARRAY &points, const MATH_VECTOR_3 &start, const MATH_VECTOR_3 &goal,
                  REAL32 clearance) const;
    // The best-first search from the start node to the goal node, keyed on the cost so far plus
    // the squared distance to the goal; nodes with a blocked centre whose ring is narrower than
    // the clearance are not entered. On success one point per node from the start to the goal,
    // each with the flags of the segment from its parent (0 for the start); else false with no
    // point, as for a null node. Every node it touched is out of the search afterwards.
    bool FindNodePath(PATH_POINT_ARRAY &points, PATH_NODE *start_node, PATH_NODE *goal_node,
                      REAL32 clearance) const;

    // Whole-world transforms.
    // Adds the offset to every node's and object's position.
    void Translate(const MATH_VECTOR_3 &offset);
    // Multiplies the nodes' positions and radii, recomputes the distances, then multiplies the
    // objects' positions and radii.
    void Scale(REAL32 factor);
    // Mirror x, or z, of every node and object about the centre of the nodes' bounding box.
    void MirrorX();
    void MirrorZ();
    // Recomputes the distance of every segment once, from its origin.
    void UpdateSegmentsDistance();

    // Files.
    // Reads one world from the ".way" meta stream of the file on disk, whatever its extension;
    // null, with an error naming the file pending, when the stream fails or its graph breaks the
    // invariants (a segment in a table not naming that node, or with a missing end).
    static PATH_WORLD_REF Load(const PRIMITIVE_TEXT &path);
    // SaveBinary for the exact extension ".way", SaveText for ".txt"; false for any other.
    static bool Save(const PATH_WORLD &world, const PRIMITIVE_TEXT &path);
    // Writes the world as a ".way" meta stream with header and tag flag 1. False, writing
    // nothing, for a world with neither nodes nor objects; false with an error naming the file
    // pending when opening or writing fails.
    static bool SaveBinary(const PATH_WORLD &world, const PRIMITIVE_TEXT &path);
    // Writes the world's object script; false with an error naming the file pending when
    // opening or writing fails.
    static bool SaveText(const PATH_WORLD &world, const PRIMITIVE_TEXT &path);
    // Writes the source dump into the file on disk, line feeds as they stand; nothing when it
    // cannot be opened.
    void WriteSourceFile(const char *path) const;
    // Writes the source dump's bytes into the open stream.
    void WriteSource(META_STREAM &stream) const;
    // Returns the source dump.
    PRIMITIVE_TEXT GetSourceText() const;

    // Pushes the object's userdata of the Lua class "PATH_WORLD".
    void PushToLua(lua_State *state) override;
    // Returns the binding of the Lua class "PATH_WORLD": base "META_OBJECT", method
    // "UpdateSegmentsDistance".
    static const META_LUA_BINDING &GetLuaBinding();

    PATH_NODE_REF_ARRAY NodeTable;
    PATH_OBJECT_REF_ARRAY ObjectTable;

    META_DECLARE_CLASS()
    // Adds NodeTable and ObjectTable and the script method UpdateSegmentsDistance.
    static void RegisterMetaMembers(META_TYPE &type);
};

// The unit horizontal direction between the headings atan2(x, z) of a and b at the fraction t:
// the first heading is raised by 2 pi when the second exceeds it by more than pi; a direction
// of horizontal length 0.001 or less heads +z.
MATH_VECTOR_3 InterpolateHorizontalDirection(const MATH_VECTOR_3 &a, const MATH_VECTOR_3 &b, REAL32 t);
