// The catalogue's texts in both languages, typed here from the product's wording so that a
// slip in the message table or in the generator shows.

#include "orvik_ui/l10n/orvik_localizations.hpp"

#include <gtest/gtest.h>

#include <QString>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using orvik_ui::l10n::OrvikLocalizations;
using orvik_ui::l10n::OrvikLocalizationsEn;
using orvik_ui::l10n::OrvikLocalizationsSw;

struct FixedCase {
    const char* key;
    const char* english;
    const char* swahili;
};

void expect_fixed(const FixedCase& c) {
    // Compared as UTF-8 so that a failure prints the texts.
    EXPECT_EQ(OrvikLocalizationsEn().fixedText(c.key).toStdString(), c.english) << c.key;
    EXPECT_EQ(OrvikLocalizationsSw().fixedText(c.key).toStdString(), c.swahili) << c.key;
}

TEST(CatalogueFixedTexts, SalesDocumentPage) {
    const FixedCase cases[] = {
        {"sellDocAddFile", "Add file", "Ongeza faili"},
        {"sellDocInvoiced", "Invoiced", "Ankara"},
        {"sellDocMethodBy", "Method · by", "Njia · na"},
        {"sellDocNet", "Net", "Kilichobaki"},
        {"sellDocProgressNote", "each step opens the document that did it", "kila hatua inafungua hati iliyoifanya"},
        {"sellDocRefunded", "Refunded", "Zilizorejeshwa"},
        {"sellDocRefundedHistory", "refunded", "alirejesha pesa"},
        {"sellDocSoldByAt", "Sold by · at", "Imeuzwa na · wapi"},
        {"sellDocSomeone", "The shop", "Duka"},
        {"sellDocVatInIt", "VAT in it", "VAT ndani yake"},
        {"sellDocWhen", "When", "Lini"},
    };
    for (const FixedCase& c : cases) expect_fixed(c);
}

TEST(CatalogueFixedTexts, SalesListsStatusesCustomersAndCommonWords) {
    const FixedCase cases[] = {
        {"tableWalkInCustomer", "Walk-in customer", "Mteja wa papo hapo"},
        {"sellOverdue", "Overdue", "Imepitwa na muda"},
        {"statusDisplayCancelled", "Cancelled", "Imeghairiwa"},
        {"statusRefunded", "Refunded", "Imerejeshwa"},
        {"openSourceOrder", "Open source order", "Fungua agizo la chanzo"},
        {"custCreditMethod", "Customer credit", "Salio la mteja"},
        {"itMayHaveBeenRemovedOnAnotherDevice", "It may have been removed on another device.",
         "Huenda imeondolewa kwenye kifaa kingine."},
        {"items", "Items", "Bidhaa"},
        {"saveAsPdf", "Save as PDF", "Hifadhi kama PDF"},
        {"voidInvoice", "Void invoice", "Batilisha ankara"},
    };
    for (const FixedCase& c : cases) expect_fixed(c);
}

TEST(CatalogueFixedTexts, SignInTillHubBackupAndUpdates) {
    const FixedCase cases[] = {
        {"authFailureExtra3", "Enter your 4-digit PIN.", "Weka PIN yako ya tarakimu 4."},
        {"authNotice10", "PIN must be exactly 4 digits.", "PIN lazima iwe na tarakimu 4 kamili."},
        {"authNotice17", "Unlocked.", "Imefunguliwa."},
        {"authOwnerOnly", "Only an owner can change an owner's password, PIN, role or access.",
         "Ni mmiliki pekee anayeweza kubadilisha nenosiri, PIN, jukumu au ruhusa ya mmiliki."},
        {"authWrongPinLastTry", "That PIN is not right. One more wrong try locks it for 15 minutes.",
         "PIN si sahihi. Ukikosea tena mara moja, itafungwa kwa dakika 15."},
        {"controlBackOffice", "Back office", "Ofisi"},
        {"tillFull", "This till already has 8 people signed in. Ask someone to log out first.",
         "Kaunta hii tayari ina watu 8 walioingia. Mwombe mmoja wao aondoke kwanza."},
        {"recoveryExpired",
         "This recovery approval has run out or was already used. Start again to approve it once more.",
         "Idhini hii ya kurejesha imeisha muda au imeshatumika. Anza upya ili kuidhinisha tena."},
        {"backupRestoreOwnerOrAdmin",
         "Only an owner or admin can restore a backup: it replaces the shop's settings and roles too.",
         "Ni mmiliki au msimamizi pekee anayeweza kurejesha nakala rudufu: inabadilisha pia mipangilio na majukumu ya "
         "duka."},
        // The two texts that end in the one ellipsis character.
        {"outputCheckingthesignedstablechannel", "Checking the signed stable channel\u2026",
         "Inakagua kituo thabiti kilichosainiwa\u2026"},
        {"outputInstallingtheverifiedupdateandrestarting", "Installing the verified update and restarting\u2026",
         "Inasakinisha sasisho lililothibitishwa na kuwasha upya\u2026"},
        {"outputWorkspaceservicesstoppedhandingofftotheinstaller",
         "Workspace services stopped; handing off to the installer",
         "Huduma za eneo la kazi zimesimamishwa; inakabidhi kwa kisakinishaji"},
        {"outputnonetworkaddress", "no network address", "hakuna anwani ya mtandao"},
        {"updatePromptPausedPlain",
         "The download stopped. It will carry on from where it stopped when the connection is back.",
         "Upakuaji umesimama. Utaendelea kutoka ulipoishia mtandao ukirudi."},
    };
    for (const FixedCase& c : cases) expect_fixed(c);
}

