#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QPromise>
#include <QThreadPool>
#include <memory>
#include <utility>

#include "common/release_freed_memory.h"

namespace common {

// Runs `work` on Qt's thread pool. It gets the promise to fulfil and adds
// one result to it, or none when the result is no longer wanted. The
// watcher returned, a child of `context`, reports on `context`'s thread: when
// `context` goes first, nobody hears of the result. Header-only; needs Qt
// Core from whoever includes it.
//
// The worker then hands the memory it freed back to the system: glibc keeps
// a worker's freed heap mapped, tens of megabytes after a large body.
template <typename T, typename Work>
QFutureWatcher<T>* runAside(QObject* context, Work work) {
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    auto* watcher = new QFutureWatcher<T>(context);
    watcher->setFuture(promise->future());
    QThreadPool::globalInstance()->start([promise, work = std::move(work)]() mutable {
        work(*promise);
        promise->finish();
        releaseFreedMemory();
    });
    return watcher;
}

}  // namespace common
