/*
 * Drives the social SDK through start-up, activation and hiding, once with initialisation
 * succeeding and once failing. Init only queues the work: its callback and its event appear after
 * the next world step.
 */
#include <gtest/gtest.h>

#include "platform/sdk/RecordingSdkSink.h"
#include "platform/sdk/SdkEvents.h"
#include "platform/sdk/SocialSdk.h"
#include "tests/support/TestWorld.h"

namespace {
TEST(SocialSdk, InitialisesOnALaterFrameThenReportsActivationAndVisibility) {
    for (bool succeeds : {true, false}) {
        TestWorld world;
        RecordingSdkSink& events = SdkEvents::Get().UseRecording();
        SocialSdk& sdk = SocialSdk::Get();
        sdk.SetInitSucceeds(succeeds);
        std::vector<bool> initialisedWhenDone;
        std::vector<bool> shown;
        // Records the state at the moment the callback runs, so one vector shows both how often it
        // ran and what IsInitialized() said by then.
        sdk.Init([&] { initialisedWhenDone.push_back(sdk.IsInitialized()); },
                 [&](bool s) { shown.push_back(s); });
        EXPECT_TRUE(initialisedWhenDone.empty());
        world.Step();
        EXPECT_EQ(initialisedWhenDone, std::vector<bool>{succeeds});
        EXPECT_EQ(events.Named("initialize").at(0)["ok"], succeeds);

        sdk.ActivateApp();
        sdk.SetGameShown(false);
        sdk.SetGameShown(true);
        EXPECT_EQ(shown, (std::vector<bool>{false, true}));
        // One initialize, one activate_app and two visibility changes, whether or not
        // initialisation succeeded.
        ASSERT_EQ(events.events().size(), 4u);
        EXPECT_EQ(events.events()[1]["event"], "activate_app");
        EXPECT_EQ(events.events()[1]["sdk"], "social");
        EXPECT_EQ(events.events()[2]["shown"], false);
    }
}
}  // namespace
