// Writes the records in key order, indented for the settings file or compact
// for a share code. Strings are escaped byte by byte; multi-byte UTF-8
// characters pass through unchanged.
#include <cstdio>

#include "config/json.h"
#include "config/json_keys.h"

namespace velkor {

namespace {

// Appends JSON text to out_ as calls arrive; callers pair each open with a close and call key
// before each member value or element before each array value. first_ is true right after an
// opening bracket, so the first item gets no comma.
class JsonWriter {
public:
    explicit JsonWriter(bool indented) : indented_(indented) {}

    // Moves the text out; the writer holds nothing afterwards.
    std::string take() { return std::move(out_); }

    void open(char bracket) {
        out_ += bracket;
        ++level_;
        first_ = true;
    }

    // An empty container stays "{}" or "[]"; otherwise the closing bracket
    // goes on a line of its own at the enclosing level.
    void close(char bracket) {
        --level_;
        if (!first_) new_line();
        out_ += bracket;
        // Setting first_ to false makes the next item at the enclosing level start with a comma.
        first_ = false;
    }

    void key(std::string_view name) {
        item();
        string(name);
        // Indented output puts a space after the colon: "length": 6 against "length":6 in compact
        // form.
        out_ += indented_ ? ": " : ":";
    }

    void element() { item(); }

    void string(std::string_view text) {
        out_ += '"';
        for (const char ch : text) escape(static_cast<unsigned char>(ch));
        out_ += '"';
    }

    // Two overloads, so signed crosshair fields and 64-bit unsigned config fields are both written
    // exactly; callers cast to pick one.
    void integer(long long value) { out_ += std::to_string(value); }
    void integer(unsigned long long value) { out_ += std::to_string(value); }
    void boolean(bool value) { out_ += value ? "true" : "false"; }

private:
    void item() {
        // At level 1 with indentation, the second member is preceded by ",\n  ".
        if (!first_) out_ += ',';
        first_ = false;
        new_line();
    }

    void new_line() {
        if (!indented_) return;
        out_ += '\n';
        // A line feed plus two spaces per level, so level 2 gives "\n    "; compact output adds
        // nothing.
        out_.append(2 * static_cast<size_t>(level_), ' ');
    }

    void escape(unsigned char b) {
        switch (b) {
            case '"': out_ += "\\\""; return;
            case '\\': out_ += "\\\\"; return;
            case '\b': out_ += "\\b"; return;
            case '\t': out_ += "\\t"; return;
            case '\n': out_ += "\\n"; return;
            case '\f': out_ += "\\f"; return;
            case '\r': out_ += "\\r"; return;
            default: break;
        }
        if (b < 0x20) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\u%04x", b);
            out_ += hex;
        } else {
            // Bytes from 0x20 up, including '/' and each byte of a multi-byte UTF-8 character, are
            // copied unchanged.
            out_ += static_cast<char>(b);
        }
    }

    std::string out_;
    bool indented_;
    int level_ = 0;
    bool first_ = true;
};

void write_color(JsonWriter& w, const Color& c) {
    w.open('[');
    // Four integers in r, g, b, a order, the four-element array form that read_color expects.
    for (const uint8_t v : {c.r, c.g, c.b, c.a}) {
        w.element();
        w.integer(static_cast<long long>(v));
    }
    w.close(']');
}

void write_crosshair(JsonWriter& w, const Crosshair& c) {
    const auto& k = CROSSHAIR_KEYS;
    w.open('{');
    w.key(k[0]);
    // The style is written as its name, indexed by the enum value, so ArmStyle::Diagonal gives
    // "Diagonal".
    w.string(ARM_STYLE_NAMES[static_cast<size_t>(c.arms)]);
    w.key(k[1]);
    w.open('[');
    for (const bool on : c.arm_enabled) {
        w.element();
        w.boolean(on);
    }
    w.close(']');
    w.key(k[2]);
    w.integer(static_cast<long long>(c.length));
    w.key(k[3]);
    w.integer(static_cast<long long>(c.thickness));
    w.key(k[4]);
    w.integer(static_cast<long long>(c.gap));
    w.key(k[5]);
    write_color(w, c.color);
    w.key(k[6]);
    w.boolean(c.dot);
    w.key(k[7]);
    w.integer(static_cast<long long>(c.dot_size));
    w.key(k[8]);
    w.boolean(c.dot_round);
    w.key(k[9]);
    write_color(w, c.dot_color);
    w.key(k[10]);
    w.boolean(c.circle);
    w.key(k[11]);
    w.integer(static_cast<long long>(c.circle_radius));
    w.key(k[12]);
    w.integer(static_cast<long long>(c.circle_thickness));
    w.key(k[13]);
    write_color(w, c.circle_color);
    w.key(k[14]);
    w.boolean(c.outline);
    w.key(k[15]);
    w.integer(static_cast<long long>(c.outline_thickness));
    w.key(k[16]);
    write_color(w, c.outline_color);
    w.key(k[17]);
    w.integer(static_cast<long long>(c.offset_x));
    w.key(k[18]);
    w.integer(static_cast<long long>(c.offset_y));
    w.close('}');
}

}  // namespace

std::string write_config_json(const AppConfig& config) {
    const auto& k = CONFIG_KEYS;
    // Indented output; the whole config is one object whose first member is the profiles array,
    // each profile an object with name, then crosshair.
    JsonWriter w(true);
    w.open('{');
    w.key(k[0]);
    w.open('[');
    for (const Profile& p : config.profiles) {
        w.element();
        w.open('{');
        w.key(PROFILE_KEYS[0]);
        w.string(p.name);
        w.key(PROFILE_KEYS[1]);
        write_crosshair(w, p.crosshair);
        w.close('}');
    }
    w.close(']');
    w.key(k[1]);
    // Written as stored, even when it is outside the profile list.
    w.integer(static_cast<unsigned long long>(config.active));
    w.key(k[2]);
    w.boolean(config.overlay_on);
    w.key(k[3]);
    w.integer(static_cast<unsigned long long>(config.hotkey_vk));
    w.key(k[4]);
    w.integer(static_cast<unsigned long long>(config.monitor));
    w.key(k[5]);
    w.boolean(config.hide_from_capture);
    w.key(k[6]);
    w.boolean(config.center_on_window);
    w.key(k[7]);
    w.boolean(config.keep_running);
    w.close('}');
    return w.take();
}

std::string write_crosshair_json(const Crosshair& crosshair) {
    // Compact output, such as {"arms":"Plus","arm_enabled":[true,true,true,true],"length":6,...
    // for the defaults.
    JsonWriter w(false);
    write_crosshair(w, crosshair);
    return w.take();
}

}  // namespace velkor
