/*
 * Edits, queries and transforms a graph of nodes and objects held in two tables. The nearest-node
 * queries differ in their filter and share one search, which walks the node table in order, so
 * that order decides between overlapping discs. Edits keep the segments consistent by going
 * through PATH_SEGMENT, which enters and leaves the tables of both ends. Segment lengths are
 * stored, so a transform that changes them has to finish with the nodes before it calls
 * UpdateSegmentsDistance. That method is also offered to Lua and to the meta type.
 */
#include "BEHAVIOR/COMMON/PATH/path_world.h"

#include "KERNEL/COMMON/META/OBJECT/meta_lua_class_binding.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_method_caller_of_.h"

#include <lua.hpp>

#include <cstring>

namespace
{
// The largest finite float. It serves as the starting value of the minimum searches and as a range
// without limit.
constexpr REAL32 LARGEST_REAL = 3.4028235e38f;

// The running answer of the nearest-node rule over the candidates offered in table order.
class NEAREST_NODE_SEARCH
{
public:
    explicit NEAREST_NODE_SEARCH(const MATH_VECTOR_3 &position)
        : Position(position), Nearest(nullptr), LeastExcess(LARGEST_REAL), ItIsInside(false)
    {
    }
    // Offers a candidate; true once a candidate holds the position, rim included.
    bool Offer(PATH_NODE *node)
    {
        const REAL32 square_distance = (Position - node->Position).GetSquareLength();
        const REAL32 square_radius = node->Radius * node->Radius;
        if (square_radius >= square_distance)
        {
            Nearest = node;
            ItIsInside = true;
            return true;
        }
        // The excess is a squared distance less a squared radius, so a large disc can beat a
        // closer centre: radius 3 at distance 5 gives 25 - 9 = 16, radius 1 at distance 4.5 gives
        // 20.25 - 1 = 19.25. The strict comparison keeps the first of equals, and an infinite or
        // NaN excess never becomes the answer.
        if (square_distance - square_radius < LeastExcess)
        {
            LeastExcess = square_distance - square_radius;
            Nearest = node;
        }
        return false;
    }
    PATH_NODE *GetNearest() const { return Nearest; }

private:
    MATH_VECTOR_3 Position;
    PATH_NODE *Nearest;
    REAL32 LeastExcess;
    bool ItIsInside;
};

// The nearest-node rule over the nodes the filter accepts.
template <typename FILTER>
PATH_NODE *FindNearestNodeOf(const PATH_NODE_REF_ARRAY &node_table, const MATH_VECTOR_3 &position,
                             FILTER filter)
{
    NEAREST_NODE_SEARCH search(position);
    for (INT32 index = 0; index < node_table.GetItemCount(); ++index)
    {
        PATH_NODE *node = node_table[index].Get();
        // The filter runs first, so a rejected node can neither end the search nor lower the least
        // excess. The node is dereferenced here, so the table must hold no null reference.
        if (filter(*node) && search.Offer(node))
            break;
    }
    return search.GetNearest();
}

// Tells whether the set, or a set nested in it, holds a property of the name.
bool HasPropertyInSet(const PRIMITIVE_PROPERTY_SET &property_set, const PRIMITIVE_NAME &name, INT32 depth)
{
    if (property_set.HasProperty(name))
        return true;
    // Bounds the recursion should a set contain itself. The test comes after the lookup, so sets
    // at depths 0 to 16 are still searched for the name.
    if (depth >= 16)
        return false;
    for (INT32 index = 0; index < property_set.GetPropertyCount(); ++index)
    {
        const PRIMITIVE_PROPERTY &property = property_set.GetPropertyAtIndex(index);
        // A nested set is kept in the property's integer, from which a set is built for the
        // recursive call. The type test must come first, as other properties' integers do not
        // denote sets.
        if (property.IsOfType(PRIMITIVE_PROPERTY_TYPE_INDEX_Set) &&
            HasPropertyInSet(PRIMITIVE_PROPERTY_SET(property.GetInteger()), name, depth + 1))
            return true;
    }
    return false;
}

// x or z of the position mirrored about c, as c - (x - c).
void MirrorComponent(REAL32 &component, REAL32 centre)
{
    // With centre 5, a component of 2 becomes 5 - (2 - 5) = 8, and a second call brings it back to
    // 2.
    component = centre - (component - centre);
}

// "UpdateSegmentsDistance" of the Lua class: the world of argument 1; anything else is left alone.
int UpdateSegmentsDistanceFromLua(lua_State *state)
{
    // The cast below relies on this exact name, which must stay the one used by PushToLua and
    // GetLuaBinding. The null test guards strcmp when argument 1 has no class name.
    const char *class_name = GetLuaClassName(state, 1);
    if (class_name == nullptr || std::strcmp(class_name, "PATH_WORLD") != 0)
        return 0;
    if (PATH_WORLD *world = static_cast<PATH_WORLD *>(GetLuaBlockAddress(state, 1)))
        world->UpdateSegmentsDistance();
    return 0;
}

const META_LUA_METHOD LuaMethodTable[] = {{"UpdateSegmentsDistance", UpdateSegmentsDistanceFromLua}};
} // namespace

