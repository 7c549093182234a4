// Runs a piece of work and gives back the data layer's error it ended with, if any.
#pragma once

#include "platform/db/Database.h"

#include <optional>

namespace testsupport {

template <class F>
std::optional<db::Error> dbErrorOf(F &&work)
{
    try {
        work();
    } catch (const db::Error &e) {
        return e;
    }
    return std::nullopt;
}

} // namespace testsupport
