// The shell's pictures, drawn at run time: nothing to ship beside the program.
#pragma once

#include <QPixmap>
#include <QSize>

namespace shell::pictures {

QPixmap background(const QSize &size); // the main window's background (Image1)
QPixmap languageSettings();            // the small "system language settings" picture (Image2)
QPixmap settingsWindow();              // the picture window's picture (Form37)
QPixmap loginEmblem();                 // the login window's emblem
QPixmap enterIcon();                   // login button
QPixmap exitIcon();                    // exit button
QPixmap refreshIcon();                 // refills the notes list
QPixmap notesIcon();                   // opens the notes screen
// A picture button's face: the icon with a word beside it, read right to left.
QPixmap labelled(const QPixmap &icon, const QString &word);

} // namespace shell::pictures
