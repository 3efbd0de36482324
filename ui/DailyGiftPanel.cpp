/*
 * Polls for a new local calendar day while the main menu is usable, claims that day's gift once,
 * and fills and opens the streak calendar. Update throttles Check, which runs its guards, asks
 * DailyGift to claim with the offer built by MakeOffer, then places the look if one was won and
 * calls Show with the result. Open goes through the same Show without a result, so the cells are
 * painted from the stored streak instead. The streak itself is held by DailyGift; this class keeps
 * just the next poll time and the last day it tried. A "daily" field is also added to the script
 * dump.
 */
#include "ui/DailyGiftPanel.h"

#include <nlohmann/json.hpp>

#include "avatar/RoomController.h"
#include "core/DailyBoardList.h"
#include "core/ItemData.h"
#include "platform/app/ScriptDump.h"
#include "platform/content/TextTable.h"
#include "platform/core/Component.h"
#include "platform/core/FindObjects.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/WallClock.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/DailyBoardPanel.h"
#include "ui/DialogManager.h"

MAKEOVER_COMPONENT(DailyGiftPanel, Component) {
    type.Field("m_MainMenu", &DailyGiftPanel::m_MainMenu)
        .Field("m_OpenButton", &DailyGiftPanel::m_OpenButton)
        .Field("m_Window", &DailyGiftPanel::m_Window)
        .Field("m_CloseButton", &DailyGiftPanel::m_CloseButton)
        .Field("m_MessageLabel", &DailyGiftPanel::m_MessageLabel)
        .Field("m_Days", &DailyGiftPanel::m_Days)
        .Field("Coins", &DailyGiftPanel::Coins)
        .Field("GiftItem", &DailyGiftPanel::GiftItem)
        .Field("CoinIcon", &DailyGiftPanel::CoinIcon)
        .Field("TodayColor", &DailyGiftPanel::TodayColor)
        .Field("DoneColor", &DailyGiftPanel::DoneColor)
        .Field("ComingColor", &DailyGiftPanel::ComingColor)
        .Method("Open", &DailyGiftPanel::Open)
        .Method("Close", &DailyGiftPanel::Close);
}

namespace {
constexpr double kCheckEvery = 0.5;  // seconds: a new day is seen within a blink, no store read a frame

// Gives null for a missing cell or a missing child, so Show tests each result and a cell may leave
// out any of its parts.
template <class T>
T* Child(Component* cell, const char* name) {
    Transform* child = cell ? cell->transform()->Find(name) : nullptr;
    return child ? child->gameObject()->GetComponent<T>() : nullptr;
}

nlohmann::ordered_json DumpDaily() {
    nlohmann::ordered_json out;
    const std::optional<int64_t> now = WallClock::NowLocalSeconds();
    const std::optional<int64_t> last = DailyGift::LastDay();
    out["today"] = now ? nlohmann::ordered_json(WallClock::FormatDay(*WallClock::TodayLocal())) : nullptr;
    out["streakDay"] = DailyGift::StreakDay();
    out["lastGift"] = last ? nlohmann::ordered_json(WallClock::FormatDay(*last)) : nullptr;
    // False without a clock or a stored gift; both optionals are tested before they are
    // dereferenced.
    out["givenToday"] = now && last && *last == *WallClock::TodayLocal();
    const DailyGiftPanel* panel = DailyGiftPanel::Instance.Get();
    out["open"] = panel && panel->IsOpen();
    // The board of the day: today's layout, its best so far and whether its reward is taken.
    const DailyBoardPanel* board = DailyBoardPanel::Instance.Get();
    int64_t day = 0;
    // Today fills `day` for the entry it returns, so `day` is used further down only when `entry`
    // is set.
    const DailyBoardEntry* entry = board ? board->Today(&day) : nullptr;
    const std::optional<int> best = entry ? DailyBoard::Best(day) : std::nullopt;
    out["board"] = entry ? nlohmann::ordered_json(entry->Layout) : nullptr;
    out["boardBest"] = best ? nlohmann::ordered_json(*best) : nullptr;
    out["boardRewarded"] = entry && DailyBoard::RewardTaken(day);
    out["boardPlaying"] = board && board->Playing();
    return out;
}
// The constant exists for its initializer, which registers the field at static initialization. The
// lambda runs later, when the field is read, and gives null while there is no world to look into.
const bool kDaily = ScriptDump::AddField(
    "daily", [] { return World::CurrentOrNull() ? DumpDaily() : nlohmann::ordered_json(nullptr); });
}  // namespace

void DailyGiftPanel::Awake() {
    Instance = this;
    // A wrong count is only logged. The later reads are bounds-checked, so with five values the
    // cells of days 6 and 7 show 0 coins.
    if (Coins.size() != DailyCalendar::kStreakDays)
        Log::ErrorF(
            "DailyGiftPanel: Coins has {} values, one for each of the {} days of the streak is needed.",
            Coins.size(), DailyCalendar::kStreakDays);
}

void DailyGiftPanel::OnDestroy() {
    // Clears the shared reference only if it still points here, so a panel that has since
    // registered itself in Awake keeps its place.
    if (Instance.Get() == this) Instance = nullptr;
}

void DailyGiftPanel::Start() {
    if (m_OpenButton) m_OpenButton->onClick.AddListener([this] { Open(); });
    if (m_CloseButton) m_CloseButton->onClick.AddListener([this] { Close(); });
}

