// Program-wide state: the login state, the main window's session values and the picker caller.
#pragma once

#include "platform/db/Database.h"

#include <QObject>
#include <QString>

namespace session {

// Set by the login from the user's row, read by the main window's load.
struct LoginState {
    QString curuser;
    db::Value curinfo;
    db::Value curpay;
    db::Value curreport;
    db::Value curtools;
};
LoginState &login();

// The main window's values that other screens read while they run: the user label (Label5),
// the clock label (Label3), the date label (Label2), the title (the company name) and whether
// the facilities menu `f` is enabled. The main window keeps them current; tests may set them.
class Values : public QObject {
    Q_OBJECT
public:
    static Values &instance();

    QString user;        // Label5
    QString clock;       // Label3, hh:mm:ss
    QString date;        // Label2, yyyy/mm/dd
    bool toolsMenuEnabled = true;

    QString title() const { return m_title; }
    void setTitle(const QString &title); // the main window follows at once

signals:
    void titleChanged(const QString &title);

private:
    QString m_title;
};
inline Values &values() { return Values::instance(); }

// The screen waiting for the contract picker ("Form2", "Form3", ...); empty at start.
QString &callerform();

// The audit stamp of a saved contract or ledger row: user, time and date as the main window
// shows them, and the saving screen's own text.
db::Fields auditStamp(const QString &sectionaction);

} // namespace session
