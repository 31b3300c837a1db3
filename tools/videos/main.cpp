// korvane-sample-videos OUTPUT_FOLDER: writes the two short videos of the sample's playlist scene,
// YUV4MPEG2 files of 160 x 90 pixels at 10 frames a second, 3 s each. Each shows its number large
// on a colour of its own, with a bar that sweeps across once, so that a screenshot tells which
// clip plays and how far it is.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 160, kHeight = 90, kRate = 10, kFrames = 30;

struct Rgb {
    float r, g, b;  // 0 to 1
};

/// Digits of 3 x 5 cells, rows from the top, the high bit of a row on the left.
constexpr uint8_t kDigits[][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}};

class Picture {
public:
    explicit Picture(Rgb fill) : pixels_(kWidth * kHeight, fill) {}

    void Fill(int x0, int y0, int x1, int y1, Rgb colour) {
        for (int y = std::max(0, y0); y < std::min(kHeight, y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(kWidth, x1); ++x)
                pixels_[y * kWidth + x] = colour;
        }
    }
    void Digit(int digit, int x0, int y0, int cell, Rgb colour) {
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 3; ++column) {
                if (kDigits[digit][row] & (4 >> column))
                    Fill(x0 + column * cell, y0 + row * cell, x0 + (column + 1) * cell, y0 + (row + 1) * cell, colour);
            }
        }
    }
    /// One frame of 4:2:0 limited-range BT.601, chroma taken from each 2 x 2 block's mean.
    void Write(std::ofstream& out) const {
        std::vector<uint8_t> luma(kWidth * kHeight), cb(kWidth * kHeight / 4), cr(kWidth * kHeight / 4);
        for (int i = 0; i < kWidth * kHeight; ++i) {
            const Rgb& c = pixels_[i];
            luma[i] = Byte(16 + 65.481f * c.r + 128.553f * c.g + 24.966f * c.b);
        }
        for (int y = 0; y < kHeight / 2; ++y) {
            for (int x = 0; x < kWidth / 2; ++x) {
                Rgb m{0, 0, 0};
                for (int dy = 0; dy < 2; ++dy) {
                    for (int dx = 0; dx < 2; ++dx) {
                        const Rgb& c = pixels_[(2 * y + dy) * kWidth + 2 * x + dx];
                        m = {m.r + c.r / 4, m.g + c.g / 4, m.b + c.b / 4};
                    }
                }
                cb[y * kWidth / 2 + x] = Byte(128 - 37.797f * m.r - 74.203f * m.g + 112.0f * m.b);
                cr[y * kWidth / 2 + x] = Byte(128 + 112.0f * m.r - 93.786f * m.g - 18.214f * m.b);
            }
        }
        out << "FRAME\n";
        for (const auto* plane : {&luma, &cb, &cr})
            out.write(reinterpret_cast<const char*>(plane->data()), static_cast<std::streamsize>(plane->size()));
    }

private:
    static uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

    std::vector<Rgb> pixels_;
};

bool WriteClip(const std::filesystem::path& path, int number, Rgb ground, Rgb bar) {
    std::ofstream out(path, std::ios::binary);
    out << "YUV4MPEG2 W" << kWidth << " H" << kHeight << " F" << kRate << ":1 Ip A1:1 C420jpeg\n";
    const Rgb white{1, 1, 1};
    for (int frame = 0; frame < kFrames; ++frame) {
        Picture picture(ground);
        const int sweep = frame * (kWidth - 16) / (kFrames - 1) / 2 * 2;  // on whole chroma blocks
        picture.Fill(sweep, kHeight - 14, sweep + 16, kHeight - 6, bar);
        picture.Digit(number, kWidth / 2 - 18, 10, 12, white);
        picture.Write(out);
    }
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: korvane-sample-videos OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "korvane-sample-videos: cannot create %s: %s\n", argv[1], error.message().c_str());
        return 1;
    }
    const bool written = WriteClip(folder / "playlist_first.y4m", 1, {0.12f, 0.32f, 0.62f}, {0.95f, 0.8f, 0.3f}) &&
                         WriteClip(folder / "playlist_second.y4m", 2, {0.7f, 0.3f, 0.12f}, {0.3f, 0.85f, 0.6f});
    if (!written) std::fprintf(stderr, "korvane-sample-videos: cannot write into %s\n", argv[1]);
    return written ? 0 : 1;
}
