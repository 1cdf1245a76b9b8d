// Measures what a user waits for when a window grows: the time from asking the
// X server (and its window manager) for the larger size until the curve shows
// at the window's new right edge. Several windows are measured in turns, one
// resize each per round, so that a slower moment of the machine falls on all.
//
//     resize_to_paint FROMxHEIGHT TOxHEIGHT ROUNDS NAME=WINDOW...

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Size {
    int width;
    int height;
};

struct Measured {
    std::string name;
    Window window;
    std::vector<double> milliseconds;
};

bool xError = false;

int RememberError(Display*, XErrorEvent*)
{
    xError = true;
    return 0;
}

bool ParseSize(const char* text, Size& size)
{
    return std::sscanf(text, "%dx%d", &size.width, &size.height) == 2 && size.width > 16 && size.height > 16;
}

bool IsCurveRed(unsigned long pixel)
{
    const unsigned long red = (pixel >> 16) & 0xFF;
    const unsigned long green = (pixel >> 8) & 0xFF;
    const unsigned long blue = pixel & 0xFF;
    return red > 200 && green < 60 && blue < 60;
}

// True when a narrow strip a few pixels inside the right edge of a window of
// size shows a pixel of the curve's red: the new area has been painted.
bool CurveAtRightEdge(Display* display, Window window, Size size)
{
    constexpr int stripWidth = 4;
    xError = false;
    XImage* image = XGetImage(display, window, size.width - 12, 0, stripWidth,
                              static_cast<unsigned>(size.height), AllPlanes, ZPixmap);
    XSync(display, False);
    if (image == nullptr || xError) {
        if (image != nullptr)
            XDestroyImage(image);
        return false;
    }
    bool found = false;
    for (int y = 0; y < size.height && !found; ++y) {
        for (int x = 0; x < stripWidth && !found; ++x)
            found = IsCurveRed(XGetPixel(image, x, y));
    }
    XDestroyImage(image);
    return found;
}

// Resizes the window and returns the milliseconds until its curve reached the
// new right edge, or a negative number when it did not within five seconds.
double ResizeAndWait(Display* display, Window window, Size size)
{
    const Clock::time_point start = Clock::now();
    XResizeWindow(display, window, static_cast<unsigned>(size.width), static_cast<unsigned>(size.height));
    XFlush(display);
    while (!CurveAtRightEdge(display, window, size)) {
        if (Clock::now() - start > std::chrono::seconds(5))
            return -1.0;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

} // namespace

int main(int argc, char** argv)
{
    Size from{};
    Size to{};
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 0;
    if (argc < 5 || !ParseSize(argv[1], from) || !ParseSize(argv[2], to) || rounds < 1) {
        std::fprintf(stderr, "usage: resize_to_paint FROMxHEIGHT TOxHEIGHT ROUNDS NAME=WINDOW...\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "resize_to_paint: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(RememberError);
    std::vector<Measured> windows;
    for (int i = 4; i < argc; ++i) {
        const std::string argument = argv[i];
        const std::size_t equals = argument.find('=');
        if (equals == std::string::npos) {
            std::fprintf(stderr, "resize_to_paint: %s is not NAME=WINDOW\n", argv[i]);
            return 2;
        }
        windows.push_back(
            {argument.substr(0, equals), std::strtoul(argument.c_str() + equals + 1, nullptr, 0), {}});
    }
    for (int round = 0; round < rounds; ++round) {
        // Every other round the other way round, so that no window always goes first.
        for (std::size_t k = 0; k < windows.size(); ++k) {
            Measured& measured = windows[round % 2 == 0 ? k : windows.size() - 1 - k];
            if (ResizeAndWait(display, measured.window, from) < 0) {
                std::fprintf(stderr, "resize_to_paint: %s did not paint at %dx%d\n", measured.name.c_str(),
                             from.width, from.height);
                return 1;
            }
            // Whatever else the shrink set off (the bars, the status line) ends first.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            const double milliseconds = ResizeAndWait(display, measured.window, to);
            if (milliseconds < 0) {
                std::fprintf(stderr, "resize_to_paint: %s did not paint at %dx%d\n", measured.name.c_str(),
                             to.width, to.height);
                return 1;
            }
            measured.milliseconds.push_back(milliseconds);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    std::printf("\nresize from %dx%d to %dx%d until the curve reaches the new right edge, %d rounds\n",
                from.width, from.height, to.width, to.height, rounds);
    std::printf("%-24s %10s %10s %10s %12s\n", "window", "median ms", "min ms", "max ms", "x the first");
    const double first = Median(windows.front().milliseconds);
    for (const Measured& measured : windows) {
        const auto [low, high] =
            std::minmax_element(measured.milliseconds.begin(), measured.milliseconds.end());
        const double median = Median(measured.milliseconds);
        std::printf("%-24s %10.1f %10.1f %10.1f %11.2fx\n", measured.name.c_str(), median, *low, *high,
                    median / first);
    }
    XCloseDisplay(display);
    return 0;
}
