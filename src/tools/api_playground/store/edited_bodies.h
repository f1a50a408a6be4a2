#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include <QString>

#include "common/text_edit.h"

// The tabs' body edits on their way to the store's background writer. An
// edit travels inside its tab's write job: while that job waits for the
// writer, newer edits fold into it (a whole new body replaces what it holds)
// instead of replacing it, so a burst of keystrokes costs one write and the
// UI thread's part of a keystroke costs the edit, never the body.
//
// A job's edits apply to the body it starts from: the body an editor started
// showing, else the body the tab's last job made while that write is not
// known to have landed, else the stored body. So a write that fails or is
// refused loses nothing: the next one stores the whole current body. Once a
// write is known stored, the copy of its body is let go of.
//
// Thread-safe. The lock is never held while a body is being changed, so the
// UI thread does not wait for the writer's work on a large body.
class EditedBodies {
  public:
    // One tab's write job, shared by the UI thread (folding edits in while
    // it waits) and the writer (taking them). Opaque outside this class.
    class Job;

    // The tab's editor now shows `body`: edits handed over from now on
    // apply to it, and edits still waiting are dropped (`body` has them).
    // Writes nothing.
    void start(std::int64_t id, QString body);
    // The tab's body becomes `body`, to be written. Returns the job to hand to
    // the writer, or null when the body went into a job already handed over.
    std::shared_ptr<Job> replace(std::int64_t id, QString body);
    // One edit of the tab's body, after those handed over before it. Returns
    // the job to hand to the writer, or null as replace does.
    std::shared_ptr<Job> edit(std::int64_t id, common::TextEdit edit);

    // Writer thread: the body the job makes, `stored` being the tab's body
    // in the store. From now on newer edits go into a new job.
    QString take(Job& job, const QString& stored);
    // Back on the UI thread, the job's outcome: `written` when its body is
    // stored. A job the writer never took (the write failed before reading
    // the tab) is handed over again by the next edit, its edits kept.
    void settle(Job& job, bool written);
    // Drops what the tab has waiting (the tab is gone).
    void forget(std::int64_t id);

  private:
    struct Tab {
        std::shared_ptr<Job> waiting;     // not taken by the writer yet
        std::optional<QString> unlanded;  // made by the last taken job, not known stored
        std::uint64_t lastTaken = 0;      // number of the last job taken
    };

    // start() with mutex_ held; what it replaces goes into the last two.
    void startLocked(std::int64_t id, QString body, std::optional<QString>& oldStart,
                     std::vector<common::TextEdit>& dropped);
    // The tab's waiting job, made when there is none (mutex_ held).
    Job& waitingJob(std::int64_t id);
    // The waiting job when it is to be handed to the writer now (mutex_ held).
    std::shared_ptr<Job> toHandOver(std::int64_t id);

    std::mutex mutex_;
    std::unordered_map<std::int64_t, Tab> tabs_;
};

class EditedBodies::Job {
  public:
    explicit Job(std::int64_t id) : id_(id) {}
    std::int64_t id() const { return id_; }

  private:
    friend class EditedBodies;
    // All under EditedBodies::mutex_.
    std::int64_t id_;
    std::optional<QString> start_;  // the body the edits apply to
    std::vector<common::TextEdit> edits_;
    bool handedOver_ = false;
    bool taken_ = false;
    std::uint64_t number_ = 0;  // set when taken
};
