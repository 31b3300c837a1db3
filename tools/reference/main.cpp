// korvane-script-reference: writes the reference of every class, member and enumeration that the
// scripts see, from the same registry the program declares at start-up. With --check FILE it
// compares instead, and fails when FILE is not what it would write.
#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/command_line.h"
#include "host_bindings.h"
#include "script/types.h"

namespace {

using Engine::Script::Callable;
using Engine::Script::ClassInfo;
using Engine::Script::Member;
using Engine::Script::MemberKind;

// The demangler returns a malloc'ed buffer, so std::free releases it. A name it cannot read comes
// back as type.name() gives it. ReadSignature and the keys of ScriptNames work on this text, so
// its spelling decides which branches of ScriptType match.
std::string Demangle(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 ? std::string(text.get()) : std::string(type.name());
}

/// The script names of the declared classes and enumerations, by their C++ names: one C++ type
/// can be declared under several names.
std::map<std::string, std::vector<std::string>>& ScriptNames() {
    // Reference fills this before it writes a class. ScriptType only looks names up, so a type
    // that is not entered yet would come out under its dotted C++ name.
    static std::map<std::string, std::vector<std::string>> names;
    return names;
}

/// Of a type's script names, the one that shares the most of its namespace with `near`, the class
/// being written: a class of "A.B" takes "A.B.Kind" over "A.C.Kind".
const std::string& NearestName(const std::vector<std::string>& names, std::string_view near) {
    // The list must not be empty. Its first name stands when none shares a character with `near`,
    // and only a longer match replaces the best, so the earlier name wins a tie. The comparison
    // goes by characters: against "A.B.X", "A.B.Kind" shares 4 and "A.C.Kind" shares 2.
    const std::string* best = &names.front();
    size_t shared = 0;
    for (const std::string& name : names) {
        const size_t common = std::mismatch(name.begin(), name.end(), near.begin(), near.end()).first - name.begin();
        if (common > shared) best = &name, shared = common;
    }
    return *best;
}

/// Splits "a, b<c, d>, e" at its top-level commas.
std::vector<std::string> SplitTopLevel(std::string_view list) {
    std::vector<std::string> parts;
    // Counts the open angle and round brackets. In the example above the comma after c is met at
    // depth 1 and stays inside its part, which gives "a", "b<c, d>" and "e".
    int depth = 0;
    size_t begin = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const char c = list[i];
        if (c == '<' || c == '(') ++depth;
        if (c == '>' || c == ')') --depth;
        if (c == ',' && depth == 0) {
            parts.emplace_back(list.substr(begin, i - begin));
            begin = i + 1;
        }
    }
    // The text after the last comma counts only when it is not blank, so an empty parameter list
    // gives no parts instead of one empty part.
    if (list.find_first_not_of(' ', begin) != std::string_view::npos) parts.emplace_back(list.substr(begin));
    for (std::string& p : parts) {
        p.erase(0, p.find_first_not_of(' '));
        p.erase(p.find_last_not_of(' ') + 1);
    }
    return parts;
}

