#pragma once
/// The territory calculation of the generations that pack their cells, as a template over a
/// generation and the component base it stands on. The scripts report alliance buildings to it,
/// select buildings, choose which alliance's rectangles are shown and set alliance colours. Each
/// frame in which something changed, it prepares a run on the main thread (it copies the
/// scripts' records) and hands the effect waves where the generation runs them, cell ownership
/// and the eight outline layers to a worker thread. Only what a change can touch is worked
/// again, and a finished run ends with the loops, owners and effective states that a fresh
/// calculator gives for the same records.
///
/// The worker fills a second cell store and the layers' working loops; the frame step publishes
/// them once the run has finished, so the queries and the renderer of a frame all read the same
/// finished run, whole, and never wait. Destroying the calculator, or quitting, waits for its
/// worker.
///
/// `G` names the generation's record, cell, store and layer types (see a generation's
/// `generation.h`) and says where its effect waves run (`WavesOnWorker`).
#include <absl/container/flat_hash_map.h>
#include <tsl/ordered_map.h>

#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/error.h"
#include "core/math/color.h"
#include "territory/effect_waves.h"
#include "territory/layers.h"
#include "territory/ownership.h"

namespace Korvane::Territory {

/// A query named a building that the scripts never reported, or already removed.
class KeyNotFoundError : public Engine::Error {
public:
    using Engine::Error::Error;
};

template <class G, class Base>
class LandCalculator : public Base {
public:
    using Record = typename G::Record;
    using Grid = typename G::Grid;
    using Cells = typename G::Cells;
    using Layer = DrawLineBase<G>;
    using ScriptRecordMap = std::map<int16_t, tsl::ordered_map<int32_t, std::unique_ptr<Record>>>;

    static constexpr int32_t m_attackEdgeEnum[8] = {-9999, 1, 10001, -10000, 10000, -10001, -1, 9999};
    static constexpr size_t LayerCount = 8;

    LandCalculator();
    ~LandCalculator() override;

    void Update() override;
    void OnDestroy() override { ClearUpdateData(); }
    void OnApplicationQuit() override { ClearUpdateData(); }

    // Reports from the scripts. Bounds are inclusive cells.
    void AddTerritoryData(int16_t unionID, int32_t posIndex, bool isEffectSrc, int32_t createAt, int32_t effectXMin,
                          int32_t effectXMax, int32_t effectYMin, int32_t effectYMax, int32_t buildXMin,
                          int32_t buildXMax, int32_t buildYMin, int32_t buildYMax);
    void RemoveTerritory(int16_t unionID, int32_t posIndex, bool isTemp);
    void SetSelectTerritory(int16_t unionID, int32_t posIndex, bool isSelect);
    void ShowUnionEffectRect(int16_t unionID);
    void ShowUnionBuildRect(int16_t unionID);
    void SetUnionColor(int32_t unionID, const Engine::Color& color);
    /// The alliance's colour, opaque red when it has none.
    Engine::Color GetUnionColor(int32_t unionID) const;
    void SetExParam(int32_t showUnionEffectRectID, int32_t showUnionBuildRectID);
    /// The eight layers, in their fixed order.
    const std::vector<std::shared_ptr<Layer>>& GetCalcLineList() const { return m_allLineInfo; }
    /// Loops as text, which these generations never make: always empty.
    const std::vector<std::string>& GetAllLine() const { return m_allLineInfoOld; }

    /// Waits for a running worker and empties every record, copy and cell; layers keep their loops.
    void Clear();
    /// Waits for a running worker and publishes its run.
    void ClearUpdateData();
    void ClearCalcData();
    void ClearData();
    /// Marks every calculation copy old before the scripts' records refresh them.
    void Reset();

    // Rule queries on the last published run; main thread, never waiting.
    bool IsInBuildTerritory(int32_t unionID, int32_t posIndex, bool isEffect) const;
    bool IsInEffectTerritory(int32_t unionID, int32_t posIndex) const;
    int32_t GetBelongUnionID(int32_t posIndex) const;
    bool IsActivityTerritory(int32_t unionID, int32_t posIndex) const;
    /// Whether the attacker's effective territory touches the target building's effect rectangle
    /// grown by one cell on its low sides and two on its high sides, the target's cell aside.
    bool CanAttack(int16_t selfUnionID, int16_t targetUnionID, int32_t targetPosIndex) const;

