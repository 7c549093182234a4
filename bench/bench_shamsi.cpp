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

void ShamsiDiff(benchmark::State &state)
{
    _ClassShamsi *c = calendar();
    const QString rowDate = QStringLiteral("1391/07/15"), start = QStringLiteral("1390/01/01");
    int32_t days = 0;
    for (auto _ : state) {
        QString a = rowDate, b = start; // the program passes copies of its texts
        c->ShamsiDiff(&a, &b, &days);
        benchmark::DoNotOptimize(days);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ShamsiDiff);

void ShamsiDiffLateYears(benchmark::State &state)
{
    _ClassShamsi *c = calendar();
    int32_t days = 0;
    for (auto _ : state) {
        QString a = QStringLiteral("9999/12/31"), b = QStringLiteral("1331/01/01");
        c->ShamsiDiff(&a, &b, &days);
        benchmark::DoNotOptimize(days);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ShamsiDiffLateYears);

void IsShamsiValid(benchmark::State &state)
{
    _ClassShamsi *c = calendar();
    com::VariantBool ok = 0;
    for (auto _ : state) {
        QString text = QStringLiteral(" 1391/07/15 ");
        c->IsShamsi(&text, &ok);
        benchmark::DoNotOptimize(ok);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(IsShamsiValid);

void IsShamsiEmptyBox(benchmark::State &state)
{
    _ClassShamsi *c = calendar();
    com::VariantBool ok = 0;
    for (auto _ : state) {
        QString text = QStringLiteral("____/__/__");
        c->IsShamsi(&text, &ok);
        benchmark::DoNotOptimize(ok);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(IsShamsiEmptyBox);

} // namespace

BENCHMARK_MAIN();
