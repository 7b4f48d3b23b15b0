#pragma once
// An audio mixer: a tree of named groups ("Master" at the root, "Music" and "SFX" below it,
// say) that sources are routed through, each group with a volume in decibels, and named
// parameters ("MusicVolume") exposed to code that set a group's volume.
//
// A group's gain is its own volume turned into a linear factor, times its parent's gain; a
// source routed through a group plays at its own volume times that gain. Volumes run from
// -80 dB, which is silence, to +20 dB; values beyond are clamped.
//
// Mixers are resources: content registers one by path, and every source and settings screen
// that loads the path shares it.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Resources.h"

namespace Engine {

class AudioMixerGroup {
  public:
    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
        : name_(std::move(name)), parent_(std::move(parent)) {}

    const std::string& Name() const { return name_; }
    const AudioMixerGroup* Parent() const { return parent_.get(); }
    float VolumeDecibels() const { return volumeDecibels_; }
    // Clamped to -80..+20 dB; a value that is not a number is refused with a warning.
    void SetVolumeDecibels(float decibels);
    // The linear factor of this group and every group above it.
    float Gain() const;

  private:
    std::string name_;
    std::shared_ptr<AudioMixerGroup> parent_;
    float volumeDecibels_ = 0;
};

// The linear factor of a volume in decibels: 1 at 0 dB, about 0.5 at -6 dB, 0 at -80 dB.
float DecibelsToGain(float decibels);

class AudioMixer : public Resource {
  public:
    static constexpr float kSilentDecibels = -80;
    static constexpr float kLoudestDecibels = 20;

    AudioMixer();

    const std::shared_ptr<AudioMixerGroup>& Master() const { return groups_.front(); }
    // A new group below `parent` (the master group when none is given). Group names are
    // unique: asking for a name that exists gives the existing group, with a warning.
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name,
                                              std::shared_ptr<AudioMixerGroup> parent = nullptr);
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;

    // Exposes the volume of a group under a parameter name. False (with a warning) when there
    // is no such group or the name is taken.
    bool ExposeVolume(std::string parameter, std::string_view groupName);
    // Sets or reads an exposed parameter, in decibels. False (with a warning when setting) for
    // a name that is not exposed or a value that is not a number.
    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels) const;
    std::vector<std::string> ExposedParameters() const;

  private:
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
    std::map<std::string, std::shared_ptr<AudioMixerGroup>, std::less<>> exposed_;
};

}  // namespace Engine
