/*
 * Turns a proposed layout into a file by loading it into a level painter component and having that
 * painter save it. Both public functions only pick the painter type for the shared template, which
 * builds a temporary world, sizes and fills the painter, then calls Save. The result and `error`
 * come straight from that Save.
 */
#include "tools/levelgen/LayoutWriter.h"

#include "candy/GridBoard.h"
#include "merge/GridBoard.h"
#include "platform/content/AssetDatabase.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace LevelGen {

namespace {
template <class Board, class Layout>
bool Write(const Layout& layout, const std::filesystem::path& content, const std::string& id,
           std::string& error) {
    World world;
    world.CreateScene("LevelGen");
    AssetDatabase::Of(world).SetRoots(content, content);
    GameObject* object = GameObject::New("Painter");
    auto* painter = object->AddComponent<Board>();
    // Splits at the last slash: "levels/candy/level_09" gives the SavePath "levels/candy" and the
    // levelName "level_09". An id with no slash leaves SavePath empty.
    const auto slash = id.rfind('/');
    painter->SavePath = slash == std::string::npos ? std::string() : id.substr(0, slash);
    painter->ROW = layout.ROW;
    painter->COL = layout.COL;
    painter->Init();
    painter->levelName = slash == std::string::npos ? id : id.substr(slash + 1);
    painter->LoadLevel(layout);
    // Each of these three copies is compiled only when the layout type has that member, so one
    // template serves both kinds.
    if constexpr (requires { layout.Seed; }) painter->Seed = layout.Seed;
    if constexpr (requires { layout.ClosedChains; }) painter->ClosedChains = layout.ClosedChains;
    if constexpr (requires { layout.Target; }) painter->Target = layout.Target;
    return painter->Save(true, error);
}
}  // namespace

bool WriteCandyLayout(const Match3Editor::M3LevelData& layout, const std::filesystem::path& content,
                      const std::string& id, std::string& error) {
    return Write<Match3Editor::GridBoard>(layout, content, id, error);
}

bool WriteMergeLayout(const MergeEditor::MergeLevelData& layout, const std::filesystem::path& content,
                      const std::string& id, std::string& error) {
    return Write<MergeEditor::GridBoard>(layout, content, id, error);
}

}  // namespace LevelGen
