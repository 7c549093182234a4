// A FIFO for tests of code that must never wait on one. A watchdog thread frees whatever the
// code under test is left waiting for, so that a fault fails the test instead of hanging it:
// after a grace it lets go of the end it holds open (if any) and keeps opening both ends
// without blocking. The grace is generous, as a loaded machine may be slow at the work around.
#pragma once

#include <QString>

#include <atomic>
#include <thread>

namespace testsupport {

class FifoWatchdog {
public:
    // `heldOpen`: another program keeps the FIFO open at both ends, so an open of it returns
    // at once and only a read or write would wait.
    explicit FifoWatchdog(const QString &path, bool heldOpen = false, int graceMs = 5000);
    ~FifoWatchdog();
    FifoWatchdog(const FifoWatchdog &) = delete;
    FifoWatchdog &operator=(const FifoWatchdog &) = delete;

    bool made() const { return m_made; }
    // Stops the watchdog and lets go of the held ends; true when nothing ever waited long
    // enough to need freeing.
    bool neverNeeded();

private:
    void stop();

    QString m_path;
    bool m_made = false;
    int m_held = -1;
    std::atomic<bool> m_done = false;
    std::atomic<bool> m_freed = false;
    std::thread m_thread;
};

} // namespace testsupport
