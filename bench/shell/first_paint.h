#pragma once
// Watches a Qt program for its first painted frame: once a visible
// top-level window has had its first paint event handled, the moment is
// written to stdout as nanoseconds on the monotonic clock and the process
// ends at once (what an exit would cost is not part of the start).
// The parent that started the process took the same clock before starting
// it, so the difference is the time from start to the first frame.

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <time.h>
#include <unistd.h>

#include <cstdio>

namespace bench {

class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            auto* widget = qobject_cast<QWidget*>(target);
            if (widget && widget->window()->isVisible()) {
                seen_ = true;
                // Queued: it runs once this paint (and the flush that
                // follows it in the same pass) has been handled.
                QTimer::singleShot(0, [] { report_and_end(); });
            }
        }
        return false;
    }

    static void report_and_end()
    {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        std::printf("%lld\n", static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
        std::fflush(stdout);
        _exit(0);
    }

private:
    bool seen_ = false;
};

// Installs the watcher on the running application.
inline void watch_first_paint()
{
    static FirstPaint watcher;
    QCoreApplication::instance()->installEventFilter(&watcher);
}

} // namespace bench
