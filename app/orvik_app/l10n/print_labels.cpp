#include "l10n/print_labels.hpp"

namespace orvik_app::l10n {

namespace {

// Fixed words of printed documents, statements, receipts, payment kinds and restaurant states.
// Several keys differ only in letter case and are separate rows.
constexpr LabelRow kPrintRows[] = {
    {"1–30 days late", "imechelewa siku 1–30"},
    {"31–60 days late", "imechelewa siku 31–60"},
    {"61–90 days late", "imechelewa siku 61–90"},
    {"accepted", "imekubaliwa"},
    {"Account statement", "Taarifa ya akaunti"},
    {"Back office", "Ofisi"},
    {"Balance", "Salio"},
    {"Bank", "Benki"},
    {"Bank transfer", "Uhamisho wa benki"},
    {"Bill to", "Bili kwa"},
    {"Booked", "Imehifadhiwa"},
    {"Cancelled", "Imeghairiwa"},
    {"cancelled", "imeghairiwa"},
    {"Card", "Kadi"},
    {"Card payments", "Malipo ya kadi"},
    {"Cash", "Taslimu"},
    {"Cash payments", "Malipo ya taslimu"},
    {"Change", "Chenji"},
    {"Completed", "Imekamilika"},
    {"Copy", "Nakili"},
    {"Custom", "Maalumu"},
    {"Customer", "Mteja"},
    {"Customer payment", "Malipo ya mteja"},
    {"Date", "Tarehe"},
    {"Delivery", "Usafirishaji"},
    {"DESCRIPTION", "MAELEZO"},
    {"Dine in", "Kula hapa"},
    {"Documents", "Hati"},
    {"draft", "rasimu"},
    {"Draft saved", "Rasimu imehifadhiwa"},
    {"Due date", "Tarehe ya kulipa"},
    {"Freight", "Gharama ya usafirishaji"},
    {"FROM", "KUTOKA"},
    {"Fulfilled", "Imekamilishwa"},
    {"fulfilled", "imetimizwa"},
    {"Full workspace access", "Ufikiaji kamili wa eneo la kazi"},
    {"Goods have been returned against this order.", "Bidhaa zimerudishwa kwa oda hii."},
    {"In flight", "Njiani"},
    {"Invoice", "Ankara"},
    {"Invoice history", "Historia ya ankara"},
    {"ITEM", "BIDHAA"},
    {"Lines revised", "Vipengele vimerekebishwa"},
    {"Mobile money", "Malipo ya simu"},
    {"No features", "Hakuna vipengele"},
    {"No-show", "Hajafika"},
    {"Non stocked", "Stoku haifuatiliwi"},
    {"NOTES", "MAELEZO"},
    {"Open", "Wazi"},
    {"open", "wazi"},
    {"Open invoice balance", "Salio la ankara ambazo hazijalipwa kikamilifu"},
    {"Open purchase orders", "Maagizo ya ununuzi yaliyo wazi"},
    {"Order total", "Jumla ya agizo"},
    {"Other", "Nyingine"},
    {"Out of stock", "Bidhaa imeisha"},
    {"Outstanding balances", "Salio linalodaiwa"},
    {"over 90 days late", "imechelewa zaidi ya siku 90"},
    {"overdue", "imechelewa"},
    {"Paid", "Imelipwa"},
    {"partial", "sehemu"},
    {"partially_paid", "imelipwa sehemu"},
    {"Payment history", "Historia ya malipo"},
    {"Provider", "Mtoa huduma"},
    {"Purchase order", "Agizo la ununuzi"},
    {"Purchase orders generated", "Oda za manunuzi zimeundwa"},
    {"QTY", "IDADI"},
    {"Quote total", "Jumla ya nukuu"},
    {"Receipt", "Risiti"},
    {"Received", "Imepokelewa"},
    {"Recorded manually — not provider verified", "Imerekodiwa mwenyewe — haijathibitishwa na mtoa huduma"},
    {"Reference", "Kumbukumbu"},
    {"Refund", "Marejesho"},
    {"rejected", "imekataliwa"},
    {"Reprint", "Chapisha tena"},
    {"Return to supplier", "Marejesho kwa msambazaji"},
    {"Returns credited", "Marejesho yaliyopunguzwa"},
    {"Sale", "Mauzo"},
    {"Sales order", "Agizo la mauzo"},
    {"Sales quote", "Nukuu ya mauzo"},
    {"Sales rep", "Mwakilishi wa mauzo"},
    {"Sales volume", "Kiasi cha mauzo"},
    {"Seated", "Ameketi"},
    {"sent", "imetumwa"},
    {"Served by", "Imehudumiwa na"},
    {"Service", "Huduma"},
    {"SHIP TO", "SAFIRISHA KWA"},
    {"Ship to", "Safirisha kwa"},
    {"Status", "Hali"},
    {"Stock has already left the shelf against this order.", "Bidhaa zimeshatoka kwenye stoku kwa oda hii."},
    {"Sub-total", "Jumla ndogo"},
    {"Submitted", "Imetumwa"},
    {"Subtotal", "Jumla ndogo"},
    {"Supplier", "Msambazaji"},
    {"Supplier owes you", "Unamdai msambazaji"},
    {"Supplier payment", "Malipo ya msambazaji"},
    {"Takeaway", "Kubeba"},
    {"Tax", "Kodi"},
    {"Tendered", "Kiasi kilichotolewa"},
    {"Terms", "Masharti"},
    {"That order is not in this workspace.", "Oda hiyo haipo katika eneo hili la kazi."},
    {"The customer has paid against this order.", "Mteja amelipia oda hii."},
    {"This order can no longer be reverted.", "Oda hii haiwezi kurejeshwa tena."},
    {"This order has already been dispatched.", "Oda hii imeshatumwa."},
    {"This order has been invoiced.", "Ankara imetolewa kwa oda hii."},
    {"This order was cancelled.", "Oda hii ilighairiwa."},
    {"Till", "Kaunta"},
    {"TO", "KWENDA"},
    {"TOTAL", "JUMLA"},
    {"Total", "Jumla"},
    {"Total outstanding balance", "Jumla ya salio linalodaiwa"},
    {"Total payments made", "Jumla ya malipo yaliyofanywa"},
    {"Total payments received", "Jumla ya malipo yaliyopokelewa"},
    {"Total purchases", "Jumla ya manunuzi"},
    {"Total sales", "Jumla ya mauzo"},
    {"UNIT", "KIPIMO"},
    {"Unpaid", "Haijalipwa"},
    {"unpaid", "haijalipwa"},
    {"Verification", "Uthibitishaji"},
    {"void", "imebatilishwa"},
};

const LabelTable& printLabelTable() {
    static const LabelTable table(kPrintRows);
    return table;
}

}  // namespace

QString printLabel(const orvik_ui::foundation::OrvikLocalizations& catalogue, const QString& text) {
    if (!catalogue.isSwahili()) return text;
    const QString* swahili = printLabelTable().find(text);
    return swahili ? *swahili : text;
}

std::function<QString(const QString&)> boundPrintLabel(const orvik_ui::foundation::OrvikLocalizations& catalogue) {
    // Only the language is kept, so the function does not depend on the catalogue object living on.
    if (!catalogue.isSwahili()) return [](const QString& text) { return text; };
    return [](const QString& text) {
        const QString* swahili = printLabelTable().find(text);
        return swahili ? *swahili : text;
    };
}

std::span<const LabelRow> printLabelRows() { return kPrintRows; }

}  // namespace orvik_app::l10n
