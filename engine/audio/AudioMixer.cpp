/*
 * Turns decibel volumes into the linear factors that sources are mixed with, and keeps the tree of
 * groups those volumes belong to. A gain is not stored but worked out on each call by walking up
 * to the root, so a change to one group reaches everything below it at the next read. Exposed
 * parameters are names for the same shared groups, so setting one goes through the group's own
 * clamping.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace Engine {

float DecibelsToGain(float decibels) {
    // The cutoff makes the bottom of the range true silence; the formula alone would still give
    // 0.0001 at -80 dB.
    if (decibels <= AudioMixer::kSilentDecibels) return 0;
    return std::pow(10.0f, decibels / 20.0f);
}

void AudioMixerGroup::SetVolumeDecibels(float decibels) {
    // Clamping would let NaN through, since every comparison with it is false, and it would then
    // spoil the gain of all groups below.
    if (std::isnan(decibels)) {
        Log::Warning("Audio mixer group \"" + name_ + "\": volume is not a number; it stays " +
                     std::to_string(volumeDecibels_) + " dB");
        return;
    }
    volumeDecibels_ =
        std::clamp(decibels, AudioMixer::kSilentDecibels, AudioMixer::kLoudestDecibels);
}

float AudioMixerGroup::Gain() const {
    const float own = DecibelsToGain(volumeDecibels_);
    // Ends at the group without a parent. A group at -20 dB below another at -20 dB gives 0.1 *
    // 0.1 = 0.01.
    return parent_ ? own * parent_->Gain() : own;
}

AudioMixer::AudioMixer() {
    // Must stay the first entry: Master() returns the front of the list, and AddGroup only
    // appends.
    groups_.push_back(std::make_shared<AudioMixerGroup>("Master", nullptr));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name,
                                                      std::shared_ptr<AudioMixerGroup> parent) {
    // The existing group keeps its place in the tree; the parent asked for is ignored.
    if (auto existing = FindGroup(name)) {
        Log::Warning("Audio mixer: there is a group \"" + name + "\" already; it is kept");
        return existing;
    }
    if (!parent) parent = Master();
    groups_.push_back(std::make_shared<AudioMixerGroup>(std::move(name), std::move(parent)));
    return groups_.back();
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& group : groups_) {
        if (group->Name() == name) return group;
    }
    return nullptr;
}

bool AudioMixer::ExposeVolume(std::string parameter, std::string_view groupName) {
    auto group = FindGroup(groupName);
    if (!group || exposed_.contains(parameter)) {
        Log::Warning("Audio mixer: cannot expose \"" + parameter + "\" for group \"" +
                     std::string(groupName) +
                     (group ? "\": the name is taken" : "\": there is no such group"));
        return false;
    }
    exposed_.emplace(std::move(parameter), std::move(group));
    return true;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) {
        Log::Warning("Audio mixer: there is no exposed parameter \"" + std::string(parameter) +
                     "\"");
        return false;
    }
    // Checked here as well because SetVolumeDecibels returns nothing, and the caller would be told
    // true for a refused value.
    if (std::isnan(decibels)) {
        Log::Warning("Audio mixer: \"" + std::string(parameter) +
                     "\" cannot be set to a value that is not a number");
        return false;
    }
    it->second->SetVolumeDecibels(decibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    decibels = it->second->VolumeDecibels();
    return true;
}

std::vector<std::string> AudioMixer::ExposedParameters() const {
    std::vector<std::string> names;
    for (const auto& [name, group] : exposed_)
        names.push_back(name);
    return names;
}

}  // namespace Engine
