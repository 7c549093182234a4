/*
 * Looks for a desktop calculator on the program search path and, when one is found, starts it as a
 * separate process.
 */
#include "shell/Calculator.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace shell {

QString calculatorProgram()
{
    // The order is the preference: gnome-calculator wins over kcalc when both are installed.
    const QStringList candidates = {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
                                    QStringLiteral("mate-calc"), QStringLiteral("galculator"),
                                    QStringLiteral("xcalc")};
    for (const QString &name : candidates) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

void startCalculator()
{
    const QString program = calculatorProgram();
    // startDetached lets the calculator run on without this window; its result is not looked at.
    if (!program.isEmpty())
        QProcess::startDetached(program, {});
}

} // namespace shell
