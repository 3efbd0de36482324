/*
 * Reports input as seized while the match manager's seizeInput is set; without a manager it never
 * is.
 */
#include "candy/DotTouchIO.h"

#include "candy/MatchGameManager.h"
#include "platform/core/Reflect.h"

namespace Dazzlet {

MAKEOVER_COMPONENT(DotTouchIO, Component) {}

bool DotTouchIO::InputSeized() const {
    MatchGameManager* manager = MatchGameManager::Instance.Get();
    return manager && manager->seizeInput;
}

}  // namespace Dazzlet
