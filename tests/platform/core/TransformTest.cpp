/*
 * Checks that world placement follows the parent chain, that reparenting converts or keeps local
 * values as asked, and that Euler angles survive conversion to a quaternion and back. Positions
 * are compared within a small tolerance because they pass through float rotations.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "tests/support/TestWorld.h"

namespace {
void ExpectNear(const vec3& a, const vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(TransformTest, WorldFollowsParentAndCacheRefreshes) {
    TestWorld w;
    Transform* parent = GameObject::New("P")->transform();
    Transform* child = GameObject::New("C", parent)->transform();
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalScale({2, 2, 2});
    child->SetLocalPosition({1, 1, 0});
    ExpectNear(child->position(), {12, 2, 0});

    // The read above has already computed the child's world position, so this change must make it
    // stale: (2, 2) turns into (-2, 2), and adding 10 to x gives (8, 2).
    parent->SetLocalEulerAngles({0, 0, 90});
    ExpectNear(child->position(), {8, 2, 0});  // (1,1) scaled by 2, turned 90 degrees about z

    child->SetPosition({0, 0, 0});
    ExpectNear(child->position(), {0, 0, 0});
    ExpectNear(parent->InverseTransformPoint(child->position()), child->localPosition());
}

TEST(TransformTest, ReparentKeepsWorldPlacement) {
    TestWorld w;
    Transform* a = GameObject::New("A")->transform();
    Transform* b = GameObject::New("B")->transform();
    Transform* c = GameObject::New("C", a)->transform();
    a->SetLocalPosition({5, 0, 0});
    b->SetLocalPosition({0, 3, 0});
    c->SetLocalPosition({1, 0, 0});
    // Keeps the world position (6, 0, 0), so under b at (0, 3, 0) the local one becomes (6, -3,
    // 0).
    c->SetParent(b);
    ExpectNear(c->position(), {6, 0, 0});
    ExpectNear(c->localPosition(), {6, -3, 0});
    // With false the local values stay and the world position moves instead.
    c->SetParent(a, false);
    ExpectNear(c->localPosition(), {6, -3, 0});
    EXPECT_EQ(c->GetSiblingIndex(), 0);
    c->SetParent(c);  // refused: it would be its own ancestor
    EXPECT_EQ(c->parent(), a);
}

TEST(TransformTest, EulerDegreesRoundTrip) {
    const vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 270}, {10, 20, 30}, {350, 90.5f, 5}};
    for (const vec3& e : cases) {
        vec3 back = Math::ToEuler(Math::Euler(e));
        quat q1 = Math::Euler(e), q2 = Math::Euler(back);
        // Compares rotations and not angles, since different angles can describe the same turn;
        // abs is needed because q and -q are the same rotation.
        EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
    }
    ExpectNear(Math::ToEuler(Math::Euler({10, 20, 30})), {10, 20, 30}, 1e-3f);
    // z turns first, then x, then y
    ExpectNear(Math::Euler({90, 0, 90}) * vec3(1, 0, 0), {0, 0, 1});
}
