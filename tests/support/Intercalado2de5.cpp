/*
 * Reads a bar code from one pixel row: measures the dark and light runs, sorts them into wide and
 * narrow, checks the start and stop patterns and decodes the digits in pairs. Any mismatch gives
 * an empty string, never a partial result.
 */
#include "support/Intercalado2de5.h"

#include <algorithm>
#include <vector>

namespace {

// "1" wide, "0" narrow, for the digits 0 to 9.
const char *const patterns[10] = {"00110", "10001", "01001", "11000", "00101",
                                  "10100", "01100", "00011", "10010", "01010"};

int digitOf(const std::string &elements)
{
    for (int d = 0; d < 10; ++d)
        if (elements == patterns[d])
            return d;
    return -1;
}

} // namespace

QString LerIntercalado2de5(const QImage &image, int y, int left, int right)
{
    if (y < 0 || y >= image.height())
        return {};
    if (right < 0 || right > image.width())
        right = image.width();

    // Runs of dark and light pixels, starting at the first dark one.
    std::vector<int> runs;
    bool dark = false;
    int length = 0;
    for (int x = left; x < right; ++x) {
        const bool d = qGray(image.pixel(x, y)) < 128;
        // Skips the light margin, so even indexes of runs are bars and odd ones spaces.
        if (runs.empty() && length == 0 && !d)
            continue;
        if (length > 0 && d != dark) {
            runs.push_back(length);
            length = 0;
        }
        dark = d;
        ++length;
    }
    // A closing light run is the right margin, not part of the symbol.
    if (length > 0 && dark)
        runs.push_back(length);
    // Start (4) + pairs (10 each) + stop (3).
    if (runs.size() < 7 || (runs.size() - 7) % 10 != 0)
        return {};

    const auto [mn, mx] = std::minmax_element(runs.begin(), runs.end());
    // Halfway between the extremes: with runs of 2 to 6 pixels, those over 4 are wide.
    const double threshold = (*mn + *mx) / 2.0;
    std::string elements;
    for (int r : runs)
        elements += r > threshold ? '1' : '0';
    if (elements.compare(0, 4, "0000") != 0 || elements.compare(elements.size() - 3, 3, "100") != 0)
        return {};

    QString digits;
    // Bars carry the first digit and spaces the second: "1001000011" splits into "10001" and
    // "01001", giving "12".
    for (size_t i = 4; i + 10 <= elements.size() - 3; i += 10) {
        std::string bars, spaces;
        for (size_t e = 0; e < 10; e += 2) {
            bars += elements[i + e];
            spaces += elements[i + e + 1];
        }
        const int first = digitOf(bars);
        const int second = digitOf(spaces);
        if (first < 0 || second < 0)
            return {};
        digits += QChar(u'0' + first);
        digits += QChar(u'0' + second);
    }
    return digits;
}
