#pragma once
// The daily gift and its streak calendar. On the first look at the main menu on each local
// calendar day (by WallClock), grants the day's gift (DailyGift) and opens the calendar: the
// seven days of the streak, today's gift and what the seventh brings. The calendar button on the
// main menu opens it again; Close (or the back gesture) shuts it. Nothing happens without a clock
// (headless and scripted runs, unless they set one).
#include <memory>
#include <vector>

#include "core/DailyGift.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Button;
class CanvasGroup;
class ItemData;
class Label;
class Image;
class Sprite;

class DailyGiftPanel : public Component {
public:
    static inline Ref<DailyGiftPanel> Instance;

    Ref<CanvasGroup> m_MainMenu;  // the gift waits until the menu is up and takes input
    Ref<Button> m_OpenButton;
    Ref<GameObject> m_Window;
    Ref<Button> m_CloseButton;
    Ref<Label> m_MessageLabel;
    // One cell a streak day, each with the children "Day", "Amount" (labels), "Icon", "Tick" (images).
    std::vector<Ref<Image>> m_Days;
    std::vector<int> Coins;              // by streak day, kStreakDays of them
    std::shared_ptr<ItemData> GiftItem;  // the seventh day's look
    std::shared_ptr<Sprite> CoinIcon;
    Color TodayColor = Color::White();
    Color DoneColor = Color::White();
    Color ComingColor = Color::White();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Open();
    void Close();
    bool IsOpen() const;

private:
    DailyGift::Offer MakeOffer() const;
    void Check();
    // The calendar as the store has it; with `granted`, as today's gift just made it.
    void Show(const DailyGift::Result* granted);
    void PlaceLook();

    double m_nextCheck = 0;
    int64_t m_checkedDay = INT64_MIN;
};
