#include "platform/report/Report.h"

namespace report {

namespace {
TestHook &hook()
{
    static TestHook h;
    return h;
}
} // namespace

bool run(QWidget *, const QString &fileName)
{
    if (hook())
        hook()(fileName);
    return true;
}

void setTestHook(TestHook h)
{
    hook() = std::move(h);
}

} // namespace report
