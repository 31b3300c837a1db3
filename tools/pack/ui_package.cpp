/*
 * Packs a UI package folder: the pictures its package.json lists are drawn into shared atlas
 * pages, and the description is rewritten to say where each one went. PackUiPackage first collects
 * all item names, then checks components and decodes images, so a component may refer to an item
 * further down the list. Place gives each Picture its page and position, which both the page
 * drawing and the rewritten description then read. Pixel rows run from the bottom while positions
 * count from the top left, so drawing has to flip rows.
 */
#include "ui_package.h"

#include <algorithm>
#include <fstream>
#include <map>

#include "core/json.h"
#include "engine/render/texture.h"
#include "packer.h"

namespace Korvane::Pack {

namespace {

namespace fs = std::filesystem;
using Engine::Bytes;
using Engine::Color32;
using Engine::Json;

// The limit for both sides, padding included, so the largest picture that fits is 2046 by 2046.
constexpr int32_t kPageSize = 2048;
constexpr int32_t kPadding = 1;  // keeps filtering from bleeding between neighbours

// item is the index in the package's item list, by which the finished position finds its way back
// to the right entry.
struct Picture {
    size_t item;
    std::string file;
    int32_t width = 0, height = 0;
    std::vector<Color32> pixels;     // rows from the bottom
    int32_t page = 0, x = 0, y = 0;  // in the page, from its top left
};

// A file that cannot be opened comes back as empty bytes and not as an error, so callers test that
// it exists first.
Bytes Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// Shelves: pictures by falling height, left to right, a new shelf when a row is full.
int32_t Place(std::vector<Picture*>& pictures, const std::string& file) {
    // Stable, so pictures of equal height keep their item order and the layout does not depend on
    // how a standard library's sort treats ties.
    std::stable_sort(pictures.begin(), pictures.end(),
                     [](const Picture* a, const Picture* b) { return a->height > b->height; });
    int32_t page = 0, x = 0, y = 0, shelf = 0;
    for (Picture* p : pictures) {
        if (p->width + 2 * kPadding > kPageSize || p->height + 2 * kPadding > kPageSize)
            throw PackError(file, p->file, "is larger than an atlas page of " + std::to_string(kPageSize));
        // Three pictures 1000, 1000 and 100 wide take 1002, 1002 and 102 with padding; the third
        // would end at 2106, so it opens a new shelf below the tallest of this one.
        if (x + p->width + 2 * kPadding > kPageSize) x = 0, y += shelf, shelf = 0;
        // Comes after the shelf step, because moving down is what can run past the bottom. On a
        // fresh page the picture is certain to fit, as the size check above has passed.
        if (y + p->height + 2 * kPadding > kPageSize) ++page, x = 0, y = 0, shelf = 0;
        p->page = page, p->x = x + kPadding, p->y = y + kPadding;
        x += p->width + 2 * kPadding;
        shelf = std::max(shelf, p->height + 2 * kPadding);
    }
    return pictures.empty() ? 0 : page + 1;
}

/// The smallest power of two that holds every picture of a page.
int32_t PageExtent(const std::vector<Picture>& pictures, int32_t page, bool horizontal) {
    int32_t extent = 1;
    for (const Picture& p : pictures) {
        if (p.page != page) continue;
        // Includes the padding after the picture: at x 1 a width of 62 ends at 64 and keeps 64,
        // while 63 ends at 65 and needs 128. Place keeps this end within kPageSize, so the extent
        // never exceeds it.
        const int32_t end = (horizontal ? p.x + p.width : p.y + p.height) + kPadding;
        while (extent < end)
            extent *= 2;
    }
    return extent;
}

// Width and height are found separately, so a page need not be square and a sparsely filled one
// stays small.
Bytes Page(const std::vector<Picture>& pictures, int32_t page) {
    const int32_t w = PageExtent(pictures, page, true), h = PageExtent(pictures, page, false);
    std::vector<Color32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (const Picture& p : pictures) {
        if (p.page != page) continue;
        for (int32_t row = 0; row < p.height; ++row) {  // from the top
            const auto* from = &p.pixels[static_cast<size_t>((p.height - 1 - row) * p.width)];
            // Both buffers store the bottom row first. On a page 64 high, the top row of a picture
            // with y 1 lands in buffer row 62.
            auto* to = &pixels[static_cast<size_t>((h - 1 - (p.y + row)) * w + p.x)];
            std::copy_n(from, p.width, to);
        }
    }
    const std::string png = Engine::EncodePng(pixels, w, h);
    return Bytes(png.begin(), png.end());
}

void CheckChildren(const Json& children, const std::map<std::string, std::string>& names, const std::string& file,
                   const std::string& at) {
    // A component may leave out its children.
    if (children.IsNull()) return;
    if (!children.IsArray()) throw PackError(file, at, "expects a list");
    for (size_t i = 0; i < children.Size(); ++i) {
        const Json& c = children[i];
        const std::string here = at + "[" + std::to_string(i) + "]";
        if (!c["type"].IsString()) throw PackError(file, here + ".type", "expects an object type");
        // A src is looked up only when the child names no pkg, since names holds the items of this
        // package alone.
        if (c.Contains("src") && !c.Contains("pkg") && !names.count(c["src"].AsString()))
            throw PackError(file, here + ".src", "no item '" + c["src"].AsString() + "' in the package");
    }
}

}  // namespace

// Gives the outermost folder whose name ends in ".ui" on the way to a file, or empty when there is
// none: "ui/Main.ui/a.png" gives "ui/Main.ui". A folder called just ".ui" has no name before the
// dot and is passed over. The match is case-sensitive.
std::string UiPackageFolderOf(const std::string& path) {
    for (size_t at = path.find(".ui/"); at != std::string::npos; at = path.find(".ui/", at + 1)) {
        if (at > 0 && path[at - 1] != '/') return path.substr(0, at + 3);
    }
    return {};
}

PackedUiPackage PackUiPackage(const fs::path& folder) {
    const std::string file = (folder / "package.json").generic_string();
    if (!fs::exists(folder / "package.json")) throw PackError(file, "", "is missing");
    Json doc;
    try {
        const Bytes bytes = Read(folder / "package.json");
        doc = Json::Parse(std::string(bytes.begin(), bytes.end()));
    } catch (const std::exception& error) {
        throw PackError(file, "", error.what());
    }
    if (!doc["id"].IsString() || doc["id"].AsString().empty()) throw PackError(file, "id", "expects a text");
    if (!doc["name"].IsString() || doc["name"].AsString().empty()) throw PackError(file, "name", "expects a text");
    if (!doc["items"].IsArray()) throw PackError(file, "items", "expects a list");
    // A reference into doc: the ids and rects set through it below are what the final Dump writes
    // out.
    Json& items = doc.At("items");
    std::map<std::string, std::string> names;  // names and ids of the items
    for (size_t i = 0; i < items.Size(); ++i) {
        Json& item = items.Items()[i];
        const std::string at = "items[" + std::to_string(i) + "]";
        if (!item["name"].IsString()) throw PackError(file, at + ".name", "expects a text");
        // An item without a text id takes its name as id, and the packed description carries it.
        if (!item["id"].IsString()) item.Set("id", item["name"].AsString());
        std::vector<std::string> keys = {item["name"].AsString()};
        // Names and ids share one set, so an item's id may not equal another's name. An id equal
        // to the item's own name is left out here, or the item would clash with itself.
        if (item["id"].AsString() != keys[0]) keys.push_back(item["id"].AsString());
        for (const std::string& key : keys) {
            if (!names.emplace(key, at).second) throw PackError(file, at, "'" + key + "' names two items");
        }
    }
    std::vector<Picture> pictures;
    for (size_t i = 0; i < items.Size(); ++i) {
        Json& item = items.Items()[i];
        const std::string at = "items[" + std::to_string(i) + "]";
        const std::string type = item["type"].AsString();
        if (type == "component") {
            CheckChildren(item["children"], names, file, at + ".children");
            continue;
        }
        if (type != "image") throw PackError(file, at + ".type", "expects image or component");
        if (!item["file"].IsString()) throw PackError(file, at + ".file", "expects a PNG file of the folder");
        Picture p{i, item["file"].AsString()};
        const fs::path png = folder / p.file;
        if (!fs::exists(png)) throw PackError(file, at + ".file", p.file + " is missing");
        try {
            const Bytes bytes = Read(png);
            p.pixels = Engine::DecodePng(std::string(bytes.begin(), bytes.end()), p.width, p.height);
        } catch (const std::exception& error) {
            throw PackError(png.generic_string(), "", error.what());
        }
        pictures.push_back(std::move(p));
    }
    // Place sorts these pointers and leaves pictures in item order. They point into the vector, so
    // it must not grow from here on.
    std::vector<Picture*> order;
    for (Picture& p : pictures)
        order.push_back(&p);
    const int32_t pages = Place(order, file);
    PackedUiPackage packed;
    // Without images Place returns 0 and the package gets no atlas. The names made here must match
    // the ones set on the items below.
    for (int32_t page = 0; page < pages; ++page)
        packed.atlas.push_back({"atlas" + std::to_string(page), "texture", Page(pictures, page)});
    for (const Picture& p : pictures) {
        Json& item = items.Items()[p.item];
        item.Erase("file");
        item.Set("atlas", "atlas" + std::to_string(p.page));
        Json rect = Json::MakeArray();
        // The rect leaves the padding out: the first picture placed, if 30 by 20, gets 1, 1, 30,
        // 20.
        for (const int32_t v : {p.x, p.y, p.width, p.height})
            rect.Push(static_cast<int64_t>(v));
        item.Set("rect", std::move(rect));
    }
    // Dumped last, once every image item has its atlas and rect in place of its file.
    packed.description.push_back({"package", "uipackage", Engine::ToBytes(doc.Dump())});
    return packed;
}

}  // namespace Korvane::Pack
