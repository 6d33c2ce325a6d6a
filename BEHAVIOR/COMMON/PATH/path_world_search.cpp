#include "BEHAVIOR/COMMON/PATH/path_world.h"

#include "KERNEL/COMMON/MATH/math_scalar.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <cmath>
#include <initializer_list>

namespace
{
// The open list of a search: a binary heap of nodes, the least cost plus estimate on top.
class PATH_OPEN_LIST
{
public:
    // Tells whether the list holds no node.
    bool IsEmpty() const { return Heap.GetItemCount() == 0; }
    // Returns the number of nodes, and the one at a valid index.
    INT32 GetCount() const { return Heap.GetItemCount(); }
    PATH_NODE *GetNode(INT32 index) const { return Heap[index]; }

    // Appends the node and moves it up past every strictly greater parent.
    void Push(PATH_NODE *node)
    {
        Heap.AppendItem(node);
        MoveUp(Heap.GetItemCount() - 1);
    }
    // Takes the top out: the hole it leaves moves down to the bottom, each level taking the
    // smaller child (the right one on equal keys, a lone left one), then the last node fills
    // the hole and moves up.
    PATH_NODE *Pop()
    {
        PATH_NODE *top = Heap[0];
        PATH_NODE *last = Heap.GetLastItem();
        const INT32 count = Heap.GetItemCount() - 1;
        Heap.SetItemCount(count);
        if (count == 0)
            return top;
        INT32 hole = 0;
        for (;;)
        {
            const INT32 left = 2 * hole + 1;
            const INT32 right = left + 1;
            if (left >= count)
                break;
            const INT32 child = right < count && !(GetKey(Heap[right]) > GetKey(Heap[left])) ? right : left;
            Heap[hole] = Heap[child];
            hole = child;
        }
        Heap[hole] = last;
        MoveUp(hole);
        return top;
    }
    // Moves up the node whose key has decreased, found by scanning from the front.
    void Update(PATH_NODE *node)
    {
        for (INT32 index = 0; index < Heap.GetItemCount(); ++index)
        {
            if (Heap[index] == node)
            {
                MoveUp(index);
                return;
            }
        }
    }

private:
    static REAL32 GetKey(const PATH_NODE *node) { return node->SearchCost + node->SearchEstimate; }

    void MoveUp(INT32 index)
    {
        PATH_NODE *node = Heap[index];
        while (index > 0)
        {
            const INT32 parent = (index - 1) / 2;
            if (!(GetKey(Heap[parent]) > GetKey(node)))
                break;
            Heap[index] = Heap[parent];
            index = parent;
        }
        Heap[index] = node;
    }

