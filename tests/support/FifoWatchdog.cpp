#include "FifoWatchdog.h"

#include <QFile>

#include <chrono>
#include <csignal>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

FifoWatchdog::FifoWatchdog(const QString &path, bool heldOpen, int graceMs) : m_path(path)
{
    // A writer freed by the watchdog finds no reader: that must be an error it reports, not
    // the end of the test process.
    std::signal(SIGPIPE, SIG_IGN);
    const QByteArray name = QFile::encodeName(path);
    m_made = ::mkfifo(name.constData(), 0600) == 0;
    if (m_made && heldOpen)
        m_held = ::open(name.constData(), O_RDWR | O_NONBLOCK); // both ends, never waits
    m_thread = std::thread([this, name, graceMs] {
        for (int waited = 0; waited < graceMs && !m_done; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (m_done)
            return;
        m_freed = true;
        if (m_held >= 0) // a read then sees the end, a write fails
            ::close(std::exchange(m_held, -1));
        while (!m_done) { // both ends, whichever side waits to open
            for (const int mode : {O_WRONLY, O_RDONLY}) {
                const int fd = ::open(name.constData(), mode | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
}

FifoWatchdog::~FifoWatchdog() { stop(); }

void FifoWatchdog::stop()
{
    m_done = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_held >= 0)
        ::close(std::exchange(m_held, -1));
}

bool FifoWatchdog::neverNeeded()
{
    stop();
    return !m_freed;
}

} // namespace testsupport