TEST(CatalogueFixedTexts, FailureSentences) {
    const FixedCase cases[] = {
        {"failureCustomerisrequired", "Customer is required.", "Mteja anahitajika."},
        {"failureSKUisrequired", "SKU is required.", "SKU inahitajika."},
        {"failureQuantitymustbenonzero", "Quantity must be non-zero.", "Kiasi hakipaswi kuwa sifuri."},
        {"failureSetVatRateBeforeSelling", "Set the VAT rate in Settings > Inventory & tax before selling.",
         "Weka kiwango cha VAT kwenye Mipangilio > Stoku na kodi kabla ya kuuza."},
        {"failureOnlyOneDefaultTaxCode", "Only one active tax code can be the POS default.",
         "Msimbo mmoja tu wa kodi unaweza kuwa chaguo-msingi la POS."},
        {"failureEachTenderNeedsAnAmountAndAMethod", "each tender needs an amount and a method",
         "Kila malipo yanahitaji kiasi na njia"},
        {"failureReceiptFilesMustBe1MibOrSmaller", "Receipt files must be 1 MiB or smaller.",
         "Faili za risiti lazima ziwe MiB 1 au chini."},
        {"failureAccountOrCredentialIsInvalid", "Wrong username, password or PIN. Try again.",
         "Jina la mtumiaji, nenosiri au PIN si sahihi. Jaribu tena."},
        {"failureThisLocalAccountIsTemporarilyLocked", "Too many wrong tries. Wait 15 minutes, then try again.",
         "Umekosea mara nyingi mno. Subiri dakika 15, kisha ujaribu tena."},
        {"failureBusinessSettingsAreUnavailable", "Business settings are unavailable.",
         "Mipangilio ya biashara haipatikani."},
        {"failureBusinessSettingsUnavailable", "Business settings unavailable.", "Mipangilio ya biashara haipatikani."},
        {"failureSyncDocumentResolutionRequiredReopenTheDocumentEditForm",
         "SYNC_DOCUMENT_RESOLUTION_REQUIRED: reopen the document edit form",
         "SYNC_DOCUMENT_RESOLUTION_REQUIRED: fungua tena fomu ya kuhariri hati"},
        {"failureInvalidP256PrivateKey", "invalid P-256 private key", "Ufunguo binafsi wa P-256 si sahihi"},
        {"failureInvalidBase64UrlValue", "invalid base64url value", "Thamani ya base64url si sahihi"},
        {"failureTheOriginalCommandPredatesReviewProtocolSupportItWas",
         "The original command predates review protocol support; it was not applied or rewritten.",
         "Amri ya asili ni ya kabla ya msaada wa itifaki ya mapitio; haikutekelezwa wala kuandikwa upya."},
        {"failureThisWorkspaceDoesNotSayWhichCompanyItIs",
         "this workspace does not say which company it is on, so there is nothing to move it from",
         "Eneo hili la kazi halitaji kampuni yake, kwa hiyo hakuna chanzo cha kulihamisha"},
        {"failureMissingSaleId", "Missing sale ID", "Kitambulisho cha mauzo hakipo"},
    };
    for (const FixedCase& c : cases) expect_fixed(c);
}

TEST(CatalogueFixedTexts, KitAndSharedListParts) {
    const FixedCase cases[] = {
        {"kitClearFilters", "Clear filters", "Ondoa vichujio"},
        {"kitPinToKeepMenu", "Pin to keep this menu beside your work",
         "Bandika ili menyu hii ibaki kando ya kazi yako"},
        {"kitPinsDifferent", "Those two PINs were different. Choose the PIN again.",
         "PIN hizo mbili zilitofautiana. Chagua PIN tena."},
        // Texts that the callers join to others keep their edge spaces.
        {"kitPickAnEndSuffix", " → pick an end", " → chagua tarehe ya mwisho"},
        {"kitFromPrefix", "From ", "Kuanzia "},
        {"kitFrom", "From", "Kutoka"},
        {"kitLastSyncedPrefix", " Last synced ", " Ilisawazishwa mwisho "},
        {"kitSelectEllipsis", "Select…", "Chagua…"},
        {"kitUnsavedTypingLost", "What you typed here has not been saved and will be lost.",
         "Ulichoandika hapa hakijahifadhiwa na kitapotea."},
        {"kitCheckInternetSalesSaved",
         "Check this computer's internet connection — sales are saved here and will upload when it is back.",
         "Kagua muunganisho wa intaneti wa kompyuta hii — mauzo yamehifadhiwa hapa na yatapakiwa utakaporudi."},
        {"kitMaximiseOrRestore", "Maximise or restore", "Panua au rejesha"},
        {"kitDeviceLanguage", "Device language", "Lugha ya kifaa"},
        {"sellListShownColumns", "Shown · drag to reorder", "Zinazoonekana · buruta kupanga"},
        {"sellListRowsPerPage", "Rows per page", "Mistari kwa ukurasa"},
        {"sellUpdatedJustNow", "Updated just now", "Imesasishwa sasa hivi"},
        {"bulkDeleteKeep", "Keep them", "Vihifadhi"},
        {"bulkRoleCannotDoThis", "Your role cannot do this. Ask the owner.",
         "Akaunti yako hairuhusiwi kufanya hili. Muulize mmiliki."},
        {"bulkRowOpen", "Open", "Wazi"},
        {"bulkRowPrint", "Print", "Chapisha"},
        {"bulkRowDelete", "Delete", "Futa"},
        {"messageCopiedPasteIntoMessaging", "Copied. Paste it into WhatsApp or SMS.",
         "Imenakiliwa. Bandika kwenye WhatsApp au SMS."},
        {"messageLongerThanOneSms",
         "This list is longer than one SMS. Messaging apps send it as several messages; nothing is left out.",
         "Orodha hii ni ndefu kuliko SMS moja. Programu za ujumbe huituma kama ujumbe kadhaa; hakuna kinachoachwa."},
        {"termsDueOnReceipt", "Due on receipt", "Lipa unapopokea"},
        {"termsDueOnExpectedDelivery", "Due on the expected delivery day", "Inalipwa siku ya kupokea inayotarajiwa"},
        {"settingsYourTaxAuthority", "your tax authority", "mamlaka ya kodi"},
        {"historyBoughtFromThemLast6Months", "Bought from them, last 6 months", "Ulichonunua kwao, miezi 6 iliyopita"},
        {"historyStillOwesAllOrders", "Still owes, all orders", "Bado anadaiwa, oda zote"},
        {"filePreviewImageNotShown", "This image cannot be previewed.", "Picha hii haiwezi kuhakikiwa."},
    };
    for (const FixedCase& c : cases) expect_fixed(c);
}

