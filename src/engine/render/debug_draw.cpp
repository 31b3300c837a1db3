/*
 * Collects coloured lines in one process-wide list and turns them into vertices for
 * Draw::LinesNow. Drawing leaves the list alone, so several cameras can show the same lines;
 * EndFrame then drops those that are done.
 */
#include "engine/render/debug_draw.h"

#include <vector>

#include "engine/render/draw.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/player.h"

namespace Engine {

namespace {

struct LineEntry {
    Vector3 from;
    Vector3 to;
    Color32 colour;
    double expires;  // seconds of scaled time; below 0 for one frame
};

std::vector<LineEntry>& Lines() {
    static std::vector<LineEntry> lines;
    return lines;
}

// Lines can be added with no player running; the time then counts as 0.
double Now() { return Player::TryCurrent() ? Time::time() : 0; }

}  // namespace

void DebugDraw::Line(const Vector3& from, const Vector3& to, const Color& colour, float seconds) {
    // Two seconds asked for at time 10 expire at 12. Zero or less stores -1, which the next
    // EndFrame drops whatever the time.
    Lines().push_back({from, to, Color32(colour), seconds > 0 ? Now() + seconds : -1});
}

void DebugDraw::Ray(const Vector3& from, const Vector3& direction, const Color& colour, float seconds) {
    Line(from, from + direction, colour, seconds);
}

size_t DebugDraw::Count() { return Lines().size(); }

void DebugDraw::DrawAll(const DrawConstants& view) {
    if (Lines().empty()) return;
    std::vector<GpuVertex> vertices;
    vertices.reserve(Lines().size() * 2);
    for (const LineEntry& l : Lines()) {
        const Color32 c = l.colour;
        // Two vertices per line, in order, since LinesNow indexes them in sequence.
        vertices.push_back(GpuVertex{{l.from.x, l.from.y, l.from.z}, {0, 0, -1}, {0, 0}, {c.r, c.g, c.b, c.a}});
        vertices.push_back(GpuVertex{{l.to.x, l.to.y, l.to.z}, {0, 0, -1}, {0, 0}, {c.r, c.g, c.b, c.a}});
    }
    Draw::LinesNow(vertices, view);
}

void DebugDraw::EndFrame() {
    const double now = Now();
    std::erase_if(Lines(), [now](const LineEntry& l) { return l.expires < 0 || l.expires <= now; });
}

void DebugDraw::Clear() { Lines().clear(); }

}  // namespace Engine
