/*
 * Plays the game one look at a time: Look lets Observe compare the stored day and coins with what
 * it last saw and write report rows, then lets Act queue at most one tap or drag. Act tries the
 * possible screens in a fixed order and hands an open puzzle to ActOnCandy or ActOnMerge, which
 * ask a solver for a move only after two looks in a row saw the same board. A puzzle counts as won
 * when its unlock flag appears in the prefs. Its row then waits in m_won, so that purchases in the
 * item row that follows are included.
 */
#include "autoplay/AutoPlayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "autoplay/CandySolver.h"
#include "autoplay/MergeSolver.h"
#include "candy/Dot.h"
#include "candy/DotTouchIO.h"
#include "candy/DotsGrid.h"
#include "candy/MatchGameManager.h"
#include "candy/UnlockableItem.h"
#include "core/DataManager.h"
#include "core/ItemData.h"
#include "core/ItemTypeData.h"
#include "core/ItemTypeHelper.h"
#include "core/LevelData.h"
#include "core/PlayerItemData.h"
#include "core/RoomItemData.h"
#include "core/SaveKeys.h"
#include "merge/MergeGameManager.h"
#include "merge/MergeGrid.h"
#include "merge/MergeItem.h"
#include "platform/app/ScriptContext.h"
#include "platform/core/FindObjects.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/EventSystem.h"
#include "platform/input/PointerInput.h"
#include "platform/render/Camera.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiSystem.h"
#include "stream/StreamEndPanel.h"
#include "stream/StreamPlayButton.h"
#include "stream/StreamSelectionMenu.h"
#include "stream/StreamView.h"
#include "ui/DialogManager.h"
#include "ui/OpenItemButton.h"
#include "ui/SelectItemButton.h"
#include "ui/ShortcutGroup.h"
#include "ui/UIManager.h"
#include "ui/UnlockItemButton.h"

