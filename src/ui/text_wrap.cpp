#include "ui/text_wrap.h"

namespace velkor {

static bool is_continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The end of the longest run of whole words from `start` that fits, or
// `start` when not even the first word does.
static size_t fitting_words_end(std::string_view line, size_t start, float width, const TextMeasure& measure) {
    size_t fit = start;
    size_t pos = start;
    while (pos < line.size()) {
        size_t word_end = line.find(' ', pos);
        if (word_end == std::string_view::npos) word_end = line.size();
        if (word_end > pos) {
            if (measure(line.substr(start, word_end - start)) > width) break;
            fit = word_end;
        }
        pos = word_end + 1;
    }
    return fit;
}

// A word wider than the line breaks after its last code point that fits, and
// after its first one at the least, so the text always moves on.
static size_t fitting_code_points_end(std::string_view line, size_t start, float width, const TextMeasure& measure) {
    size_t fit = start;
    size_t pos = start;
    while (pos < line.size()) {
        size_t next = pos + 1;
        while (next < line.size() && is_continuation_byte(line[next])) ++next;
        if (fit > start && measure(line.substr(start, next - start)) > width) break;
        fit = next;
        pos = next;
    }
    return fit;
}

static void wrap_line(std::string_view line, float width, const TextMeasure& measure, std::string& out) {
    size_t start = 0;
    for (bool first = true;; first = false) {
        if (!first) {
            while (start < line.size() && line[start] == ' ') ++start;
            if (start == line.size()) return;
            out += '\n';
        }
        if (measure(line.substr(start)) <= width) {
            out.append(line.substr(start));
            return;
        }
        size_t end = fitting_words_end(line, start, width, measure);
        if (end == start) end = fitting_code_points_end(line, start, width, measure);
        out.append(line.substr(start, end - start));
        start = end;
    }
}

std::string wrap_text(std::string_view text, float width, const TextMeasure& measure) {
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t start = 0;;) {
        const size_t end = text.find('\n', start);
        wrap_line(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), width,
                  measure, out);
        if (end == std::string_view::npos) return out;
        out += '\n';
        start = end + 1;
    }
}

}  // namespace velkor
