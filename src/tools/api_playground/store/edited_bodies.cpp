#include "tools/api_playground/store/edited_bodies.h"

#include <algorithm>
#include <utility>

namespace {

// `text` with `edits` made in order, built with one copy of the text however
// many edits there are: a burst of keystrokes at the start of a large body
// would otherwise move the whole body once per keystroke. The edits are made
// in `middle`, the stretch of the text they reach; the text around it is
// taken over as it is.
QString withEdits(const QString& text, const std::vector<common::TextEdit>& edits) {
    const qsizetype size = text.size();
    qsizetype head = -1;  // middle stands for text[head, tail), as edited
    qsizetype tail = -1;
    QString middle;
    for (const common::TextEdit& edit : edits) {
        const qsizetype length = head < 0 ? size : head + middle.size() + (size - tail);
        const qsizetype from = std::clamp<qsizetype>(edit.from, 0, length);
        const qsizetype to = from + std::clamp<qsizetype>(edit.removed, 0, length - from);
        if (head < 0) {
            head = from;
            tail = to;
            middle = text.sliced(from, to - from);
        } else {
            if (from < head) {
                middle.prepend(QStringView(text).sliced(from, head - from));
                head = from;
            }
            const qsizetype middleEnd = head + middle.size();
            if (to > middleEnd) {
                middle.append(QStringView(text).sliced(tail, to - middleEnd));
                tail += to - middleEnd;
            }
        }
        middle.replace(from - head, to - from, edit.added);
    }
    if (head < 0) {
        return text;
    }
    QString result;
    result.reserve(head + middle.size() + (size - tail));
    result.append(QStringView(text).first(head));
    result.append(middle);
    result.append(QStringView(text).sliced(tail));
    return result;
}

}  // namespace

EditedBodies::Job& EditedBodies::waitingJob(std::int64_t id) {
    Tab& tab = tabs_[id];
    if (!tab.waiting) {
        tab.waiting = std::make_shared<Job>(id);
    }
    return *tab.waiting;
}

std::shared_ptr<EditedBodies::Job> EditedBodies::toHandOver(std::int64_t id) {
    const std::shared_ptr<Job>& job = tabs_[id].waiting;
    if (job->handedOver_) {
        return nullptr;  // the writer will find this change in it
    }
    job->handedOver_ = true;
    return job;
}

void EditedBodies::start(std::int64_t id, QString body) {
    // What is replaced may hold the last reference to a large text: declared
    // before the lock, it goes after the lock is released.
    std::optional<QString> oldStart;
    std::vector<common::TextEdit> dropped;
    const std::lock_guard lock(mutex_);
    startLocked(id, std::move(body), oldStart, dropped);
}

void EditedBodies::startLocked(std::int64_t id, QString body, std::optional<QString>& oldStart,
                               std::vector<common::TextEdit>& dropped) {
    Job& job = waitingJob(id);
    oldStart = std::exchange(job.start_, std::move(body));
    dropped.swap(job.edits_);
}

std::shared_ptr<EditedBodies::Job> EditedBodies::replace(std::int64_t id, QString body) {
    std::optional<QString> oldStart;
    std::vector<common::TextEdit> dropped;
    const std::lock_guard lock(mutex_);
    startLocked(id, std::move(body), oldStart, dropped);
    return toHandOver(id);
}

std::shared_ptr<EditedBodies::Job> EditedBodies::edit(std::int64_t id, common::TextEdit edit) {
    const std::lock_guard lock(mutex_);
    waitingJob(id).edits_.push_back(std::move(edit));
    return toHandOver(id);
}

QString EditedBodies::take(Job& job, const QString& stored) {
    QString text;
    std::vector<common::TextEdit> edits;
    std::uint64_t number = 0;
    {
        const std::lock_guard lock(mutex_);
        job.taken_ = true;
        const auto found = tabs_.find(job.id_);
        if (found == tabs_.end()) {
            return stored;  // forgotten: the tab is gone
        }
        Tab& tab = found->second;
        if (tab.waiting.get() == &job) {
            tab.waiting.reset();
        }
        text = job.start_ ? std::move(*job.start_) : tab.unlanded.value_or(stored);
        job.start_.reset();
        edits.swap(job.edits_);
        number = job.number_ = ++tab.lastTaken;
    }
    // A new text: the one shared with the editor's side (or with records
    // handed out) is never changed.
    text = withEdits(text, edits);
    const std::lock_guard lock(mutex_);
    if (const auto found = tabs_.find(job.id_);
        found != tabs_.end() && found->second.lastTaken == number) {
        found->second.unlanded = text;
    }
    return text;
}

void EditedBodies::settle(Job& job, bool written) {
    std::optional<QString> landed;
    const std::lock_guard lock(mutex_);
    if (!job.taken_) {
        job.handedOver_ = false;
        return;
    }
    const auto found = tabs_.find(job.id_);
    if (found == tabs_.end() || !written || found->second.lastTaken != job.number_) {
        return;
    }
    Tab& tab = found->second;
    landed.swap(tab.unlanded);  // let go of outside the lock
    if (!tab.waiting) {
        tabs_.erase(found);
    }
}

void EditedBodies::forget(std::int64_t id) {
    Tab gone;
    const std::lock_guard lock(mutex_);
    if (const auto found = tabs_.find(id); found != tabs_.end()) {
        gone = std::move(found->second);
        tabs_.erase(found);
    }
}
