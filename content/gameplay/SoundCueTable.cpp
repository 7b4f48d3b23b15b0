// The cue table: every cue name the gameplay code plays, with the shape of its generated clip.
#include "content/gameplay/SoundCueTable.h"

#include <memory>

#include "content/gameplay/CueShape.h"
#include "content/registry/ContentRegistry.h"
#include "engine/core/Runtime.h"

namespace Content {
namespace {

struct CueEntry {
    const char* name;
    CueShape shape;
    float volume = 1;
    bool loop = false;
};

// Names exactly as the gameplay code asks for them.
const CueEntry kCues[] = {
    // Melee impact of the hero's combo.
    {"RobotPunch",
     {.seconds = 0.25f, .startHertz = 140, .endHertz = 60, .noise = 0.35f, .decay = 14, .seed = 1}},
    // Each hit of the automatic targeting.
    {"Punch",
     {.seconds = 0.2f, .startHertz = 200, .endHertz = 90, .noise = 0.4f, .decay = 16, .seed = 2}},
    // The radius punch: charging, then the release.
    {"Energy Gain",
     {.seconds = 0.8f,
      .startHertz = 220,
      .endHertz = 880,
      .noise = 0.05f,
      .decay = 1.5f,
      .seed = 3}},
    {"Energy Blast",
     {.seconds = 0.9f, .startHertz = 660, .endHertz = 110, .noise = 0.5f, .decay = 4, .seed = 4}},
    {"Fireball Sound Effect",
     {.seconds = 1.0f, .startHertz = 320, .endHertz = 150, .noise = 0.6f, .decay = 3, .seed = 5}},
    // A limb or sword hit: a bright swish.
    {"Sword_02",
     {.seconds = 0.3f,
      .startHertz = 1200,
      .endHertz = 2400,
      .noise = 0.55f,
      .decay = 10,
      .seed = 6}},
    // The boss fight's music bed: a steady drone of whole cycles (55 Hz for 4 s), so the loop
    // joins without a seam.
    {"Boss LOOP",
     {.seconds = 4.0f, .startHertz = 55, .endHertz = 55, .noise = 0.1f, .decay = 0, .seed = 7},
     0.6f,
     true},
    // Enemies: the boss's roar, hits, the soldiers' rifle, a wreck blowing up, a death.
    {"Huge Monster Scream 2",
     {.seconds = 1.5f, .startHertz = 420, .endHertz = 180, .noise = 0.45f, .decay = 2, .seed = 8}},
    {"Monster Hit 1",
     {.seconds = 0.3f, .startHertz = 160, .endHertz = 80, .noise = 0.5f, .decay = 12, .seed = 9}},
    {"Sci Fi Assault Rifle 7",
     {.seconds = 0.15f,
      .startHertz = 1800,
      .endHertz = 600,
      .noise = 0.3f,
      .decay = 20,
      .seed = 10}},
    {"Explosion Car_03",
     {.seconds = 1.2f,
      .startHertz = 80,
      .endHertz = 30,
      .noise = 0.9f,
      .decay = 3,
      .amplitude = 0.8f,
      .seed = 11}},
    {"Dead",
     {.seconds = 0.8f, .startHertz = 330, .endHertz = 110, .noise = 0.1f, .decay = 3, .seed = 12}},
};

std::shared_ptr<Engine::Resource> MakeCueTable() {
    auto table = std::make_shared<SoundCueTable>();
    for (const CueEntry& cue : kCues) {
        Sound sound;
        sound.name = cue.name;
        sound.clip = SynthesiseCue(cue.shape);
        sound.volume = cue.volume;
        sound.loop = cue.loop;
        table->sounds.push_back(std::move(sound));
    }
    return table;
}

void RegisterCueTable(Engine::Runtime& runtime) {
    // Made on first load: the clips are synthesised only when a scene asks for them.
    runtime.Resources().Register(kSoundCueTablePath, &MakeCueTable);
}

AutoRegister registration(&RegisterCueTable);

}  // namespace
}  // namespace Content
