#pragma once
// Scenes authored as content/scenes/<name>.json:
//   { "objects": [ { "name": ..., "active": ..., "transform": {...} or "rect": {...},
//                    "components": [ { "type": "<registered>", "<field>": <value>, ... } ],
//                    "children": [ ... ] } ] }
// Loading creates every object and component and binds every field (references once every object
// exists) inside one World::AwakeScope, so each Awake sees the whole scene built; Start follows in
// the first frame. A scene that fails leaves nothing behind and logs one line
// "Failed to load scene 'scenes/<name>.json': <object path>, component '<type>', field '<field>': <why>."
#include <string>

class Scene;
class World;

class SceneFile {
public:
    // The new scene (active if no other is), or nullptr with the error logged.
    static Scene* Load(World& world, const std::string& name);
    // Builds the scene and throws it away before anything wakes: checks content without running it.
    // On false, `message` is the line Load would log.
    static bool Check(World& world, const std::string& name, std::string& message);

private:
    static Scene* Build(World& world, const std::string& name, bool keep, std::string& message);
};
