/*
 * Turns short path text into path calls in two passes: readEntries fills a fixed array of entries,
 * each a pair, a close, or a pair tagged with the letter before it, and addToPath walks that
 * array, tracking the current point, the subpath start and how many pairs the active command has
 * used. centerPathTransform stands apart, working only on its two rectangles and the transform.
 */
#include "artwork/SVGSupport.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

struct Entry
{
    double x = 0;
    double y = 0;
    // The command letter that marked the entry, or 0.
    char letter = 0;
};

using Entries = std::array<Entry, SVGSupport::kMaxEntries>;

// The longest number at the start of the buffer, 0 when there is none or it is out of range;
// the same in every locale.
double toNumber(const char* buffer, int length)
{
    double value = 0;
    const auto [end, error] = std::from_chars(buffer, buffer + length, value, std::chars_format::general);
    // from_chars leaves value untouched on failure, so a lone '-' or '.' yields the 0 it started
    // with.
    return error == std::errc() && std::isfinite(value) ? value : 0;
}

// Text to entries; returns the number of entries filled.
int readEntries(const char* text, Entries& entries)
{
    char number[SVGSupport::kMaxNumberLength + 1] = {};
    int length = 0;
    bool haveX = false;
    double x = 0;
    int current = 0;
    // A command letter only tags the entry being filled, so it takes effect with the next
    // completed pair, and a second letter before any pair replaces the first; 'z' instead
    // completes an entry of its own.
    for (const char* c = text; *c != '\0' && current < SVGSupport::kMaxEntries; ++c) {
        if (std::strchr("mlhvcMLHVC", *c) != nullptr) {
            entries[current].letter = *c;
        } else if (*c == 'z') {
            entries[current++].letter = 'z';
        } else if ((*c >= '0' && *c <= '9') || *c == '-' || *c == '.' || *c == 'e') {
            if (length < SVGSupport::kMaxNumberLength)
                number[length++] = *c;
        } else if (*c == ',') {
            x = toNumber(number, length);
            entries[current].x = x;
            entries[current].y = 0;
            length = 0;
            haveX = true;
        } else if (*c == ' ' && haveX && length > 0) {
            entries[current].x = x;
            entries[current].y = toNumber(number, length);
            ++current;
            haveX = false;
            length = 0;
        }
    }
    return current;
}

bool isFinite(const CPoint& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

}  // namespace

void SVGSupport::addToPath(CGraphicsPath* path, const char* text)
{
    if (path == nullptr || text == nullptr)
        return;
    Entries entries{};
    const int filled = readEntries(text, entries);

    CPoint current;
    CPoint start;
    char command = 0;
    int count = 0;
    for (int i = 0; i < filled; ++i) {
        const Entry& e = entries[i];
        if (e.letter != 0) {
            command = e.letter;
            count = 0;
        }
        if (command == 0)
            continue;
        // Lowercase letters are relative to the current point before this entry: current (10,5)
        // with "l 2,3 " gives (12,8).
        const bool relative = command >= 'a';
        const CPoint base = relative ? current : CPoint();
        auto at = [&](const Entry& p) { return CPoint(base.x + p.x, base.y + p.y); };
        switch (command) {
        case 'm':
        case 'M':
        case 'l':
        case 'L':
            current = at(e);
            break;
        case 'h':
        case 'H':
            current.x = base.x + e.x;
            break;
        case 'v':
        case 'V':
            current.y = base.y + e.x;
            break;
        // Current moves only on the third pair, so base stays the curve's start for all three and
        // relative controls share that origin: from (10,0), "c 1,2 3,4 5,6 " gives controls
        // (11,2), (13,4) and end (15,6).
        case 'c':
        case 'C':
            // Each third entry ends a curve whose controls are the two entries before it.
            if (count % 3 == 2)
                current = at(e);
            break;
        // Only 'z' reaches here; it returns the current point to the subpath start, so later
        // relative pairs measure from there.
        default:
            current = start;
            break;
        }
        if (!isFinite(current))
            return;
        switch (command) {
        case 'm':
        case 'M':
            // The first pair after m or M opens a subpath and becomes the close target; later
            // pairs of the same command draw lines.
            if (count == 0) {
                path->beginSubpath(current);
                start = current;
            } else {
                path->addLine(current);
            }
            break;
        case 'c':
        case 'C':
            if (count % 3 != 2)
                break;
            if (!isFinite(at(entries[i - 2])) || !isFinite(at(entries[i - 1])))
                return;
            path->addBezierCurve(at(entries[i - 2]), at(entries[i - 1]), current);
            break;
        case 'z':
            path->closeSubpath();
            count = -1;
            break;
        default:
            path->addLine(current);
            break;
        }
        ++count;
    }
}

float SVGSupport::centerPathTransform(CGraphicsTransform* transform, CRect source, CRect destination,
                                      float dx, float dy)
{
    const double w = source.getWidth();
    const double h = source.getHeight();
    if (transform == nullptr || !(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h))
        return 0;
    const double width = destination.getWidth();
    const double height = destination.getHeight();
    // The smaller of the two ratios, so the whole source fits: a 100×50 source into 200×200 gives
    // min(2, 4) = 2.
    auto scale = static_cast<float>(width / w);
    if (scale > height / h)
        scale = static_cast<float>(height / h);
    // The leftover room is split evenly and the scaled source origin subtracted; in that example,
    // with the source at the origin, tx = 0 and ty = (200 - 100) / 2 = 50.
    const double tx = destination.left + dx + (width - w * scale) / 2 - source.left * scale;
    const double ty = destination.top + dy + (height - h * scale) / 2 - source.top * scale;
    transform->scale(scale, scale).translate(tx, ty);
    return scale;
}
