/*
 * Checks the mapping between C++ structs and JSON text in both directions. A struct lists its
 * fields once in VisitFields, and that list drives WriteJson, ReadJson and ReadJsonMember. Most
 * tests start from Filled() or a default Record, read some text and compare fields or the text
 * written again. Together they fix the reading rules: damaged text fails and changes nothing,
 * while a missing, unknown or ill-fitting member is passed over and the rest is still read.
 */
#include "engine/io/JsonRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include <nlohmann/json.hpp>

namespace {

// The numbers have gaps, so a written 7 shows that the enum's value is stored and not its
// position.
enum class Kind : int { None = 0, Icon = 3, Video = 7 };

// Smallest possible record, used as an array element and as a nested member.
struct Entry {
    bool isUnlocked = false;
    template <class V>
    void VisitFields(V& v) {
        v("isUnlocked", isUnlocked);
    }
};

// Holds one field for each supported kind. The defaults matter: several tests expect
// GraphicsQuality to be 2 or Flag to be false when nothing was read.
struct Record {
    float MusicVolume = 1;
    int GraphicsQuality = 2;
    bool Flag = false;
    int64_t Big = 0;
    uint8_t Small = 0;
    double Precise = 0;
    Kind Type = Kind::None;
    std::string Name;
    std::vector<Entry> PlayersData;
    std::vector<int> Numbers;
    std::optional<std::string> hashOfSaveData;
    // The order of these calls is the order of members in the written text, and each name is
    // matched exactly when reading. A field left out here would be neither written nor read.
    template <class V>
    void VisitFields(V& v) {
        v("MusicVolume", MusicVolume);
        v("GraphicsQuality", GraphicsQuality);
        v("Flag", Flag);
        v("Big", Big);
        v("Small", Small);
        v("Precise", Precise);
        v("Type", Type);
        v("Name", Name);
        v("PlayersData", PlayersData);
        v("Numbers", Numbers);
        v("hashOfSaveData", hashOfSaveData);
    }
};

// Covers what Record lacks: a record directly inside a record, and arrays of arrays.
struct Outer {
    Entry Inner;
    std::vector<std::vector<int>> Grid;
    template <class V>
    void VisitFields(V& v) {
        v("Inner", Inner);
        v("Grid", Grid);
    }
};

// Every field of the record differs from its default, so one that is lost on the way shows up.
// Several values sit at a limit, such as the lowest int64_t and 255 for a byte, and the name needs
// escaping.
Record Filled() {
    Record r;
    r.MusicVolume = 0.2f;
    r.GraphicsQuality = -5;
    r.Flag = true;
    r.Big = std::numeric_limits<int64_t>::min();
    r.Small = 255;
    r.Precise = 0.1;
    r.Type = Kind::Video;
    r.Name = "Héros \"one\"\n\\";
    r.PlayersData = {{true}, {false}};
    r.Numbers = {1, 2, 3};
    r.hashOfSaveData = "abc";
    return r;
}

TEST(JsonRecord, WritesPrettyTextInFieldOrder) {
    // Numbers use their shortest exact text: the float 0.2f gives 0.2, not the longer digits it
    // has as a double. The accented letter stays as UTF-8, and only quotes, backslashes and
    // control characters are escaped.
    const std::string expected = R"({
    "MusicVolume": 0.2,
    "GraphicsQuality": -5,
    "Flag": true,
    "Big": -9223372036854775808,
    "Small": 255,
    "Precise": 0.1,
    "Type": 7,
    "Name": "Héros \"one\"\n\\",
    "PlayersData": [
        {
            "isUnlocked": true
        },
        {
            "isUnlocked": false
        }
    ],
    "Numbers": [
        1,
        2,
        3
    ],
    "hashOfSaveData": "abc"
})";
    EXPECT_EQ(Engine::WriteJson(Filled()), expected);
}

TEST(JsonRecord, EmptyContainersAndOptionalAreCompact) {
    Record r;
    const std::string text = Engine::WriteJson(r);
    // A whole number in a float field keeps a ".0", so the text still shows it as a float.
    EXPECT_NE(text.find("\"MusicVolume\": 1.0,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"PlayersData\": [],"), std::string::npos) << text;
    // The empty optional is left out entirely, which makes Numbers the last member, with no comma
    // after it.
    EXPECT_NE(text.find("\"Numbers\": []\n}"), std::string::npos) << text;
    EXPECT_EQ(text.find("hashOfSaveData"), std::string::npos) << text;
}

