#include "apps/product-server/FormBody.h"

#include <gtest/gtest.h>

namespace ProductServer {
namespace {

struct Case {
    const char* name;
    std::string body;
    FormError error;
    std::vector<std::pair<std::string, std::string>> expected;  // looked up by name
};

TEST(FormBody, DecodesAndBoundsFields) {
    const FormLimits limits{4, 10, 8};
    const std::vector<Case> cases = {
        {"plain",
         "ProjectId=1001&Platform=Google",
         FormError::None,
         {{"ProjectId", "1001"}, {"Platform", "Google"}}},
        {"escapes and plus",
         "Name=Sky+Pat%21&Key=%41%62",
         FormError::None,
         {{"Name", "Sky Pat!"}, {"Key", "Ab"}}},
        {"empty segments skipped", "&&a=1&&b=&", FormError::None, {{"a", "1"}, {"b", ""}}},
        {"name without value", "flag", FormError::None, {{"flag", ""}}},
        {"value keeps later equals", "a=b=c", FormError::None, {{"a", "b=c"}}},
        {"repeated name keeps the last", "a=1&a=2", FormError::None, {{"a", "2"}}},
        {"escaped separators stay data", "a=%26b%3D1", FormError::None, {{"a", "&b=1"}}},
        {"escaped zero byte", "a=x%00y", FormError::None, {{"a", std::string("x\0y", 3)}}},
        {"fields at the limit", "a=1&b=2&c=3&d=4", FormError::None, {{"d", "4"}}},
        {"one field too many", "a=1&b=2&c=3&d=4&e=5", FormError::TooManyFields, {}},
        {"value at the limit", "a=12345678", FormError::None, {{"a", "12345678"}}},
        {"value over the limit", "a=123456789", FormError::FieldTooLong, {}},
        {"escapes count decoded",
         "a=%41%41%41%41%41%41%41%41",
         FormError::None,
         {{"a", "AAAAAAAA"}}},
        {"name over the limit", "abcdefghijk=1", FormError::FieldTooLong, {}},
        {"bad hex", "a=%g1", FormError::BadEncoding, {}},
        {"cut escape at end", "a=%4", FormError::BadEncoding, {}},
        {"lone percent", "a=%", FormError::BadEncoding, {}},
        {"empty body", "", FormError::None, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = ParseFormBody(c.body, limits);
        EXPECT_EQ(result.error, c.error);
        for (const auto& [name, value] : c.expected) {
            const auto found = result.fields.Find(name);
            ASSERT_TRUE(found.has_value()) << name;
            EXPECT_EQ(*found, value);
        }
        if (c.error != FormError::None) {
            EXPECT_EQ(result.fields.Size(), 0u);
        }
    }
}

TEST(FormBody, MissingFieldIsAbsentNotEmpty) {
    const auto result = ParseFormBody("Signature=");
    ASSERT_EQ(result.error, FormError::None);
    EXPECT_EQ(result.fields.Find("ProjectId"), std::nullopt);
    EXPECT_EQ(result.fields.Find("Signature"), std::optional<std::string_view>(""));
}

}  // namespace
}  // namespace ProductServer
