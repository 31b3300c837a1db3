/*
 * Turns simple shapes into mesh JSON text. A MeshBuilder is filled with cones, boxes and quads,
 * which append to shared vertex, colour and index lists, and Json then prints those lists as one
 * submesh. The decoration kinds use fixed shapes, the border depends on the level alone, and the
 * far ground reads the layout's covered cells to tint its blocks.
 */
#include "meshes.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace MapGen {

namespace {

struct Colour {
    float r, g, b;
};

/// Collects vertices, colours and triangles and writes them as the engine's mesh JSON.
class MeshBuilder {
public:
    // Positions take three floats and colours four, appended together so that both lists describe
    // the same vertex. The result is the new vertex's index: after the first call the list holds 3
    // floats, and 3 / 3 - 1 = 0.
    int Vertex(float x, float y, float z, Colour c) {
        vertices_.insert(vertices_.end(), {x, y, z});
        colours_.insert(colours_.end(), {c.r, c.g, c.b, 1.0f});
        return static_cast<int>(vertices_.size() / 3 - 1);
    }
    void Triangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }
    /// A cone or pyramid of `sides` around (cx, cz), from a ring at height y0 to an apex at y1.
    void Cone(float cx, float cz, float radius, float y0, float y1, int sides, Colour ring, Colour apex,
              float phase = 0) {
        const int top = Vertex(cx, y1, cz, apex);
        std::vector<int> around;
        for (int i = 0; i < sides; ++i) {
            const float a = phase + 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
            around.push_back(Vertex(cx + radius * std::cos(a), y0, cz + radius * std::sin(a), ring));
        }
        // The modulo joins the last ring vertex to the first. Eight sides give 9 vertices and 8
        // triangles, with no base, so the underside stays open.
        for (int i = 0; i < sides; ++i)
            Triangle(around[i], top, around[(i + 1) % sides]);
    }
    /// An upright box on the ground, seen from its sides and top.
    void Box(float cx, float cz, float half, float height, Colour c) {
        const std::array<std::array<float, 2>, 4> corners{{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}};
        std::array<int, 4> low{}, high{};
        for (size_t i = 0; i < 4; ++i) {
            low[i] = Vertex(cx + corners[i][0] * half, 0, cz + corners[i][1] * half, c);
            high[i] = Vertex(cx + corners[i][0] * half, height, cz + corners[i][1] * half, c);
        }
        for (size_t i = 0; i < 4; ++i) {
            const size_t j = (i + 1) % 4;
            // Going round clockwise from above, each side is seen from outside.
            Triangle(low[j], high[j], high[i]);
            Triangle(low[j], high[i], low[i]);
        }
        Triangle(high[0], high[1], high[2]);
        Triangle(high[0], high[2], high[3]);
    }
    /// A flat quad on the plane at height y, facing up.
    void Quad(float x0, float z0, float x1, float z1, float y, Colour c) {
        // Each quad has four vertices of its own, so neighbouring quads of different colours meet
        // at a hard edge instead of blending.
        const int a = Vertex(x0, y, z0, c), b = Vertex(x0, y, z1, c), d = Vertex(x1, y, z1, c),
                  e = Vertex(x1, y, z0, c);
        Triangle(a, b, d);
        Triangle(a, d, e);
    }
    std::string Json() const {
        std::string out = "{\"vertices\": [";
        Numbers(out, vertices_);
        out += "], \"colors\": [";
        Numbers(out, colours_);
        out += "], \"submeshes\": [[";
        for (size_t i = 0; i < indices_.size(); ++i)
            out += (i ? "," : "") + std::to_string(indices_[i]);
        out += "]]}\n";
        return out;
    }

private:
    static void Numbers(std::string& out, const std::vector<float>& values) {
        char text[32];
        for (size_t i = 0; i < values.size(); ++i) {
            // Three significant digits keep the text short, but whole coordinates above 999
            // survive only as multiples of ten: 1020 prints as 1.02e+03, and 1024 would print the
            // same. The map's 20-cell blocks and its 1300 side fit this.
            std::snprintf(text, sizeof text, "%s%.3g", i ? "," : "", static_cast<double>(values[i]));
            out += text;
        }
    }

    std::vector<float> vertices_;
    std::vector<float> colours_;
    std::vector<int> indices_;
};

constexpr Colour kBark{0.42f, 0.27f, 0.14f};
constexpr Colour kLeaves{0.18f, 0.52f, 0.2f};
constexpr Colour kNeedles{0.1f, 0.36f, 0.22f};
constexpr Colour kStone{0.5f, 0.5f, 0.52f};
constexpr Colour kStoneTop{0.66f, 0.66f, 0.68f};
constexpr Colour kRockBase{0.38f, 0.35f, 0.33f};
constexpr Colour kSnow{0.95f, 0.96f, 1.0f};
constexpr Colour kMeadow{0.36f, 0.58f, 0.3f};

}  // namespace