TEST(JsonRecord, OutputIsStableAcrossWritesAndRoundTrips) {
    const std::string first = Engine::WriteJson(Filled());
    EXPECT_EQ(Engine::WriteJson(Filled()), first);
    Record read;
    ASSERT_TRUE(Engine::ReadJson(first, read));
    EXPECT_EQ(Engine::WriteJson(read), first);
}

TEST(JsonRecord, RoundTripsEveryFieldType) {
    Record read;
    // Four old elements are waiting where three will be read; a reader that appended or overwrote
    // only the first three would leave a 9 behind.
    read.Numbers = {9, 9, 9, 9};
    ASSERT_TRUE(Engine::ReadJson(Engine::WriteJson(Filled()), read));
    const Record want = Filled();
    EXPECT_EQ(read.MusicVolume, want.MusicVolume);
    EXPECT_EQ(read.GraphicsQuality, want.GraphicsQuality);
    EXPECT_EQ(read.Flag, want.Flag);
    EXPECT_EQ(read.Big, want.Big);
    EXPECT_EQ(read.Small, want.Small);
    EXPECT_EQ(read.Precise, want.Precise);
    EXPECT_EQ(read.Type, want.Type);
    EXPECT_EQ(read.Name, want.Name);
    ASSERT_EQ(read.PlayersData.size(), 2u);
    EXPECT_TRUE(read.PlayersData[0].isUnlocked);
    EXPECT_FALSE(read.PlayersData[1].isUnlocked);
    EXPECT_EQ(read.Numbers, want.Numbers);
    EXPECT_EQ(read.hashOfSaveData, want.hashOfSaveData);
}

// Floats whose shortest text, read through a double, would round to the wrong float.
TEST(JsonRecord, FloatsReadBackBitForBit) {
    // Covers both ends of the float range, the smallest denormal and negative zero. 16777217 is
    // 2^24 + 1, which a float cannot hold, so the value under test is already 16777216.
    const float values[] = {7.038531e-26f,
                            -7.038531e-26f,
                            0.1f,
                            1.0f / 3.0f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            16777217.0f,
                            -0.0f};
    for (float value : values) {
        Record r;
        r.MusicVolume = value;
        Record read;
        // A value outside the list, so a member that was silently skipped cannot pass for a
        // correct read.
        read.MusicVolume = 42;
        ASSERT_TRUE(Engine::ReadJson(Engine::WriteJson(r), read));
        // Compares bits because -0.0f == 0.0f is true and would hide a lost sign.
        EXPECT_EQ(std::memcmp(&read.MusicVolume, &value, sizeof value), 0)
            << value << " read back as " << read.MusicVolume;
    }
}

TEST(JsonRecord, MissingMembersKeepTheirValues) {
    Record r = Filled();
    ASSERT_TRUE(Engine::ReadJson(R"({"GraphicsQuality": 4})", r));
    EXPECT_EQ(r.GraphicsQuality, 4);
    EXPECT_EQ(r.MusicVolume, 0.2f);
    EXPECT_EQ(r.Name, Filled().Name);
    EXPECT_EQ(r.PlayersData.size(), 2u);
    // An absent member leaves the optional as it is; only an explicit null empties it.
    EXPECT_EQ(r.hashOfSaveData, "abc");
}

TEST(JsonRecord, NestedRecordsKeepFieldsTheirMembersLack) {
    Outer o;
    o.Inner.isUnlocked = true;
    // The nested object is read into the existing Inner, so a field it does not mention keeps its
    // value. The empty middle row of Grid must survive as an empty row.
    ASSERT_TRUE(Engine::ReadJson(R"({"Inner": {"other": 1}, "Grid": [[1, 2], [], [3]]})", o));
    EXPECT_TRUE(o.Inner.isUnlocked);
    EXPECT_EQ(o.Grid, (std::vector<std::vector<int>>{{1, 2}, {}, {3}}));
}

TEST(JsonRecord, UnknownMembersAreIgnored) {
    Record r;
    ASSERT_TRUE(Engine::ReadJson(R"({"Extra": [1, {"x": null}], "Coins": 5, "Flag": true})", r));
    EXPECT_TRUE(r.Flag);
    // Unknown members are not remembered, so writing the record again drops them.
    EXPECT_EQ(Engine::WriteJson(r).find("Extra"), std::string::npos);
}

