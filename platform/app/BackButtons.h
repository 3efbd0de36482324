#pragma once
// The back key (Escape, the browser's back gesture, a phone's back button): presses the
// interface's way back that is shown, the first of Close (a panel, the stream), PuzzleBackButton
// (a puzzle) and HomeButton (the makeover screen), by object name; shown means on screen, not
// faded out and reachable by the pointer.
struct BackButtons {
    // False when none is shown and interactable.
    static bool Press();
};
