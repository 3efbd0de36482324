// Automation hooks for the whole game: the dump's "screen" (which screen the player looks at),
// "day" (as the menu shows it, from 1), "coins" and "followers", so a script can tell where it is;
// `back`, the back key; and `kill`, which ends the game at once as the phone's system would.
#include <csignal>
#include <string>

#include <nlohmann/json.hpp>

#include "candy/MatchGameManager.h"
#include "core/SaveKeys.h"
#include "day/GameManager.h"
#include "merge/MergeGameManager.h"
#include "platform/app/BackButtons.h"
#include "platform/app/ScriptCommands.h"
#include "platform/app/ScriptContext.h"
#include "platform/app/ScriptDump.h"
#include "platform/core/Component.h"
#include "platform/core/FindObjects.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "stream/StreamEndPanel.h"
#include "stream/StreamSelectionMenu.h"
#include "stream/StreamView.h"
#include "ui/DailyBoardPanel.h"
#include "ui/DailyGiftPanel.h"
#include "ui/DialogManager.h"
#include "ui/UIManager.h"
#include "widgets/SplashScreen.h"

namespace {

template <class T>
bool Shown(const Ref<T>& part) {
    return part && part->gameObject()->activeInHierarchy();
}

bool PuzzleInView(const Component* manager) {
    return manager && manager->gameObject()->activeInHierarchy() &&
           ScriptContext::InView(manager->transform()->position());
}

bool Up(const Ref<StreamEndPanel>& panel) {
    return Shown(panel) && panel->CG && panel->CG->blocksRaycasts;
}

// Live, or its result panel waits to be closed.
bool Streaming(const StreamView& stream) {
    return stream.gameObject()->activeInHierarchy() &&
           (stream.StreamOngoing || Up(stream.FailPanel) || Up(stream.SuccessPanel));
}

// The topmost of what covers the screen: the splash over everything, a dialogue over the day loop,
// the stream over its menu, and so on down to the main menu.
std::string Screen() {
    if (SplashScreen* splash = SplashScreen::instance.Get(); splash && Shown(splash->BackgroindImage))
        return "splash";
    if (DialogManager* dialog = DialogManager::Instance.Get();
        dialog && Shown(dialog->m_holderRect) && (!dialog->m_canvasGroup || dialog->m_canvasGroup->alpha > 0))
        return DialogManager::isDone() ? "dialogue" : "intro";
    if (DailyGiftPanel* gift = DailyGiftPanel::Instance.Get(); gift && gift->IsOpen()) return "daily_gift";
    if (DailyBoardPanel* board = DailyBoardPanel::Instance.Get(); board && board->IsOpen())
        return "daily_board";
    if (StreamView* stream = StreamView::Instance.Get(); stream && Streaming(*stream)) return "stream";
    UIManager* ui = UIManager::Instance.Get();
    if (ui && Shown(ui->StreamSelectionMenu)) return "stream_menu";
    if (ui && Shown(ui->DayCompleteMenu)) return "day_complete";
    if (PuzzleInView(Dazzlet::MatchGameManager::Instance.Get())) return "candy";
    if (PuzzleInView(MergeGame::MergeGameManager::Instance.Get())) return "merge";
    if (!ui) return "none";
    if (ui->m_ItemMenu && ui->m_ItemMenu->activeInHierarchy()) return "item_row";
    if (Shown(ui->m_ItemTypeScrollRect)) return "item_types";
    if (ui->m_MainMenu && ui->m_MainMenu->alpha > 0) return "main_menu";
    return "none";
}

nlohmann::ordered_json Day() {
    if (!World::CurrentOrNull()) return nullptr;
    if (GameManager* loop = FindObjectOfType<GameManager>()) return loop->ShownDay();
    return Prefs::GetInt(SaveKeys::CURRENT_LEVEL, SaveKeys::CURRENT_LEVEL_DEFAULT) + 1;
}

const bool kScreen = ScriptDump::AddField("screen", [] {
    return World::CurrentOrNull() ? nlohmann::ordered_json(Screen()) : nlohmann::ordered_json(nullptr);
});
const bool kDay = ScriptDump::AddField("day", Day);
const bool kCoins = ScriptDump::AddField("coins", [] {
    return nlohmann::ordered_json(Prefs::GetInt(SaveKeys::TOTAL_COIN, SaveKeys::TOTAL_COIN_DEFAULT));
});
bool NoArguments(const std::vector<std::string>& args, const char* command, std::string& error) {
    if (args.empty()) return true;
    error = std::string(command) + " takes no arguments";
    return false;
}

// After the gestures before it, the back key (Escape, the browser's back): the way back on show is
// pressed, and with none on show nothing happens, as for a player.
const bool kBack = ScriptCommands::Register(
    "back",
    [](ScriptContext& context, const std::vector<std::string>& args, std::string& error) {
        if (!NoArguments(args, "back", error)) return false;
        context.Queue([](double) {
            BackButtons::Press();
            return true;
        });
        return true;
    },
    [](const std::vector<std::string>& args, std::string& error) {
        return NoArguments(args, "back", error);
    });

// After the gestures before it, the process is killed: nothing runs after it and what the store has
// not committed is lost, so a kill test can stop the game at an exact moment of a script.
const bool kKill = ScriptCommands::Register(
    "kill",
    [](ScriptContext& context, const std::vector<std::string>& args, std::string& error) {
        if (!NoArguments(args, "kill", error)) return false;
        context.Queue([](double) {
            std::raise(SIGKILL);
            return true;
        });
        return true;
    },
    [](const std::vector<std::string>& args, std::string& error) {
        return NoArguments(args, "kill", error);
    });
const bool kFollowers =
    ScriptDump::AddField("followers", [] { return nlohmann::ordered_json(StreamView::TotalFollower()); });

}  // namespace
