/*
 * Numbers the categories and pairs each with its text name in a constexpr table chosen by the
 * enum's type.
 */
#pragma once
// Store category of a project.
#include <array>
#include <cstdint>

#include "src/shared/EnumNames.h"

namespace ZelvoInteractive::Shared {

// The numbers are explicit, so the lines can be reordered without changing a value. Action is what
// a new ProjectInfo starts with.
enum class ProjectCategory : int32_t {
    Action = 0,
    Adventure = 1,
    Arcade = 2,
    Board = 3,
    Card = 4,
    Casino = 5,
    Casual = 6,
    Education = 7,
    Music = 8,
    Puzzle = 9,
    Racing = 10,
    RolePlaying = 11,
    Simulation = 12,
    Sports = 13,
    Strategy = 14,
    Trivia = 15,
    Word = 16,
};

// The unnamed argument only picks the overload; its value is not read. An 18th category needs a
// row here and a count of 18: a row too many does not compile, a count too high leaves empty rows.
constexpr std::array<ZelvoInteractive::Shared::EnumEntry<ProjectCategory>, 17> EnumEntries(
    ProjectCategory) {
    return {{
        {ProjectCategory::Action, "Action"},
        {ProjectCategory::Adventure, "Adventure"},
        {ProjectCategory::Arcade, "Arcade"},
        {ProjectCategory::Board, "Board"},
        {ProjectCategory::Card, "Card"},
        {ProjectCategory::Casino, "Casino"},
        {ProjectCategory::Casual, "Casual"},
        {ProjectCategory::Education, "Education"},
        {ProjectCategory::Music, "Music"},
        {ProjectCategory::Puzzle, "Puzzle"},
        {ProjectCategory::Racing, "Racing"},
        {ProjectCategory::RolePlaying, "RolePlaying"},
        {ProjectCategory::Simulation, "Simulation"},
        {ProjectCategory::Sports, "Sports"},
        {ProjectCategory::Strategy, "Strategy"},
        {ProjectCategory::Trivia, "Trivia"},
        {ProjectCategory::Word, "Word"},
    }};
}

}  // namespace ZelvoInteractive::Shared