TEST(CatalogueFixedTexts, TableControls) {
    const FixedCase cases[] = {
        {"tableAnyTime", "Any time", "Wakati wowote"},
        {"tableColumnsDone", "Done", "Imekamilika"},
        {"tableRowActions", "Row actions", "Vitendo vya mstari"},
    };
    for (const auto& c : cases) expect_fixed(c);
}

TEST(CatalogueFixedTexts, AppShellTabsLeaveGuardAndForms) {
    const FixedCase cases[] = {
        {"shellLock", "Lock", "Funga"},
        {"shellHome", "Home", "Mwanzo"},
        {"shellCommandPalette", "Command palette", "Orodha ya amri"},
        {"shellSyncToCloud", "Sync to cloud", "Sawazisha na wingu"},
        {"shellExportData", "Export data", "Hamisha data"},
        {"shellSettings", "Settings", "Mipangilio"},
        {"shellSupport", "Support", "Msaada"},
        {"tabsNoneOpen", "No tabs open.", "Hakuna vichupo vilivyofunguliwa."},
        {"tabsTapToGoBack", "Tap a tab to go back to it.", "Gusa kichupo ili urudi kwake."},
        {"tabsOpenTabs", "Open tabs", "Vichupo vilivyo wazi"},
        {"leaveGuardStay", "Stay", "Baki"},
        {"leaveGuardUnsavedChanges", "Unsaved changes", "Mabadiliko hayajahifadhiwa"},
        {"leaveGuardLeaveAnyway", "You have unsaved changes. Leave anyway?",
         "Una mabadiliko ambayo hayajahifadhiwa. Uondoke hata hivyo?"},
        {"leaveGuardLeave", "Leave", "Ondoka"},
        {"formsNewCustomer", "New customer", "Mteja mpya"},
        {"formsCustomerDetails", "Identity, contact, and billing details.",
         "Utambulisho, mawasiliano na taarifa za bili."},
        {"formsEditSupplier", "Edit supplier", "Hariri msambazaji"},
        {"formsNewSupplier", "New supplier", "Msambazaji mpya"},
        {"formsSupplierDetails", "Identity, contact, and address details.",
         "Utambulisho, mawasiliano na taarifa za anwani."},
        {"formsEditProduct", "Edit product", "Hariri bidhaa"},
        {"formsEditProductDetails", "SKU, pricing, inventory defaults, and images.",
         "SKU, bei, mipangilio chaguomsingi ya stoku na picha."},
        {"formsNewProduct", "New product", "Bidhaa mpya"},
        {"formsNewProductDetails", "SKU, pricing, inventory defaults, and stock setup.",
         "SKU, bei, mipangilio chaguomsingi ya stoku na usanidi wa stoku."},
        {"formsRecordPayment", "Record payment", "Rekodi malipo"},
        {"formsSupplierPaymentDetails", "Money paid to the supplier against this order.",
         "Fedha zilizolipwa kwa msambazaji kwa oda hii."},
        {"formsAddStock", "Add stock", "Ongeza stoku"},
        {"formsAddStockDetails", "Add stock to a product at a location.", "Ongeza stoku ya bidhaa katika eneo fulani."},
    };
    for (const FixedCase& c : cases) expect_fixed(c);
}

