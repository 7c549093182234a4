#include "platform/db/Internal.h"

#include <cstring>
#include <limits>

namespace db::detail {

namespace {

// velmora_sum(x): the engine's SUM gives up as soon as a running total leaves 64 bits, and it
// adds the rows in index order, not by date; a ledger whose sums fit could not be read. Here
// the total is kept in 128 bits, so only the final sum decides. It fails with the engine's own
// text for that case, which the layer turns into Error::sumTooLarge as it does for SUM.
//
// The engine aligns aggregate state to 8 bytes only, and __int128 wants 16: the total lives
// in the state as bytes and is copied in and out, never read in place.
struct WideSum {
    unsigned char total[sizeof(__int128)];
    bool any;
};

__int128 totalOf(const WideSum &sum)
{
    __int128 total;
    std::memcpy(&total, sum.total, sizeof total);
    return total;
}

void wideSumStep(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    auto *sum = static_cast<WideSum *>(sqlite3_aggregate_context(ctx, sizeof(WideSum)));
    if (!sum) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    // At most 2^64 rows of 64-bit values: the total cannot leave 128 bits.
    const __int128 total = totalOf(*sum) + sqlite3_value_int64(argv[0]);
    std::memcpy(sum->total, &total, sizeof total);
    sum->any = true;
}

void wideSumFinal(sqlite3_context *ctx)
{
    // Null when no row reached the step (the engine zeroes the state it allocates there).
    const auto *sum = static_cast<WideSum *>(sqlite3_aggregate_context(ctx, 0));
    if (!sum || !sum->any) {
        sqlite3_result_null(ctx);
        return;
    }
    const __int128 total = totalOf(*sum);
    if (total > std::numeric_limits<qint64>::max() || total < std::numeric_limits<qint64>::min()) {
        sqlite3_result_error(ctx, "integer overflow", -1);
        return;
    }
    sqlite3_result_int64(ctx, sqlite3_int64(total));
}

} // namespace

void registerFunctions(sqlite3 *handle, const QString &file)
{
    constexpr int Flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    int rc = sqlite3_create_function_v2(handle, "velmora_like", 2, Flags, nullptr, likeFunction, nullptr, nullptr,
                                        nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(handle, "velmora_sum", 1, Flags, nullptr, nullptr, wideSumStep, wideSumFinal,
                                        nullptr);
    if (rc != SQLITE_OK)
        fail(handle, file, rc);
}

} // namespace db::detail
