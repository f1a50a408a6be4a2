#include "objectdb/store_files_check.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include <QFile>

namespace objectdb {

namespace {

// The SQLite file formats (https://www.sqlite.org/fileformat2.html): the
// database header's first 100 bytes and the log's 32-byte header, both with
// big-endian fields, and the log's frames of a 24-byte header and one page.
constexpr int kFileHeaderSize = 100;
constexpr char kFileMagic[] = "SQLite format 3";  // with its NUL, 16 bytes
constexpr std::uint32_t kLogMagic = 0x377f0682;   // the low bit picks the checksum byte order
constexpr std::uint32_t kLogVersion = 3007000;
constexpr int kLogHeaderSize = 32;
constexpr int kFrameHeaderSize = 24;

std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

// The log's running checksum: two sums over 32-bit words taken in pairs,
// each word read in the byte order the log's magic names.
struct Checksum {
    std::uint32_t s0 = 0;
    std::uint32_t s1 = 0;
    bool operator==(const Checksum&) const = default;

    void add(const std::uint8_t* data, std::size_t size, bool bigEndianWords) {
        const auto word = [bigEndianWords](const std::uint8_t* p) {
            return bigEndianWords ? bigEndian32(p)
                                  : (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) |
                                        (std::uint32_t{p[1]} << 8) | std::uint32_t{p[0]};
        };
        for (std::size_t i = 0; i + 8 <= size; i += 8) {
            s0 += word(data + i) + s1;
            s1 += word(data + i + 4) + s0;
        }
    }

