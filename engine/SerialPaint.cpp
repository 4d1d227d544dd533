/*
 * Runs the painting on a pool thread while the caller sleeps on a semaphore, and carries an
 * exception back to it.
 */
#include "engine/SerialPaint.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <exception>

namespace valdorn {

void paintSerially(const std::function<void()>& paint) {
    QThreadPool* pool = QThreadPool::globalInstance();
    // A pool thread waiting for another pool task could wait forever if all were busy.
    if (!pool || pool->contains(QThread::currentThread())) {
        paint();
        return;
    }
    QSemaphore done;
    std::exception_ptr failure;
    pool->start([&] {
        try {
            paint();
        } catch (...) {
            failure = std::current_exception();
        }
        // Released after a throw too, or the caller would never wake.
        done.release();
    });
    done.acquire();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace valdorn
