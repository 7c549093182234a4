#include "platform/FileDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QQueue>
#include <QUrl>

namespace platform::dialogs {

namespace {
struct ScriptState {
    bool active = false;
    QQueue<QString> folders;
    QQueue<QString> files;
    QStringList opened;
    QString clipboard;
};
ScriptState &state()
{
    static ScriptState s;
    return s;
}
} // namespace

QString chooseFolder(QWidget *owner, const QString &initialFolder, const QString &title)
{
    if (state().active)
        return state().folders.isEmpty() ? QString() : state().folders.dequeue();
    return QFileDialog::getExistingDirectory(owner, title, initialFolder, QFileDialog::ShowDirsOnly);
}

QString chooseFile(QWidget *owner, const QString &title, const QString &filter)
{
    if (state().active)
        return state().files.isEmpty() ? QString() : state().files.dequeue();
    return QFileDialog::getOpenFileName(owner, title, QString(), filter);
}

QString chooseSaveFile(QWidget *owner, const QString &title, const QString &filter, const QString &suggested)
{
    if (state().active)
        return state().files.isEmpty() ? QString() : state().files.dequeue();
    return QFileDialog::getSaveFileName(owner, title, suggested, filter);
}

bool openWithAssociatedProgram(const QString &path)
{
    // The desktop's opener may report success for a file that is not there.
    if (!QFileInfo::exists(path))
        return false;
    if (state().active) {
        state().opened.append(path);
        return true;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void copyToClipboard(const QString &text)
{
    if (state().active) {
        state().clipboard = text;
        return;
    }
    QApplication::clipboard()->setText(text);
}

QString clipboardText()
{
    if (state().active)
        return state().clipboard;
    return QApplication::clipboard()->text();
}

namespace script {
void begin() { state() = ScriptState{}; state().active = true; }
void end() { state().active = false; }
void nextFolder(const QString &path) { state().folders.enqueue(path); }
void nextFile(const QString &path) { state().files.enqueue(path); }
QStringList opened() { return state().opened; }
} // namespace script

} // namespace platform::dialogs
