#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_store/causal_fields/manifest.hpp"
#include "orvik_store/store/error.hpp"

namespace orvik_store::causal_fields {
namespace {

using nlohmann::json;

template <class F>
void expect_manifest_refusal(F&& work, const std::string& message, const std::string& context = "") {
    try {
        work();
        ADD_FAILURE() << "no refusal: " << context;
    } catch (const store::StoreError& e) {
        EXPECT_EQ(e.kind(), store::StoreError::Kind::Replication) << context;
        EXPECT_EQ(std::string(e.what()), message) << context;
    }
}

TEST(CausalManifest, FieldsAndColumns) {
    EXPECT_EQ(fields("products"),
              (std::vector<std::string>{"brand", "description", "isActive", "manufacturerPartNumber", "name",
                                        "reorderPoint", "unitPrice"}));
    EXPECT_EQ(fields("suppliers"), (std::vector<std::string>{"contact", "name", "status"}));
    expect_manifest_refusal([] { fields("sales_orders"); }, "Unsupported causal table");
    EXPECT_EQ(columns("customers", "contact"),
              (std::vector<std::string>{"contact_name", "phone", "email", "billing_address"}));
    EXPECT_EQ(columns("suppliers", "contact"), (std::vector<std::string>{"contact", "phone", "email", "address"}));
    expect_manifest_refusal([] { columns("customers", "unitPrice"); }, "Unsupported causal field");
    EXPECT_TRUE(governed("customers"));
    EXPECT_FALSE(governed("sales_orders"));
    EXPECT_EQ(manifest()["products"]["unitPrice"], (json{{"columns", {"unitPrice"}}, {"type", "nonnegativeNumber"}}));
    EXPECT_EQ(manifest().size(), 3u);
}

TEST(CausalManifest, SnakeForms) {
    EXPECT_EQ(snake("manufacturerPartNumber"), "manufacturer_part_number");
    EXPECT_EQ(snake("ABC"), "_a_b_c");
    EXPECT_EQ(snake("name2"), "name2");
    EXPECT_EQ(snake("caf\xC3\xA9Name"), "caf\xC3\xA9_name");
}

TEST(CausalManifest, CanonicalTexts) {
    struct Case {
        const char* table;
        const char* field;
        json value;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"products", "unitPrice", 5, "5.0"},
        {"products", "unitPrice", 0, "0.0"},
        {"products", "unitPrice", -0.0, "-0.0"},
        {"products", "unitPrice", 1e16, "1e16"},
        {"products", "unitPrice", 0.1, "0.1"},
        {"products", "reorderPoint", 1.5e-7, "1.5e-7"},
        {"products", "name", " Tea ", "\" Tea \""},
        {"products", "description", "a\"b\\c\n\x01/\xC3\xA9", "\"a\\\"b\\\\c\\n\\u0001/\xC3\xA9\""},
        {"products", "isActive", false, "false"},
        {"customers", "status", "inactive", "\"inactive\""},
        {"customers", "contact", json{{"phone", "1"}, {"email", "e"}, {"contactName", "c"}, {"billingAddress", "b"}},
         R"({"billingAddress":"b","contactName":"c","email":"e","phone":"1"})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(canonical_text(canonical_value(c.table, c.field, c.value)), c.text) << c.field << c.value.dump();
    }
}

TEST(CausalManifest, Refusals) {
    struct Case {
        const char* table;
        const char* field;
        json value;
        const char* message;
    };
    const json full = {{"contactName", "c"}, {"phone", "1"}, {"email", "e"}, {"billingAddress", "b"}};
    json fifth = full;
    fifth["extra"] = "x";
    json null_email = full;
    null_email["email"] = nullptr;
    json no_phone = full;
    no_phone.erase("phone");
    const std::vector<Case> cases = {
        {"products", "unitPrice", -0.01, "Invalid nonnegative number"},
        {"products", "unitPrice", "5", "Invalid nonnegative number"},
        {"products", "name", "   ", "Name cannot be empty"},
        {"products", "name", 5, "Name cannot be empty"},
        {"products", "brand", nullptr, "Invalid string"},
        {"products", "isActive", 1, "Invalid boolean"},
        {"customers", "status", "Active", "Invalid causal value"},
        {"customers", "contact", fifth, "Contact must contain exactly every string member"},
        {"customers", "contact", null_email, "Contact must contain exactly every string member"},
        {"customers", "contact", no_phone, "Contact must contain exactly every string member"},
        {"customers", "contact", json::array(), "Contact must be a complete object"},
        {"customers", "unitPrice", 1, "Unsupported causal field"},
        {"orders", "name", "x", "Unsupported causal field"},
    };
    for (const auto& c : cases) {
        expect_manifest_refusal([&] { canonical_value(c.table, c.field, c.value); }, c.message, c.value.dump());
    }
}

TEST(CausalManifest, RowValuesAndExpansion) {
    EXPECT_EQ(row_value("products", "brand", json{{"brand", nullptr}}), "");
    EXPECT_EQ(row_value("products", "isActive", json{{"is_active", 0}}), false);
    EXPECT_EQ(row_value("products", "isActive", json{{"is_active", 1}}), true);
    EXPECT_EQ(row_value("products", "isActive", json{{"is_active", 1.0}}), false);
    EXPECT_EQ(row_value("products", "isActive", json{{"is_active", true}}), true);
    EXPECT_EQ(canonical_text(row_value("products", "unitPrice", json{{"unit_price", 3}})), "3.0");
    EXPECT_EQ(row_value("customers", "contact", json{{"contact_name", "C"}, {"phone", "1"}, {"billing_address", "B"}}),
              (json{{"contactName", "C"}, {"phone", "1"}, {"email", ""}, {"billingAddress", "B"}}));
    expect_manifest_refusal(
        [] {
            row_value("products", "reorderPoint", json{{"reorder_point", nullptr}});
        },
        "Invalid nonnegative number");
    expect_manifest_refusal([] { row_value("customers", "status", json::object()); }, "Invalid causal value");

    auto columns_set =
        expand("suppliers", "contact", json{{"contact", "C"}, {"phone", "1"}, {"email", "e"}, {"address", "A"}});
    EXPECT_EQ(columns_set,
              (std::map<std::string, json>{{"address", "A"}, {"contact", "C"}, {"email", "e"}, {"phone", "1"}}));
    auto price = expand("products", "unitPrice", 5);
    ASSERT_EQ(price.size(), 1u);
    EXPECT_TRUE(price["unit_price"].is_number_float());
}

TEST(CausalManifest, VersionFields) {
    EXPECT_EQ(version_fields("products", 1), (std::vector<std::string>{"name", "unitPrice"}));
    EXPECT_TRUE(version_fields("customers", 1).empty());
    EXPECT_EQ(version_fields("customers", 2).size(), 3u);
    expect_manifest_refusal([] { version_fields("sales_orders", 2); }, "Unsupported causal table");
    EXPECT_TRUE(version_fields("sales_orders", 1).empty());
}

}  // namespace
}  // namespace orvik_store::causal_fields