namespace Autoplay {

namespace {
constexpr double kStuckSeconds = 120;

int StoredDay() {
    return Prefs::GetInt(SaveKeys::CURRENT_LEVEL, SaveKeys::CURRENT_LEVEL_DEFAULT);
}
int StoredCoins() {
    return Prefs::GetInt(SaveKeys::TOTAL_COIN, SaveKeys::TOTAL_COIN_DEFAULT);
}
// TapPoint also gives the pixel and the reason for a refusal; only its verdict matters here.
bool Tappable(const GameObject* object) {
    if (!object) return false;
    vec2 pixel;
    std::string why;
    return ScriptContext::TapPoint(object, pixel, why);
}
// An unset reference becomes a null object, which Tappable and Tap both answer with false, so
// callers can pass on a button without checking it first.
template <class T>
const GameObject* ObjectOf(const Ref<T>& ref) {
    return ref ? ref->gameObject() : nullptr;
}
// Full alpha is required, so a menu that is still fading in does not count. Observe closes a day
// and ends the run only when this holds.
bool MenuShown(const UIManager& ui) {
    return ui.m_MainMenu && ui.m_MainMenu->alpha >= 1 && ui.m_MainMenu->interactable &&
           Tappable(ObjectOf(ui.m_MakeoverButton));
}
// Items of every type: how many are owned at all, and how many of them were bought.
void CountOwned(int& owned, int& bought) {
    owned = bought = 0;
    DataManager* data = DataManager::Instance.Get();
    if (!data) return;
    // Walks the enum by number, so the item types must stay contiguous between FACE and WALLART; a
    // type placed outside that range is not counted.
    for (int t = static_cast<int>(ItemType::FACE); t <= static_cast<int>(ItemType::WALLART); ++t) {
        const auto type = static_cast<ItemType>(t);
        // The same ItemIndex can turn up more than once in the list of a type; only its first
        // entry is counted.
        std::vector<int> seen;
        for (const auto& item : data->GetItemDatas(type)) {
            if (!item || std::find(seen.begin(), seen.end(), item->ItemIndex) != seen.end()) continue;
            seen.push_back(item->ItemIndex);
            // An owned item has price 0, whether it was free or paid for.
            if (item->Price != 0) continue;
            ++owned;
            // The stored price tells the two apart: 0 was saved for a bought item, while one with
            // no saved price reads as -1 and counts as owned only.
            if (Prefs::GetInt(SaveKeys::ItemPrice(type, item->ItemIndex), -1) == 0) ++bought;
        }
    }
}
// The result is the position in LevelItems, which is also the number the LevelUnlock save key is
// built from, so it must not be replaced by the type's own value. It is -1 when the day does not
// have the type.
int EntryOf(const LevelData& level, ItemType type) {
    for (size_t i = 0; i < level.LevelItems.size(); ++i) {
        const auto& rec = level.LevelItems[i].ItemTypeData;
        if (rec && rec->ItemType == type) return static_cast<int>(i);
    }
    return -1;
}
// Reads the stored day afresh on each call, so the result moves on as soon as the game saves the
// next day. Null without a DataManager.
std::shared_ptr<LevelData> Today() {
    DataManager* data = DataManager::Instance.Get();
    return data ? data->GetLevelData(StoredDay()) : nullptr;
}
// One piece's part of a board snapshot. Depth is left out, and x and y are cut to three decimals
// so that tiny float differences seldom make a resting board look as if it moved.
std::string Rounded(vec3 p) {
    return fmt::format("{:.3f},{:.3f};", p.x, p.y);
}
// Tells whether a piece rests in its cell, within a thousandth of a unit on both axes.
bool Near(vec3 a, vec2 b) {
    return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f;
}
bool OnScreen(vec2 p) {
    return p.x >= 0 && p.y >= 0 && p.x <= PointerInput::ScreenWidth() && p.y <= PointerInput::ScreenHeight();
}
}  // namespace

// Once m_done is set each look returns at once, so nothing more is played or reported after Fail
// or Finish has asked to quit.
bool AutoPlayer::Look(ScriptContext& context) {
    if (m_done) return true;
    if (!Observe(context)) return true;
    // Observe may have called Finish, which sets m_done although Observe itself returns true.
    if (m_done) return true;
    // Checked after Observe, since a row written there may be the one that failed. A row lost
    // during Act is noticed on the next look.
    if (m_report.Failed()) {
        // The report has lost a row (said once as it happened): playing on would prove nothing.
        m_done = true;
        context.Quit(1);
        return true;
    }
    if (Act(context)) {
        m_lastAction = Time::unscaledTime;
        return true;
    }
    if (Time::time - m_lastAction > kStuckSeconds) {
        Fail(context,
             fmt::format("nothing to do for {:.0f} s of game time on day {}", kStuckSeconds, m_day.day + 1));
        return true;
    }
    return false;
}

// Coins and item counts are taken anew, because purchases after the win changed them; moves and
// seconds stay as they were at the win. Without a held row this does nothing, so callers need not
// check.
void AutoPlayer::WriteWin() {
    if (!m_won) return;
    ReportRow row = *m_won;
    const ReportRow now = Totals("puzzle");
    row.coins = now.coins;
    row.bought = now.bought;
    row.owned = now.owned;
    m_won.reset();
    WriteRow(row);
}

void AutoPlayer::WriteRow(const ReportRow& row) {
    std::string error;
    if (!m_report.Write(row, error) && !error.empty()) Log::Error(error);
}

// The balance comes from m_coins and not from the prefs, so Observe must bring m_coins up to date
// before it builds a row. Day, type, moves and times are left for the caller to fill in.
ReportRow AutoPlayer::Totals(const char* kind) const {
    ReportRow row;
    row.row = kind;
    row.coins = m_coins;
    CountOwned(row.owned, row.bought);
    row.followers = StreamView::TotalFollower();
    return row;
}

// False means that Fail was called. The order matters: coins are booked first, then a win is
// noticed, then the end of a day, then the end of the run, so each row already holds the latest
// amounts.
bool AutoPlayer::Observe(ScriptContext& context) {
    const int day = StoredDay();
    const int coins = StoredCoins();
    if (coins < 0) {
        Fail(context, fmt::format("the coins went below 0 ({})", coins));
        return false;
    }
    // m_storedDay starts at -1, so the first look passes with a stored day of 0 or more.
    if (day < m_storedDay) {
        Fail(context, fmt::format("the stored day went back from {} to {}", m_storedDay + 1, day + 1));
        return false;
    }
    if (!m_started) {
        m_started = true;
        m_coins = coins;
        m_storedDay = day;
        // The day's puzzles won in earlier runs count in its day row.
        const ReportRow before = m_report.DaySoFar(day + 1);
        // The start is moved back by the time already played, so that now minus start gives the
        // whole day. With 300 s in the report and a clock at 10 the start is -290; at 110 the day
        // counts 400 s.
        m_day = {day, before.moves, Time::time - before.seconds, before.earned, before.spent};
        m_lastAction = Time::unscaledTime;
        ReportRow row = Totals("resume");
        row.day = day + 1;
        if (auto level = Today()) {
            for (size_t i = 0; i < level->LevelItems.size(); ++i) {
                const auto& rec = level->LevelItems[i].ItemTypeData;
                // Only types whose unlock flag is already saved are listed in the resume row,
                // joined by a plus sign.
                if (!rec || !Prefs::GetInt(SaveKeys::LevelUnlock(day, static_cast<int>(i)), 0)) continue;
                if (!row.type.empty()) row.type += "+";
                row.type += ToString(rec->ItemType);
            }
        }
        WriteRow(row);
    }
    m_storedDay = day;
    if (coins != m_coins) {
        const int delta = coins - m_coins;
        // A change is booked on the open puzzle if there is one, else straight on the day. Going
        // from 500 to 380 gives a delta of -120, and subtracting it adds 120 to spent.
        int& earned = m_puzzle.open ? m_puzzle.earned : m_day.earned;
        int& spent = m_puzzle.open ? m_puzzle.spent : m_day.spent;
        if (delta > 0) earned += delta;
        if (delta < 0) spent -= delta;
        // The references above pointed at the puzzle, so the day's sums need the same amount as
        // well. The day row thus covers the puzzles and what was bought between them.
        if (m_puzzle.open) {
            if (delta > 0) m_day.earned += delta;
            if (delta < 0) m_day.spent -= delta;
        } else if (m_won) {
            // Bought in the row the win opened: the puzzle's row shows it too.
            if (delta > 0) m_won->earned += delta;
            if (delta < 0) m_won->spent -= delta;
        }
        m_coins = coins;
    }
    // The game saves this flag when the type is unlocked, and seeing it is what ends the puzzle
    // here. The day and entry were noted when the card was tapped, so a stored day that has moved
    // on does not matter.
    if (m_puzzle.open && Prefs::GetInt(SaveKeys::LevelUnlock(m_puzzle.day, m_puzzle.entry), 0)) {
        ReportRow row = Totals("puzzle");
        row.day = m_puzzle.day + 1;
        row.type = ToString(m_puzzle.type);
        row.puzzle = m_puzzle.merge ? "merge" : "candy";
        row.moves = m_puzzle.moves;
        row.seconds = Time::time - m_puzzle.start;
        row.earned = m_puzzle.earned;
        row.spent = m_puzzle.spent;
        // An earlier win that is still held has to go out before m_won is overwritten, or its row
        // would be lost.
        WriteWin();
        m_won = row;
        m_puzzle = {};
    }
    UIManager* ui = UIManager::Instance.Get();
    // The stored day can rise before the closing screens are gone. Waiting for the menu lets the
    // last purchases and rewards still count for the old day.
    if (ui && day > m_day.day && MenuShown(*ui)) {
        // The day's last puzzle row must come before its day row: DaySoFar starts again from zero
        // at a day row, so a puzzle written after it would be counted again on a restart.
        WriteWin();
        ReportRow row = Totals("day");
        row.day = m_day.day + 1;
        row.moves = m_day.moves;
        row.seconds = Time::time - m_day.start;
        row.earned = m_day.earned;
        row.spent = m_day.spent;
        WriteRow(row);
        m_day = {day, 0, Time::time, 0, 0};
    }
    DataManager* data = DataManager::Instance.Get();
    // Stored days count from 0, so a limit of 3 ends the run when day 3 is stored, after days 0, 1
    // and 2. A limit beyond the game's own number of days is cut to that number.
    const int last =
        data ? (m_days > 0 ? std::min(m_days, data->LevelDataCount()) : data->LevelDataCount()) : 0;
    if (ui && data && day >= last && MenuShown(*ui)) Finish(context);
    return true;
}

namespace {
// A finger scrolls a list to reach what it wants: the list that holds `object`, moved so the object
// sits in the middle of its view. False when no list holds it or the list cannot move.
bool ScrollIntoView(const GameObject* object) {
    ScrollRect* scroll = nullptr;
    // The search starts at the parent and stops at the nearest list, so in nested lists only the
    // innermost one is moved.
    for (Transform* t = object->transform()->parent(); t && !scroll; t = t->parent())
        scroll = t->gameObject()->GetComponent<ScrollRect>();
    if (!scroll || !scroll->isActiveAndEnabled() || !scroll->content) return false;
    auto* view =
        scroll->viewport ? scroll->viewport.Get() : dynamic_cast<RectTransform*>(scroll->transform());
    auto* target = dynamic_cast<const RectTransform*>(object->transform());
    if (!view || !target) return false;
    const Rect c = UiSystem::ScreenRect(scroll->content.Get());
    const Rect v = UiSystem::ScreenRect(view);
    const Rect t = UiSystem::ScreenRect(target);
    vec2 at = scroll->normalizedPosition();
    bool moved = false;
    for (int i = 0; i < 2; ++i) {
        const float travel = c.size()[i] - v.size()[i];
        // Content that is no more than half a pixel longer than the view has nowhere to go, and
        // skipping it also avoids a division by zero below.
        if (travel <= 0.5f || !(i == 0 ? scroll->horizontal : scroll->vertical)) continue;
        // Share of the travel that puts the object's centre in the middle of the view. Content
        // 1000 long from 0, a view of 400 and an object at 500 give (500 - 0 - 200) / 600 = 0.5.
        // Objects near an end are clamped to 0 or 1.
        at[i] = std::clamp((t.center()[i] - c.min()[i] - v.size()[i] / 2) / travel, 0.0f, 1.0f);
        moved = true;
    }
    if (moved) scroll->SetNormalizedPosition(at);
    return moved;
}
}  // namespace

bool AutoPlayer::Tap(ScriptContext& context, const GameObject* object, float wait) {
    vec2 pixel;
    std::string why;
    if (!object) return false;
    // The list is scrolled only when the object cannot be tapped where it is, and the point is
    // then worked out again, because the scroll moved it. False means nothing was queued, so the
    // caller may try something else.
    if (!ScriptContext::TapPoint(object, pixel, why) &&
        !(ScrollIntoView(object) && ScriptContext::TapPoint(object, pixel, why)))
        return false;
    Log::DebugF("Autoplay: tap '{}'.", object->Path());
    context.Tap(pixel);
    context.Wait(wait);
    return true;
}

// The order is the priority: whatever can lie over the rest of the screen is dealt with first, and
// the menu's Makeover button comes last. A tap that cannot be made falls through to the next
// choice, and false means nothing could be done in this look.
bool AutoPlayer::Act(ScriptContext& context) {
    UIManager* ui = UIManager::Instance.Get();
    if (!ui) return false;
    if (DialogManager* dialogue = DialogManager::Instance.Get(); dialogue && dialogue->TakesInput()) {
        if (Tap(context, ObjectOf(dialogue->m_holderRect), 0.5f)) return true;
    }
    if (StreamView* stream = StreamView::Instance.Get()) {
        for (StreamEndPanel* panel : {stream->SuccessPanel.Get(), stream->FailPanel.Get()}) {
            if (panel && Tap(context, ObjectOf(panel->m_Button), 1)) return true;
        }
    }
    if (StreamSelectionMenu* menu = ui->StreamSelectionMenu.Get()) {
        for (const auto& button : menu->StreamPlayButtons) {
            if (button && Tap(context, ObjectOf(button->m_Button), 1)) return true;
        }
    }
    if (Tap(context, ObjectOf(ui->DayCompleteMenuButton), 1)) return true;
    // Comes before the plain Done check below, because Done pressed first would end the visit
    // before anything was bought or put on.
    if (ActOnItemRow(context)) return true;
    if (Tap(context, ObjectOf(ui->m_DoneButton), 1)) {
        m_row = {};
        WriteWin();
        return true;
    }
    // While a puzzle is open nothing further down is tried, even when its board is not ready for a
    // move.
    if (m_puzzle.open) return m_puzzle.merge ? ActOnMerge(context) : ActOnCandy(context);
    std::shared_ptr<LevelData> level = Today();
    for (const auto& card : ui->unlockItemButtons) {
        if (!card || !card->InputActive || !level) continue;
        const int entry = EntryOf(*level, card->ItemType);
        // Cards of types that do not belong to the day, or that are already unlocked, are passed
        // over. Opening an unlocked one would make Observe see a win at once.
        if (entry < 0 || Prefs::GetInt(SaveKeys::LevelUnlock(StoredDay(), entry), 0)) continue;
        if (!Tap(context, ObjectOf(card), 1)) continue;
        const auto rec = level->LevelItems[entry].ItemTypeData;
        // The row opened by the previous win is behind us, so that win's record goes out before a
        // new puzzle starts.
        WriteWin();
        m_puzzle = {true,
                    card->ItemType,
                    StoredDay(),
                    entry,
                    rec->IsMergeGameMode && !ItemTypeHelper::IsPlayerType(rec->ItemType),
                    0,
                    Time::time,
                    0,
                    0};
        // The new puzzle must not be compared with the old one's board, drags or tier, so all that
        // was remembered about them is cleared.
        m_lastBoard.clear();
        m_draggedKinds.clear();
        m_idleDrags = 0;
        m_mergeLevel = -1;
        return true;
    }
    // Every type of the day opened but the day not finished (a restart after the last win): any
    // opened type's shortcut leads to Done, which finishes the day.
    if (level && level->IsLevelCompleted()) {
        for (const auto& shortcut : ui->openItemButtons) {
            if (shortcut && Tap(context, ObjectOf(shortcut), 1)) return true;
        }
        // Shortcuts in a closed group: its button opens the row first.
        for (const auto& group : ui->shortcutGroups) {
            if (group && group->HasShortcuts() && !group->IsOpen() && Tap(context, ObjectOf(group), 1))
                return true;
        }
    }
    if (MenuShown(*ui) && Tap(context, ObjectOf(ui->m_MakeoverButton), 1)) return true;
    return false;
}

namespace {
bool ScrollIntoView(const GameObject* object);
}  // namespace

// A small state machine kept in m_row over many looks: step 0 buys, step 1 puts on the chosen
// look, step 2 waits for Done. False leaves the look to the rest of Act.
bool AutoPlayer::ActOnItemRow(ScriptContext& context) {
    UIManager* ui = UIManager::Instance.Get();
    DataManager* data = DataManager::Instance.Get();
    if (!ui || !data || !ui->m_ItemMenu || !ui->m_ItemMenu->activeInHierarchy()) return false;
    std::vector<SelectItemButton*> slots;
    for (const auto& slot : ui->m_SelectItemButtons) {
        if (slot && slot->gameObject()->activeInHierarchy() && slot->ItemIndex >= 0)
            slots.push_back(slot.Get());
    }
    if (slots.empty()) return false;
    const ItemType type = slots.front()->ItemType;
    // A different type means a new visit, so every field starts over. The two Done branches also
    // clear m_row, so that a later visit to the same type starts fresh.
    if (m_row.type != type) m_row = {type, 0, -1, Time::time, false};
    // Above 0 is for sale, 0 is owned, and -1 stands for an index with no item, so it passes
    // neither test.
    auto price = [&](int index) {
        auto item = data->GetItemData(type, index);
        return item ? item->Price : -1;
    };
    auto slotOf = [&](int index) -> SelectItemButton* {
        for (SelectItemButton* s : slots) {
            if (s->ItemIndex == index) return s;
        }
        return nullptr;
    };
    if (m_row.step == 0) {
        // Cheapest first, as long as the coins pay. A tap while the row still moves after the
        // last purchase can miss: a look is tapped up to three times a visit.
        SelectItemButton* buy = nullptr;
        for (SelectItemButton* s : slots) {
            const int p = price(s->ItemIndex);
            const bool tried = s->ItemIndex == m_row.tapped && m_row.taps >= 3;
            if (p > 0 && p <= m_coins && !tried && (!buy || p < price(buy->ItemIndex))) buy = s;
        }
        // Each candidate takes two looks: this one centres it and waits, the next finds centred
        // already set and taps the coin.
        if (buy && m_row.centred != buy->ItemIndex) {
            // The look in the middle of the row first, laid out before its coin is tapped: a
            // coin at the row's edge is cut by the view.
            m_row.centred = buy->ItemIndex;
            ScrollIntoView(buy->gameObject());
            context.Wait(0.3f);
            return true;
        }
        if (buy && Tap(context, ObjectOf(buy->m_CoinButton), 1)) {
            m_row.taps = buy->ItemIndex == m_row.tapped ? m_row.taps + 1 : 1;
            // Set before the purchase is known to have worked. The price check after step 0
            // replaces it if the look is still not owned.
            m_row.tapped = m_row.wear = buy->ItemIndex;
            return true;
        }
        m_row.step = 1;
        // Nothing more bought: the last one bought, else the best look owned, the last of the row.
        if (m_row.wear < 0 || price(m_row.wear) != 0) {
            // There is no break on purpose: later slots overwrite earlier ones, so the last owned
            // look remains.
            for (SelectItemButton* s : slots) {
                if (price(s->ItemIndex) == 0) m_row.wear = s->ItemIndex;
            }
        }
    }
    if (m_row.step == 1) {
        SelectItemButton* wear = slotOf(m_row.wear);
        if (!wear) return false;
        // Moves on even if the tap below fails; the nudge after 1.5 s leads back to step 1 for
        // another try.
        m_row.step = 2;
        m_row.since = Time::time;
        return Tap(context, ObjectOf(wear->Button), 0.5f);
    }
    if (Tap(context, ObjectOf(ui->m_DoneButton), 1)) {
        m_row = {};
        WriteWin();
        return true;
    }
    // Done has not become tappable after 1.5 s. With look 5 already worn, another owned look is
    // tapped, step 1 then taps 5 again, and that counts as a change. The flag limits this to once
    // a visit.
    if (Time::time - m_row.since > 1.5 && !m_row.nudged) {
        // The same item twice in a row does nothing (a purchase counts as choosing it): choose
        // another owned one first.
        for (SelectItemButton* s : slots) {
            if (s->ItemIndex != m_row.wear && price(s->ItemIndex) == 0 &&
                Tap(context, ObjectOf(s->Button), 0.5f)) {
                m_row.nudged = true;
                m_row.step = 1;
                return true;
            }
        }
    }
    return false;
}

// Drags at most one chain per look. Any doubt about the board, such as a moving, empty or
// off-screen piece, ends the look without an action and leaves the next one to try again.
bool AutoPlayer::ActOnCandy(ScriptContext& context) {
    using namespace Dazzlet;
    MatchGameManager* manager = MatchGameManager::Instance.Get();
    if (!manager || manager->seizeInput || !manager->Unlockable) {
        m_waiting = "the candy board takes no input";
        return false;
    }
    const UnlockableItem& goal = *manager->Unlockable;
    // The goal is met, so no more chains are needed; Observe closes the puzzle once the unlock is
    // saved.
    if (goal.currentAmount >= goal.RequiredAmount) return false;
    DotsGrid* grid = nullptr;
    for (DotsGrid* g : FindObjectsOfType<DotsGrid>()) {
        if (g->gameObject()->activeInHierarchy() && !g->dots.empty()) grid = g;
    }
    if (!grid) return false;
    // Only a board that stands still: every piece in its cell, nothing falling, the same as before.
    std::string snapshot;
    std::string kinds;
    CandyBoard board(grid->columns, grid->rows);
    for (const auto& dot : grid->dots) {
        if (!dot || dot->dotType() == DotType::EMPTY || dot->isLerping || !dot->AllPositionstoGotoAct.empty())
            return false;
        if (!Near(dot->transform()->localPosition(), grid->GetPositionForCoordinates(dot->coordinates)))
            return false;
        vec2 pixel;
        if (!ScriptContext::WorldToScreen(dot->transform()->position(), pixel) || !OnScreen(pixel))
            return false;
        // Positions go into the snapshot to tell whether the board stands still; the types go into
        // kinds to tell whether a chain changed anything.
        snapshot += Rounded(dot->transform()->position());
        kinds.push_back(static_cast<char>(dot->dotType()));
        board.Set(dot->coordinates.column, dot->coordinates.row, dot->dotType());
    }
    // The first look at a board only remembers it and the second may act. The snapshot is cleared
    // after each drag, so two new looks are needed every time.
    if (snapshot != m_lastBoard) {
        m_lastBoard = snapshot;
        return false;
    }
    // A drag that left the board as it was did not reach the pieces.
    kinds.swap(m_draggedKinds);
    if (kinds == m_draggedKinds) {
        if (++m_idleDrags >= 5) {
            Fail(context,
                 fmt::format("five chains in a row left the candy board as it was (a selection {} open;{})",
                             DotTouchIO::hasSelection ? "is still" : "is not", m_lastDrag));
            return false;
        }
    } else {
        m_idleDrags = 0;
    }
    const bool loops = grid->connectionSystem && grid->connectionSystem->canClose;
    const std::vector<CandyCell> chain = PickCandyChain(board, goal.RequiredCandyType, loops);
    if (chain.empty()) {
        m_waiting = "no two neighbouring candies match";
        return false;
    }
    std::string cells;
    for (const CandyCell& c : chain) cells += fmt::format(" {} {}", c.column, c.row);
    Log::DebugF("Autoplay: drag_cells{}.", cells);
    std::vector<vec2> points;
    m_lastDrag.clear();
    for (const CandyCell& cell : chain) {
        Dot* dot = grid->GetDotAtCoordinate(
            GridCoordinates(static_cast<uint8_t>(cell.column), static_cast<uint8_t>(cell.row)));
        vec2 pixel;
        if (!dot || !ScriptContext::WorldToScreen(dot->transform()->position(), pixel)) return false;
        points.push_back(pixel);
        // The hit does not affect the drag; it is kept for the message given when chains have no
        // effect.
        const GameObject* hit = EventSystem::Get().RaycastAt(pixel);
        m_lastDrag += fmt::format(" {} {} at ({:.0f}, {:.0f}) hits '{}'", cell.column, cell.row, pixel.x,
                                  pixel.y, hit ? hit->Path() : "nothing");
    }
    // The time grows with the chain but has a floor: 2 cells take 0.3 and 6 cells 0.6.
    context.Drag(points, std::max(0.3f, 0.1f * static_cast<float>(points.size())));
    context.Wait(0.2f);
    ++m_puzzle.moves;
    ++m_day.moves;
    m_lastBoard.clear();
    return true;
}

// Works like the candy board, with two looks for stillness and one move at a time, but the move
// may also be a tap on the box.
bool AutoPlayer::ActOnMerge(ScriptContext& context) {
    using namespace MergeGame;
    MergeGameManager* manager = MergeGameManager::Instance.Get();
    if (!manager || manager->seizeInput) return false;
    // The goal merge raises the box's tier: the puzzle is won, its banners are on their way.
    if (m_mergeLevel < 0) m_mergeLevel = manager->CurrentLevel;
    if (manager->CurrentLevel != m_mergeLevel) return false;
    MergeGrid* grid = nullptr;
    for (MergeGrid* g : FindObjectsOfType<MergeGrid>()) {
        if (g->gameObject()->activeInHierarchy() && !g->AllMergeItems.empty()) grid = g;
    }
    if (!grid) return false;
    Camera* camera = manager->RenderCam ? manager->RenderCam.Get() : Camera::main();
    if (!camera) return false;
    auto screen = [&](vec3 world, vec2& pixel) {
        vec3 s = camera->WorldToScreenPoint(world);
        pixel = vec2(s);
        // A point behind the camera can still project to a pixel inside the screen, so the depth
        // has to be positive too.
        return s.z > 0 && OnScreen(pixel);
    };
    std::string snapshot;
    std::vector<MergeType> cells;
    for (const auto& item : grid->AllMergeItems) {
        if (!item) return false;
        // Empty cells are added before they are skipped, because the solver's from and onto are
        // used as indices into AllMergeItems; leaving them out would shift every later index.
        cells.push_back(item->MergeType());
        if (item->MergeType() == MergeType::EMPTY) continue;
        if (!Near(item->transform()->localPosition(), grid->GetPositionForCoordinates(item->coordinates)))
            return false;
        vec2 pixel;
        if (!screen(item->transform()->position(), pixel)) return false;
        snapshot += Rounded(item->transform()->position());
    }
    if (snapshot != m_lastBoard) {
        m_lastBoard = snapshot;
        return false;
    }
    const MergeMove move =
        PickMergeMove(cells, grid->columns, manager->AllTypesInSequence, manager->CurrentRequiredItem.type);
    if (move.kind == MergeMove::Kind::None) {
        m_waiting = "no merge and no free cell";
        return false;
    }
    Log::DebugF("Autoplay: {}.", move.kind == MergeMove::Kind::TapBox ? "tap the box" : "merge");
    if (move.kind == MergeMove::Kind::TapBox) {
        vec2 pixel;
        // Without a box position in view nothing is tapped and no move is counted.
        if (!grid->startPosition || !screen(grid->startPosition->transform()->position(), pixel))
            return false;
        context.Tap(pixel);
        context.Wait(0.45f);
    } else {
        vec2 from, onto;
        if (!screen(grid->AllMergeItems[move.from]->transform()->position(), from) ||
            !screen(grid->AllMergeItems[move.onto]->transform()->position(), onto))
            return false;
        context.Drag({from, onto}, 0.3f);
        context.Wait(0.3f);
    }
    // Counted for the puzzle and the day alike, since the day row is not summed from the puzzle
    // rows within a run.
    ++m_puzzle.moves;
    ++m_day.moves;
    m_lastBoard.clear();
    return true;
}

void AutoPlayer::Fail(ScriptContext& context, const std::string& why) {
    Log::ErrorF("Autoplay stopped: {}.", why);
    m_done = true;
    context.Quit(1);
}

// The held win is written before the exit code is chosen, because that last write can fail as
// well.
void AutoPlayer::Finish(ScriptContext& context) {
    Log::Debug("Autoplay: the week is done.");
    WriteWin();
    m_done = true;
    // A report that lost rows is no success.
    context.Quit(m_report.Failed() ? 1 : 0);
}

}  // namespace Autoplay
