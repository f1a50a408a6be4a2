#pragma once

#include <QList>
#include <cstdint>
#include <memory>
#include <utility>

#include "tools/api_playground/state/api_playground_tool_content.h"

// The tab map: tab id -> that tab's editor, in insertion order. A value:
// every change makes a new map; the editors themselves are shared, so an
// editor keeps what was typed into it across changes of the map.
class ApiToolTabMap {
  public:
    using Editor = std::shared_ptr<ApiPlaygroundToolContent>;
    using Entry = std::pair<std::int64_t, Editor>;

    ApiToolTabMap() = default;

    bool isEmpty() const { return entries_.isEmpty(); }
    qsizetype size() const { return entries_.size(); }
    const QList<Entry>& entries() const { return entries_; }

    // The editor of the tab, or null.
    Editor editorOf(std::int64_t id) const {
        for (const Entry& entry : entries_) {
            if (entry.first == id) {
                return entry.second;
            }
        }
        return nullptr;
    }

    // A map with this entry first, followed by the entries of this one
    // (without any older entry for the same id).
    ApiToolTabMap withFirst(std::int64_t id, Editor editor) const {
        ApiToolTabMap map;
        map.entries_.append({id, std::move(editor)});
        for (const Entry& entry : entries_) {
            if (entry.first != id) {
                map.entries_.append(entry);
            }
        }
        return map;
    }

    // A map with this entry added at the end (replacing one for the same id).
    ApiToolTabMap withLast(std::int64_t id, Editor editor) const {
        ApiToolTabMap map = without(id);
        map.entries_.append({id, std::move(editor)});
        return map;
    }

    ApiToolTabMap without(std::int64_t id) const {
        ApiToolTabMap map;
        for (const Entry& entry : entries_) {
            if (entry.first != id) {
                map.entries_.append(entry);
            }
        }
        return map;
    }

  private:
    QList<Entry> entries_;
};
