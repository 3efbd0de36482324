#pragma once
// The candy puzzle's coin counter: shows the saved total and follows every change.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Label;

namespace Dazzlet {

class UIManager : public Component {
public:
    Ref<Label> CoinText;

    void Start() override;
    void OnDestroy() override;

    void OnCoinInc(int amout, int total);
    void OnCoinDec(int amout, int total);
};

}  // namespace Dazzlet
