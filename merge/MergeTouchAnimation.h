#pragma once
// The ripple under a piece: it swells and fades, with a soft click, when its piece joins a drag
// (widgets/PieceTouchAnimation.h).
#include "board/PieceTouchAnimation.h"
#include "merge/ConnectionSystem.h"
#include "merge/MergeItem.h"

namespace MergeGame {

class MergeTouchAnimation : public PieceTouchAnimation<MergeItem, ConnectionSystem> {};

}  // namespace MergeGame
