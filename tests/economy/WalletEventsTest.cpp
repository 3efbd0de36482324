// Every change of the balance goes to analytics as a design event with its amount; a refused
// payment or one that changes nothing sends none.
#include <gtest/gtest.h>

#include "core/Wallet.h"
#include "platform/sdk/RecordingSdkSink.h"
#include "platform/sdk/SdkEvents.h"
#include "tests/support/TestWorld.h"

TEST(WalletEventsTest, EarnedAndSpentCoinsAreDesignEventsWithTheirAmount) {
    TestWorld w;
    RecordingSdkSink& events = SdkEvents::Get().UseRecording();
    Wallet::Pay(25);
    Wallet::Pay(100);
    EXPECT_TRUE(Wallet::Take(40));
    EXPECT_FALSE(Wallet::Take(500));  // more than the balance: refused
    Wallet::Pay(-200);                // never below 0: only what there was goes
    Wallet::Pay(0);
    std::vector<std::string> ids;
    for (const auto& e : events.Named("design")) ids.push_back(e["id"].get<std::string>());
    EXPECT_EQ(ids, (std::vector<std::string>{"economy:earned:25", "economy:earned:100", "economy:spent:40",
                                             "economy:spent:85"}));
    EXPECT_EQ(Wallet::Balance(), 0);
}
