// ShamsiDiff and IsShamsi calls per second through the _ClassShamsi interface of an object
// created through the class registry, as the program calls them.
#include "calendar/ClassShamsi.h"
#include "platform/registry/Registry.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

_ClassShamsi *calendar()
{
    static _ClassShamsi *object = [] {
        static QTemporaryDir dir; // a registry of our own, never the user's
        registry::setLocation(dir.filePath(QStringLiteral("classes.ini")));
        void *p = nullptr;
        if (com::failed(registry::registerLibrary(QStringLiteral(VELMORA_SHAMSI_LIBRARY)))
            || com::failed(registry::createInstance(ravendix::clsidClassShamsi, ravendix::iidClassShamsi, &p))) {
            std::fprintf(stderr, "ClassShamsi cannot be created\n");
            std::abort();
        }
        return static_cast<_ClassShamsi *>(p);
    }();
    return object;
}

// The program passes copies of its texts, which the calls trim in place.
void ShamsiDiff(benchmark::State &state, const char *first, const char *second)
{
    _ClassShamsi *c = calendar();
    const QString a0 = QString::fromLatin1(first), b0 = QString::fromLatin1(second);
    int32_t days = 0;
    for (auto _ : state) {
        QString a = a0, b = b0;
        c->ShamsiDiff(&a, &b, &days);
        benchmark::DoNotOptimize(days);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(ShamsiDiff, row_in_period, "1391/07/15", "1390/01/01");
BENCHMARK_CAPTURE(ShamsiDiff, far_apart, "9999/12/31", "1331/01/01");

void IsShamsi(benchmark::State &state, const char *text)
{
    _ClassShamsi *c = calendar();
    const QString t0 = QString::fromLatin1(text);
    com::VariantBool ok = 0;
    for (auto _ : state) {
        QString t = t0;
        c->IsShamsi(&t, &ok);
        benchmark::DoNotOptimize(ok);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(IsShamsi, valid, "1391/07/15");
BENCHMARK_CAPTURE(IsShamsi, valid_with_blanks, " 1391/07/15 ");
BENCHMARK_CAPTURE(IsShamsi, empty_box, "____/__/__");

} // namespace

BENCHMARK_MAIN();
