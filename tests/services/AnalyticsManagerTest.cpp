/*
 * Checks what the analytics manager sends and logs by swapping in a recording sink and reading
 * back the events it caught, filtered by name. Each test builds a fixture with its own world,
 * starts a manager in it and then calls the manager or steps frames. Startup work is spread over
 * frames, so the tests of it must step the world before looking for its results. Debug log lines
 * are checked alongside the events, since some calls leave only a log line.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/sdk/Platform.h"
#include "platform/sdk/RecordingSdkSink.h"
#include "platform/sdk/SdkEvents.h"
#include "platform/sdk/SocialSdk.h"
#include "services/AnalyticsManager.h"
#include "tests/support/TestWorld.h"

namespace {
// Members are built in declaration order, so the world exists before the recording sink is
// requested and is torn down after the other members.
struct AnalyticsFixture {
    TestWorld w;
    RecordingSdkSink& rec = SdkEvents::Get().UseRecording();
    AnalyticsManager* manager = nullptr;
    // Clears the shared instance before adding a manager, which lets one test start twice. A test
    // that pretends a platform must do so before calling this.
    void Start() {
        AnalyticsManager::Instance.Reset();
        manager = GameObject::New("Analytics")->AddComponent<AnalyticsManager>();
    }
    std::vector<nlohmann::ordered_json> Progressions() const { return rec.Named("progression"); }
    // Lifts any pretended platform, which would otherwise carry over into the tests that run next.
    ~AnalyticsFixture() { Platform::PretendIPhone(std::nullopt); }
};
}  // namespace

TEST(AnalyticsManagerTest, LevelEventsSendTheirLevelsAndLogTheStatusName) {
    AnalyticsFixture f;
    f.Start();
    f.manager->LevelEvent(LevelStatus::START, "03", std::string("HAIR"));
    f.manager->LevelEvent(LevelStatus::COMPLETE, "03");
    // An empty score is treated like a missing one: the levels hold "12" alone, with no empty
    // second entry.
    f.manager->LevelEvent(LevelStatus::FAIL, "12", std::string(""));
    // 5 matches no named status, so this call is logged with the bare number but sends nothing;
    // four calls therefore give three events.
    f.manager->LevelEvent(static_cast<LevelStatus>(5), "04", std::string("FACE"));
    auto events = f.Progressions();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["status"], "start");
    EXPECT_EQ(events[0]["levels"], nlohmann::ordered_json::array({"03", "HAIR"}));
    EXPECT_EQ(events[1]["status"], "complete");
    EXPECT_EQ(events[1]["levels"], nlohmann::ordered_json::array({"03"}));
    EXPECT_EQ(events[2]["status"], "fail");
    EXPECT_EQ(events[2]["levels"], nlohmann::ordered_json::array({"12"}));
    EXPECT_TRUE(Log::Contains("LevelEvent : START  level  : 03  score HAIR", LogLevel::Debug));
    EXPECT_TRUE(Log::Contains("LevelEvent : 5  level  : 04  score FACE", LogLevel::Debug));
}

TEST(AnalyticsManagerTest, DesignEventsJoinNameAndDataWithAColon) {
    AnalyticsFixture f;
    f.Start();
    f.manager->ButtonEvent(ButtonName::SETTING);
    // The enum overload records no design event for SETTING, so the three counted below come from
    // the string calls alone.
    EXPECT_TRUE(f.rec.Named("design").empty());
    f.manager->ButtonEvent("Settings");
    f.manager->LogEvent("tutorial");
    f.manager->LogEvent("shop", std::string("open"));
    auto design = f.rec.Named("design");
    ASSERT_EQ(design.size(), 3u);
    EXPECT_EQ(design[0]["id"], "button_click:Settings");
    // The colon is added even when there is no data, so the id ends in one.
    EXPECT_EQ(design[1]["id"], "tutorial:");
    EXPECT_EQ(design[2]["id"], "shop:open");
}

TEST(AnalyticsManagerTest, StatusMappingCoversEveryValue) {
    EXPECT_EQ(AnalyticsManager::GetLevelStatus(LevelStatus::FAIL), ProgressionStatus::Fail);
    EXPECT_EQ(AnalyticsManager::GetLevelStatus(LevelStatus::START), ProgressionStatus::Start);
    EXPECT_EQ(AnalyticsManager::GetLevelStatus(LevelStatus::COMPLETE), ProgressionStatus::Complete);
    EXPECT_EQ(AnalyticsManager::GetLevelStatus(static_cast<LevelStatus>(7)), ProgressionStatus::Undefined);
}

TEST(AnalyticsManagerTest, StartupInitialisesBothSdksOnALaterFrameAndActivatesTheApp) {
    AnalyticsFixture f;
    f.Start();
    // Nothing has been sent or initialised straight after Start; both happen within the two frames
    // stepped next.
    EXPECT_TRUE(f.rec.Named("activate_app").empty());
    EXPECT_FALSE(AnalyticsSdk::Get().isInitialized());
    f.w.Frames(2);
    EXPECT_TRUE(AnalyticsSdk::Get().isInitialized());
    EXPECT_EQ(f.rec.Named("activate_app").size(), 1u);
    EXPECT_TRUE(Log::Contains("Signal an app activation App Event", LogLevel::Debug));
    EXPECT_TRUE(f.rec.Named("tracking_permission").empty());  // not an iPhone

    // A second start finds the social SDK ready and activates at once.
    f.Start();
    // The recorder keeps the first activation, so the total is 1 + 1 = 2, and the second arrives
    // without a frame being stepped.
    EXPECT_EQ(f.rec.Named("activate_app").size(), 2u);
    EXPECT_TRUE(Log::Contains("Already initialized, signal an app activation App Event", LogLevel::Debug));
}

TEST(AnalyticsManagerTest, OnAnIPhoneTheAnswerToThePromptInitialisesAnalytics) {
    AnalyticsFixture f;
    Platform::PretendIPhone(true);
    // The answer is set before Start, so it is already waiting when the prompt comes up during the
    // frames below.
    AnalyticsSdk::Get().SetTrackingAnswer(TrackingPermission::Denied);
    f.Start();
    f.w.Frames(3);
    ASSERT_EQ(f.rec.Named("tracking_permission").size(), 1u);
    EXPECT_TRUE(Log::Contains("Tracking permission: denied", LogLevel::Debug));
    // A refusal still lets analytics initialise: startup waits for an answer, not for consent.
    EXPECT_TRUE(AnalyticsSdk::Get().isInitialized());
}
