#pragma once
// Setting one member of the save record from outside, as the automation harness's "save-set"
// does to start a run from a chosen state (coins to spend, heroes unlocked, a level reached).
#include <string>
#include <string_view>

namespace ZelvoInteractive::Ostrel::Controllers {

// Sets `member` (its exact name in the save file) of the current record to `value`, JSON text
// such as 500, true or [{"isUnlocked": true}], and saves the record with a fresh hash, so
// that the next load accepts it. Returns false with the cause in `error`, changing nothing,
// when no record is loaded yet, the member is unknown or is the hash itself (every save
// computes it), the text is not JSON, or the value does not fit the member. Returns false
// too, the member set, when the file could not be written.
bool SetSaveRecordMember(std::string_view member, std::string_view value, std::string& error);

}  // namespace ZelvoInteractive::Ostrel::Controllers
