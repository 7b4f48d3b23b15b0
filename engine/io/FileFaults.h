#pragma once
// A seam for tests: makes one system call inside the file operations fail as the disk would, to
// show that a failed read or write never damages the file it concerns and is never reported
// as a success. The fault carries the errno the call fails with: EIO (an I/O error) unless the
// test picks another (ENOSPC for a full disk, EACCES for a file the game may not read).
namespace Engine::Files {

// Read: each read(2) of Files::Read / ReadAll. Write: each write(2) of the content in
// WriteAtomic. Fsync: the fsync of the written file and the fsync of its folder. Rename: the
// rename over the target.
enum class FaultStep { Read, Write, Fsync, Rename };

// The n-th call (1 for the next one) of `step` from now on fails with `error`; later calls
// succeed again. n = 0 withdraws the fault.
void FailNthCall(FaultStep step, int n, int error = 0);
// Withdraws every pending fault.
void ClearFaults();

// Used by the file operations: counts one call of `step` and returns the errno it must fail
// with, or 0 when it runs normally.
int InjectedFault(FaultStep step);

}  // namespace Engine::Files
