/*
 * Checks that calls on the analytics SDK become events in a recording sink, and that answers which
 * come later arrive when the test world steps a frame. The fixture creates the world first, then
 * switches SdkEvents to recording and fetches the SDK; the tests make calls, step the world and
 * read the events back. The permission test also overrides the platform.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/Platform.h"
#include "platform/sdk/RecordingSdkSink.h"
#include "platform/sdk/SdkEvents.h"
#include "tests/support/TestWorld.h"

namespace {
// A listener living on a scene object, as the game's analytics gateway does.
class PermissionListener : public Component, public TrackingPermissionListener {
public:
    // Keeps the answers in the order they came, so one delivered twice would show.
    std::vector<std::string> heard;
    void TrackingPermissionNotDetermined() override { heard.push_back("not determined"); }
    void TrackingPermissionRestricted() override { heard.push_back("restricted"); }
    void TrackingPermissionDenied() override { heard.push_back("denied"); }
    void TrackingPermissionAuthorized() override { heard.push_back("authorized"); }
};

class AnalyticsSdkTest : public ::testing::Test {
protected:
    // The pretended platform is static state that outlives the fixture; without this a later test
    // in the same process would still see an iPhone.
    void TearDown() override { Platform::PretendIPhone(std::nullopt); }

    TestWorld world;
    RecordingSdkSink& events = SdkEvents::Get().UseRecording();
    AnalyticsSdk& sdk = AnalyticsSdk::Get();
};

TEST_F(AnalyticsSdkTest, InitialisationCompletesOnTheNextFrame) {
    int done = 0;
    sdk.Initialize([&] { ++done; });
    // The request alone completes nothing. Flag, callback and event belong to the next Step, and
    // the Step after that must not run the callback again.
    EXPECT_FALSE(sdk.isInitialized());
    EXPECT_TRUE(events.events().empty());
    world.Step();
    EXPECT_TRUE(sdk.isInitialized());
    EXPECT_EQ(done, 1);
    ASSERT_EQ(events.events().size(), 1u);
    EXPECT_EQ(events.events()[0]["sdk"], "analytics");
    EXPECT_EQ(events.events()[0]["event"], "initialize");
    world.Step();
    EXPECT_EQ(done, 1);
}

TEST_F(AnalyticsSdkTest, ProgressionCarriesItsStatusAndOneOrTwoLevels) {
    sdk.ProgressionEvent(ProgressionStatus::Start, "03", "HAIR");
    sdk.ProgressionEvent(ProgressionStatus::Complete, "03");
    sdk.ProgressionEvent(ProgressionStatus::Fail, "12");
    sdk.ProgressionEvent(ProgressionStatus::Undefined, "12");
    // Named picks by event name: of these five calls four are progression events and one is a
    // design event.
    sdk.DesignEvent("button_click:SETTING");
    const auto progression = events.Named("progression");
    ASSERT_EQ(progression.size(), 4u);
    // A level that was not passed is missing from the list, not present as an empty entry: the
    // second call gives just "03".
    const std::pair<const char*, std::vector<std::string>> expected[] = {
        {"start", {"03", "HAIR"}}, {"complete", {"03"}}, {"fail", {"12"}}, {"undefined", {"12"}}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(progression[i]["status"], expected[i].first) << i;
        EXPECT_EQ(progression[i]["levels"].get<std::vector<std::string>>(), expected[i].second) << i;
    }
    ASSERT_EQ(events.Named("design").size(), 1u);
    EXPECT_EQ(events.Named("design")[0]["id"], "button_click:SETTING");
    EXPECT_EQ(static_cast<int>(ProgressionStatus::Fail), 3);  // the SDK's own numbering
}

TEST_F(AnalyticsSdkTest, TrackingPermissionAnswersOnAnIPhoneOnly) {
    auto* listener = GameObject::New("Analytics")->AddComponent<PermissionListener>();
    EXPECT_FALSE(Platform::IsIPhone());
    sdk.RequestTrackingPermission(*listener);
    world.Frames(3);
    EXPECT_TRUE(listener->heard.empty());
    EXPECT_TRUE(Log::Contains("Failed to request tracking permission: only an iPhone shows that prompt."));

    Platform::PretendIPhone(true);
    const std::pair<TrackingPermission, const char*> answers[] = {
        {TrackingPermission::NotDetermined, "not determined"},
        {TrackingPermission::Restricted, "restricted"},
        {TrackingPermission::Denied, "denied"},
        {TrackingPermission::Authorized, "authorized"}};
    for (const auto& [answer, heard] : answers) {
        // The same listener serves all four answers, so it is emptied for the exact comparison
        // below.
        listener->heard.clear();
        sdk.SetTrackingAnswer(answer);
        sdk.RequestTrackingPermission(*listener);
        EXPECT_TRUE(listener->heard.empty()) << heard;  // the prompt answers later
        world.Step();
        EXPECT_EQ(listener->heard, std::vector<std::string>{heard});
        EXPECT_EQ(events.Named("tracking_permission").back()["answer"], AnalyticsSdk::AnswerName(answer));
    }

    // A listener destroyed before the answer hears nothing and nothing breaks.
    const size_t before = events.Named("tracking_permission").size();
    sdk.RequestTrackingPermission(*listener);
    // Comes between the request and its answer. The pointer is not used afterwards, and the
    // unchanged event count shows that an answer with nobody to hear it is not recorded either.
    Destroy(listener->gameObject());
    world.Frames(2);
    EXPECT_EQ(events.Named("tracking_permission").size(), before);
}
}  // namespace
