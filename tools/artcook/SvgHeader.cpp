/*
 * Turns the start tag of an SVG's root element into checked cooking settings; the document after
 * that tag is not looked at. Parse gives the text to RootReader, which moves one position forward
 * over the prolog and returns the attributes as a map of unescaped strings. Numbers and Length
 * then convert those strings, answering nullopt instead of throwing, so that Parse can fall back
 * or name the field at fault. The size is settled before the border, because the border is checked
 * against it.
 */
#include "tools/artcook/SvgHeader.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "tools/cookkit/CookError.h"

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Good for one pass, since m_pos is not reset. It keeps a view and a reference, so the text and
// the file name must outlive it; the map it returns owns its strings.
class RootReader {
public:
    RootReader(std::string_view text, const std::string& file) : m_text(text), m_file(file) {}

    // Attributes of the first element, after the prolog (declaration, comments, doctype).
    std::map<std::string, std::string> Attributes() {
        // A UTF-8 byte order mark is neither space nor '<', so left in place it would end in the
        // "does not start" failure below.
        if (m_text.substr(0, 3) == "\xEF\xBB\xBF") m_pos = 3;
        for (;;) {
            SkipSpace();
            if (m_pos >= m_text.size()) Fail("it has no root element");
            // The order matters: "<!--" also begins with "<!", and SkipDoctype would end a comment
            // such as <!-- a > b --> at its first '>'.
            if (Starts("<?")) {
                SkipPast("?>");
            } else if (Starts("<!--")) {
                SkipPast("-->");
            } else if (Starts("<!")) {
                SkipDoctype();
            } else if (m_text[m_pos] == '<') {
                break;
            } else {
                Fail("it does not start with an XML element");
            }
        }
        ++m_pos;
        std::string name = Name();
        // Drops a namespace prefix: "svg:svg" gives "svg". Without a colon, find returns npos, and
        // npos + 1 wraps to 0, which keeps the whole name.
        std::string_view local = std::string_view(name).substr(name.find(':') + 1);
        if (local != "svg") Fail("its root element is <" + name + ">, not <svg>");
        std::map<std::string, std::string> attributes;
        for (;;) {
            SkipSpace();
            if (m_pos >= m_text.size()) Fail("the root element is not closed");
            // The tag's end is the only way out without an error. A '/' not followed by '>' falls
            // through to Name, which returns an empty key and so fails.
            if (m_text[m_pos] == '>' || Starts("/>")) return attributes;
            std::string key = Name();
            if (key.empty()) Fail("the root element has a broken attribute");
            SkipSpace();
            if (m_pos >= m_text.size() || m_text[m_pos] != '=') Fail("attribute " + key + " has no value");
            ++m_pos;
            SkipSpace();
            if (m_pos >= m_text.size() || (m_text[m_pos] != '"' && m_text[m_pos] != '\''))
                Fail("attribute " + key + " has no quoted value");
            char quote = m_text[m_pos++];
            // The value runs to the same kind of quote that opened it, so the other kind may stand
            // inside.
            size_t end = m_text.find(quote, m_pos);
            if (end == std::string_view::npos) Fail("attribute " + key + " is not closed");
            // A repeated attribute overwrites the earlier one.
            attributes[key] = Unescape(m_text.substr(m_pos, end - m_pos));
            m_pos = end + 1;
        }
    }

private:
    [[noreturn]] void Fail(const std::string& why) { throw CookError("read SVG", m_file, why); }
    // substr shortens the count near the end of the text, so a cut-off marker compares unequal. It
    // would throw if m_pos were past the end; each advance in this class stops at the size at the
    // latest.
    bool Starts(std::string_view s) const { return m_text.substr(m_pos, s.size()) == s; }
    void SkipSpace() {
        while (m_pos < m_text.size() && IsSpace(m_text[m_pos])) ++m_pos;
    }
    void SkipPast(std::string_view end) {
        size_t at = m_text.find(end, m_pos);
        if (at == std::string_view::npos) Fail("the prolog is not closed");
        m_pos = at + end.size();
    }
    // Declarations inside [...] have their own '>'. In <!DOCTYPE svg [<!ENTITY a "b">]> the first
    // '>' is met at depth 1 and passed over, the last at depth 0 and ends the skip.
    void SkipDoctype() {
        int depth = 0;
        for (; m_pos < m_text.size(); ++m_pos) {
            char c = m_text[m_pos];
            if (c == '[') ++depth;
            if (c == ']') --depth;
            if (c == '>' && depth <= 0) {
                ++m_pos;
                return;
            }
        }
        Fail("the doctype is not closed");
    }
    // Returns an empty string, without moving, when no name character is at the position; callers
    // must test for that. The cast is needed because isalnum is undefined for negative char
    // values.
    std::string Name() {
        size_t start = m_pos;
        while (m_pos < m_text.size()) {
            char c = m_text[m_pos];
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != ':' && c != '-' && c != '_' && c != '.')
                break;
            ++m_pos;
        }
        return std::string(m_text.substr(start, m_pos - start));
    }
    // One pass from the left that does not rescan its output, so "&amp;lt;" becomes "&lt;" and not
    // "<". Anything outside the table, such as a numeric reference, is copied unchanged.
    static std::string Unescape(std::string_view v) {
        static const std::pair<std::string_view, char> kEntities[] = {
            {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
        std::string out;
        for (size_t i = 0; i < v.size();) {
            bool replaced = false;
            for (auto& [entity, c] : kEntities) {
                if (v.substr(i, entity.size()) == entity) {
                    out += c;
                    i += entity.size();
                    replaced = true;
                    break;
                }
            }
            if (!replaced) out += v[i++];
        }
        return out;
    }

    std::string_view m_text;
    const std::string& m_file;
    size_t m_pos = 0;
};

// Numbers separated by spaces or commas; nullopt when anything else is there.
std::optional<std::vector<double>> Numbers(std::string_view s) {
    std::vector<double> out;
    size_t i = 0;
    for (;;) {
        while (i < s.size() && (IsSpace(s[i]) || s[i] == ',')) ++i;
        // Blank input gives an empty list, not nullopt, so callers have to check the count as
        // well.
        if (i >= s.size()) return out;
        double v = 0;
        auto [end, ec] = std::from_chars(s.data() + i, s.data() + s.size(), v);
        // from_chars also accepts "inf" and "nan", hence the test for finite values.
        if (ec != std::errc() || !std::isfinite(v)) return std::nullopt;
        i = static_cast<size_t>(end - s.data());
        // A number must end at a separator or at the end of the text, so "10px" and "1-2" are
        // refused.
        if (i < s.size() && !IsSpace(s[i]) && s[i] != ',') return std::nullopt;
        out.push_back(v);
    }
}

// An absolute length in CSS pixels (96 per inch); nullopt for relative units, which need the viewBox.
std::optional<double> Length(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    double v = 0;
    // What from_chars leaves over is the unit, compared exactly: "25.4mm" leaves "mm" and gives
    // 96, "50%" leaves "%" and gives nullopt.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || !std::isfinite(v)) return std::nullopt;
    std::string_view unit(end, static_cast<size_t>(s.data() + s.size() - end));
    static const std::pair<std::string_view, double> kUnits[] = {
        {"", 1}, {"px", 1}, {"pt", 96.0 / 72}, {"pc", 16}, {"in", 96}, {"cm", 96 / 2.54}, {"mm", 9.6 / 2.54}};
    for (auto& [name, factor] : kUnits)
        if (unit == name) return v * factor;
    return std::nullopt;
}

}  // namespace

