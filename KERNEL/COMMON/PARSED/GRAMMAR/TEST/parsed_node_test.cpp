/*
 * Checks the parse tree node: reaching children, searching by rule, texts and depths, removal,
 * compaction and the debug dump. A fixture builds one small tree by hand before each test, without
 * running a parser, and keeps a counted reference to every node made through MakeNode. The raw
 * pointers to those nodes therefore stay usable after a node has left its parent, until a test
 * drops the references itself. The last test stands apart and follows the life of a very long
 * child list.
 */
#include "KERNEL/COMMON/META/TYPE/meta_type.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Named rules to build trees with; the grammar only owns them.
class RULE_SET : public PARSED_GRAMMAR
{
public:
    RULE_SET() : A("A", *this), B("B", *this), X("X", *this), Missing("Missing", *this) {}
    // The body runs while the member rules still exist. The base is destroyed after them, so
    // clearing the rules there would come too late.
    ~RULE_SET() override { ClearRules(); }

    PARSED_RULE A, B, X, Missing;
};

// The tree R(A(X), X, B) over "axxb", made by hand.
class ParsedNodeTest : public testing::Test
{
protected:
    // Spans are half-open offsets into the text: 0 to 2 is "ax", 1 to 2 the inner "x", 2 to 3 the
    // second "x" and 3 to 4 the "b".
    void SetUp() override
    {
        Root = MakeNode(0, 4, "R");
        First = MakeNode(0, 2, "A");
        Grandchild = MakeNode(1, 2, "X");
        Second = MakeNode(2, 3, "X");
        Third = MakeNode(3, 4, "B");
        First->AddChild(Grandchild);
        Root->AddChild(First);
        Root->AddChild(Second);
        Root->AddChild(Third);
    }
    // The last constructor argument is 1 for a node that compaction must keep; the compaction test
    // passes 0 for nodes that should vanish.
    PARSED_NODE *MakeNode(INT32 begin, INT32 end, const char *name)
    {
        PARSED_NODE *node = new PARSED_NODE(PARSED_SPAN(Text + begin, Text + end), PRIMITIVE_NAME(name), 1);
        Nodes[NodeCount++] = node;
        return node;
    }

    const char *Text = "axxb";
    RULE_SET Rules;
    // SetUp fills five slots, so a test can make three more nodes at most.
    COUNTED_REF_TO_<PARSED_NODE> Nodes[8];
    INT32 NodeCount = 0;
    PARSED_NODE *Root = nullptr, *First = nullptr, *Grandchild = nullptr, *Second = nullptr, *Third = nullptr;
};
} // namespace

TEST_F(ParsedNodeTest, ChildrenAreReachedByIndexAndOutOfRangeGivesNothing)
{
    EXPECT_EQ(Root->GetChildCount(), 3);
    EXPECT_EQ(Root->GetChild(0), First);
    EXPECT_EQ(Root->GetChild(2), Third);
    EXPECT_EQ(Root->GetChild(-1), nullptr);
    EXPECT_EQ(Root->GetChild(3), nullptr);
    EXPECT_EQ(Root->GetLastChild(), Third);
    EXPECT_EQ(Third->GetLastChild(), nullptr);
    EXPECT_TRUE(Root->IsValidChildIndex(2));
    EXPECT_FALSE(Root->IsValidChildIndex(3));
    EXPECT_FALSE(Root->IsValidChildIndex(-1));

    EXPECT_EQ(Root->GetChildIndex(Third), 2);
    EXPECT_EQ(Root->GetChildIndex(Grandchild), NO_INDEX);
    EXPECT_EQ(Root->GetChildIndex(nullptr), NO_INDEX);
    // The odd start value shows that a miss writes the index as well: it becomes the child count,
    // 3, whereas GetChildIndex reports a miss as NO_INDEX.
    INT32 index = -5;
    EXPECT_FALSE(Root->FindChildIndex(index, Grandchild));
    EXPECT_EQ(index, 3);
    EXPECT_TRUE(Root->FindChildIndex(index, Second));
    EXPECT_EQ(index, 1);
}

