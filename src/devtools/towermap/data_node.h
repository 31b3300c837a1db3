#pragma once
/// One cell of a tower map: its place, its grid type with the parameter record that goes with
/// it, and links to the neighbours held by the same store. Links own nothing: a neighbour that
/// the store lets go reads as none.
#include <memory>

#include "devtools/towermap/data_ex_param.h"
#include "devtools/towermap/def.h"

namespace Engine {
class Json;
}

namespace TowerMapEditor {

class DataNode {
public:
    explicit DataNode(GridPos pos);

    const GridPos Pos;
    std::weak_ptr<DataNode> ParentL, ParentR, ChildL, ChildR;

    EGridType GridType() const { return gridType_; }
    /// A different type starts from a fresh record of that type (the old values are lost); the
    /// same type keeps the record.
    void SetGridType(EGridType type);
    /// Never none.
    const std::shared_ptr<DataExParam>& Param() const { return param_; }

    /// Takes "gridType" first, then the record's own keys, from an object of a map file.
    void SetData(const Engine::Json& json);
    /// The object of this cell in a map file: "posX", "posY", "gridType", then one key per field
    /// that is exported and set (a string that is none, empty or blank is left out).
    Engine::Json SaveJson() const;
    /// Forgets the four links.
    void OnRecycle();

private:
    EGridType gridType_ = EGridType::Decoration;
    std::shared_ptr<DataExParam> param_;
};

}  // namespace TowerMapEditor