TEST(JsonRecord, MemberNamesAreCaseSensitive) {
    Record r;
    ASSERT_TRUE(
        Engine::ReadJson(R"({"graphicsquality": 9, "GRAPHICSQUALITY": 8, "flag": true})", r));
    // A name in another case counts as unknown, so both fields still hold their defaults.
    EXPECT_EQ(r.GraphicsQuality, 2);
    EXPECT_FALSE(r.Flag);
}

// A member of the wrong kind keeps the field's value instead of wrapping or truncating it.
TEST(JsonRecord, MembersThatDoNotFitKeepTheField) {
    struct Case {
        const char* json;
    };
    // Plain casts would turn several of these into plausible wrong values: 2.5 into 2, 4294967296
    // (2^32) into 0 in a 32-bit int, and for the byte 256 into 0 and -1 into 255.
    // 9223372036854775808 is 2^63, one more than int64_t can hold, and 1e300 is beyond a float.
    const Case cases[] = {
        {R"({"GraphicsQuality": "3"})"},
        {R"({"GraphicsQuality": 2.5})"},
        {R"({"GraphicsQuality": 4294967296})"},
        {R"({"Small": 256})"},
        {R"({"Small": -1})"},
        {R"({"Flag": 1})"},
        {R"({"MusicVolume": 1e300})"},
        {R"({"MusicVolume": "0.5"})"},
        {R"({"Name": 12})"},
        {R"({"PlayersData": {"isUnlocked": true}})"},
        {R"({"Big": 9223372036854775808})"},
        {R"({"MusicVolume": null})"},
    };
    for (const Case& c : cases) {
        Record r = Filled();
        // Reading still succeeds: a member that does not fit is no reason to reject the whole
        // text.
        ASSERT_TRUE(Engine::ReadJson(c.json, r)) << c.json;
        EXPECT_EQ(Engine::WriteJson(r), Engine::WriteJson(Filled())) << c.json;
    }
}

