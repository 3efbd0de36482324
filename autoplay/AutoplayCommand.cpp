// The script command "autoplay [REPORT.csv]": hands the coming frames to the self-playing player
// until the week is done. `makeover --autoplay` runs a script of this one line.
#include <memory>
#include <string>
#include <vector>

#include "autoplay/AutoPlayer.h"
#include "platform/app/ScriptCommands.h"
#include "platform/app/ScriptContext.h"

namespace Autoplay {

namespace {
// Looks before every frame until the player acts; the action's gestures and waits come next,
// then the next look.
void QueueLook(ScriptContext& context, std::shared_ptr<AutoPlayer> player) {
    context.Queue([&context, player = std::move(player)](double) {
        if (!player->Look(context)) return false;
        QueueLook(context, player);
        return true;
    });
}

const bool kAutoplay = ScriptCommands::Register(
    "autoplay",
    [](ScriptContext& context, const std::vector<std::string>& args, std::string& error) {
        AutoplayReport report(args.empty() ? std::string() : args[0]);
        if (!report.Start(error)) return false;
        auto player = std::make_shared<AutoPlayer>(std::move(report));
        QueueLook(context, std::move(player));
        return true;
    },
    [](const std::vector<std::string>& args, std::string& error) {
        if (args.size() <= 1) return true;
        error = "it takes at most one argument, the report file";
        return false;
    });
}  // namespace

}  // namespace Autoplay