    PRIMITIVE_PLAIN_ARRAY_OF_<PATH_NODE *> Heap;
};

// Gives every node of the open and closed lists the state "not in the search".
void ResetSearchStates(const PATH_OPEN_LIST &open_list,
                       const PRIMITIVE_PLAIN_ARRAY_OF_<PATH_NODE *> &closed_list)
{
    for (INT32 index = 0; index < open_list.GetCount(); ++index)
        open_list.GetNode(index)->SearchState = PATH_NODE::NO_SEARCH_STATE;
    for (INT32 index = 0; index < closed_list.GetItemCount(); ++index)
        closed_list[index]->SearchState = PATH_NODE::NO_SEARCH_STATE;
}

// The points of the node path ending at the goal, from the start, each with the flags of the
// segment from its parent.
void BuildNodePath(PATH_POINT_ARRAY &points, PATH_NODE *goal)
{
    for (PATH_NODE *node = goal; node != nullptr; node = node->SearchParent)
    {
        const PATH_SEGMENT *segment =
            node->SearchParent != nullptr ? node->SearchParent->FindSegmentTo(node) : nullptr;
        points.AppendItem(PATH_POINT(node->Position, node, segment != nullptr ? segment->Flags : 0));
    }
    for (INT32 first = 0, last = points.GetItemCount() - 1; first < last; ++first, --last)
    {
        const PATH_POINT kept = points[first];
        points[first] = points[last];
        points[last] = kept;
    }
}

// Inserts a point before the index.
void InsertPoint(PATH_POINT_ARRAY &points, INT32 index, const PATH_POINT &point)
{
    points.ResizeRange(index, 0, 1);
    points[index] = point;
}

// Step 4: the start of a walk inside the start node's disc or a segment: the blocked centres
// to walk round, then the start.
void StartDirectWalk(PATH_POINT_ARRAY &points, const MATH_VECTOR_3 &start, const MATH_VECTOR_3 &goal,
                     PATH_NODE *start_node, PATH_NODE *goal_node, const PATH_SEGMENT *segment,
                     bool it_starts_inside)
{
    if (start_node->HasInnerRadius() &&
        (it_starts_inside || (segment != nullptr && !segment->Contains(start))))
        points.AppendItem(PATH_POINT(start_node->Position, start_node, 0));
    bool it_has_goal_centre = false;
    if (goal_node != start_node && goal_node->HasInnerRadius() &&
        (goal_node->IsInside(goal) || (segment != nullptr && !segment->Contains(goal))))
    {
        points.AppendItem(PATH_POINT(goal_node->Position, goal_node, 0));
        it_has_goal_centre = true;
    }
    InsertPoint(points, 0, PATH_POINT(start, it_has_goal_centre ? goal_node : start_node, 0));
}

// Step 5: the start of a searched walk: the first node's point moves to the start, or the start
// comes before it.
void StartSearchedWalk(PATH_POINT_ARRAY &points, const MATH_VECTOR_3 &start, PATH_NODE *start_node,
                       bool it_starts_inside)
{
    if (!it_starts_inside)
    {
        const PATH_SEGMENT *segment = start_node->FindSegmentTo(points[1].Node);
        VALIDATE(segment != nullptr);
        if (segment != nullptr && segment->Contains(start))
            points[0].Position = start;
        else
            InsertPoint(points, 0, PATH_POINT(start, start_node, 0));
        return;
    }
    if (start_node->HasInnerRadius())
        InsertPoint(points, 0, PATH_POINT(start, start_node, 0));
    else
        points[0].Position = start;
}

// Step 7 of a searched walk: the last node's point moves to the end, or the end follows it.
void EndSearchedWalk(PATH_POINT_ARRAY &points, const MATH_VECTOR_3 &goal, const MATH_VECTOR_3 &end,
                     PATH_NODE *goal_node)
{
    const INT32 count = points.GetItemCount();
    if (goal_node->IsInside(goal))
    {
        if (!goal_node->HasInnerRadius())
            points[count - 1].Position = end;
        points.AppendItem(PATH_POINT(end, goal_node, 0));
        return;
    }
    const PATH_SEGMENT *segment = goal_node->FindSegmentTo(points[count - 2].Node);
    if (segment != nullptr && segment->Contains(goal))
        points[count - 1].Position = end;
    else
        points.AppendItem(PATH_POINT(end, goal_node, 0));
}

// Step 8: every inner point on a node with a blocked centre becomes three points on the arc of
// radius InnerRadius + clearance, from the previous point's side to the next one's.
void BendAroundBlockedCentres(PATH_POINT_ARRAY &points, REAL32 clearance)
{
    for (INT32 index = 1; index < points.GetItemCount() - 1; ++index)
    {
        PATH_NODE *node = points[index].Node;
        if (node == nullptr || !node->HasInnerRadius())
            continue;
        const REAL32 radius = node->InnerRadius + clearance;
        const MATH_VECTOR_3 centre = points[index].Position;
        MATH_VECTOR_3 from_direction, to_direction;
        from_direction.SetNormalizedDifference(centre, points[index - 1].Position);
        to_direction.SetNormalizedDifference(centre, points[index + 1].Position);
        points[index].Position =
            centre + InterpolateHorizontalDirection(from_direction, to_direction, 0.25f) * radius;
        for (const REAL32 t : {0.5f, 0.75f})
        {
            const MATH_VECTOR_3 arc_point =
                centre + InterpolateHorizontalDirection(from_direction, to_direction, t) * radius;
            ++index;
            InsertPoint(points, index, PATH_POINT(arc_point, node, 0));
        }
    }
}
} // namespace

MATH_VECTOR_3 InterpolateHorizontalDirection(const MATH_VECTOR_3 &first, const MATH_VECTOR_3 &second,
                                             REAL32 t)
{
    REAL32 first_angle = GetAngleOfDirection(first.Z, first.X, 0.0f, 0.001f);
    const REAL32 second_angle = GetAngleOfDirection(second.Z, second.X, 0.0f, 0.001f);
    if (second_angle - first_angle > 3.1415927f)
        first_angle += 6.2831855f;
    const REAL32 angle = first_angle + t * (second_angle - first_angle);
    return MATH_VECTOR_3(std::sin(angle), 0.0f, std::cos(angle));
}

