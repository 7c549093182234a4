// Texts of the seasonal tax export, exactly as users see them (blanks count).
#pragma once

#include <QString>

namespace taxexport::text {

inline const QString Title = QStringLiteral("  تهيه گزارش فصلي ماده 169   ");
inline const QString YearLabel = QStringLiteral("سال");
inline const QString Spring = QStringLiteral("بهار");
inline const QString Summer = QStringLiteral("تابستان");
inline const QString Autumn = QStringLiteral("پاييز");
inline const QString Winter = QStringLiteral("زمستان");
inline const QString SeasonLabel = QStringLiteral("دوره");
inline const QString FromLabel = QStringLiteral(" از تاريخ");
inline const QString ToLabel = QStringLiteral("تا تاريخ");
inline const QString PeriodFrame = QStringLiteral("  انتخاب دوره   ");
inline const QString FileFrame = QStringLiteral(" انتخاب فايل TTMS ");
// The blanks between the letter and the number are shown as they are.
inline const QString Version = QStringLiteral("V   4.0.2.5");
inline const QString FromInvalid = QStringLiteral("تاريخ را بصورت صحيح وارد نماييد");
inline const QString TitleMsg = QStringLiteral("پيام");
inline const QString ToInvalid = QStringLiteral("تاريخ را به طور صحيح وارد كنيد");
// TitleMsg16, TitleMsg14 and TitleMsg17 hold the same word as TitleMsg and differ only in the
// number of leading blanks. Each message box keeps its own title, so merging them changes what
// users see.
inline const QString TitleMsg16 = QStringLiteral("                پيام");
// This follows the Qt file dialog's "description (*.pattern)" form, so the dialog lists only files
// ending in .mdb.
inline const QString FileFilter = QStringLiteral("MDB Files (*.mdb)");
inline const QString FileDialogTitle = QStringLiteral("Open File");
inline const QString ChooseFile = QStringLiteral("را انتخاب کنيد TTMS لطفا فايل ");
inline const QString TitleMsg14 = QStringLiteral("              پيام");
inline const QString Done = QStringLiteral("تهيه گزارش با موفقيت انجام شد");
inline const QString TitleMsg17 = QStringLiteral("                 پيام");
inline const QString AlreadyExported = QStringLiteral("براي اين دوره قبلا گزارش در فايل TTMS ثبت شده است. دوباره اضافه شود؟");
inline const QString NothingToReport = QStringLiteral("در اين دوره صورت وضعيتي براي گزارش نيست");
inline const QString TitleError = QStringLiteral("پيام خطا");
inline const QString CreateWord = QStringLiteral("ايجاد");
inline const QString BackWord = QStringLiteral("بازگشت");

// Warnings after an export, shown together in one box.
inline const QString Unidentified =
    QStringLiteral("كد اقتصادي يا شناسه ملي اين قراردادها صفر يا خالي است يا نوشته نشد؛ آن را در قرارداد اصلاح كنيد:");
inline const QString InvalidDates =
    QStringLiteral("تاريخ اين صورت وضعيت ها درست نيست و در گزارش شمرده نشد:");
// QString::arg fills the two placeholders in order, the first call filling %1.
inline const QString ContractRows = QStringLiteral("قرارداد %1: %2 رديف");
// An Arabic comma followed by one blank.
inline const QString ListSeparator = QStringLiteral("، ");

// Failures of the export's own.
inline const QString SumTooLarge =
    QStringLiteral("جمع مبالغ قرارداد %1 در اين دوره از بزرگترين عدد بيشتر است؛ چيزي نوشته نشد");
inline const QString SumsTooLarge =
    QStringLiteral("جمع مبالغ يك قرارداد در اين دوره از بزرگترين عدد بيشتر است؛ چيزي نوشته نشد");
inline const QString NoTable = QStringLiteral("جدول %1 در بانك اطلاعات نيست");
// Chained arg calls fill %1 and then %2, so the column must be given before the table.
inline const QString NoColumns = QStringLiteral("ستون %1 در جدول %2 نيست");
// Two placeholders, filled in order like ContractRows.
inline const QString RowRefused = QStringLiteral("قرارداد %1: %2");

} // namespace taxexport::text