TEST_F(ParsedNodeTest, SearchesCompareByRuleNameOnly)
{
    EXPECT_TRUE(First->IsOfRule(Rules.A));
    EXPECT_FALSE(First->IsOfRule(Rules.B));
    EXPECT_EQ(PARSED_NODE::FindChildOfRule(Root, Rules.X), Second);
    EXPECT_EQ(PARSED_NODE::FindChildOfRule(Root, Rules.Missing), nullptr);
    EXPECT_EQ(PARSED_NODE::FindChildOfRule(nullptr, Rules.X), nullptr);
    EXPECT_EQ(PARSED_NODE::FindChildOfRule(Third, Rules.X), nullptr);
    EXPECT_TRUE(PARSED_NODE::HasChildOfRule(Root, Rules.B));
    EXPECT_FALSE(PARSED_NODE::HasChildOfRule(nullptr, Rules.B));

    // Pre-order: the grandchild under the first child comes before the second child.
    EXPECT_EQ(PARSED_NODE::FindDescendantOfRule(Root, Rules.X), Grandchild);
    EXPECT_EQ(PARSED_NODE::FindDescendantOfRule(Root, Rules.B), Third);
    EXPECT_EQ(PARSED_NODE::FindDescendantOfRule(nullptr, Rules.B), nullptr);
    EXPECT_EQ(PARSED_NODE::FindDescendantOfRule(Root, Rules.Missing), nullptr);
    EXPECT_TRUE(First->HasDescendantOfRule(Rules.X));
    // The node searched from is not part of its own search: First is an A, but there is no A below
    // it.
    EXPECT_FALSE(First->HasDescendantOfRule(Rules.A));
    COUNTED_REF_TO_<PARSED_NODE> found;
    EXPECT_TRUE(Root->FindDescendantOfRuleInto(found, Rules.X));
    EXPECT_EQ(found.Get(), Grandchild);
    // A miss clears the reference, which still held Grandchild from the hit above.
    EXPECT_FALSE(Root->FindDescendantOfRuleInto(found, Rules.Missing));
    EXPECT_TRUE(found.IsNull());
}

TEST_F(ParsedNodeTest, FindNextChildOfRuleStepsThroughTheChildren)
{
    COUNTED_REF_TO_<PARSED_NODE> child;
    // The index is where the next step begins. From 0 the search passes A, finds X at 1 and leaves
    // 2; from 2 it passes B and stops at 3, the child count.
    INT32 index = 0;
    EXPECT_TRUE(Root->FindNextChildOfRule(child, index, Rules.X));
    EXPECT_EQ(child.Get(), Second);
    EXPECT_EQ(index, 2);
    // On this miss the reference is left on the last child looked at, so the returned value, not
    // the reference, tells whether there was a hit.
    EXPECT_FALSE(Root->FindNextChildOfRule(child, index, Rules.X));
    EXPECT_EQ(child.Get(), Third);
    EXPECT_EQ(index, 3);
    child.Reset();
    EXPECT_FALSE(Root->FindNextChildOfRule(child, index, Rules.X));
    EXPECT_TRUE(child.IsNull());
    EXPECT_EQ(index, 3);

    EXPECT_TRUE(Root->FindFirstChildOfRule(child, Rules.A));
    EXPECT_EQ(child.Get(), First);
    EXPECT_FALSE(Third->FindFirstChildOfRule(child, Rules.A));
    EXPECT_EQ(child.Get(), First);
}

TEST_F(ParsedNodeTest, TextsDepthsAndOnlyChildren)
{
    EXPECT_EQ(Root->GetText(), PRIMITIVE_TEXT("axxb"));
    EXPECT_EQ(First->GetText(), PRIMITIVE_TEXT("ax"));
    PARSED_NODE empty(PARSED_SPAN(Text + 2, Text + 2), PRIMITIVE_NAME("A"), 1);
    EXPECT_EQ(empty.GetText().GetCharacterCount(), 0);
    PRIMITIVE_TEXT reused("longer");
    Third->GetSpan().GetText(reused);
    EXPECT_EQ(reused, PRIMITIVE_TEXT("b"));

    EXPECT_EQ(Root->GetDepth(), 0);
    EXPECT_EQ(Second->GetDepth(), 1);
    EXPECT_EQ(Grandchild->GetDepth(), 2);
    // Counts the steps upwards for as long as the node is its parent's sole child: Grandchild is
    // alone under First, but First has two siblings, so the count ends at 1.
    EXPECT_EQ(Grandchild->GetOnlyChildDepth(), 1);
    EXPECT_EQ(Second->GetOnlyChildDepth(), 0);
    EXPECT_EQ(Root->GetOnlyChildDepth(), 0);

    // A destroyed parent ends the count; the subtree held alone lives on.
    COUNTED_REF_TO_<PARSED_NODE> grandchild(Grandchild);
    // Grandchild may still be read after this loop because of the extra reference above; the other
    // nodes lose their last owner.
    for (COUNTED_REF_TO_<PARSED_NODE> &node : Nodes)
        node.Reset();
    EXPECT_EQ(Grandchild->GetParent(), nullptr);
    EXPECT_EQ(Grandchild->GetDepth(), 0);
    EXPECT_EQ(Grandchild->GetText(), PRIMITIVE_TEXT("x"));
}

TEST_F(ParsedNodeTest, RemovingChildrenKeepsTheListAndItsEndRight)
{
    COUNTED_REF_TO_<PARSED_NODE> outsider(new PARSED_NODE);
    Root->RemoveChild(outsider.Get());
    EXPECT_EQ(Root->GetChildCount(), 3);

    // Taking out the last child must move the end of the list back to Second, otherwise
    // GetLastChild would give a node that has left.
    Root->RemoveChild(Third);
    EXPECT_EQ(Root->GetLastChild(), Second);
    EXPECT_EQ(Third->GetParent(), nullptr);
    Root->RemoveChild(First);
    EXPECT_EQ(Root->GetFirstChild(), Second);
    EXPECT_EQ(First->GetNextSibling(), nullptr);
    Root->AddChild(Third);
    EXPECT_EQ(Root->GetChild(1), Third);
    EXPECT_EQ(Root->GetLastChild(), Third);
    EXPECT_EQ(Third->GetParent(), Root);
    Root->RemoveChild(Second);
    Root->RemoveChild(Third);
    EXPECT_EQ(Root->GetChildCount(), 0);
    EXPECT_EQ(Root->GetLastChild(), nullptr);
}

