// Default rates: the percentages new statements start their deductions from.
#include "statements/Form18.h"

#include "common/Amount.h"
#include "common/ScreenParts.h"
#include "platform/MessageService.h"
#include "statements/Rates.h"
#include "statements/Texts.h"

#include <QLabel>
#include <QPushButton>

#include <array>

namespace statements {

Form18::Form18(QWidget *parent) : ui::Screen(parent)
{
    setObjectName(QStringLiteral("Form18"));
    setWindowTitle(text::Form18Title);
    setFixedSize(560, 170);
    const QStringList captions{text::CaptionVatRate, text::CaptionTrustRate, text::CaptionInsurRate, text::CaptionTaxRate};
    const QStringList names{QStringLiteral("Text1"), QStringLiteral("Text2"), QStringLiteral("Text3"), QStringLiteral("text4")};
    QList<QLineEdit *> made;
    for (int k = 0; k < 4; ++k) {
        // The columns run right to left, 130 px apart: k = 0 has its right edge at 540 and k = 3
        // at 150. Each box spans from 93 px to 33 px left of its column's right edge.
        const int right = 540 - k * 130;
        auto *label = new QLabel(captions[k], this);
        label->setObjectName(QStringLiteral("Label1_%1").arg(k));
        label->setGeometry(right - 126, 16, 126, 24);
        label->setAlignment(Qt::AlignCenter);
        Label1 << label;
        auto *box = new QLineEdit(this);
        box->setObjectName(names[k]);
        box->setGeometry(right - 93, 44, 60, 28);
        box->setAlignment(Qt::AlignCenter);
        box->setLayoutDirection(Qt::LeftToRight);
        // The insurance box takes up to five characters, decimals allowed. The other boxes take
        // two digits, so they hold at most 99.
        box->setMaxLength(k == rates::Insurance ? 5 : 2);
        if (k == rates::Insurance)
            ui::decimalOnly(box);
        else
            ui::digitsOnly(box);
        // Once focused a box stays pink until the screen closes.
        ui::focusBehaviour(box, ui::SelectOnly | ui::ColourStays);
        made << box;
    }
    Text1 = made[0];
    Text2 = made[1];
    Text3 = made[2];
    text4 = made[3];
    // Leaving the insurance box runs checkInsurance, which resets a bad value to 0 and keeps the
    // focus in that box.
    addLeaveCheck(Text3, [this] { return checkInsurance(); });

    Command1 = ui::pictureButton(this, QStringLiteral("ثبت"), ui::Picture::Tick);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(400, 104, 140, 40);
    Command2 = ui::pictureButton(this, QStringLiteral("خروج"), ui::Picture::BackArrow);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(20, 104, 140, 40);
    // With no default button, Enter is left to the chain set below rather than pressing Command1.
    setDefaultButton(nullptr);
    setCancelButton(Command2);
    enterChain({Text1, Text2, Text3, text4, Command1});
    ui::tabOrder({Text1, Text2, Text3, text4, Command1, Command2});

    connect(Command1, &QPushButton::clicked, this, &Form18::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    // The boxes are filled from the table before Text1 takes the focus.
    Form_Load();
    Text1->setFocus(Qt::OtherFocusReason);
}

void Form18::Form_Load()
{
    ui::guarded(this, [this] {
        // A fresh connection is opened for each load. When rates::read gives nothing, the boxes
        // stay empty.
        db::Connection data(db::conn::dataBackslash());
        if (const auto stored = rates::read(data))
            for (int k = 0; k < 4; ++k)
                boxes()[k]->setText((*stored)[k]);
    });
}

bool Form18::checkInsurance()
{
    if (rates::insuranceAcceptable(Text3->text()))
        return true;
    msg::show(this, text::NumberInvalid, text::TitleMsg);
    // The bad text is replaced by 0 and the focus is sent back, so the insurance box is not left
    // holding an invalid rate.
    Text3->setText(QStringLiteral("0"));
    Text3->setFocus(Qt::OtherFocusReason);
    return false;
}

void Form18::Command1_Click()
{
    std::array<QString, 4> texts;
    for (int k = 0; k < 4; ++k) {
        // An empty box is set to 0, and the 0 is shown, so the texts that are checked and written
        // are never empty.
        if (boxes()[k]->text().isEmpty())
            boxes()[k]->setText(QStringLiteral("0"));
        texts[k] = boxes()[k]->text();
    }
    // Only what the table can hold is asked about, so a success is always a stored row.
    if (const auto bad = rates::firstInvalid(texts)) {
        msg::show(this, text::NumberInvalid, text::TitleMsg);
        // The focus goes to the first invalid box, whose index is in Kind order.
        boxes()[*bad]->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!msg::confirm(this, text::RatesQuestion, text::TitleMsg16)) {
        // Declining the question closes the whole screen without saving.
        reject();
        return;
    }
    bool written = false;
    // When ui::guarded returns false, the method returns before any message and before accept, so
    // the screen stays open.
    if (!ui::guarded(this, [&] {
            db::Connection data(db::conn::dataBackslash());
            written = rates::write(data, texts);
        }))
        return;
    // A false from rates::write gets the not-found message instead of the saved one. Either way
    // the screen then closes.
    if (written)
        msg::show(this, text::RatesSaved, text::TitleMsg);
    else
        msg::show(this, text::RatesNotFound, text::TitleError);
    accept();
}

} // namespace statements
