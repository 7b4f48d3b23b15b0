#pragma once
// The authoring project's meta file, as a record with no fields: only its presence matters
// (SharedUtils::GetMeta). Demo tools of the monetisation library use it; a shipped game has no
// such file.

namespace ZelvoInteractive::Shared {

struct ProjectMeta {
    template <class V>
    void VisitFields(V&) {}
};

}  // namespace ZelvoInteractive::Shared