    // Flags the scripts and the renderer read and write. A run counts as finished from the frame
    // step that publishes it.
    bool IsCalculating() const { return isCalculating; }
    void SetIsCalculating(bool value) { isCalculating = value; }
    bool HasNewLineData() const { return hasNewLineData; }
    void SetHasNewLineData(bool value) { hasNewLineData = value; }
    bool needCalculate = false;
    bool updateFlg = true;
    bool hasColorUpdate = false;

    /// The scripts' records: union -> position -> record.
    const ScriptRecordMap& ScriptRecords() const { return m_allBuildTerritoryData; }
    /// The cells of the last published run.
    const Cells& PublishedGrid() const { return *m_publishedGrid; }

protected:
    // What a generation adds, on the main thread.
    virtual void OnRecordAdded(Record&) {}
    virtual void OnRecordRemoved(Record&) {}
    /// The effect waves of a run being prepared have run (when they run on the main thread).
    virtual void OnEffectSpread() {}
    /// A finished run has just been published.
    virtual void OnPublished() {}
    virtual void OnCalcDataCleared() {}
    virtual void OnDataCleared() {}
    /// Where no cell answers whether the alliance may build.
    virtual bool IsInBuildRecords(int16_t unionID, int32_t posIndex) const = 0;
    /// The owner of a cell while no ownership has been computed yet.
    virtual int32_t BelongBeforeOwnership(int32_t) const { return -1; }

    const Record* FindRecord(int32_t posIndex, int16_t unionID) const;
    /// A whole run on the calling thread, published at once; refused while a run is in progress.
    void RunNow();
    /// A worker has finished a run that the next frame step publishes.
    bool RunWaiting() const { return m_runDone.load(std::memory_order_acquire); }
    /// Files a new record of the scripts under `key` (its position, or the negative of it for a
    /// temporary one); a key already filed keeps its record.
    void AddRecord(int32_t key, bool isTemp, int16_t unionID, int32_t posIndex, bool isEffectSrc, int32_t createAt,
                   int32_t effectXMin, int32_t effectXMax, int32_t effectYMin, int32_t effectYMax, int32_t buildXMin,
                   int32_t buildXMax, int32_t buildYMin, int32_t buildYMax);

    ScriptRecordMap m_allBuildTerritoryData;
    std::map<int16_t, absl::flat_hash_map<int32_t, Record*>> m_allBuildTerritory;  // the copies by union
    typename G::RecordsByPos m_allBuildTerritoryByPos;  // and by their key: position, or union and position
    std::set<int32_t> m_changeUnionList;

private:
    // Main thread, preparing a run.
    void Publish();
    void StartRun();
    void ResetCopies();
    void InitCalculateData();
    void AddCalcTerritory(const Record& record);
    void CalculateTerritoryEffect();
    static bool CheckBuildTerritoryChange(const Record& copy);

    // Worker.
    void Calculate();
    void ConvertRectDataToGrid(std::vector<RectInt>& regions);
    void CalculateLineData();
    void RefileInLayers(Record& copy);
    void DropOldCopies();

    std::map<int32_t, Engine::Color> m_unionColorInfo;
    std::vector<std::string> m_allLineInfoOld;
    int16_t m_showUnionEffectRectID = 0;
    int16_t m_showUnionBuildRectID = 0;
    bool isCalculating = false;
    bool hasNewLineData = false;

    // Owned by the worker during a run, by the main thread otherwise.
    std::vector<std::shared_ptr<Layer>> m_allLineInfo;
    std::unique_ptr<Cells> m_allTerritoryGrid;  // the worker's cells
    std::set<int32_t> m_forceRefreshUnionList;
    std::vector<RectInt> m_replay;  // regions the published store has and the worker's lacks
    bool m_shownChanged = false;
    EffectWaves<Record> m_waves;
    OwnershipPainter<Cells, Record> m_painter;

    std::unique_ptr<Cells> m_publishedGrid;  // main thread only
    std::thread m_calculateThread;
    std::atomic<bool> m_runDone{false};
};

}  // namespace Korvane::Territory