// One member set by name, as a tool edits a single setting: only that field changes, and a
// value that does not fit is reported rather than dropped.
TEST(JsonRecord, OneMemberIsReadByName) {
    using Engine::MemberRead;
    struct Case {
        const char* name;
        const char* value;
        MemberRead outcome;
        const char* changedMember;  // the member whose text differs afterwards; null for none
    };
    // The null row counts as Read because it empties the optional. A name in the wrong case is
    // UnknownMember, whereas a known name with an unusable value is WrongKind.
    const Case cases[] = {
        {"GraphicsQuality", "4", MemberRead::Read, "GraphicsQuality"},
        {"PlayersData", R"([{"isUnlocked": true}])", MemberRead::Read, "PlayersData"},
        {"hashOfSaveData", "null", MemberRead::Read, "hashOfSaveData"},
        {"Small", "256", MemberRead::WrongKind, nullptr},
        {"Flag", "\"yes\"", MemberRead::WrongKind, nullptr},
        {"Name", "[]", MemberRead::WrongKind, nullptr},
        {"graphicsquality", "4", MemberRead::UnknownMember, nullptr},
        {"Coins", "4", MemberRead::UnknownMember, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::JsonDocument value;
        ASSERT_TRUE(value.Parse(c.value));
        Record r = Filled();
        EXPECT_EQ(Engine::ReadJsonMember(r, c.name, value.Root()), c.outcome);
        nlohmann::json before = nlohmann::json::parse(Engine::WriteJson(Filled()));
        nlohmann::json after = nlohmann::json::parse(Engine::WriteJson(r));
        // The changed member must differ, and is then removed from both sides so that the rest can
        // be compared as a whole. The null fallback of value() is needed for hashOfSaveData, which
        // is absent from the text once emptied.
        if (c.changedMember) {
            EXPECT_NE(before.value(c.changedMember, nlohmann::json()),
                      after.value(c.changedMember, nlohmann::json()));
            before.erase(c.changedMember);
            after.erase(c.changedMember);
        }
        EXPECT_EQ(before, after) << "no other member changes";
    }
    // The loop only proves that something changed, so one case also checks the value that arrived.
    Record r = Filled();
    Engine::JsonDocument four;
    ASSERT_TRUE(four.Parse("4"));
    ASSERT_EQ(Engine::ReadJsonMember(r, "GraphicsQuality", four.Root()), MemberRead::Read);
    EXPECT_EQ(r.GraphicsQuality, 4);
}

TEST(JsonRecord, IntegralNumbersFitIntegerFields) {
    Record r;
    // 3.0 has no fraction and is accepted for an int, unlike 2.5; a float field takes a plain 1.
    ASSERT_TRUE(Engine::ReadJson(R"({"GraphicsQuality": 3.0, "Small": 7, "MusicVolume": 1})", r));
    EXPECT_EQ(r.GraphicsQuality, 3);
    EXPECT_EQ(r.Small, 7);
    EXPECT_EQ(r.MusicVolume, 1.0f);
}

TEST(JsonRecord, ArrayElementsOfTheWrongKindBecomeDefaults) {
    Record r;
    ASSERT_TRUE(Engine::ReadJson(
        R"({"Numbers": [1, "x", 3], "PlayersData": [5, {"isUnlocked": true}]})", r));
    // An unusable element becomes a default instead of being dropped, so the elements after it
    // keep their index: 3 stays at position 2.
    EXPECT_EQ(r.Numbers, (std::vector<int>{1, 0, 3}));
    ASSERT_EQ(r.PlayersData.size(), 2u);
    EXPECT_FALSE(r.PlayersData[0].isUnlocked);
    EXPECT_TRUE(r.PlayersData[1].isUnlocked);
}

TEST(JsonRecord, OptionalMembers) {
    Record r;
    ASSERT_TRUE(Engine::ReadJson(R"({})", r));
    EXPECT_FALSE(r.hashOfSaveData.has_value());
    // The steps build on the same record: "" sets a value, 5 does not fit and keeps it, and null
    // finally clears it.
    ASSERT_TRUE(Engine::ReadJson(R"({"hashOfSaveData": ""})", r));
    EXPECT_EQ(r.hashOfSaveData, "");
    ASSERT_TRUE(Engine::ReadJson(R"({"hashOfSaveData": 5})", r));
    EXPECT_EQ(r.hashOfSaveData, "");
    ASSERT_TRUE(Engine::ReadJson(R"({"hashOfSaveData": null})", r));
    EXPECT_FALSE(r.hashOfSaveData.has_value());
}

TEST(JsonRecord, StringsAreEscapedAndKeptValid) {
    Record r;
    // The explicit 7 counts bytes: a, 0x01, z, tab, the invalid 0xff, and the two bytes of one
    // accented letter.
    r.Name = std::string("a\x01z\t\xff\xc3\xa9", 7);
    const std::string text = Engine::WriteJson(r);
    EXPECT_NE(text.find(R"("Name": "a\u0001z\t)"
                        "\xEF\xBF\xBD\xC3\xA9\""),
              std::string::npos)
        << text;
    Record read;
    ASSERT_TRUE(Engine::ReadJson(text, read));
    // The replacement is permanent: the name read back holds U+FFFD, not the original 0xff.
    EXPECT_EQ(read.Name, "a\x01z\t\xEF\xBF\xBD\xC3\xA9");
}

TEST(JsonRecord, TextThatIsNotAnObjectIsReportedAndChangesNothing) {
    // Some of these are valid JSON but not objects, such as 5 and null. The last is a complete
    // object followed by extra text, which also fails.
    const char* texts[] = {"", "not json", "{\"Flag\": true", "[1, 2]", "5", "null", "{\"a\":1} x"};
    for (const char* text : texts) {
        Record r = Filled();
        std::string error;
        EXPECT_FALSE(Engine::ReadJson(text, r, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(Engine::WriteJson(r), Engine::WriteJson(Filled())) << text;
        // The error argument may be left out, and the result must be the same.
        EXPECT_FALSE(Engine::ReadJson(text, r)) << "without an error text: " << text;
    }
}

TEST(JsonRecord, DeepNestingIsRejectedOrReadWithoutCrashing) {
    // The 100000 nested arrays belong to an unknown member, so they must be passed over and the
    // read must succeed. A reader that used one stack frame per level could run out of stack here.
    const std::string deep = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    Record r;
    EXPECT_TRUE(Engine::ReadJson(deep, r));
}

}  // namespace
