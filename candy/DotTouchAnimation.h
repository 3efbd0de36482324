#pragma once
// The ring that swells and fades around a candy as it joins the chain (widgets/PieceTouchAnimation.h).
#include "board/PieceTouchAnimation.h"
#include "candy/ConnectionSystem.h"
#include "candy/Dot.h"

namespace Dazzlet {

class DotTouchAnimation : public PieceTouchAnimation<Dot, ConnectionSystem> {};

}  // namespace Dazzlet
