#pragma once
// The menu before a stream: one entry per offered stream; pressing one reports its StreamType to
// whoever showed the menu, who also hides it. Shown with a way back, its Close hides it and says so.
#include <functional>
#include <memory>
#include <vector>

#include "core/ContentEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Button;
class StreamData;
class StreamPlayButton;

class StreamSelectionMenu : public Component {
public:
    std::vector<Ref<StreamPlayButton>> StreamPlayButtons;  // in display order
    Ref<Button> CloseButton;

    // Streams beyond the number of entries are not offered; entries beyond the streams are hidden.
    // Close is shown only with `onClose`.
    void Show(const std::vector<std::shared_ptr<StreamData>>& streamDatas,
              const std::function<void(StreamType)>& OnButtonClick = {},
              const std::function<void()>& onClose = {});
    void Hide();
};
