/*
 * Scans the format once from left to right, copying plain text and replacing placeholders as it
 * meets them. Each placeholder is parsed by hand into an index, an optional width and an ignored
 * format part. Inserted arguments are not scanned again, so braces inside them stay as they are.
 */
#include "framework/TextFormat.h"

#include <cctype>

namespace GameFrameWork {

std::string TextFormat::Format(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // Doubled braces are tested before placeholders, so "{{0}}" prints "{0}" and uses no
        // argument.
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            i += 2;
            continue;
        }
        // A single '}' outside a placeholder also passes through here unchanged.
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        // "{" index ["," [-]width] [":" format] "}"
        const size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) {
            out.append(format.substr(i));
            break;
        }
        const std::string_view body = format.substr(i + 1, close - i - 1);
        size_t p = 0;
        size_t index = 0;
        bool ok = p < body.size() && std::isdigit(static_cast<unsigned char>(body[p]));
        while (ok && p < body.size() && std::isdigit(static_cast<unsigned char>(body[p]))) {
            index = index * 10 + static_cast<size_t>(body[p] - '0');
            if (index > args.size()) ok = false;  // also stops overflow
            ++p;
        }
        int width = 0;
        bool left = false;
        if (ok && p < body.size() && body[p] == ',') {
            ++p;
            if (p < body.size() && body[p] == '-') {
                left = true;
                ++p;
            }
            ok = p < body.size() && std::isdigit(static_cast<unsigned char>(body[p]));
            while (ok && p < body.size() && std::isdigit(static_cast<unsigned char>(body[p]))) {
                width = width * 10 + (body[p] - '0');
                // The cap stops the digits long before int could overflow; a wider request leaves
                // the placeholder as text.
                if (width > 1000) ok = false;
                ++p;
            }
        }
        // After the index and width only ':' may follow. What comes after it is accepted but not
        // applied, since the arguments are already strings.
        if (ok && p < body.size() && body[p] != ':') ok = false;
        if (!ok || index >= args.size()) {
            out.append(format.substr(i, close - i + 1));  // leave it as it stands
        } else {
            const std::string& arg = args[index];
            // Width counts bytes. With "ab", "{0,5}" puts three spaces before it and "{0,-5}"
            // three after; a longer argument is never cut.
            const size_t pad = static_cast<size_t>(width) > arg.size()
                                   ? static_cast<size_t>(width) - arg.size()
                                   : 0;
            if (!left) out.append(pad, ' ');
            out += arg;
            if (left) out.append(pad, ' ');
        }
        i = close + 1;
    }
    return out;
}

}  // namespace GameFrameWork
