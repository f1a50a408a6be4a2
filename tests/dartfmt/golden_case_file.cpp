/*
 * Reads golden formatter case files into GoldenCase records. An optional first line ending in '|'
 * sets the page width, and "(indent N)" lines outside cases set an indent for the cases after
 * them. Each case starts with ">>>" (an optional indent, then a description), has input lines up
 * to the first "<<<", then one or more "<<<" output sections labelled by version. The case keeps
 * the output of the highest version not above the requested language version, and expects refusal
 * when none applies. Lines starting "###" are dropped, and files ending ".stmt" hold statements.
 * load reads a file whole and hands it to parse.
 */
#include "golden_case_file.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace dartfmt_test {

namespace {

// Writes one, two or three UTF-8 bytes, covering code points up to 0xFFFF. The four-digit limit in
// unescape keeps values within that. Example: 0xE9 gives 0xC3 0xA9.
void appendUtf8(std::string& out, unsigned codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// "×" and two to four hex digits (as many as follow) stand for that code point.
std::string unescape(const std::string& line) {
    static const std::string kTimes = "\xC3\x97";  // "×"
    std::string out;
    size_t i = 0;
    while (i < line.size()) {
        size_t digits = 0;
        if (line.compare(i, kTimes.size(), kTimes) == 0) {
            // Up to four hex digits are taken, stopping at a non-hex character or the line's end.
            // With fewer than two, the "×" is copied literally, so "×41" becomes "A" but "×4"
            // stays as written.
            while (digits < 4 && i + kTimes.size() + digits < line.size() &&
                   std::isxdigit(static_cast<unsigned char>(line[i + kTimes.size() + digits])))
                ++digits;
        }
        if (digits >= 2) {
            appendUtf8(out, static_cast<unsigned>(
                                std::stoul(line.substr(i + kTimes.size(), digits), nullptr, 16)));
            i += kTimes.size() + digits;
        } else {
            // Other bytes are copied one at a time, so existing multibyte characters pass through
            // intact.
            out += line[i++];
        }
    }
    return out;
}

// "3.7" gives {3, 7}; an empty part such as in "3..1" counts as 0, and a non-numeric part makes
// std::stoi throw.
std::vector<int> versionParts(const std::string& v) {
    std::vector<int> parts;
    std::stringstream ss(v);
    std::string item;
    while (std::getline(ss, item, '.'))
        parts.push_back(item.empty() ? 0 : std::stoi(item));
    return parts;
}

bool parseIndent(const std::string& text, int& indent) {
    // indent is left untouched when the text has no "(indent " marker.
    size_t at = text.find("(indent ");
    if (at == std::string::npos)
        return false;
    indent = std::stoi(text.substr(at + 8));
    return true;
}

}  // namespace

int GoldenCaseFile::compareVersions(const std::string& a, const std::string& b) {
    std::vector<int> pa = versionParts(a);
    std::vector<int> pb = versionParts(b);
    // Missing trailing parts count as zero, so "3" equals "3.0". An empty version compares as 0
    // and so sorts below any numbered one.
    for (size_t i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        int x = i < pa.size() ? pa[i] : 0;
        int y = i < pb.size() ? pb[i] : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

std::vector<GoldenCase> GoldenCaseFile::parse(const std::string& path, const std::string& content,
                                              const std::string& languageVersion) {
    std::vector<std::string> lines;
    {
        std::stringstream ss(content);
        std::string line;
        while (std::getline(ss, line))
            lines.push_back(line);
    }
    int width = 80;
    int fileIndent = 0;
    size_t i = 0;
    // The width line's length minus its '|' is the page width, so a 41-character ruler gives width
    // 40.
    if (!lines.empty() && !lines[0].empty() && lines[0].back() == '|') {
        width = static_cast<int>(lines[0].size()) - 1;
        i = 1;
    }
    bool statement = path.size() >= 5 && path.compare(path.size() - 5, 5, ".stmt") == 0;
    std::vector<GoldenCase> cases;
    while (i < lines.size()) {
        const std::string& line = lines[i];
        // Lines outside a case are only searched for an indent, which then applies to every later
        // case.
        if (line.rfind(">>>", 0) != 0) {
            parseIndent(line, fileIndent);
            ++i;
            continue;
        }
        GoldenCase c;
        c.file = path;
        c.line = static_cast<int>(i) + 1;
        c.pageWidth = width;
        c.statement = statement;
        c.indent = fileIndent;
        std::string header = line.substr(3);
        // A header indent overrides the file indent for this case only, and the description is the
        // text after its ')'.
        if (parseIndent(header, c.indent))
            header = header.substr(header.find(')') + 1);
        c.description = header;
        ++i;
        // Input runs up to the next "<<<" line, whatever lies between.
        while (i < lines.size() && lines[i].rfind("<<<", 0) != 0) {
            if (lines[i].rfind("###", 0) != 0)
                c.input += unescape(lines[i]) + "\n";
            ++i;
        }
        // Output sections.
        std::string bestVersion;
        bool found = false;
        while (i < lines.size() && lines[i].rfind("<<<", 0) == 0) {
            std::string head = lines[i].substr(3);
            size_t start = head.find_first_not_of(' ');
            // The version is the first word after "<<<". A bare "<<<" gives an empty version,
            // which applies to any language version unless a higher section does.
            std::string version =
                start == std::string::npos ? "" : head.substr(start, head.find(' ', start) - start);
            bool unsupported = head.find("(unsupported)") != std::string::npos;
            ++i;
            std::string output;
            while (i < lines.size() && lines[i].rfind("<<<", 0) != 0 &&
                   lines[i].rfind(">>>", 0) != 0) {
                if (lines[i].rfind("###", 0) != 0)
                    output += unescape(lines[i]) + "\n";
                ++i;
            }
            // Only sections at or below the language version count; among them a strictly higher
            // version replaces the choice, so a tie keeps the first. Sections 3.7 and 3.8 with
            // language 3.7 pick 3.7.
            if (compareVersions(version, languageVersion) <= 0 &&
                (!found || compareVersions(version, bestVersion) > 0)) {
                found = true;
                bestVersion = version;
                c.expectRefusal = unsupported;
                c.expected = output;
            }
        }
        if (!found)
            c.expectRefusal = true;
        // Statement output has no final newline, so the one added after the last output line is
        // removed.
        if (c.statement && !c.expected.empty() && c.expected.back() == '\n')
            c.expected.pop_back();
        cases.push_back(std::move(c));
    }
    return cases;
}

std::vector<GoldenCase> GoldenCaseFile::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // std::getline splits on '\n' only, so a binary read leaves any '\r' at the end of each line.
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parse(path, content);
}

}  // namespace dartfmt_test
