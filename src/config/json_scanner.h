// Strict JSON scanning (RFC 8259) over raw bytes for the record reader: white
// space, punctuation, literals, strings with their escapes resolved, integers,
// and skipping any value. Every call returns false on bad input and the
// scanner is then done with; it never throws. Nesting is bounded by
// JSON_MAX_DEPTH so that hostile input cannot exhaust the stack.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velkor {

class JsonScanner {
public:
    explicit JsonScanner(std::string_view bytes) : in_(bytes) {}

    // Next byte after white space, or '\0' at the end of the input.
    char peek();
    // Consumes `c` after white space when it is there.
    bool eat(char c);
    // True when only white space is left.
    bool at_end();

    bool read_bool(bool& out);
    bool read_null();
    // A string with its escapes resolved; the result must be valid UTF-8.
    bool read_string(std::string& out);
    // An integer without fraction, exponent or minus zero; `magnitude` is its
    // absolute value, which must fit 64 bits.
    bool read_integer(bool& negative, uint64_t& magnitude);
    // Any value, checked for syntax only: its strings are not tested for
    // UTF-8 or surrogate pairing.
    bool skip_value();

    // Reads "{ key: value, ... }"; `on_member(key)` reads each value.
    template <class OnMember>
    bool object(OnMember&& on_member) {
        if (!eat('{') || !enter()) return false;
        if (!eat('}')) {
            std::string key;
            do {
                if (!read_string(key) || !eat(':') || !on_member(key)) return false;
            } while (eat(','));
            if (!eat('}')) return false;
        }
        --depth_;
        return true;
    }

    // Reads "[ value, ... ]"; `on_element(index)` reads each value.
    template <class OnElement>
    bool array(OnElement&& on_element) {
        if (!eat('[') || !enter()) return false;
        if (!eat(']')) {
            size_t index = 0;
            do {
                if (!on_element(index++)) return false;
            } while (eat(','));
            if (!eat(']')) return false;
        }
        --depth_;
        return true;
    }

private:
    void skip_white_space();
    bool enter();
    bool literal(std::string_view word);
    bool hex4(uint32_t& out);
    bool string_body(std::string* out);
    bool skip_number();

    std::string_view in_;
    size_t pos_ = 0;
    int depth_ = 0;
};

}  // namespace velkor
