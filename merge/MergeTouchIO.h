#pragma once
// Pointer input of one merge piece, turned into the board's selection events
// (widgets/PieceTouchIO.h).
#include "board/PieceTouchIO.h"
#include "merge/MergeItem.h"

namespace MergeGame {

class MergeTouchIO : public PieceTouchIO<MergeItem> {
protected:
    bool InputSeized() const override;
};

}  // namespace MergeGame
