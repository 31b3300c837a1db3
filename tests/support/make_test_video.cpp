// Writes the small video the tests play: a YUV4MPEG2 file of 64 x 48 pixels at 10 frames a
// second, six frames whose top half is red, red, green, green, blue, blue over a black bottom.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Yuv {
    uint8_t y, u, v;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_test_video OUTPUT.y4m\n");
        return 2;
    }
    constexpr int kWidth = 64, kHeight = 48;
    // Limited-range BT.601 values of the colours.
    const Yuv red{81, 90, 240}, green{145, 54, 34}, blue{41, 240, 110}, black{16, 128, 128};
    const Yuv tops[] = {red, red, green, green, blue, blue};
    std::ofstream out(argv[1], std::ios::binary);
    out << "YUV4MPEG2 W" << kWidth << " H" << kHeight << " F10:1 Ip A1:1 C420jpeg\n";
    for (const Yuv& top : tops) {
        out << "FRAME\n";
        std::vector<uint8_t> luma(kWidth * kHeight), cb(kWidth * kHeight / 4), cr(kWidth * kHeight / 4);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x)
                luma[y * kWidth + x] = y < kHeight / 2 ? top.y : black.y;
        }
        for (int y = 0; y < kHeight / 2; ++y) {
            for (int x = 0; x < kWidth / 2; ++x) {
                const Yuv& c = y < kHeight / 4 ? top : black;
                cb[y * kWidth / 2 + x] = c.u;
                cr[y * kWidth / 2 + x] = c.v;
            }
        }
        out.write(reinterpret_cast<const char*>(luma.data()), static_cast<std::streamsize>(luma.size()));
        out.write(reinterpret_cast<const char*>(cb.data()), static_cast<std::streamsize>(cb.size()));
        out.write(reinterpret_cast<const char*>(cr.data()), static_cast<std::streamsize>(cr.size()));
    }
    return out ? 0 : 1;
}
