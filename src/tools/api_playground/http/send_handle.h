#pragma once

#include <QNetworkReply>
#include <QPointer>

class ApiToolRepo;

// The request of one send while it is in flight, for its sender to abort.
// The repository attaches the request when it goes out; once the request
// has finished and is gone the handle holds nothing.
class SendHandle {
  public:
    // Aborts the request in flight, which then fails as a transport failure
    // (its send resumes and ends before this returns, or soon after). Does
    // nothing when no request is in flight.
    void abort() {
        if (reply_ && reply_->isRunning()) {
            reply_->abort();
        }
    }
    bool inFlight() const { return reply_ && reply_->isRunning(); }

  private:
    friend class ApiToolRepo;
    void attach(QNetworkReply* reply) { reply_ = reply; }

    QPointer<QNetworkReply> reply_;
};