bool PATH_WORLD::FindNodePath(PATH_POINT_ARRAY &points, PATH_NODE *start_node, PATH_NODE *goal_node,
                              REAL32 clearance) const
{
    points.SetItemCount(0);
    if (start_node == nullptr || goal_node == nullptr)
        return false;
    PATH_OPEN_LIST open_list;
    PRIMITIVE_PLAIN_ARRAY_OF_<PATH_NODE *> closed_list;
    start_node->SearchState = PATH_NODE::OPEN_SEARCH_STATE;
    start_node->SearchCost = 0.0f;
    start_node->SearchEstimate = (goal_node->Position - start_node->Position).GetSquareLength();
    start_node->SearchParent = nullptr;
    open_list.Push(start_node);
    while (!open_list.IsEmpty())
    {
        PATH_NODE *node = open_list.Pop();
        node->SearchState = PATH_NODE::NO_SEARCH_STATE;
        if (node == goal_node)
        {
            BuildNodePath(points, goal_node);
            ResetSearchStates(open_list, closed_list);
            return true;
        }
        closed_list.AppendItem(node);
        node->SearchState = PATH_NODE::CLOSED_SEARCH_STATE;
        for (INT32 index = 0; index < node->GetSegmentCount(); ++index)
        {
            const PATH_SEGMENT &segment = *node->GetSegment(index);
            PATH_NODE *neighbour = segment.GetOtherNode(node);
            if (neighbour == nullptr || neighbour == node->SearchParent)
                continue;
            if (neighbour->HasInnerRadius() && clearance > neighbour->Radius - neighbour->InnerRadius)
                continue;
            const REAL32 estimate = (goal_node->Position - neighbour->Position).GetSquareLength();
            const REAL32 cost = node->SearchCost + segment.Distance;
            const bool it_is_known = neighbour->SearchState != PATH_NODE::NO_SEARCH_STATE;
            if (it_is_known && !(neighbour->SearchCost + neighbour->SearchEstimate > cost + estimate))
                continue;
            neighbour->SearchParent = node;
            neighbour->SearchCost = cost;
            neighbour->SearchEstimate = estimate;
            if (neighbour->SearchState == PATH_NODE::OPEN_SEARCH_STATE)
                open_list.Update(neighbour);
            else
            {
                // A closed node reached more cheaply is opened again.
                neighbour->SearchState = PATH_NODE::OPEN_SEARCH_STATE;
                open_list.Push(neighbour);
            }
        }
    }
    ResetSearchStates(open_list, closed_list);
    return false;
}

bool PATH_WORLD::FindPath(PATH_POINT_ARRAY &points, const MATH_VECTOR_3 &start, const MATH_VECTOR_3 &goal,
                          REAL32 clearance) const
{
    points.SetItemCount(0);
    PATH_NODE *start_node = FindNearestNode(start);
    if (start_node == nullptr)
        return false;
    const bool it_starts_inside = start_node->IsInside(start);
    const bool it_ends_inside_start = start_node->IsInside(goal);
    PATH_NODE *goal_node = start_node;
    const PATH_SEGMENT *segment = nullptr;
    bool it_is_direct = true;
    if (!it_starts_inside || !it_ends_inside_start)
    {
        goal_node = FindNearestNodeInRegion(goal, start_node->Region);
        // A goal at no finite distance from the region's nodes has no goal node.
        if (goal_node == nullptr)
            return false;
        if (goal_node == start_node)
        {
            if (it_starts_inside)
                segment = start_node->FindSegmentContaining(goal);
            else if (it_ends_inside_start)
                segment = start_node->FindSegmentContaining(start);
            else
                segment = start_node->FindSegmentContainingBoth(start, goal);
        }
        else
        {
            segment = start_node->FindSegmentTo(goal_node);
            it_is_direct = segment != nullptr && (it_starts_inside || segment->Contains(start)) &&
                           (it_ends_inside_start || segment->Contains(goal));
            if (!it_is_direct && !FindNodePath(points, start_node, goal_node, clearance))
                return false;
        }
    }
    if (it_is_direct)
        StartDirectWalk(points, start, goal, start_node, goal_node, segment, it_starts_inside);
    else
        StartSearchedWalk(points, start, start_node, it_starts_inside);
    MATH_VECTOR_3 end = goal;
    if (goal_node->HasInnerRadius() &&
        goal_node->InnerRadius * goal_node->InnerRadius > (goal_node->Position - goal).GetSquareLength())
    {
        MATH_VECTOR_3 direction;
        direction.SetNormalizedDifference(start, goal);
        end = goal + direction * (goal_node->InnerRadius + clearance);
    }
    if (it_is_direct)
        points.AppendItem(PATH_POINT(end, goal_node, 0));
    else
        EndSearchedWalk(points, goal, end, goal_node);
    BendAroundBlockedCentres(points, clearance);
    return true;
}
