// Arbitrary bytes into the JSON record reader: it must never crash, and whatever it reads must
// write and read back to the same text (a record's JSON form is a fixed point).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/JsonRecord.h"

namespace {

// Runs the input through a record that mixes number widths, an enum, text, nested lists and
// optionals. The visitor methods hand fields over by name, and the entry point reads, writes,
// reads again and writes again. Only the two written texts are compared, so the input itself may
// be laid out differently.
enum class Kind : int { A, B };

struct Inner {
    bool isUnlocked = false;
    std::vector<std::string> Names;
    template <class V>
    void VisitFields(V& v) {
        v("isUnlocked", isUnlocked);
        v("Names", Names);
    }
};

struct Record {
    float MusicVolume = 1;
    double Precise = 0;
    int Coins = 0;
    // 300 is out of range here but fits Port; likewise 2^63 fits Huge but not Big.
    int8_t Tiny = 0;
    uint16_t Port = 0;
    int64_t Big = 0;
    uint64_t Huge = 0;
    Kind Type = Kind::A;
    std::string Text;
    std::vector<Inner> PlayersData;
    std::vector<std::vector<float>> Grid;
    std::optional<Inner> Maybe;
    std::optional<std::string> hashOfSaveData;
    template <class V>
    void VisitFields(V& v) {
        v("MusicVolume", MusicVolume);
        v("Precise", Precise);
        v("Coins", Coins);
        v("Tiny", Tiny);
        v("Port", Port);
        v("Big", Big);
        v("Huge", Huge);
        v("Type", Type);
        v("Text", Text);
        v("PlayersData", PlayersData);
        v("Grid", Grid);
        v("Maybe", Maybe);
        v("hashOfSaveData", hashOfSaveData);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Record record;
    std::string error;
    if (!Engine::ReadJson(text, record, &error)) {
        // Refusal is a normal end, but error started empty, so the reader must have filled it.
        if (error.empty()) {
            std::fprintf(stderr, "a refused text must say why\n");
            std::abort();
        }
        return 0;
    }
    const std::string written = Engine::WriteJson(record);
    // A fresh record, so a value lost in writing is not masked by one left from the first read.
    Record again;
    if (!Engine::ReadJson(written, again, &error) || Engine::WriteJson(again) != written) {
        std::fprintf(stderr, "not a fixed point:\n%s\n", written.c_str());
        std::abort();
    }
    return 0;
}
