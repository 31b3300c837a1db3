#pragma once
/// Translated texts for UI packages: for a package, a component item of it and an element of that
/// component, the text to show in place of the one the package holds. Read from an XML text (the
/// format is described in the content documentation); the toolkit looks texts up here while it
/// builds a package's components, from the source made current.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine::UI {

class StringsSource {
public:
    /// Reads a strings text; a broken one is logged, naming the source, and leaves it as it was.
    /// Entries of a later load are added to earlier ones, a later text for the same element winning.
    bool Load(std::string_view xml, const std::string& sourceName = "strings");
    void Clear();

    /// The translated text, or none when the source has none for the element.
    std::optional<std::string> Get(const std::string& package, const std::string& item,
                                   const std::string& element) const;
    /// The translated texts of one component item, by element id; none when there are none.
    const std::unordered_map<std::string, std::string>* ItemStrings(const std::string& package,
                                                                    const std::string& item) const;
    size_t size() const { return count_; }

    /// The source the toolkit reads from; none by default, when packages keep their own texts.
    static const std::shared_ptr<StringsSource>& Current();
    static void SetCurrent(std::shared_ptr<StringsSource> source);

private:
    // "package\nitem" -> element -> text
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> items_;
    size_t count_ = 0;
};

}  // namespace Engine::UI
