#pragma once

namespace torvel {

// A colour by its red, green and blue (0 to 255): what the records colour
// (a pair's grade) without saying how it is drawn.
struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb&) const = default;
};

} // namespace torvel
