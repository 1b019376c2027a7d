/*
 * Small object trees are built by hand to check lookup by name or path, the component helpers that
 * take such a name, and moving a node to a new parent. The runtime is set up before any object is
 * created. Trees and components change between the expectations, so the same lookup can rightly
 * give a different node or component later in a test.
 */
#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "framework/ui/SceneObjectHelper.h"
#include "support/TestRuntime.h"

using engine::CreateObject;
using engine::SceneObject;
using GameFrameWork::SceneObjectHelper;

TEST(SceneObjectHelper, FindsTheFirstMatchCheckingChildrenBeforeDescending) {
    testsupport::TestRuntime rt;
    SceneObject* root = CreateObject("Root");
    SceneObject* first = CreateObject("First", root);
    SceneObject* deepInFirst = CreateObject("Target", CreateObject("Inner", first));
    SceneObject* second = CreateObject("Second", root);
    SceneObject* deepInSecond = CreateObject("Target", second);
    SceneObject* leaf = CreateObject("Leaf", second);

    EXPECT_EQ(SceneObjectHelper::FindTheChildNode(root, "Target"), deepInFirst)
        << "a deeper node under an earlier child wins over one under a later child";
    // Added only after the first lookup: until now root has no direct child of this name, so the
    // search has to descend.
    SceneObject* direct = CreateObject("Target", root);
    EXPECT_EQ(SceneObjectHelper::FindTheChildNode(root, "Target"), direct)
        << "a direct child wins over deeper nodes";
    EXPECT_EQ(SceneObjectHelper::FindTheChildNode(root, "Second/Target"), deepInSecond);
    EXPECT_EQ(SceneObjectHelper::FindTheChildNode(root, "Inner/Target"), deepInFirst)
        << "a path is looked for at every depth";
    EXPECT_EQ(SceneObjectHelper::FindTheChildNode(root, "Second/Nope"), nullptr);
    EXPECT_EQ(SceneObjectHelper::FindTheChildNode(root, "Leaf"), leaf);
    // A null root gives null, so callers may pass on the result of a failed lookup.
    EXPECT_EQ(SceneObjectHelper::FindTheChildNode(nullptr, "Leaf"), nullptr);
}

TEST(SceneObjectHelper, ComponentHelpersAndReparenting) {
    testsupport::TestRuntime rt;
    SceneObject* root = CreateObject("Root");
    SceneObject* icon = CreateObject("Icon", CreateObject("Box", root));
    EXPECT_EQ(SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Image>(root, "Icon"),
              nullptr);
    auto* old = icon->AddComponent<engine::ui::Image>();
    old->color = {1, 0, 0, 1};
    auto* fresh = SceneObjectHelper::AddChildNodeCompnent<engine::ui::Image>(root, "Icon");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    // The new image must win the lookup once a frame has passed, although the old one was added
    // first.
    rt.Step();
    EXPECT_EQ(SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Image>(root, "Icon"),
              fresh);
    EXPECT_EQ(SceneObjectHelper::AddChildNodeCompnent<engine::ui::Image>(root, "None"), nullptr);

    // None of these values is a default, so the resets checked below cannot pass by chance.
    icon->Transform().anchoredPosition = {30, 40};
    icon->Transform().localScale = {2, 2, 2};
    icon->Transform().localRotation = 45;
    SceneObjectHelper::AddChildNodeToParentNode(root, icon);
    EXPECT_EQ(icon->Parent(), root);
    EXPECT_EQ(engine::ui::LocalPosition(*icon), engine::Vector2(0, 0));
    EXPECT_EQ(icon->Transform().localScale, engine::Vector3::One());
    EXPECT_EQ(icon->Transform().localRotation, 0);
}