TEST(CatalogueFixedTexts, SignInLockLocalAdminAndOwnPinScreens) {
    const FixedCase cases[] = {
        {"authPassword", "Password", "Nenosiri"},
        {"authEnterYourPassword", "Enter your password", "Andika nenosiri lako"},
        {"authSignInWithCloudAgain", "Sign in with Orvik Cloud again", "Ingia tena kwa Orvik Cloud"},
        {"authStepUpTitle", "Confirm it is you", "Thibitisha kuwa ni wewe"},
        {"authStepUpConfirm", "Confirm", "Thibitisha"},
        {"authStepUpUsePassword", "Use your password", "Tumia nenosiri lako"},
        {"authStepUpUsePin", "Use your PIN", "Tumia PIN yako"},
        {"lockNotYou", "Not you?", "Si wewe?"},
        {"lockSwitchWorkspace", "Switch workspace", "Badilisha eneo la kazi"},
        {"lockUsernameOrEmail", "Username or email", "Jina la mtumiaji au barua pepe"},
        {"lockSignIn", "Sign in", "Ingia"},
        {"lockSetUpThisDevice", "Sign in with your Orvik account to set up this device.",
         "Ingia kwa akaunti yako ya Orvik ili kuweka kifaa hiki."},
        {"lockSignInWithPassword", "Sign in with your password", "Ingia kwa nenosiri lako"},
        {"lockUsePasswordInstead", "Use a password instead", "Tumia nenosiri badala yake"},
        {"lockUsePinInstead", "Use a PIN instead", "Tumia PIN badala yake"},
        // Joined to the first name, so the space stays.
        {"lockHiPrefix", "Hi, ", "Habari, "},
        {"lockWhoIsSelling", "Who is selling?", "Nani anauza?"},
        {"lockTapYourName", "Tap your name, then enter your PIN.", "Gusa jina lako, kisha weka PIN yako."},
        {"lockTapYourNameEachSale",
         "Tap your name, then enter your PIN. Each sale is saved under the person who made it.",
         "Gusa jina lako, kisha weka PIN yako. Kila mauzo huhifadhiwa kwa jina la aliyeyafanya."},
        {"lockNobodyByThatName", "Nobody by that name or role.", "Hakuna mwenye jina au kazi hiyo."},
        {"lockSignedIn", "Signed in", "Ameingia"},
        {"lockOnShift", "On shift", "Kazini"},
        {"localAdminReplaceTemporaryPassword", "Replace your temporary password", "Badilisha nenosiri lako la muda"},
        {"localAdminCreateFirstAdmin", "Create the first admin", "Unda msimamizi wa kwanza"},
        {"localAdminCloudOwnsBusiness",
         "Orvik Cloud owns this business and connects cloud features. This password and PIN open this device, "
         "including when the internet is down.",
         "Orvik Cloud inamiliki biashara hii na kuunganisha huduma za wingu. Nenosiri na PIN hii hufungua kifaa hiki, "
         "hata intaneti ikikatika."},
        {"localAdminConfirmPassword", "Confirm password", "Thibitisha nenosiri"},
        {"localAdminContinue", "Continue", "Endelea"},
        {"localAdminSavePassword", "Save password", "Hifadhi nenosiri"},
        {"localAdminResetAndStartOver", "Reset and start over…", "Weka upya na uanze tena…"},
        {"localAdminPinUnlocks", "It unlocks the till, switches staff and approves discounts and refunds.",
         "Inafungua kaunta, inabadilisha wafanyakazi na kuidhinisha punguzo na marejesho."},
        {"localAdminPinHint", "Not 1234, 0000 or a birth year.", "Si 1234, 0000 wala mwaka wa kuzaliwa."},
        {"localAdminSkipForNow", "Skip for now", "Ruka kwa sasa"},
        {"localAdminTypeItOnceMore", "Type it once more", "Iandike tena mara moja"},
        {"localAdminPasswordResetsPin", "Your Orvik password still signs you in on a new device, and resets this PIN.",
         "Nenosiri lako la Orvik bado linakuingiza kwenye kifaa kipya, na huweka PIN hii upya."},
        {"localAdminEasyPin", "That PIN is easy to guess. Go back to choose another, or type it once more to keep it.",
         "PIN hiyo ni rahisi kukisia. Rudi uchague nyingine, au iandike tena kuibakiza."},
        {"localAdminNextHint", "Next you can add your cashiers and waiters.",
         "Baadaye unaweza kuongeza makeshia na wahudumu wako."},
        {"ownPinChangeYourPin", "Change your PIN", "Badilisha PIN yako"},
        {"ownPinCancelKeepOld", "Cancel, keep my old PIN", "Ghairi, baki na PIN yangu ya zamani"},
        {"ownPinThreeSteps", "3 steps", "Hatua 3"},
        {"ownPinPickHint", "Pick one that is not 1234, 0000 or a birth year. If you forget it, the owner can reset it.",
         "Chagua isiyo 1234, 0000 wala mwaka wa kuzaliwa. Ukiisahau, mmiliki anaweza kuiweka upya."},
        {"ownPinYourPassword", "Your password", "Nenosiri lako"},
        {"ownPinEnterCurrentPin", "Enter your current PIN", "Weka PIN yako ya sasa"},
        {"ownPinChooseNewPin", "Choose a new PIN", "Chagua PIN mpya"},
        {"ownPinEnterNewPinAgain", "Enter the new PIN again", "Weka PIN mpya tena"},
        {"ownPinRemovePin", "Remove PIN", "Ondoa PIN"},
        {"ownPinEnterValueFirst", "Enter a value first.", "Weka thamani kwanza."},
        {"ownPinEnterAllDigits", "Enter all 4 digits.", "Weka tarakimu zote 4."},
        {"appMenuMore", "More", "Zaidi"},
    };
    for (const FixedCase& c : cases) expect_fixed(c);
}

TEST(CatalogueFixedTexts, UnknownOrArgumentKeysHaveNoFixedText) {
    EXPECT_TRUE(OrvikLocalizationsEn().fixedText("noSuchMessage").isNull());
    EXPECT_TRUE(OrvikLocalizationsEn().fixedText("sellDocLines").isNull());  // takes a count
}

// A message with arguments, called with the given arguments in both languages.
struct CallCase {
    const char* what;
    std::function<QString(const OrvikLocalizations&)> call;
    const char* english;
    const char* swahili;
};

void expect_calls(const std::vector<CallCase>& cases) {
    for (const CallCase& c : cases) {
        EXPECT_EQ(c.call(OrvikLocalizationsEn()).toStdString(), c.english) << c.what;
        EXPECT_EQ(c.call(OrvikLocalizationsSw()).toStdString(), c.swahili) << c.what;
    }
}

TEST(CatalogueMessagesWithArguments, SalesDocumentPage) {
    expect_calls({
        {"byMethod", [](const auto& t) { return t.sellDocByMethod("TSh 5,000", "M-Pesa"); }, "TSh 5,000 by M-Pesa",
         "TSh 5,000 kwa M-Pesa"},
        {"inDays 1", [](const auto& t) { return t.sellDocInDays(1); }, "in 1 days", "baada ya siku 1"},
        {"inDays 12", [](const auto& t) { return t.sellDocInDays(12); }, "in 12 days", "baada ya siku 12"},
        {"lines 1", [](const auto& t) { return t.sellDocLines(1); }, "1 line", "mstari 1"},
        {"lines 2", [](const auto& t) { return t.sellDocLines(2); }, "2 lines", "mistari 2"},
        {"orderNote 1", [](const auto& t) { return t.sellDocOrderNote(1); }, "Sales order · 1 line",
         "Oda ya mauzo · mstari 1"},
        {"thisOrder 2", [](const auto& t) { return t.sellDocThisOrder(2); }, "This order · 2 lines",
         "Oda hii · mistari 2"},
        {"paymentNote", [](const auto& t) { return t.sellDocPaymentNote("TSh 2,000", "TSh 9,000"); },
         "Payment · TSh 2,000 of TSh 9,000", "Malipo · TSh 2,000 kati ya TSh 9,000"},
        {"includeVatAt", [](const auto& t) { return t.sellDocPricesIncludeVatAt("VAT", "18"); },
         "prices include VAT at 18%", "bei zinajumuisha VAT ya 18%"},
        {"vatIncluded", [](const auto& t) { return t.sellDocVatIncluded("VAT", "18"); }, "VAT 18% (included)",
         "VAT 18% (imejumuishwa)"},
        {"quoteNote", [](const auto& t) { return t.sellDocQuoteNote("TSh 40,000"); }, "Quote · TSh 40,000 · accepted",
         "Nukuu · TSh 40,000 · imekubaliwa"},
        {"paidShare", [](const auto& t) { return t.sellDocPaidShare(40); }, "40% paid", "40% imelipwa"},
    });
}

