#include "tools/api_playground/edited_bodies.h"

#include <utility>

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
        // A text shared with the editor's side is copied here, on the first
        // edit, never there.
        for (const common::TextEdit& edit : edits) {
            edit.applyTo(text);
        }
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
