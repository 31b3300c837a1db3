/*
 * Turns an XML list of translated texts into a two-level map, first by package and item joined
 * into one key, then by element. Loading collects and checks the entries before it touches the
 * map, and both lookups go through the same joined key. Apart from that, one process-wide pointer
 * holds the source in use, empty until it is set.
 */
#include "engine/ui/text/strings_source.h"

#include <pugixml.hpp>

#include <array>
#include <vector>

#include "core/format.h"
#include "engine/scene/log.h"

namespace Engine::UI {

namespace {

// The separator keeps apart pairs that would otherwise join alike: ("ab", "c") gives "ab\nc" and
// ("a", "bc") gives "a\nbc".
std::string ItemKey(const std::string& package, const std::string& item) { return package + '\n' + item; }

}  // namespace

bool StringsSource::Load(std::string_view xml, const std::string& sourceName) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        Debug::LogError(Format("strings \"{0}\": {1} at byte {2}", sourceName, parsed.description(), parsed.offset));
        return false;
    }
    const pugi::xml_node root = document.child("strings");
    if (!root) {
        Debug::LogError(Format("strings \"{0}\": no <strings> element", sourceName));
        return false;
    }
    // Read everything first, so a broken entry leaves the source as it was.
    std::vector<std::array<std::string, 4>> entries;
    for (const pugi::xml_node entry : root.children("string")) {
        const char* package = entry.attribute("package").value();
        const char* item = entry.attribute("item").value();
        const char* element = entry.attribute("element").value();
        // pugixml gives an empty string, not null, for a missing attribute, so testing the first
        // byte catches missing and empty ones alike.
        if (!*package || !*item || !*element) {
            Debug::LogError(Format("strings \"{0}\": an entry at byte {1} lacks its package, item or element",
                                   sourceName, entry.offset_debug()));
            return false;
        }
        // An entry without text is kept as "", which Get returns as a translation.
        entries.push_back({package, item, element, entry.text().get()});
    }
    for (auto& [package, item, element, text] : entries) {
        auto& strings = items_[ItemKey(package, item)];
        // Only a new element raises the count; a repeated one just takes the later text.
        if (strings.insert_or_assign(element, std::move(text)).second) ++count_;
    }
    return true;
}

void StringsSource::Clear() {
    items_.clear();
    count_ = 0;
}

std::optional<std::string> StringsSource::Get(const std::string& package, const std::string& item,
                                              const std::string& element) const {
    const auto* strings = ItemStrings(package, item);
    if (!strings) return std::nullopt;
    const auto it = strings->find(element);
    if (it == strings->end()) return std::nullopt;
    return it->second;
}

// Points into the map itself: it outlasts later loads, which may change the texts behind it, but
// not Clear.
const std::unordered_map<std::string, std::string>* StringsSource::ItemStrings(const std::string& package,
                                                                               const std::string& item) const {
    const auto it = items_.find(ItemKey(package, item));
    return it == items_.end() ? nullptr : &it->second;
}

namespace {

std::shared_ptr<StringsSource>& CurrentSource() {
    static std::shared_ptr<StringsSource> current;
    return current;
}

}  // namespace

// Refers to the shared slot, so it shows the new source after SetCurrent; copy the pointer to keep
// the old one alive.
const std::shared_ptr<StringsSource>& StringsSource::Current() { return CurrentSource(); }

void StringsSource::SetCurrent(std::shared_ptr<StringsSource> source) { CurrentSource() = std::move(source); }

}  // namespace Engine::UI
