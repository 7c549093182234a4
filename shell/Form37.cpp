/*
 * A fixed-size modal window shows a picture of the desktop settings and a note, wrapped at 380
 * pixels, saying which language, region and keyboard to set so the program's texts can be read.
 */
#include "shell/Form37.h"

#include "shell/Pictures.h"

#include <QVBoxLayout>

Form37::Form37(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form37"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 18);
    layout->setSpacing(14);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(shell::pictures::settingsWindow());
    Image1->setAlignment(Qt::AlignCenter);
    layout->addWidget(Image1);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setFixedWidth(380);
    Label1->setText(QStringLiteral(
        "اگر منوها و دكمه هاي برنامه خوانا نيستند، در تنظيمات ميز كار (Settings) زبان سيستم را "
        "فارسي و منطقه (Region) را ايران قرار دهيد و صفحه كليد فارسي را به صفحه كليدهاي ميز كار "
        "بيفزاييد؛ سپس برنامه را دوباره اجرا كنيد."));
    layout->addWidget(Label1);
    // With SetFixedSize the dialog takes its layout's size hint, so it fits the picture and the
    // wrapped note and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
