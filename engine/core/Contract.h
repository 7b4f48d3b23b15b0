#pragma once
// The engine's error policy, written once.
//
// Bad data (a file, a server reply, an authored value) is not a fault of the program: it gets
// one clear log line naming what was wrong and a safe value, and the game goes on. Nothing from
// outside may crash, hang or silently lose data. Bad data never reaches ContractHolds.
//
// A programmer error is a call that an API's contract (its comment) forbids. The API checks it
// with ContractHolds: in debug and sanitizer builds a broken contract stops the program at once
// with the message on standard error, so the fault shows where it was made, with its stack; in
// release builds it is logged as an error and the call takes the safe way its comment names.
//
//     if (!ContractHolds(!running, "DestroyNow on an object whose code is running")) {
//         Destroy(object);  // the safe way: at the end of the frame
//         return;
//     }
#include <string_view>

namespace Engine {

#if !defined(NDEBUG) || defined(SUPERHERO_CONTRACT_CHECKS)
inline constexpr bool kContractChecks = true;
#else
inline constexpr bool kContractChecks = false;
#endif

// `holds`, after reporting a broken contract as above when it is false.
bool ContractHolds(bool holds, std::string_view broken);

}  // namespace Engine
