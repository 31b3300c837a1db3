/*
 * Builds the field tables of the parameter records and the enumeration descriptions they refer to.
 * Each table entry holds a getter and a setter made from a member pointer, so callers can read,
 * write and save a record without knowing its type. The tables and descriptions are function-local
 * statics, built on first use and shared by every record of the type.
 */
#include "devtools/towermap/data_ex_param.h"

#include "core/json.h"
#include "devtools/towermap/map_json.h"

namespace TowerMapEditor {

namespace {

// Display names are matched to the entries by position. Inserting an enumerator therefore shifts
// the later names unless the list changes with it; entries beyond the end of the list get none.
template <class E>
EnumInfo MakeEnumInfo(std::string typeName, std::initializer_list<const char*> displayNames) {
    EnumInfo info{std::move(typeName), {}};
    auto display = displayNames.begin();
    for (const auto& entry : Engine::EnumTableOf<E>().Entries()) {
        EnumValueInfo value{static_cast<int32_t>(entry.value), entry.name, std::nullopt};
        if (display != displayNames.end()) value.attributeName = AttributeName{*display++};
        info.values.push_back(std::move(value));
    }
    return info;
}

template <class R>
FieldInfo StringField(std::string name, std::optional<std::string> R::*member, std::string display) {
    FieldInfo field{std::move(name), FieldKind::String, AttributeName{std::move(display)}};
    // The downcast is unchecked: a field may only be used with a record of type R, such as the one
    // whose Fields() returned it.
    field.get = [member](const DataExParam& p) -> FieldValue { return static_cast<const R&>(p).*member; };
    field.set = [member](DataExParam& p, const FieldValue& v) {
        // A value of the other kind is ignored and the member keeps its text.
        if (const auto* text = std::get_if<std::optional<std::string>>(&v)) static_cast<R&>(p).*member = *text;
    };
    return field;
}

template <class R, class E>
FieldInfo EnumField(std::string name, E R::*member, const EnumInfo& info, std::string display) {
    FieldInfo field{std::move(name), FieldKind::Enum, AttributeName{std::move(display)}};
    // Keeps only the address, so the description must outlive the table; the static ones do.
    field.enumInfo = &info;
    field.get = [member](const DataExParam& p) -> FieldValue {
        return static_cast<int32_t>(static_cast<const R&>(p).*member);
    };
    field.set = [member](DataExParam& p, const FieldValue& v) {
        if (const auto* number = std::get_if<int32_t>(&v)) static_cast<R&>(p).*member = static_cast<E>(*number);
    };
    return field;
}

}  // namespace

const EnumValueInfo* EnumInfo::Find(int32_t value) const {
    for (const EnumValueInfo& v : values)
        if (v.value == value) return &v;
    return nullptr;
}

std::string EnumInfo::ListName(const EnumValueInfo& value) const {
    return value.attributeName ? value.attributeName->ValueName : typeName + " " + value.name;
}

// A number outside the enumeration still gets a label: 99 gives "未知(99)".
std::string LabelName(const EnumInfo& info, int32_t value) {
    const EnumValueInfo* found = info.Find(value);
    if (found && found->attributeName) return found->attributeName->ValueName;
    return "未知(" + (found ? found->name : std::to_string(value)) + ")";
}

const EnumInfo& GridTypeInfo() {
    static const EnumInfo info = MakeEnumInfo<EGridType>("TowerMapEditor.EGridType", {"装饰物", "事件"});
    return info;
}

const EnumInfo& EventTypeInfo() {
    static const EnumInfo info =
        MakeEnumInfo<EEventType>("TowerMapEditor.EEventType", {"SLG战斗", "算数游戏", "随机事件", "回血", "空白"});
    return info;
}

std::string FieldInfo::Key() const {
    std::string key = name;
    // "EventType" becomes "eventType". The SetData methods spell these keys out as literals, so a
    // renamed field needs its literal changed too, or saved values are not read back.
    if (!key.empty() && key[0] >= 'A' && key[0] <= 'Z') key[0] = static_cast<char>(key[0] - 'A' + 'a');
    return key;
}

const std::string& FieldInfo::DisplayName() const { return attributeName ? attributeName->ValueName : name; }

void DecorationData::SetData(const Engine::Json& json) { Bg = MapJson::ReadString(json, "bg"); }

const FieldTable& DecorationData::Fields() const {
    static const FieldTable fields{StringField("Bg", &DecorationData::Bg, "图片名")};
    return fields;
}

void EventData::SetData(const Engine::Json& json) {
    EventType = static_cast<EEventType>(MapJson::ReadInt(json, "eventType"));
    Bg = MapJson::ReadString(json, "bg");
    Icon = MapJson::ReadString(json, "icon");
}

const FieldTable& EventData::Fields() const {
    // SaveJson writes the keys in this order: eventType, icon, bg.
    static const FieldTable fields{EnumField("EventType", &EventData::EventType, EventTypeInfo(), "事件类型"),
                                   StringField("Icon", &EventData::Icon, "格子图标"),
                                   StringField("Bg", &EventData::Bg, "格子背景")};
    return fields;
}

}  // namespace TowerMapEditor
