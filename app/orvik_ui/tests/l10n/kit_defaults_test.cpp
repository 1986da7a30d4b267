// The kit's default texts: matched exactly, translated only under the Swahili catalogue.
#include "orvik_ui/foundation/localization.hpp"

#include "l10n/l10n_catalogues.hpp"

#include <gtest/gtest.h>

using orvik_ui::foundation::OrvikLocalizations;
using orvik_ui::foundation::OrvikUiDefaults;

namespace {

TEST(KitDefaults, ExactMatchUnderSwahiliOnly) {
    const OrvikLocalizations& english = englishCatalogue();
    const OrvikLocalizations& swahili = swahiliCatalogue();
    struct Case {
        const char* text;
        const char* swahili;  // null: comes back as passed
    };
    const Case cases[] = {
        {"Nothing in this window.", "Hakuna kitu katika kipindi hiki."},
        {"Nothing to show.", "Hakuna cha kuonyesha."},
        {"Nothing outstanding.", "Hakuna kinachodaiwa."},
        {"Pick a date", "Chagua tarehe"},
        {"Pick a date range", "Chagua kipindi cha tarehe"},
        {"Weight labels and loyalty cards too", "Pia lebo za uzito na kadi za uaminifu"},
        {"Scan barcode", "Changanua msimbo pau"},
        {"Add", "Ongeza"},
        {"pick a date", nullptr},
        {"Pick a date ", nullptr},
        {"Nothing to show", nullptr},
        {"Pick a day", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(OrvikUiDefaults::uiDefault(english, text), text) << c.text;
        EXPECT_EQ(OrvikUiDefaults::uiDefault(swahili, text), c.swahili ? QString::fromUtf8(c.swahili) : text) << c.text;
    }
}

}  // namespace
