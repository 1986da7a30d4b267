#include "l10n/settings_labels.hpp"

namespace orvik_app::l10n {

namespace {

// Settings tab titles, subtitles and descriptions, printer link states and till shortcut kinds.
constexpr LabelRow kSettingsRows[] = {
    {"Templates", "Violezo"},
    {"Sales & POS", "Mauzo na POS"},
    {"Inventory & tax", "Stoku na kodi"},
    {"Team & access", "Timu na ruhusa"},
    {"Approvals", "Idhini"},
    {"Approval rules", "Kanuni za idhini"},
    {"Admin rules and publication proposals.", "Kanuni za msimamizi na mapendekezo ya kuchapisha."},
    {"Device & hardware", "Kifaa na vifaa"},
    {"Backup & restore", "Nakala na urejeshaji"},
    {"Cloud & updates", "Wingu na masasisho"},
    {"Brand & defaults", "Utambulisho na chaguo msingi"},
    {"Documents & receipts", "Nyaraka na risiti"},
    {"Till & receipts", "Kaunta na risiti"},
    {"Stock & tax", "Bidhaa na kodi"},
    {"People & access", "Watu na ruhusa"},
    {"Printers & device", "Printa na kifaa"},
    {"Local .oqz copies", "Nakala za ndani za .oqz"},
    {"Save a copy of my shop", "Hifadhi nakala ya duka langu"},
    {"Sync & updates", "Usawazishaji na masasisho"},
    {"Company identity, appearance, document numbering, and everyday defaults.",
     "Utambulisho wa kampuni, mwonekano, namba za nyaraka, na chaguo msingi za kila siku."},
    {"How invoices, quotes, orders and receipts look, previewed as they print.",
     "Mwonekano wa ankara, makadirio, oda na risiti kama zitakavyochapishwa."},
    {"Till behavior, payment methods, loyalty, discounts, modifiers, and receipts.",
     "Mipangilio ya kaunta, njia za malipo, uaminifu, punguzo, virekebishi na risiti."},
    {"Stock rules, tax codes, tax calculation, and filing details.",
     "Kanuni za stoku, misimbo ya kodi, hesabu za kodi, na taarifa za uwasilishaji."},
    {"Roles and access for everyone who uses this workspace.",
     "Majukumu na ruhusa za kila anayetumia eneo hili la kazi."},
    {"Printers, cash drawer, barcode scale, and preferences for this device.",
     "Printa, droo ya fedha, mizani ya msimbo pau, na mapendeleo ya kifaa hiki."},
    {"Keep a copy of this workspace on this device, and put one back.",
     "Hifadhi nakala ya eneo hili la kazi kwenye kifaa hiki, na uirejeshe."},
    {"See what is safely synced and keep this device current.",
     "Angalia kilichosawazishwa salama na usasishe kifaa hiki."},
    {"Not configured", "Haijawekwa"},
    {"Checking…", "Inakagua…"},
    {"Unreachable", "Haipatikani"},
    {"Connected", "Imeunganishwa"},
    {"Business", "Biashara"},
    {"Product", "Bidhaa"},
    {"Category", "Kundi"},
    {"Discount", "Punguzo"},
};

const LabelTable& settingsLabelTable() {
    static const LabelTable table(kSettingsRows);
    return table;
}

}  // namespace

QString settingsLabel(const orvik_ui::foundation::OrvikLocalizations& catalogue, const QString& text) {
    if (!catalogue.isSwahili()) return text;
    const QString* swahili = settingsLabelTable().find(text);
    return swahili ? *swahili : text;
}

std::span<const LabelRow> settingsLabelRows() { return kSettingsRows; }

}  // namespace orvik_app::l10n
