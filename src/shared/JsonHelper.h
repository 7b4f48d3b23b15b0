#pragma once
// Reads the lists the maker's product server sends. Every list comes wrapped in an object
// whose member "Data" holds the array:
//
//     {"Data": [{"Placement": "MainMenu", "PlacementType": "Network", "Use": 1}]}
//
// Elements are read like any JSON record (engine/io/JsonRecord.h): members matched by exact,
// case-sensitive name, missing members keep the element's defaults, unknown ones are ignored.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/io/JsonRecord.h"

namespace ZelvoInteractive::Shared {

class JsonHelper {
  public:
    template <class T>
    struct Wrapper {
        std::optional<std::vector<T>> Data;

        template <class V>
        void VisitFields(V& v) {
            v("Data", Data);
        }
    };

    // The "Data" array of the reply; nothing when the text is not a JSON object or has no
    // "Data" array (an empty array is an empty list, not nothing).
    template <class T>
    static std::optional<std::vector<T>> FromJson(std::string_view json) {
        Wrapper<T> wrapper;
        if (!Engine::ReadJson(json, wrapper)) return std::nullopt;
        return std::move(wrapper.Data);
    }
};

}  // namespace ZelvoInteractive::Shared
