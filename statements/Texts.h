// Every text the statement screens show, as the program has always shown it.
#pragma once

#include <QString>

namespace statements::text {

inline const QString CaptionOther = QStringLiteral("خريد/به حساب شرکتها/ساير");
inline const QString Section = QStringLiteral("صورت وضعيت");
inline const QString CaptionAdjustment = QStringLiteral("تعديل صورت وضعيت");
inline const QString CaptionOnAccount = QStringLiteral("علي الحساب");
inline const QString CaptionPayables = QStringLiteral("حسابهاي پرداختني");
inline const QString EditSection = QStringLiteral("ويرايش صورت وضعيت");
inline const QString CaptionAdvanceBalance = QStringLiteral("مانده پيش پرداخت");
inline const QString CaptionOnAccountBalance = QStringLiteral("مانده علي الحساب");
inline const QString CaptionPaid = QStringLiteral("مبلغ پرداخت شده");
inline const QString CaptionCumulative = QStringLiteral("مانده تجمعي ريالي");
inline const QString CaptionCumulativeForeign = QStringLiteral("مانده تجمعي ارزي");
// The leading blanks and the spaced-out letters are part of the title as shown; trimming or
// respacing them changes what the window displays.
inline const QString Form6Title = QStringLiteral("   صــــورت وضـــعـيــت ");
inline const QString GroupContract = QStringLiteral("   مشخصات قرارداد  ");
inline const QString CaptionContractNumber = QStringLiteral("شماره قرارداد");
inline const QString TipFindContract = QStringLiteral("جستجوي قرارداد");
inline const QString CaptionParty = QStringLiteral("نام شرکت / شخص");
inline const QString CaptionEndDate = QStringLiteral("تاريخ خاتمه");
inline const QString CaptionContractRials = QStringLiteral("مبلغ ريالي قرارداد");
inline const QString CaptionContractForeign = QStringLiteral("مبلغ ارزي قرارداد");
inline const QString CaptionAdvancePercent = QStringLiteral("درصد پ.پ");
inline const QString GroupStatement = QStringLiteral("   اطلاعات صورت وضعيت    ");
inline const QString CaptionNumber = QStringLiteral("شماره");
inline const QString TipNewNumber = QStringLiteral("شماره جديد");
inline const QString CaptionDate = QStringLiteral("تاريخ ");
inline const QString CaptionForeign = QStringLiteral("مبلغ ارزي");
inline const QString CaptionStatement = QStringLiteral("مبلغ صورت وضعيت");
inline const QString TickVat = QStringLiteral("ارزش افزوده");
inline const QString TickTrust = QStringLiteral("حسن");
inline const QString TickInsur = QStringLiteral("بيمه");
inline const QString TickTax = QStringLiteral("ماليات");
// Same text as CaptionVatRate, but a separate constant, so changing one leaves the other as it is.
inline const QString CaptionVat = QStringLiteral("ماليات بر ارزش افزوده");
inline const QString CaptionDescription = QStringLiteral("شرح سند");
inline const QString CaptionPreview = QStringLiteral("مانده :");
inline const QString CaptionCompute = QStringLiteral("انجام محاسبات");
inline const QString CaptionPreviewButton = QStringLiteral("حساب");
inline const QString CaptionTax = QStringLiteral("ماليات ");
inline const QString CaptionInsur = QStringLiteral("سپرده بيمه");
inline const QString CaptionTrust = QStringLiteral("سپرده حسن");
inline const QString CaptionAdvance = QStringLiteral("پيش پرداخت");
inline const QString CaptionPayable = QStringLiteral("مبلغ قابل پرداخت");
inline const QString Inactive = QStringLiteral("قرارداد غير فعال مي باشد");
inline const QString TitleMsg = QStringLiteral("پيام");
inline const QString NumberInvalid = QStringLiteral("عدد را بصورت صحيح وارد کنيد");
// TitleMsg18 and TitleMsg16 are the message title with different runs of leading blanks. They are
// distinct from TitleMsg, so a caller chooses among the three by their padding alone.
inline const QString TitleMsg18 = QStringLiteral("                  پيام");
inline const QString TitleMsg16 = QStringLiteral("                پيام");
// printVoucher gives this title to each refusal it shows: boxes not saved, no statement number
// entered, and a number not registered for the contract.
inline const QString TitleError = QStringLiteral("پيام خطا");
// The trailing blank is part of the message as shown.
inline const QString StatementNumberWrong = QStringLiteral("شماره سند اشتباه است ");
inline const QString PayableNegative = QStringLiteral("وجه قابل پرداخت نبايد منفي باشد");
// Differs from FillAllEdit only by its trailing " ؟". Either one is the `fillAll` text that
// checkEntries shows when a required entry is missing.
inline const QString FillAll = QStringLiteral("لطفاً تمام اطلاعات درخواستي را وارد کنيد ؟");
inline const QString AdvanceOver = QStringLiteral("مبلغ تسويه پيش پرداخت نبايد از مانده پيش پرداخت بيشتر باشد");
inline const QString OnAccountOver = QStringLiteral("مبلغ تسويه علي الحساب نبايد از مانده علي الحساب بيشتر باشد");
// RialsOver and ForeignOver ask whether to continue the save once the cumulative amounts pass the
// contract's. The edit screen's RialsOverEdit and ForeignOverEdit ask the same thing about
// applying changes. warningsAccepted returns false when the user stops.
inline const QString RialsOver = QStringLiteral("مبلغ تجمعي ريالي بيشتر از مبلغ ريالي قرارداد مي باشد . آيا مراحل ثبت را ادامه مي دهيد ؟");
inline const QString ForeignOver = QStringLiteral("مبلغ تجمعي ارزي بيشتر از مبلغ ارزي قرارداد مي باشد . آيا مراحل ثبت را ادامه مي دهيد ؟");
inline const QString SaveQuestion = QStringLiteral("آيا صورت وضعيت ثبت شود ؟");
// Ends with a blank so that the number follows it directly. printVoucher builds
// StatementNumberPrefix + numberLookedFor + notRegisteredTail; for number 12 that is this prefix,
// "12", then the tail.
inline const QString StatementNumberPrefix = QStringLiteral("صورت وضعيت شماره ");
// Opens with a blank so that it does not run into the number before it.
inline const QString AlreadySavedSuffix = QStringLiteral(" قبلاً ثبت شده است");
inline const QString Saved = QStringLiteral("صورت وضعيت با موفقيت ثبت شد");
// These two are the print's not-saved refusals, shown through VoucherTexts::notSaved. printVoucher
// shows it when the payable box is empty or the boxes no longer equal the ones kept at the save or
// the load.
inline const QString SaveBeforePrint = QStringLiteral("قبل از چاپ بايد صورت وضعيت ثبت شود");
inline const QString SaveChangesBeforePrint = QStringLiteral("قبل از چاپ بايد تغييرات داده شده را ذخيره نماييد");
inline const QString EnterStatementNumber = QStringLiteral("شماره صورت وضعيت را وارد کنيد");
// The two tails differ only in their leading blanks, one or two. Either can be a screen's
// VoucherTexts::notRegisteredTail, and its blank keeps it apart from the number it follows.
inline const QString NotRegisteredSuffix = QStringLiteral(" ثبت نشده است");
inline const QString NotRegisteredSuffixEdit = QStringLiteral("  ثبت نشده است");
inline const QString DateInvalid = QStringLiteral("تاريخ را بصورت صحيح وارد کنيد");
inline const QString Form18Title = QStringLiteral("    تعريف ضريب");
inline const QString CaptionVatRate = QStringLiteral("ماليات بر ارزش افزوده");
inline const QString CaptionTrustRate = QStringLiteral("سپرده حسن انجام کار");
inline const QString CaptionInsurRate = QStringLiteral("سپرده بيمه");
inline const QString CaptionTaxRate = QStringLiteral("ماليات تکليفي");
// Same text as EditQuestion, kept as its own constant, so editing one does not change the other
// screen's question.
inline const QString RatesQuestion = QStringLiteral("آيا تغييرات اعمال شود؟ ");
inline const QString RatesSaved = QStringLiteral("تغييرات با موفقيت ثبت شد");
inline const QString RatesNotFound = QStringLiteral("ضرايب يافت نشد");
inline const QString Form7Title = QStringLiteral("  ويرايــــش صــورت وضـعـيـت ");
// The edit screen's counterpart of FillAll, without the trailing question mark.
inline const QString FillAllEdit = QStringLiteral("لطفاً تمام اطلاعات درخواستي را وارد کنيد ");
inline const QString RialsOverEdit = QStringLiteral("مبلغ تجمعي ريالي بيشتر از مبلغ ريالي قرارداد مي باشد . آيا تغييرات انجام شود ؟");
inline const QString ForeignOverEdit = QStringLiteral("مبلغ تجمعي ارزي بيشتر از مبلغ ارزي قرارداد مي باشد . آيا تغييرات انجام شود ؟");
inline const QString EditQuestion = QStringLiteral("آيا تغييرات اعمال شود؟ ");
inline const QString EditSaved = QStringLiteral("تغييرات با موفقيت اعمال شد");

} // namespace statements::text
