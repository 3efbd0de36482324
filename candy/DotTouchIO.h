#pragma once
// Pointer input of one candy, turned into the board's selection events (widgets/PieceTouchIO.h).
#include "board/PieceTouchIO.h"
#include "candy/Dot.h"

namespace Dazzlet {

class DotTouchIO : public PieceTouchIO<Dot> {
protected:
    bool InputSeized() const override;
};

}  // namespace Dazzlet