TEST_F(ParsedNodeTest, CompactionKeepsRuleNodesUnderTheNearestRuleNode)
{
    // Wraps R in a node that is to be dropped and puts another such node between B and a new X.
    // The compacted tree should be R(A(X), X, B(X)), with the new X moved up to B.
    PARSED_NODE *operator_node =
        new PARSED_NODE(PARSED_SPAN(Text, Text + 4), PRIMITIVE_NAME("SequenceOperator"), 0);
    COUNTED_REF_TO_<PARSED_NODE> raw(operator_node);
    operator_node->AddChild(Root);
    PARSED_NODE *terminal = new PARSED_NODE(PARSED_SPAN(Text + 3, Text + 4), PRIMITIVE_NAME("Digit"), 0);
    Third->AddChild(terminal);
    terminal->AddChild(MakeNode(3, 4, "X"));

    const COUNTED_REF_TO_<PARSED_NODE> tree = raw->Compact();
    ASSERT_FALSE(tree.IsNull());
    EXPECT_NE(tree.Get(), Root);
    EXPECT_EQ(tree->GetParent(), nullptr);
    EXPECT_EQ(tree->GetRuleName(), Root->GetRuleName());
    EXPECT_EQ(tree->GetChildCount(), 3);
    EXPECT_TRUE(tree->GetChild(2)->IsOfRule(Rules.B));
    ASSERT_EQ(tree->GetChild(2)->GetChildCount(), 1);
    EXPECT_TRUE(tree->GetChild(2)->GetFirstChild()->IsOfRule(Rules.X));
    EXPECT_EQ(tree->GetChild(0)->GetFirstChild()->GetText(), PRIMITIVE_TEXT("x"));

    COUNTED_REF_TO_<PARSED_NODE> no_rule(new PARSED_NODE);
    EXPECT_TRUE(no_rule->Compact().IsNull());
}

TEST_F(ParsedNodeTest, DumpsWriteTheTreeToTheDebugLog)
{
    TEST_DIAGNOSTICS diagnostics;
    Root->Dump(0);
    const std::string tree_dump = diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log);
    diagnostics.Clear();
    PARSED_RESULT result;
    result.Hit = 1;
    result.FullHit = 0;
    result.Node = First;
    // The argument is the number of tabs to start with: the result's own line gets one, its node
    // two and the node's child three. The character count of 2 is the length of First, "ax".
    result.Dump(1);
    const std::string result_dump = diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log);
    diagnostics.Clear();
    PARSED_RESULT miss;
    miss.Node = new PARSED_NODE;
    miss.Dump(0);

    EXPECT_EQ(tree_dump, "[R]\n\t[A]\n\t\t[X]'x'\n\t[X]'x'\n\t[B]'b'\n");
    EXPECT_EQ(result_dump, "\tHit=1, FullHit=0, CharacterCount=2\n\t\t[A]\n\t\t\t[X]'x'\n");
    EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log), "Hit=0, FullHit=0, CharacterCount=0\n");
    EXPECT_STREQ(Root->GetMetaType()->GetName().GetCharacters(), "PARSED_NODE");
}

TEST(ParsedNodeLife, ADyingNodeFreesItsChildrenAndLetsGoOfThoseHeldElsewhere)
{
    // A long sibling chain, one child held by a reference and one by a link: the chain dies
    // without deep recursion, the held child lives on detached, the linked one dies.
    COUNTED_REF_TO_<PARSED_NODE> kept;
    COUNTED_LINK_TO_<PARSED_NODE> linked;
    {
        COUNTED_REF_TO_<PARSED_NODE> parent(new PARSED_NODE);
        for (INT32 index = 0; index < 100000; ++index)
        {
            PARSED_NODE *child = new PARSED_NODE;
            parent->AddChild(child);
            // Children 1 and 2 are neighbours, so the kept child still points to a dying one when
            // the parent goes; that pointer must be cleared.
            if (index == 1)
                kept = child;
            else if (index == 2)
                linked = child;
        }
        ASSERT_EQ(kept->GetNextSibling(), linked.Get());
    }
    ASSERT_FALSE(kept.IsNull());
    EXPECT_EQ(kept->GetParent(), nullptr);
    EXPECT_EQ(kept->GetNextSibling(), nullptr);
    EXPECT_EQ(kept->GetReferenceCount(), 1);
    EXPECT_EQ(linked.Get(), nullptr);
}