TEST(CatalogueMessagesWithArguments, SalesListsCustomersAndCommonWords) {
    expect_calls({
        {"daysLate 1", [](const auto& t) { return t.sellDaysLate(1); }, "1 day late", "siku 1 ya kuchelewa"},
        {"daysLate 3", [](const auto& t) { return t.sellDaysLate(3); }, "3 days late", "siku 3 za kuchelewa"},
        // Counts go in as plain digits, never grouped.
        {"showOrders 1234", [](const auto& t) { return t.tableShowOrders(1234); }, "Show 1234 orders",
         "Onyesha oda 1234"},
        {"customersMatch", [](const auto& t) { return t.customersMatch(3, 12000); }, "3 of 12000 customers match",
         "Wateja 3 kati ya 12000 wanalingana"},
        {"paymentsInView", [](const auto& t) { return t.sellPaymentsInView(7); },
         "all 7 payments in this view · reversed ones are not counted",
         "malipo yote 7 katika mwonekano huu · yaliyorejeshwa hayahesabiwi"},
        {"labelPage", [](const auto& t) { return t.labelPageOfValues("3", "s", "1", "", "A4 sheets"); },
         "3 labels · 1 page of A4 sheets", "Lebo 3 · ukurasa 1 kati ya A4 sheets"},
        {"leftOff", [](const auto& t) { return t.messageProductNoLongerOnFileLeftOff("2", "s", "were"); },
         "2 products no longer on file were left off.", "Bidhaa 2 ambazo hazipo tena kwenye faili zimeachwa."},
        {"priceEach", [](const auto& t) { return t.priceEach("TSh 1,500"); }, "TSh 1,500 each", "TSh 1,500 kila moja"},
        {"paidGave", [](const auto& t) { return t.posPaidCustomerGave("TSh 900", "TSh 1,000"); },
         "TSh 900 · customer gave TSh 1,000", "TSh 900 · mteja alitoa TSh 1,000"},
    });
}

TEST(CatalogueMessagesWithArguments, SignInTillAndHub) {
    expect_calls({
        {"pinLength", [](const auto& t) { return t.authPinLength("6"); }, "PIN must be exactly 6 digits.",
         "PIN lazima iwe na tarakimu 6 kamili."},
        {"passwordLength", [](const auto& t) { return t.authPasswordLength("8"); },
         "Password must be at least 8 characters.", "Nenosiri lazima liwe na angalau herufi 8."},
        {"recoveryFailed", [](const auto& t) { return t.authRecoveryFailed("timeout"); },
         "Owner recovery failed: timeout", "Urejeshaji wa mmiliki umeshindikana: timeout"},
        {"clockWrong", [](const auto& t) { return t.hubClockWrongBody("1 Jan 2020 08:00"); },
         "It says 1 Jan 2020 08:00. Set the date and time on the main till. Sales on this till keep the right date.",
         "Inaonyesha 1 Jan 2020 08:00. Weka tarehe na saa kwenye kaunta kuu. Mauzo ya kaunta hii yanabaki na tarehe "
         "sahihi."},
    });
    // The Swahili wording of this one is the catalogue's own; it must keep the service's name
    // and the reason after ": ".
    const QString sw = OrvikLocalizationsSw().authCloudUnreachable("no route");
    EXPECT_EQ(OrvikLocalizationsEn().authCloudUnreachable("no route"), "Could not reach Orvik Cloud: no route");
    EXPECT_TRUE(sw.contains("Orvik Cloud")) << sw.toStdString();
    EXPECT_TRUE(sw.endsWith(": no route")) << sw.toStdString();
}

