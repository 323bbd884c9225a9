// SVG path data to kit path geometry.

#include "artwork/KMPathContainer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace {

// Constants of the arc conversion as the artwork was tuned to them: the segment counts depend on
// these 11-decimal values (a quarter turn gives two segments).
constexpr double kDegreesToRadians = 0.01745329251;
constexpr double kFullTurn = 6.28318530718;
constexpr double kQuarterTurn = 1.57079632679;

bool isFinite(const CPoint& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Only these five ASCII spaces count, with no locale lookup.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// How many numbers one run of the command takes; -1 for a byte that is no command.
int numbersOf(char command)
{
    switch (command) {
    case 'M':
    case 'm':
    case 'L':
    case 'l':
    case 'T':
    case 't':
        return 2;
    case 'H':
    case 'h':
    case 'V':
    case 'v':
        return 1;
    case 'C':
    case 'c':
        return 6;
    case 'S':
    case 's':
    case 'Q':
    case 'q':
        return 4;
    case 'A':
    case 'a':
        return 7;
    case 'Z':
    case 'z':
        return 0;
    default:
        return -1;
    }
}

// One pass over one text; the state of the pen between commands.
class PathDataReader
{
public:
    // The reader holds references, so the path and the text must outlive it.
    PathDataReader(CGraphicsPath& path, std::string_view text) : path_(path), text_(text) {}

    PathDataResult read()
    {
        // Empty or all-space text succeeds without touching the path. Any other text must open
        // with M or m; a different first byte fails with the offset at that byte.
        skipSpaces();
        if (at_ == text_.size())
            return {};
        if (text_[at_] != 'M' && text_[at_] != 'm')
            return fail(PathDataResult::kNoMoveFirst);
        while (true) {
            skipSpaces();
            if (at_ == text_.size())
                return {};
            const char command = text_[at_];
            const int count = numbersOf(command);
            if (count < 0)
                return fail(PathDataResult::kUnexpectedCharacter);
            ++at_;
            // Z takes no numbers. A number right after it is reported as an unexpected character
            // on the next pass of the loop.
            if (count == 0) {
                close();
                continue;
            }
            if (auto fault = readRuns(command, count))
                return *fault;
        }
    }

private:
    enum class Previous { kOther, kCubic, kQuadratic };
    using Numbers = std::array<double, 7>;

    // Every run of numbers after one command letter, up to the next letter or the end.
    std::optional<PathDataResult> readRuns(char command, int count)
    {
        // The run repeats while numbers follow. A comma after a run demands another run, so a
        // trailing comma fails with kNumberExpected.
        bool firstRun = true;
        skipSpaces();
        while (true) {
            const std::size_t runStart = at_;
            Numbers numbers{};
            for (int i = 0; i < count; ++i) {
                if (i > 0)
                    skipSeparator();
                // Arc flags are single bytes, so "a5 5 0 014 4" reads flags 0 and 1 and then x =
                // 4, y = 4.
                const bool flag = (command == 'A' || command == 'a') && (i == 3 || i == 4);
                if (auto fault = flag ? readFlag(numbers[i]) : readNumber(numbers[i]))
                    return fault;
            }
            if (!run(command, numbers, firstRun)) {
                // Rewinding makes the fault offset name the run's first byte. The runs before it
                // stay appended.
                at_ = runStart;
                return fail(PathDataResult::kCoordinateOutOfRange);
            }
            firstRun = false;
            skipSpaces();
            if (at_ < text_.size() && text_[at_] == ',') {
                skipSeparator();
                continue;
            }
            // A letter, another byte or the end hands control back to read().
            if (at_ == text_.size() || !startsNumber(text_[at_]))
                return std::nullopt;
        }
    }

    bool run(char command, const Numbers& n, bool firstRun)
    {
        // In ASCII every lowercase letter lies above 'a' or at it, and every uppercase letter lies
        // below.
        const bool relative = command >= 'a';
        const CPoint origin = relative ? current_ : CPoint();
        auto point = [&](double x, double y) { return CPoint(origin.x + x, origin.y + y); };
        switch (command) {
        case 'M':
        case 'm':
            // Runs after the first of an M or m are lines; relative ones count from the pen.
            if (!firstRun)
                return lineTo(point(n[0], n[1]));
            return moveTo(point(n[0], n[1]));
        case 'L':
        case 'l':
            return lineTo(point(n[0], n[1]));
        case 'H':
        case 'h':
            return lineTo(CPoint(relative ? current_.x + n[0] : n[0], current_.y));
        case 'V':
        case 'v':
            return lineTo(CPoint(current_.x, relative ? current_.y + n[0] : n[0]));
        case 'C':
        case 'c':
            return cubicTo(point(n[0], n[1]), point(n[2], n[3]), point(n[4], n[5]));
        case 'S':
        case 's':
            // With no cubic just before, the first control point is the current point.
            return cubicTo(reflected(Previous::kCubic), point(n[0], n[1]), point(n[2], n[3]));
        case 'Q':
        case 'q':
            return quadraticTo(point(n[0], n[1]), point(n[2], n[3]));
        case 'T':
        case 't':
            return quadraticTo(reflected(Previous::kQuadratic), point(n[0], n[1]));
        default:
            return arcTo(n, relative);
        }
    }

    bool moveTo(const CPoint& p)
    {
        if (!isFinite(p))
            return false;
        path_.beginSubpath(p);
        current_ = start_ = p;
        closed_ = false;
        previous_ = Previous::kOther;
        return true;
    }

    bool lineTo(const CPoint& p)
    {
        if (!isFinite(p))
            return false;
        reopen();
        path_.addLine(p);
        current_ = p;
        previous_ = Previous::kOther;
        return true;
    }

    bool cubicTo(const CPoint& c1, const CPoint& c2, const CPoint& end)
    {
        if (!isFinite(c1) || !isFinite(c2) || !isFinite(end))
            return false;
        reopen();
        path_.addBezierCurve(c1, c2, end);
        current_ = end;
        control_ = c2;
        previous_ = Previous::kCubic;
        return true;
    }

    // Appended as its exact cubic.
    bool quadraticTo(const CPoint& control, const CPoint& end)
    {
        // Example: from (0, 0) with control (3, 3) to (6, 0), the cubic's controls are (2, 2) and
        // (4, 2).
        const CPoint c1(current_.x + 2.0 / 3.0 * (control.x - current_.x),
                        current_.y + 2.0 / 3.0 * (control.y - current_.y));
        const CPoint c2(end.x + 2.0 / 3.0 * (control.x - end.x), end.y + 2.0 / 3.0 * (control.y - end.y));
        // The control is checked here; c1, c2 and the end are checked in cubicTo().
        if (!isFinite(control) || !cubicTo(c1, c2, end))
            return false;
        // This overwrites the c2 that cubicTo() stored, so a following T mirrors the quadratic
        // control.
        control_ = control;
        previous_ = Previous::kQuadratic;
        return true;
    }

    bool arcTo(const Numbers& n, bool relative)
    {
        // The end is worked out as drawArc() works it out, so the pen stands at the end even when
        // drawArc() appends nothing.
        const CPoint end = relative ? CPoint(current_.x + n[5], current_.y + n[6]) : CPoint(n[5], n[6]);
        if (!isFinite(end))
            return false;
        reopen();
        KMPathContainer::drawArc(&path_, n, current_, !relative);
        current_ = end;
        previous_ = Previous::kOther;
        return true;
    }

    // The pen returns to the subpath start, so a relative command after Z counts from there. S or
    // T after Z mirror nothing.
    void close()
    {
        path_.closeSubpath();
        current_ = start_;
        closed_ = true;
        previous_ = Previous::kOther;
    }

    // The previous curve's control point mirrored through the current point, after a curve of
    // the same kind; the current point otherwise.
    CPoint reflected(Previous kind) const
    {
        if (previous_ != kind)
            return current_;
        return {2 * current_.x - control_.x, 2 * current_.y - control_.y};
    }

    // After a close, drawing goes on in a new subpath from the closed one's start.
    void reopen()
    {
        // Only the first drawing command after a close opens a new subpath; moveTo() clears
        // closed_ itself.
        if (!closed_)
            return;
        path_.beginSubpath(current_);
        closed_ = false;
    }

    // Accepts an optional sign, digits, and an optional point with digits, needing at least one
    // digit in all (".5", "5.", "-.5"). An exponent counts only when digits follow it, so in "2e"
    // the e is left to fail as an unexpected character. "1.2.3" reads 1.2 and then .3.
    std::optional<PathDataResult> readNumber(double& value)
    {
        const std::size_t begin = at_;
        std::size_t end = at_;
        if (end < text_.size() && (text_[end] == '+' || text_[end] == '-'))
            ++end;
        const std::size_t digitsBegin = end;
        while (end < text_.size() && isDigit(text_[end]))
            ++end;
        bool digits = end > digitsBegin;
        if (end < text_.size() && text_[end] == '.') {
            const std::size_t fraction = ++end;
            while (end < text_.size() && isDigit(text_[end]))
                ++end;
            digits = digits || end > fraction;
        }
        if (!digits)
            return fail(PathDataResult::kNumberExpected);
        if (end < text_.size() && (text_[end] == 'e' || text_[end] == 'E')) {
            std::size_t exponent = end + 1;
            if (exponent < text_.size() && (text_[exponent] == '+' || text_[exponent] == '-'))
                ++exponent;
            if (exponent < text_.size() && isDigit(text_[exponent])) {
                end = exponent;
                while (end < text_.size() && isDigit(text_[end]))
                    ++end;
            }
        }
        // from_chars reads no leading plus.
        const std::size_t from = text_[begin] == '+' ? begin + 1 : begin;
        const auto [stop, error] =
            std::from_chars(text_.data() + from, text_.data() + end, value, std::chars_format::general);
        // Overflow such as "1e999" comes back from from_chars as out of range. at_ still stands on
        // the number's first byte, which becomes the offset.
        if (error != std::errc() || stop != text_.data() + end || !std::isfinite(value))
            return fail(PathDataResult::kNumberOutOfRange);
        at_ = end;
        return std::nullopt;
    }

    std::optional<PathDataResult> readFlag(double& value)
    {
        if (at_ == text_.size() || (text_[at_] != '0' && text_[at_] != '1'))
            return fail(PathDataResult::kBadArcFlag);
        // A flag needs no separator after it.
        value = text_[at_++] - '0';
        return std::nullopt;
    }

    static bool startsNumber(char c) { return isDigit(c) || c == '-' || c == '+' || c == '.'; }

    void skipSpaces()
    {
        while (at_ < text_.size() && isSpace(text_[at_]))
            ++at_;
    }

    // Spaces around at most one comma.
    void skipSeparator()
    {
        skipSpaces();
        // Of two commas in a row, the second stays and the next readNumber() fails with
        // kNumberExpected.
        if (at_ < text_.size() && text_[at_] == ',') {
            ++at_;
            skipSpaces();
        }
    }

    PathDataResult fail(PathDataResult::Fault fault) const { return {fault, at_}; }

    CGraphicsPath& path_;
    std::string_view text_;
    std::size_t at_ = 0;
    CPoint current_;
    CPoint start_;
    // This is the last curve's second control point, or a quadratic's single control.
    CPoint control_;
    Previous previous_ = Previous::kOther;
    bool closed_ = false;
};

// One quarter-turn-or-less piece of an arc: the curve from angle t to t + step.
struct ArcGeometry
{
    CPoint centre;
    double rx = 0;
    double ry = 0;
    double cosPhi = 1;
    double sinPhi = 0;

    // This is the point at parameter t on the ellipse of radii rx and ry, turned by phi about the
    // centre.
    CPoint at(double t) const
    {
        return {centre.x + rx * cosPhi * std::cos(t) - ry * sinPhi * std::sin(t),
                centre.y + rx * sinPhi * std::cos(t) + ry * cosPhi * std::sin(t)};
    }
    // This is the derivative of at() with respect to t, giving each handle's direction.
    CPoint derivative(double t) const
    {
        return {-rx * cosPhi * std::sin(t) - ry * sinPhi * std::cos(t),
                -rx * sinPhi * std::sin(t) + ry * cosPhi * std::cos(t)};
    }
};

}  // namespace

