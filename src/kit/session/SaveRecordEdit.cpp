#include "src/kit/session/SaveRecordEdit.h"

#include <memory>

#include "engine/io/JsonRecord.h"
#include "engine/io/JsonValue.h"
#include "src/kit/session/SaveData.h"
#include "src/kit/session/Vrenn_SaveSystem.h"

namespace ZelvoInteractive::Ostrel::Controllers {

bool SetSaveRecordMember(std::string_view member, std::string_view value, std::string& error) {
    // Appended piece by piece: GCC 12 in Release warns falsely (-Wrestrict) on "literal" + string.
    std::string quoted = "\"";
    quoted += member;
    quoted += '"';
    const std::shared_ptr<SaveData> record = SaveData::Instance();
    if (!record) {
        error = "no save record is loaded yet";
        return false;
    }
    if (member == "hashOfSaveData") {
        error = "the hash cannot be set: every save computes it from the record";
        return false;
    }
    Engine::JsonDocument document;
    std::string parseError;
    if (!document.Parse(value, &parseError)) {
        error = "the value for " + quoted + " is not JSON text: " + parseError;
        return false;
    }
    // Edited on a copy, so that a value that does not fit leaves the record as it was.
    SaveData edited = *record;
    switch (Engine::ReadJsonMember(edited, member, document.Root())) {
        case Engine::MemberRead::UnknownMember:
            error = "the save record has no member " + quoted;
            return false;
        case Engine::MemberRead::WrongKind:
            error = "the value does not fit the save record's member " + quoted;
            return false;
        case Engine::MemberRead::Read:
            break;
    }
    *record = edited;
    if (!Vrenn_SaveSystem::SaveProgress()) {
        error = "the save record was changed but could not be written to its file";
        return false;
    }
    return true;
}

}  // namespace ZelvoInteractive::Ostrel::Controllers