PATH_WORLD::PATH_WORLD()
{
}

void PATH_WORLD::AddNode(PATH_NODE &node)
{
    NodeTable.AppendItem(PATH_NODE_REF(&node));
}

void PATH_WORLD::AddNode(PATH_OBJECT &object)
{
    ObjectTable.AppendItem(PATH_OBJECT_REF(&object));
}

void PATH_WORLD::RemoveNode(PATH_NODE &node)
{
    const INT32 index = GetNodeIndex(&node);
    if (index == NO_INDEX)
        return;
    // The table's reference may be the last one; this one keeps the node alive until the method
    // returns.
    const PATH_NODE_REF kept(&node);
    // Segments must go before the node does, or its neighbours would keep segments with a dead
    // end. Each disconnection shrinks the table, so index 0 then holds the next segment. The count
    // test ends the loop when a segment leaves the table as long as before, for example because
    // neither of its links names this node.
    while (node.GetSegmentCount() > 0)
    {
        const INT32 segment_count = node.GetSegmentCount();
        node.GetSegment(0)->Disconnect();
        if (node.GetSegmentCount() >= segment_count)
            break;
    }
    // Replaces one item by none. If the node was added twice, just its first entry goes.
    NodeTable.ResizeRange(GetNodeIndex(&node), 1, 0);
}

void PATH_WORLD::RemoveObject(PATH_OBJECT &object)
{
    const INT32 index = GetObjectIndex(&object);
    if (index == NO_INDEX)
        return;
    // Keeps the object alive while its table entry is being removed, in case that entry holds the
    // last reference.
    const PATH_OBJECT_REF kept(&object);
    ObjectTable.ResizeRange(index, 1, 0);
}

void PATH_WORLD::ConnectNodesAtIndices(INT32 origin_index, INT32 next_index)
{
    if (!NodeTable.IsValidIndex(origin_index) || !NodeTable.IsValidIndex(next_index))
        return;
    // The result needs no variable: the constructor enters the segment in both nodes' tables, and
    // their references own it from then on.
    new PATH_SEGMENT(NodeTable[origin_index].Get(), NodeTable[next_index].Get(), 0);
}

bool PATH_WORLD::FindObject(const PRIMITIVE_TEXT &name, PATH_OBJECT_REF &object) const
{
    for (INT32 index = 0; index < ObjectTable.GetItemCount(); ++index)
    {
        if (ObjectTable[index]->Name.IsEqualToText(name))
        {
            object = ObjectTable[index];
            return true;
        }
    }
    return false;
}

PATH_NODE *PATH_WORLD::FindNearestNode(const MATH_VECTOR_3 &position) const
{
    return FindNearestNodeOf(NodeTable, position, [](const PATH_NODE &) { return true; });
}

PATH_NODE *PATH_WORLD::FindNearestNodeWithFlags(const MATH_VECTOR_3 &position, UINT32 mask,
                                                UINT32 value) const
{
    // With mask 6 and value 2, flags 3 pass (3 & 6 = 2) and flags 6 do not. A value with a bit
    // outside the mask matches no node; mask 0 with value 0 accepts all.
    return FindNearestNodeOf(NodeTable, position,
                             [=](const PATH_NODE &node) { return (node.Flags & mask) == value; });
}

PATH_NODE *PATH_WORLD::FindNearestNodeWithPropertySet(const MATH_VECTOR_3 &position,
                                                      const PRIMITIVE_PROPERTY_SET &property_set) const
{
    return FindNearestNodeOf(NodeTable, position,
                             [&](const PATH_NODE &node) { return node.PropertySet == property_set; });
}

