// Feeds arbitrary stored objects to the ApiTool routines. Input: one byte
// choosing the fixed-part size the object claims, then the object's bytes.
// Reading and checking the object's form must never go out of bounds, and
// whatever reads back must survive being written and read again unchanged.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "objectdb/object_db_error.h"
#include "objectdb/object_layout.h"
#include "tools/api_playground/store/api_tool_g.h"

namespace {

const objectdb::ObjectLayout& layout() {
    static const objectdb::ObjectLayout layout(apiToolSchema().descriptor);
    return layout;
}

const std::vector<int>& offsets() {
    return layout().offsets();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // Mostly the current layout, sometimes an older (smaller) or odd one.
    const int fixedSize = data[0] < 200 ? offsets().back() : data[0] - 200;
    const std::span<const std::uint8_t> object(data + 1, size - 1);
    const objectdb::ObjectReader reader(object, fixedSize);
    try {
        reader.checkForm(layout());
    } catch (const objectdb::ObjectDbError&) {
    }

    for (int id = -1; id <= 7; ++id) {
        const bool known = id >= 0 && id < 7;
        try {
            api_tool_g::_apiToolDeserializeProp(reader, id, known ? offsets()[id] : -1);
        } catch (const objectdb::ObjectDbError&) {
        }
    }

    std::optional<ApiTool> tool;
    try {
        tool = api_tool_g::_apiToolDeserialize(7, reader, offsets());
    } catch (const objectdb::ObjectDbError&) {
        return 0;  // malformed UTF-8: refused
    }

    objectdb::ObjectWriter writer(
        offsets().back(),
        static_cast<std::size_t>(api_tool_g::_apiToolEstimateSize(*tool, offsets())));
    api_tool_g::_apiToolSerialize(*tool, writer, offsets());
    if (writer.bytes().size() >
        static_cast<std::size_t>(api_tool_g::_apiToolEstimateSize(*tool, offsets()))) {
        std::abort();  // the estimate must cover the written size
    }
    const objectdb::ObjectReader again(writer.bytes(), offsets().back());
    if (!(api_tool_g::_apiToolDeserialize(7, again, offsets()) == *tool)) {
        std::abort();
    }
    return 0;
}
