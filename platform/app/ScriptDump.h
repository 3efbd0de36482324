#pragma once
// The `dump` line of a script: one JSON object with the game time ("time", scaled seconds), every
// visible interface element a tap would reach ("elements": path, text, top-left screen centre), then
// the fields the game adds (the board, the coins, the day):
//   static const bool kCoins = ScriptDump::AddField("coins", [] { return nlohmann::ordered_json(Coins()); });
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

class ScriptDump {
public:
    using Field = std::function<nlohmann::ordered_json()>;

    // Replaces a field of the same name; fields follow in the order first added. Returns true.
    static bool AddField(const std::string& name, Field field);
    static void RemoveField(const std::string& name);
    // The field of that name, or an empty one; lets a field hand over to the one it replaces.
    static Field Find(const std::string& name);

    static nlohmann::ordered_json Build();
    // Build() as one compact line.
    static std::string Line();
};