const char* PathDataResult::why() const
{
    switch (fault) {
    case kNone:
        return "read whole";
    case kNoMoveFirst:
        return "path data must begin with M or m";
    case kUnexpectedCharacter:
        return "not a command letter or a number";
    case kNumberExpected:
        return "a number is missing";
    case kBadArcFlag:
        return "an arc flag must be 0 or 1";
    case kNumberOutOfRange:
        return "a number is out of range";
    case kCoordinateOutOfRange:
        return "a coordinate is out of range";
    }
    // Reached only for a fault value outside the enumerators.
    return "unknown fault";
}

PathDataResult KMPathContainer::addSVGPath(CGraphicsPath* path, std::string_view text)
{
    // A null path reads nothing and reports success at offset 0.
    if (path == nullptr)
        return {};
    return PathDataReader(*path, text).read();
}

PathDataResult KMPathContainer::addSVGPath(CGraphicsPath* path, const char* text)
{
    return addSVGPath(path, text == nullptr ? std::string_view() : std::string_view(text));
}

double KMPathContainer::CalculateVectorAngle(double ux, double uy, double vx, double vy)
{
    const double a = std::atan2(uy, ux);
    const double b = std::atan2(vy, vx);
    // Example: u = (1, 0) and v = (0, −1) give b − a = −π/2, so the answer is 3π/2.
    return b >= a ? b - a : b - a + kFullTurn;
}

