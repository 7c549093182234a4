/*
 * Keeps a table that maps screen names to factories; add replaces any earlier factory under the
 * same name. create hands the new dialog to the caller, who owns it.
 */
#include "common/Screens.h"

#include <QDialog>
#include <QHash>

#include <memory>

namespace screens {

namespace {
QHash<QString, Factory> &table()
{
    static QHash<QString, Factory> t;
    return t;
}
} // namespace

void add(const QString &formName, Factory factory) { table().insert(formName, std::move(factory)); }

bool available(const QString &formName) { return table().contains(formName); }

QDialog *create(const QString &formName, QWidget *parent)
{
    auto it = table().constFind(formName);
    return it == table().constEnd() ? nullptr : (*it)(parent);
}

bool showModal(const QString &formName, QWidget *parent)
{
    // The dialog is deleted when this returns, after exec ends.
    std::unique_ptr<QDialog> dialog(create(formName, parent));
    if (!dialog)
        return false;
    dialog->exec();
    return true;
}

} // namespace screens
