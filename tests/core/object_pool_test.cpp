// The list pool component: where new instances hang by InitType with its error texts, the batch
// made by initPool, and GetPooledObject's search, growth and refusal.
#include "core/object_pool.h"

#include <gtest/gtest.h>

#include "core/pool_test_templates.h"
#include "data/log_capture.h"
#include "platform/scene.h"

namespace nightwall {
namespace {

using platform::LogLevel;
using platform::ObjectTemplate;
using platform::Scene;
using platform::SceneObject;

// Tests ObjectPool as a component on the holder object, which itself hangs under parent, so that
// each placement has a different expected parent. The settings are public fields: they are filled
// in first, then initPool builds the list from them, and GetPooledObject searches that list for an
// instance that is not switched on. The pool hands an instance out still inactive; the caller's
// SetActive is what marks it as in use.
class ObjectPoolTest : public ::testing::Test {
protected:
    // Each call adds another component to the same holder, so a test that loops starts every round
    // with a new pool and its own list.
    ObjectPool* MakePool(int amount, bool grow) {
        ObjectPool* p = holder->AddComponent<ObjectPool>();
        p->pooledObject = &bullet;
        p->pooledAmount = amount;
        p->willGrow = grow;
        return p;
    }

    // The pools keep a pointer to this template, so it is declared before the scene and outlives
    // everything in it. The objects below are made from the scene in declaration order, so that
    // order matters too.
    ObjectTemplate bullet = test::TemplateWith<test::Probe>("Bullet");
    Scene scene;
    SceneObject* parent = scene.CreateObject("parent");
    SceneObject* holder = scene.CreateObject("holder", parent);
    SceneObject* custom = scene.CreateObject("custom");
};

TEST_F(ObjectPoolTest, InitOneMorePlacesTheInstanceWhereInitTypeSays) {
    ObjectPool* pool = MakePool(0, true);
    struct Case {
        InitType type;
        SceneObject* custom_parent;
        SceneObject* expected_parent;
        bool made;
        const char* error;
    };
    // Root gives no parent, Sibling the holder's own parent, Child the holder and Custom the given
    // object. The last two rows make nothing: Custom without a parent, and a value outside the
    // enum, which fails even though a parent is set.
    const Case cases[] = {
        {InitType::Root, nullptr, nullptr, true, nullptr},
        {InitType::Sibling, nullptr, parent, true, nullptr},
        {InitType::Child, nullptr, holder, true, nullptr},
        {InitType::Custom, custom, custom, true, nullptr},
        {InitType::Custom, nullptr, nullptr, false, "missing parenttransform within custom init type !!!"},
        {static_cast<InitType>(7), custom, nullptr, false, "whatttttttt !!!"},
    };
    for (const Case& c : cases) {
        testing::LogCapture log;
        pool->initType = c.type;
        pool->parentTransform = c.custom_parent;
        SceneObject* made = pool->initOneMore();
        const int type = static_cast<int>(c.type);
        // Has to stop the test on a mismatch: the rows that succeed have a null error text, which
        // the else branch must not use.
        ASSERT_EQ(made != nullptr, c.made) << "type " << type;
        if (made) {
            EXPECT_EQ(made->parent(), c.expected_parent) << "type " << type;
            EXPECT_EQ(made->name(), "Bullet");
        } else {
            EXPECT_TRUE(log.Has(LogLevel::Error, c.error)) << "type " << type;
        }
    }
}

TEST_F(ObjectPoolTest, InitPoolMakesTheBatchDeactivated) {
    ObjectPool* pool = MakePool(4, true);
    pool->initPool();
    ASSERT_EQ(pool->pooledObjectLst.size(), 4u);
    for (SceneObject* o : pool->pooledObjectLst) {
        EXPECT_FALSE(o->activeSelf());
        EXPECT_EQ(o->parent(), holder) << "Child is the default";
    }
    // A second call starts over with 4 entries instead of growing to 8.
    pool->initPool();
    EXPECT_EQ(pool->pooledObjectLst.size(), 4u) << "a new list, not a longer one";
}

TEST_F(ObjectPoolTest, GetPooledObjectTakesTheFirstNotInUseInListOrder) {
    ObjectPool* pool = MakePool(3, false);
    pool->initPool();
    // An instance is in use when it is switched on, so index 0 is passed over and index 1 is the
    // first free one.
    pool->pooledObjectLst[0]->SetActive(true);
    EXPECT_EQ(pool->GetPooledObject(), pool->pooledObjectLst[1]);
    EXPECT_FALSE(pool->pooledObjectLst[1]->activeSelf()) << "the caller activates it";
}

TEST_F(ObjectPoolTest, AllInUseGrowsOnlyWhenAllowed) {
    for (bool grow : {true, false}) {
        ObjectPool* pool = MakePool(2, grow);
        pool->initPool();
        // With both instances switched on the search finds nothing, which leaves growing or
        // refusing. Growing appends one, taking the list from 2 to 3, and returns that new last
        // entry.
        for (SceneObject* o : pool->pooledObjectLst) o->SetActive(true);
        SceneObject* got = pool->GetPooledObject();
        if (grow) {
            ASSERT_NE(got, nullptr);
            EXPECT_FALSE(got->activeSelf());
            ASSERT_EQ(pool->pooledObjectLst.size(), 3u);
            EXPECT_EQ(pool->pooledObjectLst.back(), got);
        } else {
            EXPECT_EQ(got, nullptr);
            EXPECT_EQ(pool->pooledObjectLst.size(), 2u);
        }
    }
}

TEST_F(ObjectPoolTest, InstancesUnderAnInactivePoolAreStillInUseWhenSwitchedOn) {
    ObjectPool* pool = MakePool(1, false);
    pool->initPool();
    pool->pooledObjectLst[0]->SetActive(true);
    // Switching the holder off makes the bullet inactive in the hierarchy, but its own flag stays
    // on. The pool goes by that own flag; otherwise it would hand out an instance that is still
    // taken.
    holder->SetActive(false);
    EXPECT_EQ(pool->GetPooledObject(), nullptr);
}

}  // namespace
}  // namespace nightwall
