/*
 * Keeps the caller table that maps screen names to number boxes, and carries a pick from the
 * picker back to the right box. open records the caller in session::callerform() before the picker
 * is made. deliver looks that name up again when a pick arrives.
 */
#include "common/ContractPicker.h"

#include "common/Screens.h"
#include "common/Session.h"

#include <QDialog>
#include <QHash>
#include <QLineEdit>
#include <QPointer>

#include <memory>

namespace picker {

namespace {
QHash<QString, QPointer<QLineEdit>> &callers()
{
    static QHash<QString, QPointer<QLineEdit>> table;
    return table;
}
} // namespace

void registerCaller(const QString &formName, QLineEdit *box) { callers().insert(formName, box); }

void unregisterCaller(const QString &formName, QLineEdit *box)
{
    auto it = callers().find(formName);
    if (it == callers().end())
        return;
    // A null box, an entry whose box is already destroyed, or this very box removes the entry; any
    // other box under the name stays.
    if (!box || it->isNull() || it->data() == box)
        callers().erase(it);
}

QLineEdit *callerBox(const QString &formName)
{
    auto it = callers().constFind(formName);
    return it == callers().constEnd() ? nullptr : it->data();
}

void open(const QString &formName, QWidget *parent)
{
    session::callerform() = formName;
    std::unique_ptr<QDialog> form21(screens::create(QStringLiteral("Form21"), parent));
    if (form21)
        form21->exec();
}

bool deliver(const QString &number)
{
    QLineEdit *box = callerBox(session::callerform());
    if (!box)
        return false;
    box->setText(number);
    return true;
}

} // namespace picker
