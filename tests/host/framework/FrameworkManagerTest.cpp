// Components registered with the doc/view manager: aspect delivery and the active component.
#include "ZRCGuiUpdateNotice.h"
#include "framework/ZRCGuiDocViewManager.h"
#include "testing/ZRCRecordingComponent.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Hands out one manager shared by the tests here, so whatever a test registers or activates has to
// be gone again when it ends.
ZRCGuiDocViewManager& Manager()
{
    return ZRCGuiDocViewManager::Instance();
}

TEST(FrameworkManager, ComponentsRegisterForTheirLifetime)
{
    // The count is compared relative to this starting value, so components already registered
    // elsewhere do not upset the test.
    const auto before = Manager().GetComponents().size();
    {
        ZRCRecordingComponent component;
        EXPECT_EQ(Manager().GetComponents().size(), before + 1);
        EXPECT_EQ(Manager().GetComponents().back(), &component);
    }
    EXPECT_EQ(Manager().GetComponents().size(), before);
}

TEST(FrameworkManager, AspectsReachEveryComponentButTheSender)
{
    ZRCRecordingComponent sender;
    ZRCRecordingComponent first;
    ZRCRecordingComponent second;

    // The last argument decides whether the sender hears its own aspect: 110 passes false and
    // skips it, 311 passes true and reaches it. A null sender, as for 303, excludes nobody.
    Manager().NotifyGuiComponents(ZRCGuiUpdateAspect(110), &sender, false);
    Manager().NotifyGuiComponents(ZRCGuiUpdateAspect(303), nullptr, false);
    Manager().NotifyGuiComponents(ZRCGuiUpdateAspect(311), &sender, true);

    EXPECT_EQ(sender.Aspects(), (std::vector<long>{303, 311}));
    EXPECT_EQ(first.Aspects(), (std::vector<long>{110, 303, 311}));
    EXPECT_EQ(second.Aspects(), (std::vector<long>{110, 303, 311}));
}

TEST(FrameworkManager, ComponentsComingAndGoingDuringABroadcast)
{
    auto first = std::make_unique<ZRCRecordingComponent>();
    auto doomed = std::make_unique<ZRCRecordingComponent>();
    ZRCRecordingComponent last;
    std::unique_ptr<ZRCRecordingComponent> created;
    // Runs while the manager is still walking its components: it destroys one that has not had its
    // turn yet and registers a new one. The guard keeps the second broadcast from replacing that
    // new one.
    first->OnAspect = [&](long) {
        doomed.reset();
        if (!created) {
            created = std::make_unique<ZRCRecordingComponent>();
        }
    };

    Manager().NotifyGuiComponents(ZRCGuiUpdateAspect(115), nullptr, false);
    EXPECT_EQ(last.Aspects(), (std::vector<long>{115}));
    ASSERT_TRUE(created);
    // A component registered during a broadcast misses that aspect (115) and gets the next one
    // (118).
    EXPECT_TRUE(created->Aspects().empty());

    Manager().NotifyGuiComponents(ZRCGuiUpdateAspect(118), nullptr, false);
    EXPECT_EQ(created->Aspects(), (std::vector<long>{118}));
}

TEST(FrameworkManager, SwitchingTheActiveComponentTellsThePreviousOneFirst)
{
    ZRCRecordingComponent first;
    ZRCRecordingComponent second;
    Manager().SetActiveComponent(&first);
    ASSERT_EQ(Manager().GetActiveComponent(), &first);

    // Activating the component that is already active is no switch, so it is not told to
    // deactivate.
    Manager().SetActiveComponent(&first);
    EXPECT_EQ(first.Deactivations(), 0);

    ZRCGuiComponentDoc* activeWhenTold = nullptr;
    struct Probe : ZRCRecordingComponent
    {
        ZRCGuiComponentDoc** seen = nullptr;
        // Records which component the manager calls active at the moment of the callback. Finding
        // the probe itself there shows that the pointer moves only after the old component was
        // told.
        void OnDeactivateComponent(ZRCGuiComponentDoc* other) override
        {
            *seen = ZRCGuiDocViewManager::Instance().GetActiveComponent();
            ZRCRecordingComponent::OnDeactivateComponent(other);
        }
    } probe;
    // Has to be set before the probe loses activation, because the override writes through the
    // pointer unchecked.
    probe.seen = &activeWhenTold;
    Manager().SetActiveComponent(&probe);
    EXPECT_EQ(first.Deactivations(), 1);
    Manager().SetActiveComponent(&second);
    EXPECT_EQ(activeWhenTold, &probe);
    EXPECT_EQ(probe.Deactivations(), 1);
    EXPECT_EQ(Manager().GetActiveComponent(), &second);

    // Leaves the shared manager without an active component before the locals go out of scope.
    Manager().SetActiveComponent(nullptr);
}

TEST(FrameworkManager, ADestroyedActiveComponentIsNoLongerActive)
{
    {
        ZRCRecordingComponent component;
        component.ActivateComponent();
        EXPECT_EQ(Manager().GetActiveComponent(), &component);
    }
    EXPECT_EQ(Manager().GetActiveComponent(), nullptr);
}

} // namespace