void KMPathContainer::drawArc(CGraphicsPath* path, std::span<const double, 7> numbers, CPoint current,
                              bool absolute)
{
    const CPoint end =
        absolute ? CPoint(numbers[5], numbers[6]) : CPoint(current.x + numbers[5], current.y + numbers[6]);
    // An arc to the current point appends nothing, and so does a non-finite start or end.
    if (path == nullptr || end == current || !isFinite(end) || !isFinite(current))
        return;
    // The signs of the radii are ignored.
    ArcGeometry arc{CPoint(), std::abs(numbers[0]), std::abs(numbers[1])};
    if (arc.rx == 0 || arc.ry == 0) {
        path->addLine(end);
        return;
    }
    const double phi = numbers[2] * kDegreesToRadians;
    arc.cosPhi = std::cos(phi);
    arc.sinPhi = std::sin(phi);
    // Half the chord, turned by −phi into the ellipse's own axes.
    const double hx = (current.x - end.x) / 2;
    const double hy = (current.y - end.y) / 2;
    const double x1 = arc.cosPhi * hx + arc.sinPhi * hy;
    const double y1 = -arc.sinPhi * hx + arc.cosPhi * hy;

    double coefficient = 0;
    const double lambda = x1 * x1 / (arc.rx * arc.rx) + y1 * y1 / (arc.ry * arc.ry);
    // Radii too small to join the points are scaled by √lambda, so the ellipse just spans the
    // chord, and the centre sits at the chord's midpoint (coefficient 0). Example: rx = ry = 1
    // from (0, 0) to (4, 0) gives x1 = −2 and lambda = 4, so both radii become 2.
    if (lambda > 1) {
        arc.rx *= std::sqrt(lambda);
        arc.ry *= std::sqrt(lambda);
    } else {
        const double rx2 = arc.rx * arc.rx;
        const double ry2 = arc.ry * arc.ry;
        // Within rounding of a half turn the numerator can fall just below zero.
        const double radicand = (rx2 * ry2 - rx2 * y1 * y1 - ry2 * x1 * x1) / (rx2 * y1 * y1 + ry2 * x1 * x1);
        coefficient = std::sqrt(std::max(0.0, radicand));
        // Equal large-arc and sweep flags put the centre on the other side of the chord.
        // numbers[3] is read nowhere else.
        if (numbers[3] == numbers[4])
            coefficient = -coefficient;
    }
    const double cx1 = coefficient * arc.rx * y1 / arc.ry;
    const double cy1 = -coefficient * arc.ry * x1 / arc.rx;
    // The centre is turned back by phi and moved to the chord's midpoint.
    arc.centre = CPoint(arc.cosPhi * cx1 - arc.sinPhi * cy1 + (current.x + end.x) / 2,
                        arc.sinPhi * cx1 + arc.cosPhi * cy1 + (current.y + end.y) / 2);

    // u and v are the start and end seen from the centre, brought onto the unit circle by dividing
    // by the radii.
    const double ux = (x1 - cx1) / arc.rx;
    const double uy = (y1 - cy1) / arc.ry;
    const double vx = (-x1 - cx1) / arc.rx;
    const double vy = (-y1 - cy1) / arc.ry;
    double theta = std::atan2(uy, ux);
    double sweep = CalculateVectorAngle(ux, uy, vx, vy);
    // Sweep flag 0 turns the positive sweep into the negative one with the same end.
    if (numbers[4] == 0 && sweep > 0)
        sweep -= kFullTurn;
    else if (numbers[4] != 0 && sweep < 0)
        sweep += kFullTurn;
    // Any non-finite step of the construction falls back to a straight line to the end.
    if (!std::isfinite(sweep) || !std::isfinite(theta) || !isFinite(arc.centre) || !std::isfinite(arc.rx) ||
        !std::isfinite(arc.ry)) {
        path->addLine(end);
        return;
    }
    // |sweep| is at most a turn, so five segments at the most.
    const int segments = std::min(5, static_cast<int>(std::ceil(std::abs(sweep / kQuarterTurn))));
    if (segments == 0)
        return;
    const double step = sweep / segments;
    // This equals 4/3·tan(step/4), about 0.5523 for a quarter turn. A negative step gives a
    // negative k, so the handles still point along the travel.
    const double k = 2.6666666666666665 * std::pow(std::sin(step / 4), 2) / std::sin(step / 2);
    if (theta < 0)
        theta += kFullTurn;
    // The pieces are gathered first and appended only when all are finite, so a failure leaves one
    // line rather than part of an arc.
    std::array<std::array<CPoint, 3>, 5> curves;
    CPoint from = current;
    for (int i = 0; i < segments; ++i) {
        const double next = theta + step;
        const CPoint d0 = arc.derivative(theta);
        const CPoint d1 = arc.derivative(next);
        // The last piece ends on the end point itself, not a rounding away from it.
        const CPoint to = i + 1 == segments ? end : arc.at(next);
        curves[i] = {CPoint(from.x + k * d0.x, from.y + k * d0.y), CPoint(to.x - k * d1.x, to.y - k * d1.y),
                     to};
        if (!isFinite(curves[i][0]) || !isFinite(curves[i][1]) || !isFinite(to)) {
            path->addLine(end);
            return;
        }
        from = to;
        theta = next;
    }
    for (int i = 0; i < segments; ++i)
        path->addBezierCurve(curves[i][0], curves[i][1], curves[i][2]);
}

void KMPathContainer::addSVGEllipse(CGraphicsPath* path, double cx, double cy, double rx, double ry)
{
    if (path == nullptr)
        return;
    // The ellipse's bounding rectangle, from its centre and radii.
    path->addEllipse(CRect(cx - rx, cy - ry, cx + rx, cy + ry));
}
