/*
 * The company details screen reads the single company row into five boxes when it is built. On
 * save it asks for confirmation, passes the five texts through withDefaults, writes them, shows
 * the stored values in the boxes, sets the session title from the name and closes with accept. A
 * missing row or a failed write keeps the screen open.
 */
#include "shell/Form27.h"

#include "common/ScreenParts.h"
#include "common/Session.h"
#include "platform/MessageService.h"
#include "shell/Company.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Form27::Form27(QWidget *parent) : ui::Screen(parent)
{
    setObjectName(QStringLiteral("Form27"));
    setWindowTitle(QStringLiteral(" مشخصات شرکت     "));

    auto *boxes = new QGroupBox(this);
    auto *lines = new QVBoxLayout(boxes);
    auto *firstLine = new QHBoxLayout;
    auto *secondLine = new QHBoxLayout;
    lines->addLayout(firstLine);
    lines->addLayout(secondLine);
    // Each box under its caption; `stretch` shares the line's width.
    auto box = [&](QHBoxLayout *line, const char *name, const QString &caption, Qt::Alignment align,
                   int stretch) {
        auto *label = new QLabel(caption, boxes);
        label->setAlignment(Qt::AlignCenter);
        auto *edit = new QLineEdit(boxes);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setAlignment(align);
        edit->setLayoutDirection(Qt::RightToLeft);
        ui::focusBehaviour(edit, ui::SelectAndColour);
        auto *column = new QVBoxLayout;
        column->addWidget(label);
        column->addWidget(edit);
        // The stretches share each line by ratio. On the first line, 3:2 gives the name three
        // fifths of the width and the code two fifths. On the second line, 1:1:3 gives each phone
        // one fifth and the address three fifths.
        line->addLayout(column, stretch);
        return edit;
    };
    // First line: the name and, to its left, the national code; second line: telephone,
    // mobile and, leftmost, the address (the layout runs right to left).
    Txt2 = box(firstLine, "Txt2", QStringLiteral(" نام شخص "), Qt::AlignRight | Qt::AlignAbsolute, 3);
    Txt3 = box(firstLine, "Txt3", QStringLiteral("کد ملي / کد اقتصادي"), Qt::AlignCenter, 2);
    Txt4 = box(secondLine, "Txt4", QStringLiteral("تلفن"), Qt::AlignCenter, 1);
    Txt5 = box(secondLine, "Txt5", QStringLiteral("تلفن همراه"), Qt::AlignCenter, 1);
    Txt6 = box(secondLine, "Txt6", QStringLiteral("آدرس"), Qt::AlignRight | Qt::AlignAbsolute, 3);
    boxes->setMinimumWidth(560);

    auto *buttons = new QGroupBox(this);
    Command1 = ui::pictureButton(buttons, QStringLiteral("ذخيره"), ui::Picture::Tick);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command3 = ui::pictureButton(buttons, QStringLiteral("بازگشت"), ui::Picture::BackArrow);
    Command3->setObjectName(QStringLiteral("Command3"));
    auto *buttonRow = new QHBoxLayout(buttons);
    buttonRow->addStretch();
    buttonRow->addWidget(Command1);
    buttonRow->addWidget(Command3);
    buttonRow->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(boxes);
    layout->addWidget(buttons);

    ui::tabOrder({Txt2, Txt3, Txt4, Txt5, Txt6, Command1, Command3});
    enterChain({Txt2, Txt3, Txt4, Txt5, Txt6, Command1});
    setCancelButton(Command3);
    connect(Command1, &QPushButton::clicked, this, &Form27::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &QDialog::reject);

    // Loaded in the constructor, so the boxes are filled before the screen is first shown.
    Form_Load();
}

void Form27::Form_Load()
{
    ui::guarded(this, [&] {
        db::Connection c(db::conn::dataSlash());
        const std::optional<shell::company::Details> d = shell::company::load(c);
        if (!d)
            return; // no row: five empty boxes
        Txt2->setText(d->pn);
        Txt3->setText(d->cmeli);
        Txt4->setText(d->tel);
        Txt5->setText(d->telha);
        Txt6->setText(d->addr);
    });
}

void Form27::Command1_Click()
{
    // Answering no leaves the boxes, the database and the title unchanged.
    if (!msg::confirm(this, QStringLiteral(" آيا تغييرات ذخيره شود ؟"), QStringLiteral("                پيام")))
        return;

    // The boxes are later rewritten from this result, so after a save they show exactly what was
    // stored, defaults included.
    const shell::company::Details d = shell::company::withDefaults(
        {Txt2->text(), Txt3->text(), Txt4->text(), Txt5->text(), Txt6->text()});
    bool saved = false;
    // A read or write error, already shown by guarded, keeps the screen open with the typed texts
    // and the old title.
    if (!ui::guarded(this, [&] {
            db::Connection c(db::conn::dataSlash());
            saved = shell::company::save(c, d);
        }))
        return;
    if (!saved) {
        // Without a company row nothing can be stored: say so, keep the screen and the title.
        msg::show(this, QStringLiteral("مشخصات شركت در بانك اطلاعات يافت نشد. تغييرات ذخيره نشد"),
                  QStringLiteral("اخطار"), msg::Buttons::Ok, msg::Icon::Warning);
        return;
    }
    // The boxes are set to the saved values before accept, so they show what was stored.
    Txt2->setText(d.pn);
    Txt3->setText(d.cmeli);
    Txt4->setText(d.tel);
    Txt5->setText(d.telha);
    Txt6->setText(d.addr);
    // The title changes only after a successful save, and it comes from the stored name.
    session::values().setTitle(d.pn);
    accept();
}