    static Checksum storedAt(const std::uint8_t* p) {
        return Checksum{bigEndian32(p), bigEndian32(p + 4)};
    }
};

// What a readable log adds to the store file.
struct LogContents {
    std::uint32_t pageSize = 0;
    std::set<std::uint32_t> committedPages;
    std::uint32_t committedSize = 0;  // pages after the last commit; 0: no commit
};

struct Damage {
    std::string reason;
};

// Reads the log's frames in order. The leading frames that carry the
// header's salts and continue its checksum are the log SQLite will use, up
// to their last commit. After them come frames it skips, legitimately: one
// torn by a crash, frames of a transaction that never committed or that was
// still filling in its checksums (it leaves them zero until its commit), and
// frames of earlier generations of the log, whose salts are anything (a log
// begun afresh takes random ones), so garbage there cannot be told from
// them. A commit among them with the log's own salts whose checksum goes on
// from the frame before it is another matter: it was made, and something
// broke the frames before it.
LogContents readLog(QFile& log) {
    const QByteArray header = log.read(kLogHeaderSize);
    if (header.size() < kLogHeaderSize) {
        throw Damage{"its log is shorter than a log header"};
    }
    const auto* h = reinterpret_cast<const std::uint8_t*>(header.constData());
    const std::uint32_t magic = bigEndian32(h);
    const bool bigEndianWords = (magic & 1) != 0;
    LogContents contents;
    contents.pageSize = bigEndian32(h + 8);
    Checksum previous;
    previous.add(h, 24, bigEndianWords);
    if ((magic & ~std::uint32_t{1}) != kLogMagic || bigEndian32(h + 4) != kLogVersion ||
        contents.pageSize < 512 || contents.pageSize > 65536 ||
        (contents.pageSize & (contents.pageSize - 1)) != 0 ||
        previous != Checksum::storedAt(h + 24)) {
        throw Damage{"its log does not start with a valid log header"};
    }

    std::vector<std::uint8_t> frame(kFrameHeaderSize + contents.pageSize);
    std::set<std::uint32_t> uncommitted;
    bool leading = true;
    for (std::uint64_t index = 1;; ++index) {
        const qint64 got =
            log.read(reinterpret_cast<char*>(frame.data()), static_cast<qint64>(frame.size()));
        if (got < static_cast<qint64>(frame.size())) {
            break;  // a frame cut by a crash, or the end
        }
        const std::uint32_t page = bigEndian32(frame.data());
        const std::uint32_t sizeAfterCommit = bigEndian32(frame.data() + 4);
        const bool ownSalts = std::memcmp(frame.data() + 8, h + 16, 8) == 0;
        // Each frame's checksum goes on from the one stored in the frame
        // before it (the header's for the first).
        Checksum computed = previous;
        computed.add(frame.data(), 8, bigEndianWords);
        computed.add(frame.data() + kFrameHeaderSize, contents.pageSize, bigEndianWords);
        previous = Checksum::storedAt(frame.data() + 16);
        const bool valid = ownSalts && page != 0 && computed == previous;
        if (leading && valid) {
            uncommitted.insert(page);
            if (sizeAfterCommit != 0) {
                contents.committedPages.merge(uncommitted);
                uncommitted.clear();
                contents.committedSize = sizeAfterCommit;
            }
            continue;
        }
        if (!leading && valid && sizeAfterCommit != 0) {
            throw Damage{"its log holds a commit at frame " + std::to_string(index) +
                         " behind frames that cannot be read"};
        }
        leading = false;
    }
    return contents;
}

void checkStoreFile(QFile& file, const LogContents& log) {
    const qint64 size = file.size();
    const QByteArray header = file.read(kFileHeaderSize);
    if (header.size() < kFileHeaderSize) {
        throw Damage{"the file holds " + std::to_string(size) +
                     " bytes, too few for a store, yet it has a log"};
    }
    const auto* h = reinterpret_cast<const std::uint8_t*>(header.constData());
    if (std::memcmp(h, kFileMagic, sizeof kFileMagic) != 0) {
        throw Damage{"the file is not a SQLite file, yet it has a log"};
    }
    if (h[18] != 2 || h[19] != 2) {
        throw Damage{"the file is not in write-ahead mode, yet it has a log"};
    }
    const std::uint32_t pageSize = h[16] == 0 && h[17] == 1 ? 65536 : (h[16] << 8) | h[17];
    if (pageSize != log.pageSize) {
        throw Damage{"its log has pages of " + std::to_string(log.pageSize) +
                     " bytes, the file of " + std::to_string(pageSize)};
    }
    // Without a commit in the log, the size the file's header gives, when
    // it is one that is kept up to date (its change counter matches).
    const std::uint32_t pages = log.committedSize != 0                ? log.committedSize
                                : std::memcmp(h + 24, h + 92, 4) == 0 ? bigEndian32(h + 28)
                                                                      : 0;
    const auto whole = static_cast<std::uint64_t>(size) / pageSize;
    for (std::uint64_t page = whole + 1; page <= pages; ++page) {
        if (log.committedPages.count(static_cast<std::uint32_t>(page)) == 0) {
            throw Damage{"the file is cut short: it holds " + std::to_string(whole) + " of " +
                         std::to_string(pages) + " pages and page " + std::to_string(page) +
                         " is not in its log either"};
        }
    }
}

// What changes when a file is written to. File times move in ticks of a few
// milliseconds, so two writes within one tick leave the same time.
struct Stamp {
    qint64 size = -1;
    std::int64_t modifiedNs = 0;
    bool operator==(const Stamp&) const = default;
};

Stamp stampOf(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        return {};
    }
    return {status.st_size,
            std::int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec};
}

// One look at the files; nullopt also when there is no log to look at.
std::optional<std::string> look(const QString& storePath, const QString& logPath) {
    QFile log(logPath);
    // A log that cannot be read is left to SQLite, which then fails to open.
    if (!log.open(QIODevice::ReadOnly) || log.size() == 0) {
        return std::nullopt;
    }
    try {
        // The log first: what a concurrent writer changes in the store file
        // (a checkpoint) is already in the log, never the other way round.
        const LogContents contents = readLog(log);
        QFile file(storePath);
        if (!file.exists()) {
            throw Damage{"the file is missing, yet it has a log"};
        }
        if (!file.open(QIODevice::ReadOnly)) {
            return std::nullopt;
        }
        checkStoreFile(file, contents);
    } catch (const Damage& damage) {
        return damage.reason;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> checkStoreFiles(const QString& storePath) {
    const QString logPath = storePath + QStringLiteral("-wal");
    // Damage is believed only when it stays: a second look, some ticks of
    // the file clock later, finds it too and neither file was written since
    // before the first. Files that keep changing are live, opened by SQLite
    // before, and left to it.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const Stamp logBefore = stampOf(logPath);
        const Stamp fileBefore = stampOf(storePath);
        if (!look(storePath, logPath)) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::optional<std::string> damage = look(storePath, logPath);
        if (!damage || (stampOf(logPath) == logBefore && stampOf(storePath) == fileBefore)) {
            return damage;
        }
    }
    return std::nullopt;
}

}  // namespace objectdb
