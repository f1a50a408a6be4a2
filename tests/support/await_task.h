#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>

#include <qcoro/qcorotask.h>

// Runs the event loop until a coroutine task has finished and hands back its
// value or rethrows its error; throws when it takes longer than `timeoutMs`.
// (QCoro::waitFor cannot be used: in QCoro 0.8 it never returns when the
// task throws.)
namespace test_support {

namespace detail {

template <class T, class Value>
QCoro::Task<> settle(QCoro::Task<T> task, std::optional<Value>* value, std::exception_ptr* error,
                     bool* done) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            value->emplace(true);
        } else {
            value->emplace(co_await task);
        }
    } catch (...) {
        *error = std::current_exception();
    }
    *done = true;
}

}  // namespace detail

template <class T>
auto await(QCoro::Task<T>&& task, int timeoutMs = 10000) {
    using Value = std::conditional_t<std::is_void_v<T>, bool, T>;
    std::optional<Value> value;
    std::exception_ptr error;
    bool done = false;
    QCoro::Task<> running = detail::settle(std::move(task), &value, &error, &done);
    QDeadlineTimer deadline(timeoutMs);
    QTimer wake;  // lets a blocked wait see the deadline
    wake.start(20);
    while (!done && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    if (!done) {
        throw std::runtime_error("task did not finish");
    }
    if (error) {
        std::rethrow_exception(error);
    }
    if constexpr (!std::is_void_v<T>) {
        return std::move(*value);
    }
}

// Runs the event loop until `condition` holds; false when `timeoutMs` passed first.
template <class Condition>
bool waitUntil(Condition condition, int timeoutMs = 10000) {
    QDeadlineTimer deadline(timeoutMs);
    QTimer wake;
    wake.start(20);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

}  // namespace test_support
