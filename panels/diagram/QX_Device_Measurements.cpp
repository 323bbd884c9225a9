/*
 * Answers the diagram's measurements from fixed tables that hold one column per model.
 * setMeasuredType stores the device type and looks up its base type. Every getter then goes
 * through column() to pick its entry, so the getters only follow a model after setMeasuredType has
 * run; with the default 0 / 0 they answer for base 0. A base type with no column gives kNoColumn,
 * so the getters answer 0, getLEDCount answers 0 and getLED gives an empty rect.
 */
#include "panels/diagram/QX_Device_Measurements.h"

#include "device/model/QX_Device_Properties.h"
#include "device/model/SharedState.h"

#include <array>

namespace {

// Device type 10 has base type 8 but its own column (4), so column() tests the device type as well
// as the base type.
constexpr int kTypeWithOwnLayout = 10;
constexpr int kColumns = 5;
// pick() and getLEDCount() test for this value before indexing, so an unknown model never indexes
// a table with -1.
constexpr int kNoColumn = -1;
using Row = std::array<float, kColumns>;

// Columns: base 0, base 1, base 2, base 8, and device type 10 (base 8).
constexpr Row kxOffset{0.41f, 0.212f, 0.231f, 0.222f, 0.2332f};
// Input i sits at kxOffset + i × kxSpan in its column. For example, base 1 puts input 2 at 0.212 +
// 2 × 0.075 = 0.362 of the width.
constexpr Row kxSpan{0.0925f, 0.075f, 0.0925f, 0.0716f, 0.0682f};
constexpr Row kPortInX{0.573f, 0.665f, 0.67f, 0.67f, 0.692f};
constexpr Row kPortOutX{0.601f, 0.686f, 0.686f, 0.682f, 0.705f};
constexpr Row kDinInX{0.587f, 0.586f, 0.59f, 0.586f, 0.5825f};
constexpr Row kDinOutX{0.765f, 0.776f, 0.765f, 0.776f, 0.769f};
constexpr Row kInputTop{0.441f, 0.441f, 0.36f, 0.372f, 0.325f};
constexpr Row kPortTop{0.46f, 0.428f, 0.375f, 0.376f, 0.34f};
constexpr Row kDinTop{0.428f, 0.35f, 0.34f, 0.35f, 0.31f};
constexpr Row kUsbSocketX{0.648f, 0.73f, 0.73f, 0.73f, 0.73f};

// One model's activity lights. The x values are light centres as fractions of the drawing's width,
// y is the shared centre height as a fraction of its height, and the sizes are fractions of the
// same width and height.
struct LightTable
{
    int count;
    std::array<float, 4> x;
    float y;
    // Width and height of lights 0 and 1, then of lights 2 and 3.
    float w01, h01, w23, h23;
};

// The two-light columns leave x[2], x[3], w23 and h23 at zero. getLED never reads them, because it
// rejects any light at or above count.
constexpr std::array<LightTable, kColumns> kLights{{
    {2, {0.608f, 0.637f, 0, 0}, 0.93f, 0.03f, 0.025f, 0, 0},
    {2, {0.735f, 0.76f, 0, 0}, 0.93f, 0.025f, 0.023f, 0, 0},
    {4, {0.7445f, 0.7595f, 0.627f, 0.876f}, 0.9f, 0.017f, 0.02f, 0.035f, 0.02f},
    {4, {0.742f, 0.757f, 0.62f, 0.89f}, 0.9f, 0.017f, 0.02f, 0.035f, 0.02f},
    // On the second revision's light windows, where its drawing has them.
    {4, {0.775f, 0.79f, 0.618f, 0.88f}, 0.767f, 0.017f, 0.02f, 0.035f, 0.02f},
}};

// Returns 0 for kNoColumn instead of reading the row.
float pick(const Row& row, int column)
{
    return column == kNoColumn ? 0.0f : row[static_cast<std::size_t>(column)];
}

}  // namespace

void QX_Device_Measurements::setMeasuredType(int type)
{
    // A negative type takes curDevMem.type() as it is. Any other type keeps only its low four
    // bits, so 0x1A becomes 10.
    deviceType = type < 0 ? curDevMem.type() : type & 0x0F;
    baseType = deviceProps.getBaseTypeFromType(deviceType);
}

int QX_Device_Measurements::column() const
{
    // Only base types 0, 1, 2 and 8 have columns; base 8 splits into column 3, or column 4 for
    // device type 10.
    switch (baseType) {
    case 0:
        return 0;
    case 1:
        return 1;
    case 2:
        return 2;
    case 8:
        return deviceType == kTypeWithOwnLayout ? 4 : 3;
    default:
        return kNoColumn;
    }
}

float QX_Device_Measurements::getxOffset() const
{
    return pick(kxOffset, column());
}

float QX_Device_Measurements::getxSpan() const
{
    return pick(kxSpan, column());
}

float QX_Device_Measurements::getPortInXOffset() const
{
    return pick(kPortInX, column());
}

float QX_Device_Measurements::getPortOutXOffset() const
{
    return pick(kPortOutX, column());
}

float QX_Device_Measurements::getDinInXOffset() const
{
    return pick(kDinInX, column());
}

float QX_Device_Measurements::getDinOutXOffset() const
{
    return pick(kDinOutX, column());
}

float QX_Device_Measurements::getInputTop() const
{
    return pick(kInputTop, column());
}

float QX_Device_Measurements::getPortTop() const
{
    return pick(kPortTop, column());
}

float QX_Device_Measurements::getDinTop() const
{
    return pick(kDinTop, column());
}

float QX_Device_Measurements::getUsbSocketX() const
{
    return pick(kUsbSocketX, column());
}
int QX_Device_Measurements::getLEDCount() const
{
    const int c = column();
    // Reads the light count of the column, or 0 when there is no column.
    return c == kNoColumn ? 0 : kLights[static_cast<std::size_t>(c)].count;
}

CRect QX_Device_Measurements::getLED(const CRect& drawing, int light) const
{
    // This check also covers models with no column: their count is 0, so every light returns an
    // empty rect and column() is never used as an index with -1.
    if (light < 0 || light >= getLEDCount())
        return CRect();
    const LightTable& t = kLights[static_cast<std::size_t>(column())];
    // Lights 0 and 1 share one size, and lights 2 and 3 share the other.
    const bool small = light < 2;
    const double w = (small ? t.w01 : t.w23) * drawing.getWidth();
    const double h = (small ? t.h01 : t.h23) * drawing.getHeight();
    // For example, in column 2 on a 200 × 100 drawing at the origin, light 2 is centred at (0.627
    // × 200, 0.9 × 100) = (125.4, 90) and is 0.035 × 200 = 7 wide and 0.02 × 100 = 2 high. That
    // gives the rect 121.9, 89 to 128.9, 91.
    const CPoint centre(drawing.left + t.x[static_cast<std::size_t>(light)] * drawing.getWidth(),
                        drawing.top + t.y * drawing.getHeight());
    return CRect(centre.x - w / 2, centre.y - h / 2, centre.x + w / 2, centre.y + h / 2);
}
