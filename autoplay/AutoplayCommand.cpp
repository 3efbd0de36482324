// The script command "autoplay [REPORT.csv [DAYS]]": hands the coming frames to the self-playing
// player until every day is done, or the first DAYS of them. `makeover --autoplay` runs a script
// of this one line.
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
        auto player =
            std::make_shared<AutoPlayer>(std::move(report), args.size() > 1 ? std::stoi(args[1]) : 0);
        QueueLook(context, std::move(player));
        return true;
    },
    [](const std::vector<std::string>& args, std::string& error) {
        if (args.size() > 2) {
            error = "it takes at most two arguments, the report file and the days to play";
            return false;
        }
        if (args.size() == 2 &&
            (args[1].empty() || args[1].size() > 4 ||
             args[1].find_first_not_of("0123456789") != std::string::npos || std::stoi(args[1]) < 1)) {
            error = "the days to play are a number from 1, e.g. 8";
            return false;
        }
        return true;
    });
}  // namespace

}  // namespace Autoplay