TEST(CatalogueMessagesWithArguments, PurchasingStockCostingReportsAndSettings) {
    expect_calls({
        {"bins 0", [](const auto& t) { return t.stkBinsSummary(0, 3, "TSh 10"); }, "no bins · 3 products · TSh 10",
         "hakuna makabati · bidhaa 3 · TSh 10"},
        {"bins 1", [](const auto& t) { return t.stkBinsSummary(1, 1, "TSh 10"); }, "1 bin · 1 product · TSh 10",
         "kabati 1 · bidhaa 1 · TSh 10"},
        {"bins 2", [](const auto& t) { return t.stkBinsSummary(2, 0, "TSh 10"); }, "2 bins · 0 products · TSh 10",
         "makabati 2 · bidhaa 0 · TSh 10"},
        {"productsBins 0 0", [](const auto& t) { return t.stkProductsBins(0, 0); }, "0 products · no bins",
         "bidhaa 0 · hakuna makabati"},
        // No zero form: 0 reads like any other number.
        {"asmShow 0", [](const auto& t) { return t.asmShowResults(0); }, "Show 0 assemblies", "Onyesha bidhaa 0"},
        {"asmShow 1", [](const auto& t) { return t.asmShowResults(1); }, "Show 1 assembly", "Onyesha bidhaa 1"},
        {"runningLow 1", [](const auto& t) { return t.buyRunningLowHint(1, "Azam"); },
         "One more product you buy from Azam is below the reorder point. Tap to add the suggested quantity.",
         "Bidhaa moja zaidi unazonunua kwa Azam iko chini ya kiwango cha kuagiza. Gusa kuongeza kiasi "
         "kinachopendekezwa."},
        {"runningLow 2", [](const auto& t) { return t.buyRunningLowHint(2, "Azam"); },
         "2 more products you buy from Azam are below the reorder point. Tap to add the suggested quantity.",
         "Bidhaa 2 zaidi unazonunua kwa Azam ziko chini ya kiwango cha kuagiza. Gusa kuongeza kiasi "
         "kinachopendekezwa."},
        {"credit 1.0", [](const auto& t) { return t.supCreditFootnote("1", "Main", 1.0); },
         "Takes 1 unit out of Main now.", "Inatoa kipande 1 kutoka Main sasa."},
        {"credit 1.5", [](const auto& t) { return t.supCreditFootnote("1.5", "Main", 1.5); },
         "Takes 1.5 units out of Main now.", "Inatoa vipande 1.5 kutoka Main sasa."},
        {"groups 0", [](const auto& t) { return t.settingsValueModifierGroups(0, 1); }, "None yet · 1 option",
         "Bado hakuna · chaguo 1"},
        {"tablesInAreas", [](const auto& t) { return t.settingsValueTablesInAreas(1, 2); }, "On · 1 table in 2 areas",
         "Imewashwa · meza 1 katika maeneo 2"},
        {"split 1", [](const auto& t) { return t.reportTillTenderNoteSplit(3, 4, 1); },
         "3 sales · 4 payments, one sale was split", "mauzo 3 · malipo 4, uuzaji mmoja ulilipwa kwa njia mbili"},
        {"split 2", [](const auto& t) { return t.reportTillTenderNoteSplit(1, 1, 2); },
         "1 sale · 1 payment, 2 sales were split", "mauzo 1 · malipo 1, mauzo 2 yalilipwa kwa njia zaidi ya moja"},
        {"welcome 6", [](const auto& t) { return t.setupWelcomeSubtitle("Setup", "6"); },
         "Setup · six steps and you are ready to sell", "Setup · hatua sita na uko tayari kuuza"},
        {"welcome 9", [](const auto& t) { return t.setupWelcomeSubtitle("Setup", "9"); },
         "Setup · 9 steps and you are ready to sell", "Setup · hatua 9 na uko tayari kuuza"},
        {"owePage", [](const auto& t) { return t.owePageSubtitle("TSh 1,000", 1, 3); },
         "As of today, TSh 1,000 · 1 supplier · 3 unpaid orders, oldest first",
         "Hadi leo, TSh 1,000 · msambazaji 1 · oda 3 hazijalipwa, ya zamani kwanza"},
        {"resv", [](const auto& t) { return t.resvSubtitle("Fri", 2, 1); }, "Fri · 2 bookings for 1 guest",
         "Fri · nafasi 2 za mgeni 1"},
        {"shopFrom", [](const auto& t) { return t.shopPvDeliveryFrom("TSh 2,000", 45); },
         "from TSh 2,000 · about 45 min", "kuanzia TSh 2,000 · takriban dakika 45"},
    });
    EXPECT_FALSE(OrvikLocalizationsSw().costingProfit().isEmpty());
    EXPECT_EQ(OrvikLocalizationsEn().costingProfit(), "Profit");
}

TEST(CatalogueMessagesWithArguments, FailureTemplates) {
    expect_calls({
        {"couldNotRead", [](const auto& t) { return t.failureCouldNotRead("/data/a.json", "disk gone"); },
         "could not read /data/a.json: disk gone", "Haikuwezekana kusoma /data/a.json: disk gone"},
        {"importField", [](const auto& t) { return t.failureUnknownImportField("orders", "note"); },
         "unknown import field: orders.note", "Sehemu ya kuingiza haijulikani: orders.note"},
        {"transaction", [](const auto& t) { return t.failureTransactionIsNotTheOneOpenOnWorkspace("7", "3"); },
         "transaction 7 is not the one open on workspace 3", "Muamala 7 si ule ulio wazi kwenye eneo la kazi 3"},
        {"attachments", [](const auto& t) { return t.failureIsNotAnAttachmentsIndexExpectedAnObjectKeyed("x.json"); },
         "x.json is not an attachments index (expected an object keyed by document id)",
         "x.json si faharasa ya viambatisho (objekti yenye vitambulisho vya hati kama funguo ilitarajiwa)"},
        {"backupFolder2", [](const auto& t) { return t.failureCouldNotReadTheBackupFolder2("denied"); },
         "could not read the backup folder: denied", "Haikuwezekana kusoma folda ya nakala rudufu: denied"},
    });
    const QString sw = OrvikLocalizationsSw().failureOrvikCloudDidNotAnswerWithinSeconds("30");
    EXPECT_EQ(OrvikLocalizationsEn().failureOrvikCloudDidNotAnswerWithinSeconds("30"),
              "Orvik Cloud did not answer within 30 seconds.");
    EXPECT_TRUE(sw.contains("Orvik Cloud") && sw.contains("30") && sw.endsWith('.')) << sw.toStdString();
}