/// A C++ type as a script sees it: texts, numbers, lists and the host's classes by their Lua names,
/// in a member of the class `near`.
std::string ScriptType(std::string type, std::string_view near) {
    // Qualifiers, references and pointers go first, at every depth, because the comparisons below
    // are with bare names: "A::B const&" and "A::B*" both become "A::B".
    for (const char* qualifier : {"const", "volatile"}) {
        for (size_t at; (at = type.find(qualifier)) != std::string::npos;)
            type.erase(at, std::string_view(qualifier).size());
    }
    type.erase(std::remove_if(type.begin(), type.end(), [](char c) { return c == '&' || c == '*'; }), type.end());
    type.erase(0, type.find_first_not_of(' '));
    type.erase(type.find_last_not_of(' ') + 1);

    const size_t open = type.find('<');
    const std::string head = type.substr(0, open);
    const std::vector<std::string> args =
        open == std::string::npos ? std::vector<std::string>{}
                                  : SplitTopLevel(std::string_view(type).substr(open + 1, type.rfind('>') - open - 1));
    if (head == "std::__cxx11::basic_string" || head == "std::basic_string_view" || head == "char const")
        return "string";
    // A wrapper reads as what it holds. The lists and maps below read only their leading
    // arguments, so a spelled-out allocator or comparator is dropped. A std::vector of
    // std::shared_ptr<A::B> takes two nested calls: the inner one yields "A.B" when no script name
    // is declared, and the outer one adds "[]".
    if (head == "std::shared_ptr" || head == "Engine::Ref" || head == "std::optional")
        return ScriptType(args.at(0), near);
    if (head == "std::vector" || head == "std::span" || head == "absl::InlinedVector")
        return ScriptType(args.at(0), near) + "[]";
    if (head == "std::map" || head == "std::unordered_map" || head == "tsl::ordered_map")
        return "{" + ScriptType(args.at(0), near) + ": " + ScriptType(args.at(1), near) + "}";
    if (head == "std::function" || head == "Engine::Delegate" || head == "Engine::Script::LuaFunction")
        return "function";
    if (head == "Engine::Task") return "Task";
    if (head == "Engine::Script::Stack" || head == "Engine::Script::Value") return "any";
    if (head == "Engine::Script::LuaTable" || head == "Engine::Json") return "table";
    if (head == "Engine::Script::Pushed") return "...";
    // Call takes the empty text as "no result" and then writes no arrow for it.
    if (head == "void") return "";
    if (head == "bool") return "boolean";
    if (head == "float" || head == "double") return "number";
    // A matching prefix is enough, so "unsigned long" and "long long" need no entries of their
    // own.
    for (const char* integer : {"int", "long", "short", "char", "unsigned", "signed", "int64_t", "uint"}) {
        if (head.rfind(integer, 0) == 0) return "integer";
    }
    // The whole type is looked up, template arguments included, so two instances of one template
    // can carry different script names.
    if (const auto known = ScriptNames().find(type); known != ScriptNames().end())
        return NearestName(known->second, near);
    // A type declared nowhere keeps its C++ name with dots: "A::B::C" reads "A.B.C".
    std::string name = type;
    for (size_t at; (at = name.find("::")) != std::string::npos;)
        name.replace(at, 2, ".");
    return name;
}

/// The parameters and result of a bound function, from its C++ type.
struct Signature {
    std::vector<std::string> parameters;  // C++ spellings
    std::string result;                   // empty when unknown
    bool member = false;                  // a member function: the object is not a parameter
};

Signature ReadSignature(const Callable& callable) {
    Signature s;
    // Without a recorded signature, or with text that is no function pointer, the Signature stays
    // empty. Call then writes the name with empty parentheses, and PropertyType gets no type from
    // it.
    if (!callable.signature) return s;
    std::string text = Demangle(*callable.signature);
    // The order counts: a type can end in " const noexcept", and " const" is at the end only once
    // " noexcept" is gone.
    for (const char* tail : {" noexcept", " const"}) {
        if (text.size() > std::strlen(tail) && text.ends_with(tail)) text.resize(text.size() - std::strlen(tail));
    }
    // "R (*)(A...)" or "R (C::*)(A...)"
    const size_t pointer = text.find("(*)") != std::string::npos ? text.find("(*)") : text.find("::*)");
    if (pointer == std::string::npos) return s;
    s.member = text.compare(pointer, 4, "::*)") == 0;
    // In "int (A::B::*)(float, bool)" the text before the nearest " (" is the result "int", and
    // the first '(' after the mark opens "float, bool". Searching backwards from the mark leaves a
    // result such as "std::function<void (int)>" whole.
    const size_t head = text.rfind(" (", pointer);
    s.result = text.substr(0, head);
    const size_t open = text.find('(', pointer + 3);
    s.parameters = SplitTopLevel(std::string_view(text).substr(open + 1, text.rfind(')') - open - 1));
    return s;
}

