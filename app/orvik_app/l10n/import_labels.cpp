#include "l10n/import_labels.hpp"

namespace orvik_app::l10n {

namespace {

// Import target field labels and descriptions, and the effect labels of the import review.
constexpr LabelRow kImportFieldRows[] = {
    {"Address", "Anwani"},
    {"Adjustment date.", "Tarehe ya marekebisho."},
    {"Amount already paid.", "Kiasi kilicholipwa tayari."},
    {"Balance", "Salio"},
    {"Billing address", "Anwani ya bili"},
    {"Billing address text.", "Maandishi ya anwani ya bili."},
    {"Category", "Kundi"},
    {"Contact", "Mawasiliano"},
    {"Cost for valuation.", "Gharama ya kukadiria thamani."},
    {"Credit limit", "Kikomo cha mkopo"},
    {"Customer", "Mteja"},
    {"Customer credit limit.", "Kikomo cha mkopo wa mteja."},
    {"Customer name.", "Jina la mteja."},
    {"Date", "Tarehe"},
    {"Default purchase cost.", "Gharama msingi ya ununuzi."},
    {"Default sale price.", "Bei msingi ya mauzo."},
    {"Default selling unit.", "Kipimo msingi cha mauzo."},
    {"Description", "Maelezo"},
    {"Email", "Barua pepe"},
    {"Existing customer name, email, or ID.", "Jina, barua pepe, au kitambulisho cha mteja aliyepo."},
    {"Existing product SKU.", "SKU ya bidhaa iliyopo."},
    {"Existing product SKU. Optional when a total is mapped for migration orders.",
     "SKU ya bidhaa iliyopo. Si lazima ikiwa jumla imechaguliwa kwa oda zinazohamishwa."},
    {"Existing supplier name, email, or ID.", "Jina, barua pepe, au kitambulisho cha msambazaji aliyepo."},
    {"Expected date", "Tarehe inayotarajiwa"},
    {"Expected receipt date.", "Tarehe inayotarajiwa ya kupokea."},
    {"Initial stock quantity.", "Kiasi cha awali cha bidhaa."},
    {"Line description.", "Maelezo ya kipengele."},
    {"Location", "Eneo"},
    {"Longer item details.", "Maelezo marefu ya bidhaa."},
    {"Low stock threshold.", "Kikomo cha stoku pungufu."},
    {"Movement note.", "Dokezo la uhamishaji."},
    {"Name", "Jina"},
    {"Note", "Maelezo"},
    {"On hand", "Iliyopo"},
    {"Opening balance.", "Salio la kuanzia."},
    {"Opening supplier balance.", "Salio la kuanzia la msambazaji."},
    {"Order date.", "Tarehe ya oda."},
    {"Order notes.", "Maelezo ya oda."},
    {"Order number", "Namba ya oda"},
    {"Order or line total used when no item can be matched.",
     "Jumla ya oda au kipengele inayotumika ikiwa hakuna bidhaa inayolingana."},
    {"Ordered quantity. Defaults to 1 for migration total rows.",
     "Kiasi kilichoagizwa. Kwa mistari ya jumla inayohamishwa, kiasi msingi ni 1."},
    {"Outstanding", "Iliyobaki"},
    {"Paid", "Imelipwa"},
    {"Payment terms.", "Masharti ya malipo."},
    {"Phone", "Simu"},
    {"Primary contact person.", "Mtu mkuu wa mawasiliano."},
    {"Primary email address.", "Anwani kuu ya barua pepe."},
    {"Primary phone number.", "Namba kuu ya simu."},
    {"Product category.", "Kundi la bidhaa."},
    {"Product display name.", "Jina linaloonyeshwa la bidhaa."},
    {"Purchase cost per unit.", "Gharama ya ununuzi kwa kipimo."},
    {"Purchase order number.", "Namba ya oda ya manunuzi."},
    {"Quantity", "Idadi"},
    {"Quantity already received.", "Kiasi kilichopokelewa tayari."},
    {"Quantity to adjust. Negative values follow the inventory stock policy.",
     "Kiasi cha kurekebisha. Kiasi hasi kinafuata sera ya stoku."},
    {"Received", "Imepokelewa"},
    {"Remarks", "Maelezo"},
    {"Reorder point", "Kiwango cha kuagiza tena"},
    {"SKU", "SKU"},
    {"Sale price per unit.", "Bei ya mauzo kwa kipimo."},
    {"Sales order number.", "Namba ya oda ya mauzo."},
    {"Sales rep", "Mwakilishi wa mauzo"},
    {"Sales representative.", "Mwakilishi wa mauzo."},
    {"Status", "Hali"},
    {"Stock location.", "Eneo la stoku."},
    {"Supplier", "Msambazaji"},
    {"Supplier address.", "Anwani ya msambazaji."},
    {"Supplier name.", "Jina la msambazaji."},
    {"Terms", "Masharti"},
    {"Total", "Jumla"},
    {"Unique product code.", "Msimbo wa kipekee wa bidhaa."},
    {"Unit", "Kipimo"},
    {"Unit cost", "Gharama kwa kipimo"},
    {"Unit price", "Bei kwa kipimo"},
    {"customers", "wateja"},
    {"customers created", "wateja walioundwa"},
    {"draft, open, fulfilled, or cancelled.", "Tumia draft, open, fulfilled, au cancelled."},
    {"draft, sent, partial, received, or cancelled.", "Tumia draft, sent, partial, received, au cancelled."},
    {"new purchase orders", "oda mpya za manunuzi"},
    {"new sales orders", "oda mpya za mauzo"},
    {"placeholder products created", "bidhaa za muda zilizoundwa"},
    {"products", "bidhaa"},
    {"stock movements", "miamala ya stoku"},
    {"suppliers", "wasambazaji"},
    {"updated purchase orders", "oda za manunuzi zilizosasishwa"},
    {"updated sales orders", "oda za mauzo zilizosasishwa"},
};

const LabelTable& importFieldLabelTable() {
    static const LabelTable table(kImportFieldRows);
    return table;
}

}  // namespace

QString importFieldLabel(const orvik_ui::foundation::OrvikLocalizations& catalogue, const QString& text) {
    if (!catalogue.isSwahili()) return text;
    const QString* swahili = importFieldLabelTable().find(text);
    return swahili ? *swahili : text;
}

std::span<const LabelRow> importFieldLabelRows() { return kImportFieldRows; }

}  // namespace orvik_app::l10n
