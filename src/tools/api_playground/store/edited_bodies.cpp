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

void EditedBodies::start(std::int64_t id, QString body) {
    std::vector<common::TextEdit> dropped;
    {
        const std::lock_guard lock(mutex_);
        Body& entry = bodies_[id];
        // The old text may be the last reference: it is let go of below,
        // outside the lock.
        std::swap(entry.text, body);
        entry.started = true;
        dropped.swap(entry.waiting);
        ++entry.generation;
    }
}

void EditedBodies::edit(std::int64_t id, common::TextEdit edit) {
    const std::lock_guard lock(mutex_);
    bodies_[id].waiting.push_back(std::move(edit));
}

QString EditedBodies::current(std::int64_t id, const QString& stored) {
    for (;;) {
        QString text;
        std::vector<common::TextEdit> edits;
        std::uint64_t generation = 0;
        {
            const std::lock_guard lock(mutex_);
            const auto found = bodies_.find(id);
            if (found == bodies_.end()) {
                return stored;
            }
            Body& entry = found->second;
            text = entry.started ? entry.text : stored;
            edits.swap(entry.waiting);
            generation = entry.generation;
        }
        // A new text: the one shared with the editor's side (or with records
        // handed out) is never changed.
        text = withEdits(text, edits);
        const std::lock_guard lock(mutex_);
        const auto found = bodies_.find(id);
        if (found == bodies_.end()) {
            return text;  // forgotten meanwhile: nobody writes it
        }
        Body& entry = found->second;
        if (entry.generation == generation) {
            // Edits that came in meanwhile wait for the next write.
            entry.text = text;
            entry.started = true;
            return text;
        }
        // A start() replaced the body meanwhile: begin again from that one.
    }
}

void EditedBodies::forget(std::int64_t id) {
    Body gone;
    const std::lock_guard lock(mutex_);
    if (const auto found = bodies_.find(id); found != bodies_.end()) {
        gone = std::move(found->second);
        bodies_.erase(found);
    }
}
