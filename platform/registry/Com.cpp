/*
 * Converts a Guid to and from its braced text form, with QUuid doing the field packing and the
 * parsing.
 */
#include "platform/registry/Com.h"

#include <QUuid>

namespace com {

QString Guid::toString() const
{
    const QUuid u(data1, data2, data3, data4[0], data4[1], data4[2], data4[3], data4[4], data4[5],
                  data4[6], data4[7]);
    return u.toString(QUuid::WithBraces).toUpper();
}

std::optional<Guid> Guid::fromString(const QString &text)
{
    // Trimmed first, so spaces around a value read from the store still parse. Text that QUuid
    // cannot parse gives a null QUuid and so nullopt.
    const QUuid u(QStringView(text).trimmed());
    if (u.isNull())
        return std::nullopt;
    Guid g;
    g.data1 = u.data1;
    g.data2 = u.data2;
    g.data3 = u.data3;
    for (int i = 0; i < 8; ++i)
        g.data4[i] = u.data4[i];
    return g;
}

} // namespace com
