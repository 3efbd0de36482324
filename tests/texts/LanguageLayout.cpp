// Runs the screen layout checks in the language the build gave this executable: every screen
// of the day loop holds that language's texts (the pseudo-language's are the longest), or English
// with larger text on where the build says so.
#include <gtest/gtest.h>

#include "platform/content/TextTable.h"
#include "platform/ui/Label.h"
#include "services/GameSettings.h"

namespace {
class Language : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(Texts::Use(MAKEOVER_TEST_LANGUAGE));
        if (MAKEOVER_TEST_LARGER_TEXT) Label::SetTextScale(GameSettings::kLargerText);
    }
};
const auto* const kLanguage = ::testing::AddGlobalTestEnvironment(new Language);
}  // namespace
