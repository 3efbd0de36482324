/*
 * Runs a puzzle's writes in the day loop's transaction or its own.
 */
#include "core/PuzzleSession.h"

#include "platform/store/Prefs.h"

void PuzzleSession::Store(const Writes& writes) const {
    if (transaction) {
        transaction(writes);
    } else {
        Prefs::Transaction(writes);
    }
}
