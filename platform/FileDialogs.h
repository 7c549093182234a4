// Folder and file choosers, opening a file with its program, and the clipboard, behind seams
// that tests replace with a settable next answer.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace platform::dialogs {

// The chosen folder's full path, or "" on Cancel. Opens on `initialFolder` when it is set.
QString chooseFolder(QWidget *owner, const QString &initialFolder, const QString &title);
// The chosen file's full path, or "" on Cancel.
QString chooseFile(QWidget *owner, const QString &title, const QString &filter);
// The path chosen to save a new file under, or "" on Cancel; `suggested` is the offered name.
QString chooseSaveFile(QWidget *owner, const QString &title, const QString &filter, const QString &suggested);
// Opens a file with the program the desktop associates with it; false when that fails or the
// file does not exist (also while scripted: only existing files are recorded).
bool openWithAssociatedProgram(const QString &path);
void copyToClipboard(const QString &text);
QString clipboardText();

namespace script {
void begin();                         // no dialogs from now on; answers come from the queue
void end();
void nextFolder(const QString &path); // "" answers Cancel
void nextFile(const QString &path);   // "" answers Cancel (open and save choosers alike)
QStringList opened();                 // paths handed to openWithAssociatedProgram while scripted
} // namespace script

} // namespace platform::dialogs
