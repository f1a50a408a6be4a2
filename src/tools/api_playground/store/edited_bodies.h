#pragma once

#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include <QString>

#include "common/text_edit.h"

// The request bodies as the tabs' body editors have them, kept for the
// store's background writer. The UI thread hands over a body once, when an
// editor starts showing it (sharing the text it gave the editor, not copying
// it), and from then on only the user's edits; the writer thread applies the
// waiting edits in order when it next writes the tab. So the UI thread's part
// of a keystroke costs the edit, never the body, and a write that fails or is
// refused leaves this copy in step with the editor all the same: the next
// write stores the whole current body.
//
// Thread-safe. The lock is never held while a body is being changed, so the
// UI thread does not wait for the writer's work on a large body.
class EditedBodies {
  public:
    // The tab's editor now shows `body`; the edits handed over after this
    // apply to it. Edits still waiting are dropped: they were made before
    // and `body` has them.
    void start(std::int64_t id, QString body);
    // One edit of the tab's body, after those handed over before it.
    void edit(std::int64_t id, common::TextEdit edit);
    // The tab's body with every edit handed over so far applied (writer
    // thread). A tab whose editor never handed over its body starts from
    // `stored`, the body in the store.
    QString current(std::int64_t id, const QString& stored);
    // Drops the tab's copy (the tab is gone).
    void forget(std::int64_t id);

  private:
    struct Body {
        QString text;
        bool started = false;  // text is the tab's body (else the store's is)
        std::vector<common::TextEdit> waiting;
        // Counts the start()s: edits applied outside the lock to a text that
        // a start() replaced meanwhile are thrown away.
        std::uint64_t generation = 0;
    };

    std::mutex mutex_;
    std::unordered_map<std::int64_t, Body> bodies_;
};
