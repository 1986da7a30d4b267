#include "l10n/access_labels.hpp"

namespace orvik_app::l10n {

namespace {

// Role, access area and action names and descriptions. Keys are lower case.
constexpr LabelRow kAccessRows[] = {
    {"administrator", "Msimamizi"},
    {"apply discounts", "Tumia punguzo"},
    {"approve credit over the limit", "Idhinisha mkopo unaozidi kikomo"},
    {"audit log", "Kumbukumbu ya ukaguzi"},
    {"cloud dashboard", "Dashibodi ya wingu"},
    {"cloud sync", "Usawazishaji wa wingu"},
    {"customers", "Wateja"},
    {"expenses", "Matumizi"},
    {"full workspace access", "Ufikiaji kamili wa eneo la kazi"},
    {"handle online orders", "Shughulikia oda za mtandaoni"},
    {"home", "Mwanzo"},
    {"import, export and backup", "Ingiza, hamisha na hifadhi nakala rudufu"},
    {"inventory", "Stoku"},
    {"kitchen", "Jikoni"},
    {"kitchen display", "Skrini ya jikoni"},
    {"kitchen display only", "Skrini ya jikoni pekee"},
    {"lan terminals", "Vituo vya LAN"},
    {"manage all parked tickets", "Simamia tiketi zote zilizohifadhiwa kwa muda"},
    {"manage buying lists", "Simamia orodha za ununuzi"},
    {"manage drawer cash", "Simamia fedha za droo"},
    {"manage expense categories", "Simamia makundi ya matumizi"},
    {"manager", "Msimamizi"},
    {"open and close shifts", "Fungua na ufunge zamu"},
    {"open drawer without sale", "Fungua droo bila mauzo"},
    {"owner", "Mmiliki"},
    {"point of sale", "Kaunta ya mauzo"},
    {"point of sale only", "Kaunta pekee"},
    {"purchasing", "Ununuzi"},
    {"read-only across the workspace", "Kusoma pekee katika eneo lote la kazi"},
    {"receive purchase orders", "Pokea maagizo ya ununuzi"},
    {"record back-office expenses", "Rekodi matumizi ya ofisini"},
    {"record expense payments", "Rekodi malipo ya matumizi"},
    {"record expenses at pos", "Rekodi matumizi kwenye POS"},
    {"refund sales", "Rejesha fedha za mauzo"},
    {"reports", "Ripoti"},
    {"request stock", "Omba bidhaa"},
    {"restaurant", "Mgahawa"},
    {"reverse expenses", "Batilisha matumizi"},
    {"review pos approvals", "Pitia idhini za POS"},
    {"runs daily operations", "Huendesha shughuli za kila siku"},
    {"sales", "Mauzo"},
    {"sell on credit", "Uza kwa mkopo"},
    {"set credit limits", "Weka vikomo vya mkopo"},
    {"settings", "Mipangilio"},
    {"stock and purchasing", "Stoku na ununuzi"},
    {"submit shift stock reports", "Wasilisha ripoti za stoku za zamu"},
    {"suppliers", "Wasambazaji"},
    {"table service", "Huduma ya mezani"},
    {"users and roles", "Watumiaji na majukumu"},
    {"view business expenses", "Angalia matumizi ya biashara"},
    {"view expense reports", "Angalia ripoti za matumizi"},
    {"view shift reports", "Angalia ripoti za zamu"},
    {"viewer", "Mtazamaji"},
    {"void parked tickets", "Batilisha tiketi zilizohifadhiwa kwa muda"},
    {"accept or reject orders from the online shop, mark them ready, hand them to a rider, and switch taking orders on "
     "or off.",
     "Kubali au kataa oda kutoka duka la mtandaoni, ziweke tayari, mkabidhi mpeleka oda, na washa au zima upokeaji wa "
     "oda."},
    {"apply preset or custom discounts to a sale.", "Tumia punguzo lililowekwa au maalumu kwenye mauzo."},
    {"approve or deny live refund and ticket-void requests.",
     "Idhinisha au kataa maombi ya papo hapo ya marejesho ya fedha na kubatilisha tiketi."},
    {"assign or reassign tickets owned by another employee.",
     "Kabidhi au kabidhi upya tiketi zinazomilikiwa na mfanyakazi mwingine."},
    {"browse expenses within your authorized locations.", "Angalia matumizi ndani ya maeneo uliyoruhusiwa."},
    {"business expense recording and payment history. choose the allowed expense actions separately.",
     "Kurekodi matumizi ya biashara na historia ya malipo. Chagua vitendo vya matumizi vinavyoruhusiwa kando."},
    {"cancel an unpaid parked ticket.", "Ghairi tiketi iliyohifadhiwa kwa muda ambayo haijalipwa."},
    {"change how much a customer may owe on account. raising a limit lets more be sold on credit.",
     "Badilisha kiasi ambacho mteja anaweza kudaiwa. Kuongeza kikomo kunaruhusu kuuza zaidi kwa mkopo."},
    {"company, pos, hardware and workspace configuration.", "Usanidi wa kampuni, POS, vifaa na eneo la kazi."},
    {"correct posted expenses or payments with an audited reason.",
     "Sahihisha matumizi au malipo yaliyorekodiwa kwa sababu inayohifadhiwa kwenye ukaguzi."},
    {"count and report stock without posting inventory adjustments.",
     "Hesabu na uripoti stoku bila kurekodi marekebisho ya stoku."},
    {"create an expense. paying it also requires record expense payments.",
     "Tengeneza matumizi. Kuyalipa pia kunahitaji ruhusa ya Kurekodi malipo ya matumizi."},
    {"create and submit your own buying lists without placing purchase orders.",
     "Tengeneza na uwasilishe orodha zako za ununuzi bila kuweka maagizo ya ununuzi."},
    {"create or archive categories without removing expense history.",
     "Tengeneza au hifadhi makundi kwenye kumbukumbu bila kuondoa historia ya matumizi."},
    {"customer records and contact details.", "Rekodi za wateja na taarifa za mawasiliano."},
    {"dashboards, reports, statements, aging and tax returns.",
     "Dashibodi, ripoti, taarifa, umri wa madeni na matamko ya kodi."},
    {"floor plan, tables, reservations and restaurant bills.",
     "Mpangilio wa sakafu, meza, nafasi zilizohifadhiwa na bili za mgahawa."},
    {"host or connect tills, tablets and kitchen displays.",
     "Hudumia au unganisha kaunta, tableti na skrini za jikoni."},
    {"kick the cash drawer without recording a sale.", "Fungua droo ya fedha bila kurekodi mauzo."},
    {"kitchen tickets and preparation status.", "Tiketi za jikoni na hali ya maandalizi."},
    {"move, restore and back up workspace data.", "Hamisha, rejesha na hifadhi nakala rudufu ya data ya eneo la kazi."},
    {"orders, quotes, invoices, payments, shipments and returns.",
     "Maagizo, nukuu, ankara, malipo, usafirishaji na marejesho."},
    {"pay existing expenses from permitted business accounts.",
     "Lipa matumizi yaliyopo kutoka akaunti za biashara zinazoruhusiwa."},
    {"products, stock, locations, counts and adjustments.", "Bidhaa, stoku, maeneo, hesabu na marekebisho."},
    {"purchase orders, receiving, returns and supplier payments.",
     "Maagizo ya ununuzi, mapokezi, marejesho na malipo ya wasambazaji."},
    {"record cash paid into or out of an open shift.",
     "Rekodi fedha taslimu zilizoingizwa au kutolewa kwenye zamu iliyo wazi."},
    {"record delivered items against purchase orders.", "Rekodi bidhaa zilizowasilishwa dhidi ya maagizo ya ununuzi."},
    {"record your own expenses when the pos expense setting is enabled. does not grant access to other employees’ "
     "expenses.",
     "Rekodi matumizi yako mwenyewe ikiwa mpangilio wa matumizi wa POS umewashwa. Haitoi ufikiaji wa matumizi ya "
     "wafanyakazi wengine."},
    {"return goods or money from a completed till sale.",
     "Rejesha bidhaa au fedha kutoka mauzo yaliyokamilika kwenye kaunta."},
    {"review changes made in this workspace.", "Pitia mabadiliko yaliyofanywa kwenye eneo hili la kazi."},
    {"review requests and assign suppliers. creating purchase orders also requires purchasing access.",
     "Pitia maombi na ukabidhi wasambazaji. Kutengeneza maagizo ya ununuzi kunahitaji pia ufikiaji wa ununuzi."},
    {"see expected drawer cash and shift variance.", "Angalia fedha zinazotarajiwa kwenye droo na tofauti ya zamu."},
    {"sell, take payment, manage a till shift and print receipts.",
     "Uza, pokea malipo, simamia zamu na uchapishe risiti."},
    {"start a till shift and close it against counted cash.", "Fungua zamu na uifunge kwa fedha zilizohesabiwa."},
    {"supplier records and contact details.", "Rekodi za wasambazaji na taarifa za mawasiliano."},
    {"the business as orvik cloud sees it, read-only.", "Biashara kama Orvik Cloud inavyoiona, kusoma pekee."},
    {"the cloud connection, changes waiting to sync and sync status.",
     "Muunganisho wa wingu, mabadiliko yanayosubiri kutumwa na hali ya usawazishaji."},
    {"users, their passwords and pins, who has which role, and custom roles.",
     "Watumiaji, manenosiri na PIN zao, nani ana jukumu gani, na majukumu maalumu."},
    {"view expense totals and financial comparisons within your authorized scope.",
     "Angalia jumla za matumizi na ulinganisho wa fedha ndani ya wigo ulioruhusiwa."},
    {"workspace home and new-tab overview.", "Ukurasa wa mwanzo wa eneo la kazi na muhtasari wa kichupo kipya."},
};

const LabelTable& accessLabelTable() {
    static const LabelTable table(kAccessRows);
    return table;
}

}  // namespace

QString accessLabel(const orvik_ui::foundation::OrvikLocalizations& catalogue, const QString& text) {
    if (!catalogue.isSwahili()) return text;
    const QString* swahili = accessLabelTable().find(text.toLower());
    return swahili ? *swahili : text;
}

QString localizedLabelFor(const RoleLookup& roles, const QString& roleId,
                          const orvik_ui::foundation::OrvikLocalizations& catalogue) {
    const std::optional<RoleLabelSource> role = roles ? roles(roleId) : std::nullopt;
    if (!role) return roleId;
    return role->builtIn ? accessLabel(catalogue, role->name) : role->name;
}

std::span<const LabelRow> accessLabelRows() { return kAccessRows; }

}  // namespace orvik_app::l10n