PATH_NODE *PATH_WORLD::FindNearestNodeWithProperty(const MATH_VECTOR_3 &position,
                                                   const PRIMITIVE_NAME &name) const
{
    return FindNearestNodeOf(NodeTable, position,
                             [&](const PATH_NODE &node)
                             { return HasPropertyInSet(node.PropertySet, name, 0); });
}

PATH_NODE *PATH_WORLD::FindNearestNodeInRegion(const MATH_VECTOR_3 &position, UINT32 region) const
{
    return FindNearestNodeOf(NodeTable, position,
                             [=](const PATH_NODE &node) { return node.Region == region; });
}

PATH_NODE *PATH_WORLD::FindCheapestNode(const MATH_VECTOR_3 &position, REAL32 maximum, REAL32 weight,
                                        UINT32 mask, UINT32 value) const
{
    // Squaring LARGEST_REAL overflows to infinity, so the range test passes for each node at a
    // finite squared distance.
    return FindCheapestNodeNear(position, position, LARGEST_REAL, maximum, weight, mask, value);
}

PATH_NODE *PATH_WORLD::FindCheapestNodeNear(const MATH_VECTOR_3 &position, const MATH_VECTOR_3 &other_point,
                                            REAL32 range, REAL32 maximum, REAL32 weight, UINT32 mask,
                                            UINT32 value) const
{
    const REAL32 square_maximum = maximum * maximum;
    const REAL32 square_range = range * range;
    PATH_NODE *cheapest = nullptr;
    REAL32 least_excess = LARGEST_REAL;
    for (INT32 index = 0; index < NodeTable.GetItemCount(); ++index)
    {
        PATH_NODE *node = NodeTable[index].Get();
        // The range limit is exclusive, while the cost limit below is inclusive. Writing the test
        // as a negated "less than" also skips a node whose distance is NaN.
        if ((node->Flags & mask) != value ||
            !((other_point - node->Position).GetSquareLength() < square_range))
            continue;
        // Occupants count as extra squared distance. With weight 3, two occupants and distance 4
        // the cost is 9 * 2 + 16 = 34; a maximum of 6 admits it (34 <= 36), and a radius of 5
        // leaves an excess of 34 - 25 = 9.
        const REAL32 cost =
            weight * weight * REAL32(node->OccupantCount) + (position - node->Position).GetSquareLength();
        if (cost > square_maximum)
            continue;
        const REAL32 square_radius = node->Radius * node->Radius;
        // Returns at once, even if a later node would be cheaper, so table order matters here too.
        if (square_radius >= cost)
            return node;
        if (cost - square_radius < least_excess)
        {
            least_excess = cost - square_radius;
            cheapest = node;
        }
    }
    return cheapest;
}

bool PATH_WORLD::AreInSameRegion(const MATH_VECTOR_3 &first_point, const MATH_VECTOR_3 &second_point) const
{
    const PATH_NODE *first_node = FindNearestNode(first_point);
    const PATH_NODE *second_node = FindNearestNode(second_point);
    return first_node != nullptr && second_node != nullptr && first_node->Region == second_node->Region;
}

void PATH_WORLD::GetBoundingBox(MATH_VECTOR_3 &minimum, MATH_VECTOR_3 &maximum) const
{
    // Starting inverted lets the first node set both bounds. That is also why the two tests below
    // are independent: one value can be the lowest and the highest so far.
    minimum = MATH_VECTOR_3(LARGEST_REAL, LARGEST_REAL, LARGEST_REAL);
    maximum = -minimum;
    for (INT32 index = 0; index < NodeTable.GetItemCount(); ++index)
    {
        const PATH_NODE &node = *NodeTable[index];
        for (INT32 axis = 0; axis < 3; ++axis)
        {
            const REAL32 low = node.Position[axis] - node.Radius;
            const REAL32 high = node.Position[axis] + node.Radius;
            if (low < minimum[axis])
                minimum[axis] = low;
            if (high > maximum[axis])
                maximum[axis] = high;
        }
    }
}

void PATH_WORLD::GetSize(REAL32 &width, REAL32 &depth) const
{
    MATH_VECTOR_3 minimum, maximum;
    GetBoundingBox(minimum, maximum);
    width = maximum.X - minimum.X;
    depth = maximum.Z - minimum.Z;
}

