#pragma once
/// A cell's parameter record and the table of its fields. Each record type publishes its public
/// fields in order, with their kind and annotations; the editor's field panel, the map file's
/// writer and the Lua writer all walk that table, so a field added to a record needs no other
/// change.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "devtools/towermap/def.h"

namespace Engine {
class Json;
}

namespace TowerMapEditor {

/// The name the editor shows for a field or an enumeration value instead of its own.
struct AttributeName {
    std::string ValueName;
};
/// The field gets no control in the editor's field panel.
struct AttributeHide {};
/// The field is written neither to the map file nor to the Lua export.
struct AttributeDisableExport {};

KORVANE_ENUM(FieldKind, int32_t, String = 0, Int32 = 1, Enum = 2);

/// One value of an enumeration field, by its number.
struct EnumValueInfo {
    int32_t value = 0;
    std::string name;
    std::optional<AttributeName> attributeName;
};

/// An enumeration as a field sees it: its full type name and its values in value order.
struct EnumInfo {
    std::string typeName;
    std::vector<EnumValueInfo> values;

    const EnumValueInfo* Find(int32_t value) const;
    /// The value's display name; without one, the drop-down lists' form: the type name, a blank
    /// and the value name.
    std::string ListName(const EnumValueInfo& value) const;
};

class DataExParam;

/// A string field is none or a text; numbers and enumerations are integers.
using FieldValue = std::variant<std::optional<std::string>, int32_t>;

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::String;
    std::optional<AttributeName> attributeName;
    std::optional<AttributeHide> attributeHide;
    std::optional<AttributeDisableExport> attributeDisableExport;
    /// The values of an enumeration field.
    const EnumInfo* enumInfo = nullptr;
    std::function<FieldValue(const DataExParam&)> get;
    std::function<void(DataExParam&, const FieldValue&)> set;

    /// The key in map files and the Lua export: the name with its first letter lower-cased.
    std::string Key() const;
    /// The editor's label: the AttributeName text, else the name.
    const std::string& DisplayName() const;
};

using FieldTable = std::vector<FieldInfo>;

/// The base of a cell's parameter record.
class DataExParam {
public:
    virtual ~DataExParam() = default;
    /// Takes the record's own keys from an object of a map file.
    virtual void SetData(const Engine::Json& json) = 0;
    virtual const FieldTable& Fields() const = 0;

    FieldValue Get(const FieldInfo& field) const { return field.get(*this); }
    void Set(const FieldInfo& field, const FieldValue& value) { field.set(*this, value); }
};

/// A decoration cell: its picture.
class DecorationData : public DataExParam {
public:
    std::optional<std::string> Bg;

    void SetData(const Engine::Json& json) override;
    const FieldTable& Fields() const override;
};

/// An event cell: what happens there and how the cell looks.
class EventData : public DataExParam {
public:
    EEventType EventType = EEventType::SLGFight;
    std::optional<std::string> Icon;
    std::optional<std::string> Bg;

    void SetData(const Engine::Json& json) override;
    const FieldTable& Fields() const override;
};

const EnumInfo& GridTypeInfo();
const EnumInfo& EventTypeInfo();

/// The display name of a value for a cell's label: its AttributeName text, else "未知(" + the
/// value name + ")".
std::string LabelName(const EnumInfo& info, int32_t value);

}  // namespace TowerMapEditor
