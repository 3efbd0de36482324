// Every scene, template and data asset under the real content/ loads, with every game type linked,
// so broken content fails ./test. Each failure is reported, not only the first.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "tests/platform/content/ContentCheck.h"

TEST(ContentFilesTest, EveryFileUnderContentLoads) {
    ContentCheck checked = CheckContentFolder(std::filesystem::path(MAKEOVER_SOURCE_DIR) / "content",
                                              std::filesystem::path(MAKEOVER_BINARY_DIR) / "cooked");
    for (const std::string& failure : checked.failures) ADD_FAILURE() << failure;
    std::cout << "content: " << checked.loaded << " loaded, " << checked.failures.size() << " failed\n";
}