std::vector<NamedMesh> DecorationMeshes() {
    std::vector<NamedMesh> meshes;
    MeshBuilder tree;
    tree.Box(0.5f, 0.5f, 0.06f, 0.3f, kBark);
    tree.Cone(0.5f, 0.5f, 0.4f, 0.25f, 1.1f, 8, kLeaves, kLeaves);
    meshes.push_back({"tree", tree.Json()});
    MeshBuilder pine;
    pine.Box(0.5f, 0.5f, 0.05f, 0.25f, kBark);
    pine.Cone(0.5f, 0.5f, 0.34f, 0.2f, 0.9f, 7, kNeedles, kNeedles);
    pine.Cone(0.5f, 0.5f, 0.25f, 0.6f, 1.4f, 7, kNeedles, kNeedles, 0.4f);
    meshes.push_back({"pine", pine.Json()});
    MeshBuilder rock;
    rock.Cone(0.5f, 0.5f, 0.35f, 0.0f, 0.3f, 5, kStone, kStoneTop, 0.3f);
    meshes.push_back({"rock", rock.Json()});
    MeshBuilder boulder;
    boulder.Cone(1.0f, 1.0f, 0.85f, 0.0f, 0.7f, 6, kStone, kStoneTop, 0.2f);
    boulder.Cone(0.6f, 1.3f, 0.4f, 0.0f, 0.4f, 5, kStone, kStoneTop);
    meshes.push_back({"boulder", boulder.Json()});
    MeshBuilder mountain;
    mountain.Cone(1.5f, 1.5f, 1.5f, 0.0f, 1.4f, 6, kRockBase, kStone, 0.5f);
    // The cap begins at 1.25, under the lower cone's apex at 1.4. That cone's radius is only about
    // 0.16 there, so the 0.55 ring encloses its tip, and the equal phase lines up their faces.
    mountain.Cone(1.5f, 1.5f, 0.55f, 1.25f, 2.2f, 6, kSnow, kSnow, 0.5f);
    meshes.push_back({"mountain", mountain.Json()});
    return meshes;
}

std::string GroundMesh(const Layout& layout, int lod) {
    MeshBuilder ground;
    const float side = static_cast<float>(kMapSize);
    if (lod == 0) {
        ground.Quad(0, 0, side, side, -0.01f, kMeadow);
        return ground.Json();
    }
    constexpr int kBlock = 20;
    // Has to divide evenly, or the far edge would be left bare: 1300 / 20 = 65 blocks a side, 4225
    // quads.
    constexpr int kBlocks = kMapSize / kBlock;
    for (int by = 0; by < kBlocks; ++by) {
        for (int bx = 0; bx < kBlocks; ++bx) {
            int trees = 0, stones = 0;
            for (int y = by * kBlock; y < (by + 1) * kBlock; ++y) {
                for (int x = bx * kBlock; x < (bx + 1) * kBlock; ++x) {
                    const uint8_t id = layout.covered[static_cast<size_t>(y * kMapSize + x)];
                    // Kinds 1 and 2 count as trees and the rest as stone, by the cells they cover,
                    // so one mountain adds up to nine to a block.
                    trees += id == 1 || id == 2;
                    stones += id >= 3;
                }
            }
            // 160 of a block's 400 cells are enough for the full tint. With 80 tree cells and no
            // stones t is 0.5, and red goes from 0.36 to 0.23; both tints add up when a block
            // holds trees and stones.
            const float t = std::min(1.0f, trees / 160.0f), s = std::min(1.0f, stones / 160.0f);
            const Colour c{kMeadow.r + (kNeedles.r - kMeadow.r) * t + (kStone.r - kMeadow.r) * s,
                           kMeadow.g + (kNeedles.g - kMeadow.g) * t + (kStone.g - kMeadow.g) * s,
                           kMeadow.b + (kNeedles.b - kMeadow.b) * t + (kStone.b - kMeadow.b) * s};
            ground.Quad(static_cast<float>(bx * kBlock), static_cast<float>(by * kBlock),
                        static_cast<float>((bx + 1) * kBlock), static_cast<float>((by + 1) * kBlock), -0.01f, c);
        }
    }
    return ground.Json();
}

std::string BorderMesh(int lod) {
    MeshBuilder border;
    const float side = static_cast<float>(kMapSize);
    const float reach = lod == 0 ? 60.0f : 600.0f;
    const Colour sea{0.12f, 0.2f, 0.3f};
    // The first two strips run the full width and take the corners; the other two fill only the
    // span between, so none overlap.
    border.Quad(-reach, -reach, side + reach, 0, -0.02f, sea);
    border.Quad(-reach, side, side + reach, side + reach, -0.02f, sea);
    border.Quad(-reach, 0, 0, side, -0.02f, sea);
    border.Quad(side, 0, side + reach, side, -0.02f, sea);
    return border.Json();
}

}  // namespace MapGen
