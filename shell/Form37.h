// The picture window: what to set on the desktop when the program's Persian texts cannot be read.
#pragma once

#include <QDialog>
#include <QLabel>

class Form37 : public QDialog {
    Q_OBJECT
public:
    explicit Form37(QWidget *parent = nullptr);

    QLabel *Image1 = nullptr; // the picture
    QLabel *Label1 = nullptr; // the note
};
