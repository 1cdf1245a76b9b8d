#pragma once

// One term of the series: amplitude * sin(2 pi * frequency * t + phase).
// A term takes part in the sum only when its frequency is greater than zero.
struct SeriesTerm {
    double amplitude;
    double frequency; // hertz
    double phase;     // radians
};
