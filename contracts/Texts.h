// Texts of the contract register's screens, exactly as users see them (blanks count).
#pragma once

#include <QString>

namespace contracts::text {

// Titles and messages shared by the contract screens
inline const QString TitleMsg = QStringLiteral("پيام");
// The same word as TitleMsg with leading blanks added; confirm questions such as DeleteQuestion
// and ChangeQuestion use this title.
inline const QString TitleMsg16 = QStringLiteral("                پيام");
// Also the word of TitleMsg with more leading blanks; Form3 and Form33 show their refusals and
// results under it.
inline const QString TitleMsg18 = QStringLiteral("                  پيام");
inline const QString TitleError = QStringLiteral("پيام خطا");
inline const QString FillAll = QStringLiteral("لطفاً تمام اطلاعات درخواستي را وارد کنيد ؟");
inline const QString DateInvalid = QStringLiteral("تاريخ را بصورت صحيح وارد کنيد");
// writeAndReport shows this text under TitleMsg when a save wrote no row.
inline const QString NotFound = QStringLiteral("اين قرارداد يافت نشد");

// Button words
inline const QString AddCaption = QStringLiteral("اضافه كردن");
// The caption of the save button built by parts::saveAndBack.
inline const QString SaveCaption = QStringLiteral("ذخيره");
inline const QString WordDelete = QStringLiteral("حذف");
// The caption of every back button: in PickerScreen, in Form3 and from saveAndBack.
inline const QString WordBack = QStringLiteral("بازگشت");

// Contract definition
inline const QString Form1Title = QStringLiteral("  تعريف  قـــــرارداد   ");
inline const QString NumberTooShort = QStringLiteral("شماره قرارداد بايد چهار رقمي باشد");
inline const QString SaveQuestion = QStringLiteral("آيا اين قرارداد ذخيره شود ؟");
inline const QString Duplicate = QStringLiteral("اين قرارداد قبلاً ثبت شده است");
inline const QString Added = QStringLiteral("قرارداد با موفقيت ثبت شد");
inline const QString DefineSection = QStringLiteral("تعريف  قـــــرارداد ");

// Field captions of the definition and editing screens
inline const QString LabelNumber = QStringLiteral("شماره قرارداد");
inline const QString LabelSigned = QStringLiteral("تاريخ عقد قرارداد");
inline const QString LabelKind = QStringLiteral("نوع شخص");
inline const QString KindLegal = QStringLiteral("حقوقي");
inline const QString KindNatural = QStringLiteral("حقيقي");
inline const QString LabelFirstName = QStringLiteral("نام");
// Form30 adds its own leading blanks before this text and LabelSubject in its list headers, so any
// blanks added here would add to those.
inline const QString LabelCompany = QStringLiteral("نام شرکت");
inline const QString LabelSurname = QStringLiteral("نام خانوادگي");
inline const QString LabelEcon = QStringLiteral("شماره اقتصادي/کدملي");
inline const QString LabelAddress = QStringLiteral("آدرس");
inline const QString LabelTel = QStringLiteral("تلفن");
inline const QString LabelPercent = QStringLiteral("درصد پيش پرداخت");
inline const QString LabelRial = QStringLiteral("مبلغ ريالي قرارداد");
inline const QString LabelForeign = QStringLiteral("مبلغ ارزي قرارداد ");
inline const QString LabelStart = QStringLiteral("تاريخ شروع ");
inline const QString LabelEnd = QStringLiteral("تاريخ خاتمه");
// Form30 also uses this text, without padding, as the caption of its search box.
inline const QString LabelSubject = QStringLiteral("موضوع قرارداد");
inline const QString LabelDescription = QStringLiteral("  : توضيحات ");

// Contract editing
inline const QString Form2Title = QStringLiteral("    ويرايـش قــرارداد");
inline const QString ChangeQuestion = QStringLiteral("آيا تغييرات اعمال شود ؟");
inline const QString Edited = QStringLiteral("ويرايش با موفقيت انجام شد");
inline const QString EditSection = QStringLiteral("ويرايش قرارداد");

// Pickers
inline const QString PickerTitle = QStringLiteral("   گزارش قراردادهاي ثبت شده ");
// The header of the number column; its trailing blank is part of the text.
inline const QString HeaderNumber = QStringLiteral("شماره ");

// Contract deletion
inline const QString Form3Title = QStringLiteral("    حــذف قرارداد ");
// The caption of the holder row, used both on Form3 and in parts::contractRows.
inline const QString LabelHolder = QStringLiteral("نام شرکت / شخص");
inline const QString LabelSubjectColon = QStringLiteral("موضوع قرارداد :");
// Form3 shows this when a ledger row still refers to the contract, whether this is found before
// the question or during the deletion.
inline const QString NotDeletable = QStringLiteral("اين قرارداد قابل حذف نمي باشد");
inline const QString DeleteQuestion = QStringLiteral("آيا اين قرارداد حذف شود ؟");
inline const QString Deleted = QStringLiteral("قرارداد انتخاب شده حذف شد");

// Contract addenda
inline const QString Form4Title = QStringLiteral("    الحاقيه تاريـــــخ");
inline const QString Form5Title = QStringLiteral("    الحاقيه مبلـــــغ");
inline const QString LabelAddendum = QStringLiteral("  شماره الحاقيه ");
inline const QString LabelEndDate = QStringLiteral("تاريخ خاتمه قرارداد");
inline const QString LabelAmount = QStringLiteral("مبلغ قرارداد");
inline const QString NumberInvalid = QStringLiteral("عدد را بصورت صحيح وارد کنيد");
inline const QString DateSection = QStringLiteral("الحاقيه تاريخ");
inline const QString AmountSection = QStringLiteral("الحاقيه مبلغ");

// Contract status
inline const QString Form33Title = QStringLiteral("   تغيير وضعيت قرارداد");
// The order in which these two are added to Form33's status list gives the indexes Active 0 and
// Inactive 1.
inline const QString StatusActive = QStringLiteral("فعال");
inline const QString StatusInactive = QStringLiteral("غير فعال");
inline const QString LabelStatus = QStringLiteral("  وضعيت ");
inline const QString LabelReason = QStringLiteral(" : توضيح ");
// Form33 shows this through a confirm whose answer is ignored.
inline const QString NoActivateRight = QStringLiteral("شما دسترسي فعال نمودن قرارداد را نداريد");
// Shown when the number, party or reason is empty; answering yes returns to the reason, and
// answering no empties the screen.
inline const QString StatusFill = QStringLiteral("موارد مربوط به تغيير وضعيت را وارد نماييد");
// Passed to writeAndReport as the text shown after a status change has been written.
inline const QString StatusChanged = QStringLiteral("تغييرات با موفقيت انجام شد");

// File attachments
inline const QString Form24Title = QStringLiteral("    الحاق فايل به قرارداد");
// This title and AllFiles are plain English, unlike the other texts of the register.
inline const QString OpenFileTitle = QStringLiteral("Open File");
inline const QString AllFiles = QStringLiteral("All Files");
inline const QString FileNotOpened = QStringLiteral("اين فايل باز نشد");
// The limit in this message is the same 255 as Form24::MaxPathLength.
inline const QString PathTooLong = QStringLiteral("مسير فايل بيش از 255 حرف است");

} // namespace contracts::text
