// Runs the screen layout checks in the language the build gave this executable: every screen
// of the day loop holds that language's texts (the pseudo-language's are the longest).
#include <gtest/gtest.h>

#include "platform/content/TextTable.h"

namespace {
class Language : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_TRUE(Texts::Use(MAKEOVER_TEST_LANGUAGE)); }
};
const auto* const kLanguage = ::testing::AddGlobalTestEnvironment(new Language);
}  // namespace
