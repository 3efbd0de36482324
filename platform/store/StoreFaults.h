#pragma once
// Test hooks for the file store, read from the environment so they reach the real executable:
//   MAKEOVER_STORE_KILL_AT_WRITE=N  kills the process right after its Nth stored write;
//   MAKEOVER_STORE_FAIL_AT_WRITE=N  makes its Nth write fail as a full disk would.
// Each statement counts, inside a transaction too, and so does each commit and each step of a repair
// (the new file, its sync, each rename), so tests can stop or fail a play at every one of them.
namespace StoreFaults {
// Before a write: true when this write is to fail.
bool Failing();
// After a write landed.
void Wrote();
// Forgets the counts (a test's forked child starts its own).
void Reset();
// The message an injected failure gives.
inline constexpr const char* kInjected = "database or disk is full (injected)";
}  // namespace StoreFaults
