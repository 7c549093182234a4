#include "platform/FileDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QComboBox>
#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QHeaderView>
#include <QTreeView>
#include <QFileInfo>
#include <QQueue>
#include <QUrl>

#include <algorithm>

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
// A title as a window shows it: a mnemonic "&" is no character of it ("&&" is one "&").
QString plainTitle(const QString &title)
{
    QString out;
    for (qsizetype i = 0; i < title.size(); ++i) {
        if (title.at(i) == u'&' && i + 1 < title.size() && title.at(i + 1) == u'&')
            out += title.at(++i);
        else if (title.at(i) != u'&')
            out += title.at(i);
    }
    return out;
}

// The folder box draws its path with the application's right-to-left direction whatever its
// own is; this draws it again, left to right.
class PathComboPainter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *combo = qobject_cast<QComboBox *>(watched);
        if (!combo || event->type() != QEvent::Paint)
            return false;
        QStylePainter painter(combo);
        painter.setLayoutDirection(Qt::LeftToRight);
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.direction = Qt::LeftToRight;
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        option.subControls = QStyle::SC_All;
        option.iconSize = combo->iconSize();
        option.currentIcon = combo->itemIcon(combo->currentIndex());
        const QRect text = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        option.currentText = QChar(0x200E) + option.fontMetrics.elidedText(combo->currentText(), Qt::ElideMiddle,
                                                                          text.width() - option.iconSize.width() - 4);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
        return true;
    }
};

// The program's own dialog: paths read left to right inside the right-to-left window, and it
// opens wide enough for a path and the file list's columns.
QString runDialog(QWidget *owner, const QString &title, const QString &folder, QFileDialog::FileMode mode,
                  const QString &filter, bool save = false)
{
    QFileDialog dialog(owner, plainTitle(title), folder, filter);
    if (save)
        dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setObjectName(QStringLiteral("fileDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(mode);
    if (mode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    // Paths are read left to right; inside a right-to-left window the folder box turned them
    // round ("tmp/ui/velmora/"), so the whole dialog is laid out left to right.
    dialog.setLayoutDirection(Qt::LeftToRight);
    const QFontMetrics metrics(dialog.font());
    dialog.resize(std::max(dialog.sizeHint().width(), 110 * metrics.averageCharWidth()),
                  std::max(dialog.sizeHint().height(), 26 * metrics.height()));
    // The name box's completion list is a window of its own.
    if (auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit")); name && name->completer())
        name->completer()->popup()->setLayoutDirection(Qt::LeftToRight);
    if (auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("lookInCombo")))
        combo->installEventFilter(new PathComboPainter(&dialog));
    if (auto *tree = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        tree->header()->resizeSection(0, 40 * metrics.averageCharWidth()); // names get the most room
        // Sizes ("1023.9 KiB") and type names ("SQLite3 database") were cut to "96....KiB".
        tree->header()->resizeSection(1, 11 * metrics.averageCharWidth());
        tree->header()->resizeSection(2, 18 * metrics.averageCharWidth());
        tree->header()->resizeSection(3, 24 * metrics.averageCharWidth());
    }
    // Theme icons on the buttons push their Persian captions against the edge.
    if (auto *buttons = dialog.findChild<QDialogButtonBox *>())
        for (QAbstractButton *button : buttons->buttons())
            button->setIcon(QIcon());
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

} // namespace

QString chooseFolder(QWidget *owner, const QString &initialFolder, const QString &title)
{
    if (state().active)
        return state().folders.isEmpty() ? QString() : state().folders.dequeue();
    return runDialog(owner, title, initialFolder, QFileDialog::Directory, QString());
}

QString chooseFile(QWidget *owner, const QString &title, const QString &filter)
{
    if (state().active)
        return state().files.isEmpty() ? QString() : state().files.dequeue();
    return runDialog(owner, title, QString(), QFileDialog::ExistingFile, filter);
}

QString chooseSaveFile(QWidget *owner, const QString &title, const QString &filter, const QString &suggested)
{
    if (state().active)
        return state().files.isEmpty() ? QString() : state().files.dequeue();
    return runDialog(owner, title, suggested, QFileDialog::AnyFile, filter, true);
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
