/*
 * Registers the merge piece's input component and reports input as seized while the manager's
 * seizeInput is set; with no manager it is not seized.
 */
#include "merge/MergeTouchIO.h"

#include "merge/MergeGameManager.h"
#include "platform/core/Reflect.h"

using MergeGame::MergeTouchIO;

MAKEOVER_COMPONENT(MergeTouchIO, Component) {}

namespace MergeGame {

bool MergeTouchIO::InputSeized() const {
    MergeGameManager* manager = MergeGameManager::Instance.Get();
    return manager && manager->seizeInput;
}

}  // namespace MergeGame
