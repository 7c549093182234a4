// Texts of the ledger report screens, exactly as users see them (blanks count).
#pragma once

#include <QString>

namespace reports::text {

// the period checks' title
inline const QString TitleMsg16 = QStringLiteral("                پيام");
inline const QString TitleMsg = QStringLiteral("پيام");
inline const QString DateInvalid = QStringLiteral("تاريخ را به طور صحيح وارد كنيد");
// ledger rows left out of a period report: %1 how many
inline const QString InvalidRows = QStringLiteral("تاريخ %1 رديف معتبر نيست؛ در گزارش نيامد");
inline const QString LabelNumber = QStringLiteral("شماره قرارداد");
inline const QString LabelName = QStringLiteral("نام شرکت / شخص");
inline const QString LabelEndDate = QStringLiteral("تاريخ خاتمه قرارداد");
inline const QString LabelAmount = QStringLiteral("مبلغ قرارداد");
inline const QString FrameContract = QStringLiteral("   مشخصات قرارداد  ");
inline const QString FrameCurrency = QStringLiteral("   انتخاب نوع ارز  ");
inline const QString OptionRial = QStringLiteral("ريال");
inline const QString OptionCurrency = QStringLiteral("ارزي");
inline const QString Form17Title = QStringLiteral("   گزارش گردش مالي قرارداد ");
inline const QString Form26Title = QStringLiteral("   گزارش بر اساس تاريخ");
inline const QString LabelFromDate = QStringLiteral(": از تاريخ");
inline const QString LabelToDate = QStringLiteral(": تا تاريخ");
// Form26's statement-number range
inline const QString LabelFromNumber = QStringLiteral(": از شماره");
inline const QString LabelToNumber = QStringLiteral(": تا شماره");
inline const QString Form32Title = QStringLiteral("   گزارش صورت وضعيت هاي  ثبت شده ");
inline const QString Form22Title = QStringLiteral("    گزارش از قراردادهاي ثبت شده ");
// Form22's bounds (a trailing blank)
inline const QString LabelLowerBound = QStringLiteral(": از شماره ");
inline const QString LabelUpperBound = QStringLiteral(": تا شماره ");
// button words
inline const QString WordPrint = QStringLiteral("چاپ");
inline const QString WordBack = QStringLiteral("بازگشت");

} // namespace reports::text