TEST(CatalogueMessagesWithArguments, KitAndSharedListParts) {
    expect_calls({
        {"deleteTitle 1", [](const auto& t) { return t.bulkDeleteTitle(1, "invoice"); }, "Delete 1 invoice?",
         "Futa 1 invoice?"},
        {"deleteMessage", [](const auto& t) { return t.bulkDeleteMessage("these", "ankaras"); },
         "This removes these ankaras from your workspace and queues the change for sync. This can't be undone.",
         "Hii huondoa these ankaras kwenye eneo lako la kazi na kuweka mabadiliko kwenye foleni ya usawazishaji. Hii "
         "haiwezi kutenduliwa."},
        {"deleteConfirm 3", [](const auto& t) { return t.bulkDeleteConfirm(3); }, "Delete 3", "Futa 3"},
        {"netDays 30", [](const auto& t) { return t.termsNetDays(30); }, "Net 30", "Siku 30"},
        {"afterDelivery 21", [](const auto& t) { return t.termsNetDaysAfterDelivery(21); }, "Net 21 after delivery",
         "Siku 21 baada ya kupokea"},
        {"pdfSize", [](const auto& t) { return t.filePreviewPdfSize(12); }, "PDF, 12 KB", "PDF, KB 12"},
        {"phoneIncomplete", [](const auto& t) { return t.settingsPhoneIncomplete("Kenya", "0712 345 678"); },
         "This is not a complete Kenya number. Write it like 0712 345 678, or start with + and the country code.",
         "Hii si namba kamili ya Kenya. Iandike kama 0712 345 678, au anza na + na msimbo wa nchi."},
        {"showingRange", [](const auto& t) { return t.sellListShowingRange(1, 50, 1200); }, "Showing 1–50 of 1200",
         "Inaonyesha 1–50 kati ya 1200"},
        {"filteredFrom", [](const auto& t) { return t.sellListFilteredFrom(9000); }, " · filtered from 9000",
         " · zimechujwa kutoka 9000"},
        {"orders 1", [](const auto& t) { return t.historyOrderCount(1); }, "1 order", "oda 1"},
        {"orders 0", [](const auto& t) { return t.historyOrderCount(0); }, "0 orders", "oda 0"},
        {"changes 1", [](const auto& t) { return t.kitChangesWaiting(1); }, "1 change waiting",
         "badiliko 1 linasubiri"},
        {"changes 4", [](const auto& t) { return t.kitChangesWaiting(4); }, "4 changes waiting",
         "mabadiliko 4 yanasubiri"},
        {"filters 1", [](const auto& t) { return t.kitFiltersNotApplied(1, "Status"); },
         "1 filter · Status not applied yet", "Kichujio 1 · Status: bado havijatumika"},
        {"filters 2", [](const auto& t) { return t.kitFiltersNotApplied(2, "Status, Date"); },
         "2 filters · Status, Date not applied yet", "Vichujio 2 · Status, Date: bado havijatumika"},
        {"stepOf", [](const auto& t) { return t.kitStepOf(2, 2); }, "Step 2 of 2", "Hatua 2 kati ya 2"},
        {"pinDigits", [](const auto& t) { return t.kitPinDigitsEntered(3, 4); }, "PIN, 3 of 4 digits entered",
         "PIN, tarakimu 3 kati ya 4 zimewekwa"},
        {"showMore", [](const auto& t) { return t.kitShowMore(5); }, "Show 5 more", "Onyesha 5 zaidi"},
        {"newIn", [](const auto& t) { return t.kitNewIn("Customers"); }, "New in Customers", "Mpya katika Customers"},
        {"selected", [](const auto& t) { return t.kitSelectedCount(7); }, "7 selected", "7 zimechaguliwa"},
        {"countOfAll", [](const auto& t) { return t.kitCountOfAll(3, 10); }, "3 of 10", "3 kati ya 10"},
    });
}

TEST(CatalogueMessagesWithArguments, AppShellTabsAndForms) {
    expect_calls({
        {"signedIn 2", [](const auto& t) { return t.shellSignedInCount(2); }, "2 signed in", "Walioingia 2"},
        {"signedIn 12", [](const auto& t) { return t.shellSignedInCount(12); }, "12 signed in", "Walioingia 12"},
        {"openCount 1", [](const auto& t) { return t.tabsOpenCount(1); }, "1 tab open", "Kichupo 1 kiko wazi"},
        {"openCount 3", [](const auto& t) { return t.tabsOpenCount(3); }, "3 tabs open", "Vichupo 3 viko wazi"},
        {"openCount 20", [](const auto& t) { return t.tabsOpenCount(20); }, "20 tabs open", "Vichupo 20 viko wazi"},
        {"closeTab", [](const auto& t) { return t.tabsCloseTab("Sales orders"); }, "Close Sales orders",
         "Funga Sales orders"},
        {"receive", [](const auto& t) { return t.formsReceiveOrder("PO-0001"); }, "Receive PO-0001", "Pokea PO-0001"},
        // An order without a number still reads as the word and its space.
        {"receive no number", [](const auto& t) { return t.formsReceiveOrder(""); }, "Receive ", "Pokea "},
    });
}

TEST(CatalogueMessagesWithArguments, SignInLockLocalAdminAndOwnPinScreens) {
    expect_calls({
        {"searchStaff", [](const auto& t) { return t.lockSearchStaff(12); }, "Search 12 staff by name or role",
         "Tafuta wafanyakazi 12 kwa jina au kazi"},
        {"people 0", [](const auto& t) { return t.lockPeopleCount(0); }, "0 people", "Watu 0"},
        {"people 1", [](const auto& t) { return t.lockPeopleCount(1); }, "1 person", "Mtu 1"},
        {"people 2", [](const auto& t) { return t.lockPeopleCount(2); }, "2 people", "Watu 2"},
        {"people 21", [](const auto& t) { return t.lockPeopleCount(21); }, "21 people", "Watu 21"},
        // A name is inserted as it is, even one that looks like a placeholder.
        {"ready", [](const auto& t) { return t.localAdminReady("Asha %1"); },
         "Local admin is ready. Sign in as Asha %1 to continue.",
         "Msimamizi wa kifaa yuko tayari. Ingia kama Asha %1 ili kuendelea."},
        {"replacingFor", [](const auto& t) { return t.localAdminReplacingFor("Asha", "asha@example.com"); },
         "Asha · asha@example.com — choose a password only you know. It replaces the one you were given.",
         "Asha · asha@example.com — chagua nenosiri unalolijua wewe tu. Litachukua nafasi ya lile ulilopewa."},
        {"firstAdminFor", [](const auto& t) { return t.localAdminFirstAdminFor("Asha", "Owner"); },
         "Asha · Owner — this person owns the shop on this till and adds everyone else.",
         "Asha · Owner — mtu huyu anamiliki duka kwenye kaunta hii na huwaongeza wengine wote."},
    });
}