DailyGift::Offer DailyGiftPanel::MakeOffer() const {
    DailyGift::Offer offer;
    // Stops at the shorter of the two lists; days without a value in Coins keep whatever a fresh
    // Offer holds.
    for (size_t i = 0; i < offer.coins.size() && i < Coins.size(); ++i) offer.coins[i] = Coins[i];
    if (GiftItem) {
        offer.lookType = GiftItem->ItemType;
        offer.lookIndex = GiftItem->ItemIndex;
    }
    return offer;
}

void DailyGiftPanel::Update() {
    // Unscaled time keeps the poll going when game time is slowed or paused. The next check is
    // counted from now, so a long frame causes one check and not a backlog.
    if (Time::unscaledTime < m_nextCheck) return;
    m_nextCheck = Time::unscaledTime + kCheckEvery;
    Check();
}

void DailyGiftPanel::Check() {
    // Only on the main menu as the player can use it: never over the intro, a puzzle or a stream.
    if (IsOpen() || !DialogManager::isDone()) return;
    // The day is not marked as checked by any of these early returns, so the gift waits and is
    // claimed on a later poll once the menu is free.
    if (DailyBoardPanel* board = DailyBoardPanel::Instance.Get(); board && board->IsOpen()) return;
    if (!m_MainMenu || m_MainMenu->alpha < 0.99f || !m_MainMenu->blocksRaycasts || !m_MainMenu->interactable)
        return;
    const std::optional<int64_t> today = WallClock::TodayLocal();
    if (!today || *today == m_checkedDay) return;
    // Marked before the claim, so a refused claim is not repeated every half second; the next try
    // comes when the date differs. The INT64_MIN start value lets the first real day through.
    m_checkedDay = *today;
    const DailyGift::Result result = DailyGift::Claim(*today, MakeOffer());
    if (!result.granted()) return;
    Log::DebugF("Daily gift of {}: streak day {}, {} coins{}.", WallClock::FormatDay(*today),
                result.step.streakDay, result.coins, result.look ? " and the look" : "");
    if (result.look) PlaceLook();
    Show(&result);
    if (m_Window) m_Window->SetActive(true);
}

void DailyGiftPanel::PlaceLook() {
    // The gift goes up at once where she can see it; it stays hers in the row if she changes it.
    RoomController* room = FindObjectOfType<RoomController>();
    if (!room || !GiftItem) return;
    room->UpdateItem(GiftItem->ItemType, GiftItem->ItemIndex);
    room->SaveData();
}

// With a streak day of 3, cells 1 and 2 take DoneColor, cell 3 TodayColor and the rest
// ComingColor, and the ticks show on 1 to 3. A negative stored day counts as 0, which leaves every
// cell coming and unticked.
void DailyGiftPanel::Show(const DailyGift::Result* granted) {
    const int streakDay = granted ? granted->step.streakDay : std::max(0, DailyGift::StreakDay());
    for (size_t i = 0; i < m_Days.size(); ++i) {
        Image* cell = m_Days[i].Get();
        if (!cell) continue;
        const int day = static_cast<int>(i) + 1;
        cell->color = day == streakDay ? TodayColor : day < streakDay ? DoneColor : ComingColor;
        const int coins = i < Coins.size() ? Coins[i] : 0;
        // Only the last day's cell swaps the coin for the item's picture, and only if the item has
        // an icon; its amount label still shows the coins.
        const bool lookDay = day == DailyCalendar::kStreakDays && GiftItem && GiftItem->Icon;
        Label* name = Child<Label>(cell, "Day");
        Label* amount = Child<Label>(cell, "Amount");
        Image* icon = Child<Image>(cell, "Icon");
        Image* tick = Child<Image>(cell, "Tick");
        if (name) name->SetText(Texts::Format("daily.day", {{"day", Texts::Number(day)}}));
        if (amount) amount->SetText(Texts::Format("daily.amount", {{"coins", Texts::Number(coins)}}));
        if (icon) icon->sprite = lookDay ? GiftItem->Icon : CoinIcon;
        if (tick) tick->gameObject()->SetActive(day <= streakDay);
    }
    if (!m_MessageLabel) return;
    if (granted) {
        m_MessageLabel->SetText(
            Texts::Format(granted->look ? "daily.granted_look" : "daily.granted",
                          {{"day", Texts::Number(streakDay)}, {"coins", Texts::Number(granted->coins)}}));
    } else {
        // The day number doubles as the zero-based index of the following day: after day 3, index
        // 3 holds day 4's coins. After day 7 the remainder is 0, so the streak starts over with
        // day 1's coins.
        const size_t next = static_cast<size_t>(streakDay % DailyCalendar::kStreakDays);
        m_MessageLabel->SetText(
            Texts::Format("daily.wait", {{"next", Texts::Number(next < Coins.size() ? Coins[next] : 0)}}));
    }
}

void DailyGiftPanel::Open() {
    Show(nullptr);
    if (m_Window) m_Window->SetActive(true);
}

void DailyGiftPanel::Close() {
    if (m_Window) m_Window->SetActive(false);
}

bool DailyGiftPanel::IsOpen() const {
    // Without a window this is false, so Check still claims the gift though no calendar can
    // appear.
    return m_Window && m_Window->activeSelf();
}