bool IsOutValue(const std::string& parameter) {
    // Lua passes numbers, booleans and texts by value, so a reference that the function can write
    // to is listed as a result. "int&" counts, while "int const&" does not, and a reference to a
    // class stays an argument.
    if (!parameter.ends_with('&') || parameter.find("const") != std::string::npos) return false;
    const std::string type = ScriptType(parameter, "");
    return type == "integer" || type == "number" || type == "boolean" || type == "string";
}

/// "Name(a, b?) -> c": the Lua arguments, those that may be left out marked, and the results.
std::string Call(const std::string& name, const Callable& callable, std::string_view near, bool method,
                 bool result = true) {
    Signature s = ReadSignature(callable);
    if (!result) s.result.clear();  // a constructor's is its own class
    // A free function bound as a method has its object as the first C++ parameter, which is no
    // argument of the Lua call. In a member function's type the object is not among the
    // parameters, so nothing may be removed there.
    if (method && !s.member && !s.parameters.empty()) s.parameters.erase(s.parameters.begin());  // the object
    // The function's own result goes into `out` first, and the out values follow in parameter
    // order.
    std::vector<std::string> in, out;
    if (!s.result.empty() && ScriptType(s.result, near) != "") out.push_back(ScriptType(s.result, near));
    for (const std::string& p : s.parameters)
        (IsOutValue(p) ? out : in).push_back(ScriptType(p, near));
    const int self = method ? 1 : 0;
    // minArgs is taken to include a method's object, so that is subtracted before arguments are
    // compared with it. With minArgs 2, a method of two arguments has one required, and the second
    // gets the "?".
    const int required = callable.minArgs - self;
    std::string text = "`" + name + "(";
    for (size_t i = 0; i < in.size(); ++i)
        text += (i ? ", " : "") + in[i] + (static_cast<int>(i) >= required ? "?" : "");
    text += ")";
    if (!out.empty()) {
        text += " -> ";
        for (size_t i = 0; i < out.size(); ++i)
            text += (i ? ", " : "") + out[i];
    }
    return text + "`";
}

std::string PropertyType(const Member& m, std::string_view near) {
    // The getter's result is preferred, and the setter is asked only when that gives nothing. A
    // setter's value is its last parameter whether or not the object stands before it, so back()
    // fits free and member functions alike. An empty text makes WriteClass leave the type out.
    if (m.getter) {
        const Signature g = ReadSignature(*m.getter);
        if (!g.result.empty()) return ScriptType(g.result, near);
    }
    if (m.setter) {
        const Signature s = ReadSignature(*m.setter);
        if (!s.parameters.empty()) return ScriptType(s.parameters.back(), near);
    }
    return "";
}

std::string HoldText(const ClassInfo& c) {
    switch (c.hold) {
        case Engine::Script::HoldKind::Value:
            return "a value, copied";
        case Engine::Script::HoldKind::Handle:
            return "a scene object or component, by handle";
        default:
            return "an object, shared";
    }
}

void WriteClass(std::ostream& out, const ClassInfo& c) {
    out << "### " << c.fullName << "\n\n";
    out << HoldText(c);
    if (c.base) out << "; derives from `" << c.base->fullName << "`";
    out << ".\n\n";
    for (const auto& ctor : c.constructors)
        out << "- constructor " << Call(c.fullName, *ctor, c.fullName, false, false) << "\n";
    for (const Member& m : c.members) {
        const char* scope = m.isStatic ? "static " : "";
        switch (m.kind) {
            case MemberKind::Method:
                for (const auto& overload : m.overloads)
                    out << "- " << scope << "method " << Call(m.name, *overload, c.fullName, !m.isStatic) << "\n";
                break;
            case MemberKind::Property: {
                const std::string type = PropertyType(m, c.fullName);
                out << "- " << scope << "property `" << m.name << (type.empty() ? "" : ": " + type) << "`"
                    << (m.setter ? "" : " (read-only)") << (m.serialized ? " (a template setting)" : "") << "\n";
                break;
            }
            case MemberKind::Event:
                out << "- " << scope << "event `" << m.name << "` (`:Add(f)`, `:Remove(f)`)\n";
                break;
            case MemberKind::Container:
                out << "- " << scope << "live list or map `" << m.name << "`\n";
                break;
        }
    }
    for (const Member& m : c.metamethods)
        out << "- operator `" << m.name << "`\n";
    out << "\n";
}

