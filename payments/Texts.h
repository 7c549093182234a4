// The screen texts of the payment and transfer screens, exactly as the program shows them.
#pragma once

#include <QString>

namespace payments::text {

// Titles of the five payment screens: advance payment, on-account payment, return of the
// good-performance deposit, settlement of payables and return of the insurance deposit. The
// leading spaces and the stretching marks (ـ) are part of each text and change how wide it is
// drawn.
inline const QString Form8Title = QStringLiteral("   پيــش  پرداخــــت");
inline const QString Form9Title = QStringLiteral("   علـــي الحســــاب");
inline const QString Form10Title = QStringLiteral("   برگشت سپرده حســــــن انجام کار ");
inline const QString Form11Title = QStringLiteral("   تسويه حسابهاي پـــرداختني");
inline const QString Form12Title = QStringLiteral("   برگشت سپرده بيمــــــه ");
// Captions over the balance boxes, one for each of the five payment screens; Balance10 keeps its
// double space.
inline const QString Balance8 = QStringLiteral("مانده پيش پرداخت");
inline const QString Balance9 = QStringLiteral("مانده علي الحساب");
inline const QString Balance10 = QStringLiteral("مانده سپرده حسن  انجام کار");
inline const QString Balance11 = QStringLiteral("مانده حسابهاي پرداختني");
inline const QString Balance12 = QStringLiteral("مانده سپرده بيمه");
// Captions over the amount box. Only Form8 and Form9 name the kind of payment; the transfer screen
// places AmountPlain, with its trailing space, over its amount box.
inline const QString Amount8 = QStringLiteral("مبلغ پيش پرداخت");
inline const QString Amount9 = QStringLiteral("مبلغ علي الحساب");
inline const QString AmountPlain = QStringLiteral("مبلغ ");
// PercentHint names the advance-payment percentage, while PercentCaption is the short caption
// itself.
inline const QString PaidCaption = QStringLiteral("پرداخت");
inline const QString PercentCaption = QStringLiteral("درصد");
inline const QString PercentHint = QStringLiteral("درصد پيش پرداخت");
// Frame titles are padded with spaces on both sides, so the text sits clear of the frame's border
// line. TransferScreen gives the contract frame this text.
inline const QString ContractFrame = QStringLiteral("   مشخصات قرارداد  ");
inline const QString PaymentFrame = QStringLiteral("   اطلاعات  پرداخت    ");
inline const QString NumberCaption = QStringLiteral("شماره قرارداد");
inline const QString PartyCaption = QStringLiteral("نام شرکت / شخص");
inline const QString EndDateCaption = QStringLiteral("تاريخ خاتمه قرارداد");
inline const QString ContractAmountCaption = QStringLiteral("مبلغ قرارداد");
inline const QString PaidAmountCaption = QStringLiteral("مبلغ پرداخت شده");
inline const QString DateCaption = QStringLiteral("تاريخ پرداخت");
// The colon comes first: in a right-to-left caption it is drawn after the word "description".
// DescriptionCaption23, used by the transfer screen, has no colon.
inline const QString DescriptionCaption = QStringLiteral(" : شرح");
// Shown when the typed number belongs to an inactive contract. The transfer screen then resets and
// keeps only the typed number.
inline const QString Inactive = QStringLiteral("قرارداد غير فعال مي باشد");
// Message box titles. TransferScreen uses TitleMsg for notices, TitleMsgBlank for the "choose a
// row" messages, TitleMsg18 for the fill-all question and TitleMsg16 for the save and delete
// confirmations. The leading spaces move the word along the title bar.
inline const QString TitleMsg = QStringLiteral("پيام");
inline const QString TitleMsgBlank = QStringLiteral("پيام ");
inline const QString TitleMsg18 = QStringLiteral("                  پيام");
inline const QString TitleMsg16 = QStringLiteral("                پيام");
// Grid headings. A grid column is exactly as wide as its heading, so the spaces here set the
// column widths. Trimming them narrows the grid and shifts the transfer screen's whole layout.
inline const QString HeadRow = QStringLiteral("     رديف");
inline const QString HeadDate = QStringLiteral("تاريخ پرداخـت");
inline const QString HeadBalance = QStringLiteral("           مــــانده");
inline const QString HeadDescription = QStringLiteral("                     شرح       ");
// The same description heading as HeadDescription without its trailing spaces, giving a narrower
// column.
inline const QString HeadDescription11 = QStringLiteral("                     شرح ");
// Amount-column headings for the advance, on-account, good-performance deposit, payables and
// insurance deposit grids.
inline const QString Head8 = QStringLiteral("  پيـش پرداخت");
inline const QString Head9 = QStringLiteral("  علي الحساب");
inline const QString Head10 = QStringLiteral("  سپرده حسن    ");
inline const QString Head11 = QStringLiteral("حسابهاي پرداختني");
inline const QString Head12 = QStringLiteral("  سپرده بيمه       ");
// Section names: TransferScreen passes its section to session::auditStamp when it books a row.
inline const QString Section8 = QStringLiteral("پيش  پرداخت");
inline const QString Section9 = QStringLiteral("علي الحساب");
inline const QString Section10 = QStringLiteral("حسن انجام کار");
inline const QString Section11 = QStringLiteral("حسابهاي پرداختني");
inline const QString Section12 = QStringLiteral("برگشت سپرده بيمه");
// Questions asked before a save. Each ends in a question mark and a space.
inline const QString Confirm8 = QStringLiteral("آيا پيش پرداخت ثبت شود؟ ");
inline const QString Confirm9 = QStringLiteral("آيا علي الحساب ثبت شود؟ ");
inline const QString ConfirmPay = QStringLiteral("آيا پرداخت ثبت شود؟ ");
inline const QString Saved8 = QStringLiteral("پيش پرداخت با موفقيت ثبت شد");
inline const QString Saved9 = QStringLiteral("علي الحساب با موفقيت ثبت شد");
inline const QString SavedPay = QStringLiteral(" پرداخت با موفقيت ثبت شد");
// Asked when a required entry is empty: yes returns to the entry, no clears it.
inline const QString FillAll = QStringLiteral("لطفاً تمام اطلاعات درخواستي را وارد کنيد ");
// Warnings for an amount or a date that cannot be read.
inline const QString NumberInvalid = QStringLiteral("عدد را بصورت صحيح وارد کنيد");
inline const QString DateInvalid = QStringLiteral("تاريخ را بصورت صحيح وارد کنيد");
// Shown when the amount to pay exceeds the deposit or payables balance.
inline const QString OverDeposit = QStringLiteral("مبلغ پرداختني نبايد از مانده سپرده بيشتر باشد");
inline const QString OverPayables = QStringLiteral("مبلغ پرداختني نبايد از مانده حسابهاي پرداختني بيشتر باشد");
// Shown when delete is pressed with no grid row chosen, or when the chosen row is no longer found.
inline const QString Choose8 = QStringLiteral("پيش پرداخت مورد نظر را از جدول انتخاب نماييد");
inline const QString Choose9 = QStringLiteral("علي الحساب مورد نظر را از جدول انتخاب نماييد");
inline const QString ChoosePay = QStringLiteral("پرداخت مورد نظر را از جدول انتخاب نماييد");
// Each says that a settlement or deducted-deposit row cannot be printed, then repeats the "choose
// a row" request.
inline const QString PrintSign8 = QStringLiteral(" تسويه پيش پرداخت قابل چاپ نمي باشد .پيش پرداخت مورد نظر را از جدول انتخاب نماييد");
inline const QString PrintSign9 = QStringLiteral(" تسويه علي الحساب قابل چاپ نمي باشد .علي الحساب مورد نظر را از جدول انتخاب نماييد");
inline const QString PrintSignPay = QStringLiteral(" سپرده کسر شده قابل چاپ نمي باشد .پرداخت مورد نظر را از جدول انتخاب نماييد");
// The delete counterparts of the PrintSign texts.
inline const QString DeleteSign8 = QStringLiteral(" تسويه پيش پرداخت قابل حذف نمي باشد .پيش پرداخت مورد نظر را از جدول انتخاب نماييد");
inline const QString DeleteSign9 = QStringLiteral(" تسويه علي الحساب قابل حذف نمي باشد .علي الحساب مورد نظر را از جدول انتخاب نماييد");
inline const QString DeleteSignPay = QStringLiteral(" سپرده کسر شده قابل حذف نمي باشد .پرداخت مورد نظر را از جدول انتخاب نماييد");
// Questions asked before the chosen row is deleted.
inline const QString Delete8 = QStringLiteral("آيا پيش پرداخت انتخاب شده حذف شود؟ ");
inline const QString Delete9 = QStringLiteral("آيا علي الحساب انتخاب شده حذف شود؟ ");
inline const QString DeletePay = QStringLiteral("آيا پرداخت انتخاب شده حذف شود؟ ");

// The transfer and debtors adjustment screens.
inline const QString Form23Title = QStringLiteral("    انتقال بين حسابـــها");
// Caption of the transfer screen's entry frame.
inline const QString TransferFrame = QStringLiteral("   اطلاعات  انتقال    ");
// Short balance captions for the good-performance and insurance deposits on the transfer screen.
inline const QString BalanceTrust23 = QStringLiteral("مانده حسن");
inline const QString BalanceInsur23 = QStringLiteral("مانده بيمه");
inline const QString FromCaption = QStringLiteral(" انتقال از : ");
inline const QString ToCaption = QStringLiteral("انتقال به :");
inline const QString TransferDateCaption = QStringLiteral("تاريخ انتقال");
inline const QString DescriptionCaption23 = QStringLiteral(" شرح");
// The four account names offered in the transfer lists. AccountTrust writes its last word with a
// different kaf letter from Form10Title, so the two texts do not compare equal.
inline const QString AccountTrust = QStringLiteral("سپرده حسن انجام كار");
inline const QString AccountInsur = QStringLiteral("سپرده بيمه");
inline const QString AccountAdvance = QStringLiteral("پيش پرداخت");
inline const QString AccountOnAccount = QStringLiteral("علي الحساب");
// Transfer grid headings; as above, their padding sets each column's width.
inline const QString Head23Row = QStringLiteral("رديف");
inline const QString Head23Date = QStringLiteral("تاريخ انتقال");
inline const QString Head23Description = QStringLiteral("                     شرح       ");
inline const QString Head23Trust = QStringLiteral("  سپرده حسن  ");
inline const QString Head23Insur = QStringLiteral("     سپرده بيمه");
inline const QString Head23Advance = QStringLiteral(" پيش پرداخت");
inline const QString Head23OnAccount = QStringLiteral("علي الحساب");
inline const QString Section23 = QStringLiteral("انتقال بين حسابها");
// Shown when the amount exceeds the balance of any chosen account, whether found before booking or
// at booking time.
inline const QString OverTransfer = QStringLiteral("مبلغ انتقالي نبايد از مانده حسابها بيشتر باشد");
inline const QString Confirm23 = QStringLiteral("آيا انتقال انجام شود؟ ");
inline const QString Saved23 = QStringLiteral(" انتقال با موفقيت ثبت شد");
inline const QString Choose23 = QStringLiteral("انتقال مورد نظر را از جدول انتخاب نماييد");
inline const QString Delete23 = QStringLiteral("آيا انتقال انتخاب شده حذف شود؟ ");
// Texts of the debtors adjustment screen, configured in the same way as the transfer screen.
inline const QString Form25Title = QStringLiteral("  تعديل بدهـکـــــــــــاران ");
inline const QString AdjustmentFrame = QStringLiteral("   اطلاعات  تعديل    ");
inline const QString AccountCaption25 = QStringLiteral("حساب مورد نظر را انتخاب کنيد :");
inline const QString Head25Date = QStringLiteral("تاريخ تعديل");
// The wide padding makes the adjustment grid's description column much wider than the transfer
// grid's.
inline const QString Head25Description = QStringLiteral("                                            شرح       ");
inline const QString Head25Advance = QStringLiteral("    پيش پرداخت");
inline const QString Head25OnAccount = QStringLiteral("  علي الحساب");
inline const QString Section25 = QStringLiteral("تعديل بدهـکاران");
inline const QString OverAdjustment = QStringLiteral("مبلغ تعديل نبايد از مانده حسابها بيشتر باشد");
inline const QString Confirm25 = QStringLiteral("آيا تعديل انجام شود؟ ");
inline const QString Saved25 = QStringLiteral(" تعديل با موفقيت ثبت شد");
inline const QString Choose25 = QStringLiteral("تعديل مورد نظر را از جدول انتخاب نماييد");
inline const QString Delete25 = QStringLiteral("آيا تعديل انتخاب شده حذف شود؟ ");

} // namespace payments::text
