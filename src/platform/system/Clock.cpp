/*
 * Gives the program's time: the installed clock when there is one, otherwise a static system
 * clock. A FixedClock installs itself while it lives.
 */
#include "platform/system/Clock.h"

namespace tarvelune {

namespace {

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

const Clock* g_installed = nullptr;

} // namespace

FixedClock::FixedClock(QDateTime moment) : m_moment(std::move(moment)) { installClock(this); }

// Puts the system clock back, even when another clock was installed after this one.
FixedClock::~FixedClock() { installClock(nullptr); }

const Clock& clock()
{
    static SystemClock system;
    return g_installed ? *g_installed : system;
}

void installClock(const Clock* clock)
{
    g_installed = clock;
}

} // namespace tarvelune