std::string Reference() {
    auto& types = Engine::Script::Types::Global();
    Korvane::DeclareHostBindings(types);
    std::vector<const ClassInfo*> classes;
    // All names are collected before the first WriteClass, because a class may mention a class or
    // enumeration that the registry lists later. `classes` holds bare pointers, so the registry
    // must keep its entries until the text is written.
    for (const auto& c : types.Classes()) {
        classes.push_back(c.get());
        ScriptNames()[Demangle(*c->type)].push_back(c->fullName);
    }
    for (const auto& e : types.Enums())
        ScriptNames()[Demangle(*e->type)].push_back(e->fullName);
    // Sorting by full name frees the order of the sections from the order of declaration, so
    // moving a declaration does not reshuffle the text that --check compares.
    std::sort(classes.begin(), classes.end(),
              [](const ClassInfo* a, const ClassInfo* b) { return a->fullName < b->fullName; });
    std::ostringstream out;
    out << "# Script reference\n\n"
        << "Every class, member and enumeration that the host shows the scripts, written by\n"
        << "`korvane-script-reference` from the registry that `korvane` declares at start-up (a test fails\n"
        << "when this file and the registry part). A `?` marks an argument that may be left out; values\n"
        << "after `->` are the results, out values included.\n\n## Classes\n\n";
    for (const ClassInfo* c : classes)
        WriteClass(out, *c);
    std::vector<const Engine::Script::EnumInfo*> enums;
    for (const auto& e : types.Enums())
        enums.push_back(e.get());
    std::sort(enums.begin(), enums.end(), [](auto* a, auto* b) { return a->fullName < b->fullName; });
    out << "## Enumerations\n\n";
    for (const auto* e : enums) {
        out << "- `" << e->fullName << "`: ";
        const auto& entries = e->table->Entries();
        for (size_t i = 0; i < entries.size(); ++i)
            out << (i ? ", " : "") << entries[i].name << " = " << entries[i].value;
        out << "\n";
    }
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    Engine::CommandLine line("Writes the script reference from the host's registry", "korvane-script-reference");
    std::string output, check;
    line.Add("--output", output, "the file to write (standard output when left out)");
    line.Add("--check", check, "a file that must already hold the reference");
    if (const auto status = line.Parse(argc, argv)) return *status;
    const std::string reference = Reference();
    // A check returns before anything is written, so --output has no effect beside it.
    if (!check.empty()) {
        // The comparison is byte for byte, hence the binary mode. A file that cannot be opened
        // leaves `held` empty, which never equals the reference, since that begins with a fixed
        // heading; a missing file therefore fails the check too.
        std::ifstream in(check, std::ios::binary);
        std::stringstream held;
        held << in.rdbuf();
        if (held.str() == reference) return 0;
        std::fprintf(stderr,
                     "korvane-script-reference: %s is not the registry's reference; write it again with\n"
                     "  korvane-script-reference --output %s\n",
                     check.c_str(), check.c_str());
        return 1;
    }
    if (output.empty()) {
        std::fwrite(reference.data(), 1, reference.size(), stdout);
        return 0;
    }
    std::ofstream(output, std::ios::binary) << reference;
    return 0;
}
