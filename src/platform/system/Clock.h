#pragma once
#include <QDate>
#include <QDateTime>

namespace tarvelune {

// "Today" and "now" for the whole program, so that tests can set the working day.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

// A clock that shows a set moment, for tests.
class FixedClock final : public Clock {
public:
    explicit FixedClock(QDateTime moment);
    ~FixedClock() override;
    void set(QDateTime moment) { m_moment = std::move(moment); }
    QDateTime now() const override { return m_moment; }

private:
    QDateTime m_moment;
};

const Clock& clock();
// Installs a clock (not owned); nullptr goes back to the system clock.
void installClock(const Clock* clock);

} // namespace tarvelune
