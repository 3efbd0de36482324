// Each board's theme gives one template a kind: its table names every field content binds and the
// kind each one draws, so no field is bound that no kind draws and no kind draws another's.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "candy/DotsTheme.h"
#include "merge/MergeTheme.h"
#include "platform/core/TypeInfo.h"

namespace {

template <class Theme, class Kind>
void ExpectEveryFieldDrawsOneKind() {
    const TypeInfo* info = TypeRegistry::Find(typeid(Theme));
    const EnumInfo* kindNames = TypeRegistry::FindEnum(typeid(Kind));
    ASSERT_NE(info, nullptr);
    ASSERT_NE(kindNames, nullptr);
    const int kinds = static_cast<int>(kindNames->values.size());  // EMPTY and every drawn kind
    Theme theme;
    std::set<Prefab*> bound;
    for (const FieldInfo& field : info->fields) {
        auto* slot = static_cast<std::shared_ptr<Prefab>*>(field.address(static_cast<Asset*>(&theme)));
        *slot = std::make_shared<Prefab>();
        bound.insert(slot->get());
    }
    std::set<Prefab*> drawn;
    EXPECT_EQ(theme.FromDotType(Kind{}), nullptr);  // empty
    for (int k = 1; k < kinds; ++k) {
        Prefab* p = theme.FromDotType(static_cast<Kind>(k)).get();
        EXPECT_NE(p, nullptr) << "kind " << k;
        drawn.insert(p);
    }
    EXPECT_EQ(theme.FromDotType(static_cast<Kind>(kinds)), nullptr);  // outside the enumeration
    EXPECT_EQ(drawn, bound);
    EXPECT_EQ(bound.size(), static_cast<size_t>(kinds - 1));
}

TEST(PieceThemeTest, EveryFieldContentBindsDrawsExactlyOneKind) {
    ExpectEveryFieldDrawsOneKind<Dazzlet::DotsTheme, DotType>();
    ExpectEveryFieldDrawsOneKind<MergeGame::MergeTheme, MergeType>();
}

}  // namespace
