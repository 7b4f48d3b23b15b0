#pragma once
// One hero's unlock flag in the save record; entry n-1 of the list belongs to hero n.

namespace ZelvoInteractive::Ostrel::Controllers {

struct PlayerData {
    PlayerData() = default;
    explicit PlayerData(bool isUnlocked) : isUnlocked(isUnlocked) {}

    bool isUnlocked = false;

    bool operator==(const PlayerData&) const = default;

    template <class V>
    void VisitFields(V& v) {
        v("isUnlocked", isUnlocked);
    }
};

}  // namespace ZelvoInteractive::Ostrel::Controllers
