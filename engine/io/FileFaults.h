#pragma once
// A seam for tests: makes one system call inside Files::WriteAtomic fail as the disk would
// (with EIO), to show that a failed write never damages the file it replaces.
namespace Engine::Files {

enum class FaultStep { Write, Fsync, Rename };

// The n-th call (1 for the next one) of `step` from now on fails; later calls succeed again.
// Each write(2) of the content, the fsync of the file and the fsync of its folder each count
// as one call. n = 0 withdraws the fault.
void FailNthCall(FaultStep step, int n);
// Withdraws every pending fault.
void ClearFaults();

// Used by WriteAtomic: counts one call of `step` and tells whether it must fail.
bool ShouldFail(FaultStep step);

}  // namespace Engine::Files