void PATH_WORLD::Translate(const MATH_VECTOR_3 &offset)
{
    // Both ends of a segment between listed nodes shift alike, so the stored lengths are left
    // alone. A node listed twice would be shifted twice.
    for (INT32 index = 0; index < NodeTable.GetItemCount(); ++index)
        NodeTable[index]->Position += offset;
    for (INT32 index = 0; index < ObjectTable.GetItemCount(); ++index)
        ObjectTable[index]->Position += offset;
}

void PATH_WORLD::Scale(REAL32 factor)
{
    for (INT32 index = 0; index < NodeTable.GetItemCount(); ++index)
    {
        PATH_NODE &node = *NodeTable[index];
        node.Position *= factor;
        node.Radius *= factor;
        node.InnerRadius *= factor;
    }
    // Has to wait until all nodes are scaled, as a length needs both ends in place: nodes at x = 1
    // and x = 4 scaled by 2 move to 2 and 8, and the length goes from 3 to 6.
    UpdateSegmentsDistance();
    for (INT32 index = 0; index < ObjectTable.GetItemCount(); ++index)
    {
        PATH_OBJECT &object = *ObjectTable[index];
        object.Position *= factor;
        object.Radius *= factor;
        object.InnerRadius *= factor;
    }
}

void PATH_WORLD::MirrorX()
{
    MATH_VECTOR_3 minimum, maximum;
    GetBoundingBox(minimum, maximum);
    // The centre is fixed before anything moves. A box from 2 to 10 gives 10 - 8 * 0.5 = 6, so a
    // node at 3 goes to 9. Mirroring preserves lengths, so no distance is recomputed.
    const REAL32 centre = maximum.X - (maximum.X - minimum.X) * 0.5f;
    for (INT32 index = 0; index < NodeTable.GetItemCount(); ++index)
        MirrorComponent(NodeTable[index]->Position.X, centre);
    for (INT32 index = 0; index < ObjectTable.GetItemCount(); ++index)
        MirrorComponent(ObjectTable[index]->Position.X, centre);
}

void PATH_WORLD::MirrorZ()
{
    MATH_VECTOR_3 minimum, maximum;
    GetBoundingBox(minimum, maximum);
    const REAL32 centre = maximum.Z - (maximum.Z - minimum.Z) * 0.5f;
    for (INT32 index = 0; index < NodeTable.GetItemCount(); ++index)
        MirrorComponent(NodeTable[index]->Position.Z, centre);
    for (INT32 index = 0; index < ObjectTable.GetItemCount(); ++index)
        MirrorComponent(ObjectTable[index]->Position.Z, centre);
}

void PATH_WORLD::UpdateSegmentsDistance()
{
    for (INT32 node_index = 0; node_index < NodeTable.GetItemCount(); ++node_index)
    {
        const PATH_NODE *node = NodeTable[node_index].Get();
        for (INT32 index = 0; index < node->GetSegmentCount(); ++index)
        {
            PATH_SEGMENT *segment = node->GetSegment(index);
            // A segment sits in the tables of both its ends; working from the origin alone avoids
            // measuring it twice.
            if (segment->Origin.Get() == node)
                segment->UpdateDistance();
        }
    }
}

void PATH_WORLD::PushToLua(lua_State *state)
{
    PushLuaObject(state, this, "PATH_WORLD");
}

const META_LUA_BINDING &PATH_WORLD::GetLuaBinding()
{
    // Built on the first call and shared by later ones. The method count comes from the table's
    // size, so a new row in LuaMethodTable needs no change here.
    static const META_LUA_CLASS_BINDING binding("PATH_WORLD", ReleaseLuaObject, "META_OBJECT", LuaMethodTable,
                                                INT32(sizeof(LuaMethodTable) / sizeof(LuaMethodTable[0])));
    return binding;
}

META_DEFINE_CLASS_BUILDER(PATH_WORLD)

void PATH_WORLD::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "PATH_WORLD", sizeof(PATH_WORLD), META_OBJECT::GetStaticMetaType());
}

void PATH_WORLD::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("NodeTable", META_FIELD_OFFSET(PATH_WORLD, NodeTable),
                      PATH_NODE_REF_ARRAY::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("ObjectTable", META_FIELD_OFFSET(PATH_WORLD, ObjectTable),
                      PATH_OBJECT_REF_ARRAY::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    // Exposes by name the same method that the Lua table reaches through its own function.
    META_METHOD *method = type.AddMethod("UpdateSegmentsDistance", META_TEXT(), false);
    SetMethodFunction<&PATH_WORLD::UpdateSegmentsDistance>(*method);
}
