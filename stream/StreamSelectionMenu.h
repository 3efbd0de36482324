#pragma once
// The menu before a stream: one entry per offered stream; pressing one reports its StreamType to
// whoever showed the menu, who also hides it.
#include <functional>
#include <memory>
#include <vector>

#include "core/ContentEnums.h"
#include "platform/core/Core.h"

class StreamData;
class StreamPlayButton;

class StreamSelectionMenu : public Component {
public:
    std::vector<Ref<StreamPlayButton>> StreamPlayButtons;  // in display order

    // Streams beyond the number of entries are not offered; entries beyond the streams are hidden.
    void Show(const std::vector<std::shared_ptr<StreamData>>& streamDatas,
              const std::function<void(StreamType)>& OnButtonClick = {});
    void Hide();
};