SvgHeader SvgHeader::Parse(std::string_view text, const std::string& file) {
    auto attributes = RootReader(text, file).Attributes();
    // The pointer leads into the attributes map and is null when the attribute is absent.
    auto get = [&](const char* key) -> const std::string* {
        auto it = attributes.find(key);
        return it == attributes.end() ? nullptr : &it->second;
    };
    // Always throws. It dereferences get(key), so it may be called only for an attribute that is
    // present.
    auto bad = [&](const char* key, const std::string& why) {
        throw CookError("cook", file, std::string(key) + " \"" + *get(key) + "\" " + why);
    };

    // Absent data- attributes leave the defaults of SvgHeader in place.
    SvgHeader h;
    std::optional<std::vector<double>> box;
    if (auto* v = get("viewBox")) {
        box = Numbers(*v);
        // The size test comes before the indexing it protects. A broken viewBox fails even when
        // width and height are given.
        if (!box || box->size() != 4 || (*box)[2] <= 0 || (*box)[3] <= 0)
            bad("viewBox", "must be four numbers \"x y width height\" with a positive size");
    }
    // An attribute with a usable length wins over the viewBox: width="100%" with viewBox "0 0 64
    // 32" gives 64.
    auto side = [&](const char* key, int boxIndex) {
        std::optional<double> value;
        if (auto* v = get(key)) value = Length(*v);
        if (!value && box) value = (*box)[boxIndex];
        if (!value)
            throw CookError("cook", file, std::string("the root has no usable ") + key + " and no viewBox");
        // The viewBox sides are already known to be positive, so a value that fails here came from
        // the attribute, as bad() requires.
        if (*value <= 0) bad(key, "must be positive");
        return *value;
    };
    h.width = side("width", 2);
    h.height = side("height", 3);

    if (auto* v = get("data-pivot")) {
        auto n = Numbers(*v);
        if (!n || n->size() != 2)
            bad("data-pivot", "must be two numbers \"x y\" (0..1 from the bottom left)");
        h.pivot = {(*n)[0], (*n)[1]};
    }
    if (auto* v = get("data-ppu")) {
        auto n = Numbers(*v);
        if (!n || n->size() != 1 || (*n)[0] <= 0) bad("data-ppu", "must be one positive number");
        h.ppu = (*n)[0];
    }
    if (auto* v = get("data-border")) {
        auto n = Numbers(*v);
        if (!n || n->size() != 4) bad("data-border", "must be four numbers \"left bottom right top\"");
        for (double b : *n)
            if (b < 0) bad("data-border", "must not be negative");
        // Opposite borders may meet but not overlap: at width 64, left 40 with right 24 passes and
        // left 40 with right 25 fails.
        if ((*n)[0] + (*n)[2] > h.width || (*n)[1] + (*n)[3] > h.height)
            bad("data-border", "is wider or taller than the picture");
        h.border = {(*n)[0], (*n)[1], (*n)[2], (*n)[3]};
    }
    if (auto* v = get("data-trim")) {
        if (*v != "true" && *v != "false") bad("data-trim", "must be \"true\" or \"false\"");
        h.trim = *v == "true";
    }
    return h;
}