TEST(CatalogueMessagesWithArguments, SideMenuCounts) {
    expect_calls({
        {"seated", [](const auto& t) { return t.appMenuSeatedOf(3, 10); }, "3 of 10 seated", "3 kati ya 10 wamekaa"},
        {"seated none", [](const auto& t) { return t.appMenuSeatedOf(0, 1); }, "0 of 1 seated", "0 kati ya 1 wamekaa"},
        {"steps done", [](const auto& t) { return t.appMenuStepsDone(2, 6); }, "2 of 6", "2 kati ya 6"},
    });
}

TEST(CatalogueChoices, MonthsWeekdaysCountriesAndCurrencies) {
    expect_calls({
        {"month 3", [](const auto& t) { return t.kitMonthShort(3); }, "Mar", "Mac"},
        {"month 8", [](const auto& t) { return t.kitMonthShort(8); }, "Aug", "Ago"},
        {"month 12", [](const auto& t) { return t.kitMonthShort(12); }, "Dec", "Des"},
        {"weekday 1", [](const auto& t) { return t.kitWeekdayShort(1); }, "Mon", "Jtt"},
        {"weekday 7", [](const auto& t) { return t.kitWeekdayShort(7); }, "Sun", "Jpl"},
        {"TZS", [](const auto& t) { return t.settingsCurrencyName("TZS"); }, "TZS — Tanzanian shilling",
         "TZS — shilingi ya Tanzania"},
        {"ZAR", [](const auto& t) { return t.settingsCurrencyName("ZAR"); }, "ZAR — South African rand",
         "ZAR — randi ya Afrika Kusini"},
        // A code without a row shows as it came.
        {"unknown currency", [](const auto& t) { return t.settingsCurrencyName("JPY"); }, "JPY", "JPY"},
        {"KE", [](const auto& t) { return t.settingsCountryName("KE"); }, "Kenya", "Kenya"},
        {"OTHER", [](const auto& t) { return t.settingsCountryName("OTHER"); }, "Another country", "Nchi nyingine"},
        {"unknown country", [](const auto& t) { return t.settingsCountryName("FR"); }, "FR", "FR"},
    });
}

TEST(CatalogueChoices, ColourAndTableNames) {
    expect_calls({
        {"olive", [](const auto& t) { return t.tillCategoryColourNamed("olive"); }, "Olive", "Kijani-zeituni"},
        {"after last dot", [](const auto& t) { return t.tillCategoryColourNamed("TillColour.olive"); }, "Olive",
         "Kijani-zeituni"},
        {"green", [](const auto& t) { return t.tillCategoryColourNamed("green"); }, "Green", "Kijani"},
        {"unknown colour", [](const auto& t) { return t.tillCategoryColourNamed("mauve"); }, "Colour", "Rangi"},
        {"case matters", [](const auto& t) { return t.tillCategoryColourNamed("Olive"); }, "Colour", "Rangi"},
        {"pos_shifts", [](const auto& t) { return t.syncTableName("pos_shifts"); }, "Till shifts", "Zamu za kaunta"},
        {"sales_quotes", [](const auto& t) { return t.syncTableName("sales_quotes"); }, "Quotes", "Nukuu za bei"},
        {"unknown table", [](const auto& t) { return t.syncTableName("sqlite_sequence"); }, "sqlite_sequence",
         "sqlite_sequence"},
    });
}

TEST(CataloguePlurals, CountsOtherThanExactlyOneReadOther) {
    // Negative numbers and fractions take the other form in both languages.
    expect_calls({
        {"-1", [](const auto& t) { return t.sellDocLines(-1); }, "-1 lines", "mistari -1"},
        {"0 without zero form", [](const auto& t) { return t.sellDocLines(0); }, "0 lines", "mistari 0"},
        {"0.5 number", [](const auto& t) { return t.buyShowProducts(0.5); }, "Show 0.5 products", "Onyesha bidhaa 0.5"},
        {"2.0 number", [](const auto& t) { return t.buyShowProducts(2.0); }, "Show 2 products", "Onyesha bidhaa 2"},
        {"1.0 number", [](const auto& t) { return t.buyShowProducts(1.0); }, "Show 1 product", "Onyesha bidhaa 1"},
    });
}

TEST(CatalogueShape, CountsOfMessagesAndDistinctKeys) {
    const auto& all = OrvikLocalizations::messages();
    std::map<std::string, int> byArea;
    int failureFixed = 0, failureWithArguments = 0;
    std::set<std::string_view> keys;
    for (const auto& m : all) {
        EXPECT_TRUE(keys.insert(m.key).second) << m.key;
        EXPECT_EQ(m.text != nullptr, m.argumentCount == 0) << m.key;
        if (m.key.substr(0, 7) == "failure") (m.argumentCount ? failureWithArguments : failureFixed)++;
    }
    EXPECT_EQ(all.size(), 717u);
    EXPECT_EQ(failureFixed, 185);
    EXPECT_EQ(failureWithArguments, 21);
    // Every fixed message has a text in each language, and each language's own.
    for (const auto& m : all) {
        if (!m.text) continue;
        EXPECT_FALSE((OrvikLocalizationsEn().*m.text)().isEmpty()) << m.key;
        EXPECT_FALSE((OrvikLocalizationsSw().*m.text)().isEmpty()) << m.key;
    }
}

TEST(CatalogueShape, SameEnglishTextStaysTwoMessages) {
    EXPECT_EQ(OrvikLocalizationsEn().statusRefunded(), OrvikLocalizationsEn().sellDocRefunded());
    EXPECT_EQ(OrvikLocalizationsSw().statusRefunded(), "Imerejeshwa");
    EXPECT_EQ(OrvikLocalizationsSw().sellDocRefunded(), "Zilizorejeshwa");
}

}  // namespace
