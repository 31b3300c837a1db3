#pragma once
/// The director: plays one timeline asset on its scene object. Playing builds a playback graph
/// from the asset (one behaviour a clip) and advances the director's time in the frame's
/// animation stage, by game time, unscaled time, or only when code sets it (manual). At the end
/// the director holds the last frame, loops, or stops. Each output of the asset is bound to an
/// object of the scene; clips name other scene objects through references that the director
/// resolves.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/enum.h"
#include "core/event.h"
#include "core/handle.h"
#include "engine/animation/animation_stage.h"
#include "engine/scene/component.h"
#include "engine/timeline/timeline_asset.h"

namespace Engine {

class DirectorGraph;
class PlayableDirector;
class SceneObject;

KORVANE_ENUM(DirectorUpdateMode, int32_t, GameTime = 0, UnscaledGameTime = 1, Manual = 2);
KORVANE_ENUM(DirectorWrapMode, int32_t, Hold = 0, Loop = 1, None = 2);
KORVANE_ENUM(PlayState, int32_t, Paused = 0, Playing = 1);

/// A handle to one playback graph of a director. It is valid while that graph lives: stopping
/// the director or rebuilding its graph leaves old handles invalid.
class PlayableGraph {
public:
    PlayableGraph() = default;

    bool IsValid() const;
    bool IsPlaying() const;
    /// The director's time has reached the end of a timeline that does not loop.
    bool IsDone() const;
    /// Evaluates the director at its time, as PlayableDirector::Evaluate does.
    void Evaluate() const;

private:
    friend class PlayableDirector;
    PlayableGraph(PlayableDirector* director, uint64_t id) : director_(director), id_(id) {}
    const DirectorGraph* Live() const;

    Ref<PlayableDirector> director_;
    uint64_t id_ = 0;
};

class PlayableDirector : public Component, public Animated {
public:
    PlayableDirector();
    ~PlayableDirector() override;

    // Settings, read from scenes and templates.
    std::shared_ptr<PlayableAsset> playableAsset;
    bool playOnAwake = true;
    DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;
    DirectorWrapMode extrapolationMode = DirectorWrapMode::Hold;
    double initialTime = 0;  // seconds; where a stopped director starts again
    /// Bindings set in the scene: the output of each name is bound to the object at the same
    /// index (an animation output to that object's animator).
    std::vector<std::string> bindingNames;
    std::vector<Ref<SceneObject>> bindingObjects;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Animate(float deltaTime, float unscaledDeltaTime) override;

    /// The asset as a timeline, or none when it is another kind of asset.
    std::shared_ptr<TimelineAsset> timeline() const;

    /// Seconds. Setting the time while the graph plays makes the next frame evaluate there.
    double time() const { return time_; }
    void SetTime(double seconds);
    double duration() const;
    PlayState state() const;
    PlayableGraph playableGraph() const;

    /// Builds the graph when there is none and plays it; a paused director resumes.
    void Play();
    void Play(std::shared_ptr<PlayableAsset> asset);
    void Pause();
    void Resume();
    /// Destroys the graph and puts the time back to `initialTime`.
    void Stop();
    /// Evaluates at the current time, building the graph when there is none: the tracks are
    /// applied, and while the graph plays the clips' moments fire. A director in manual time
    /// moves only by SetTime and Evaluate.
    void Evaluate();
    /// Destroys the graph and builds a new one from the asset, keeping the time and the state.
    void RebuildGraph();

    /// The object bound to an output's track: a scene object or a component (none when unbound).
    Handled* GetGenericBinding(const TrackAsset* track) const;
    void SetGenericBinding(const TrackAsset* track, Handled* object);
    void ClearGenericBinding(const TrackAsset* track) { SetGenericBinding(track, nullptr); }

    /// The scene objects that clips name by reference; a name not set here is looked up as the
    /// name or path of an active scene object.
    void SetReferenceValue(const std::string& name, Handled* object);
    void ClearReferenceValue(const std::string& name);
    Handled* GetReferenceValue(const std::string& name) const;
    Handled* Resolve(const ExposedReference& reference) const;

    Event<PlayableDirector*> played;
    Event<PlayableDirector*> paused;
    Event<PlayableDirector*> stopped;

private:
    friend class PlayableGraph;
    friend class DirectorGraph;

    void BuildGraph();
    void DestroyGraph();
    /// Stops the graph's clock and calls the pause of every playing clip.
    void PauseRuns();
    /// Evaluates the graph at the current time; `moments` fires the clips' moments.
    void EvaluateAt(bool moments);
    void ApplySceneBindings();
    /// Advances a playing graph by a frame; true when it should evaluate.
    bool Advance(double delta);

    double time_ = 0;
    std::shared_ptr<DirectorGraph> graph_;
    uint64_t nextGraphId_ = 1;
    // Counts the seeks, pauses, stops and rebuilds, so an evaluation sees that a clip's moment
    // changed the director under it.
    uint64_t epoch_ = 0;
    bool playing_ = false;
    bool seeked_ = true;  // the next frame evaluates at the time as it stands, not advanced
    bool awakePlayed_ = false;
    struct Binding {
        std::weak_ptr<const Asset> track;
        Ref<Handled> object;
    };
    std::vector<Binding> bindings_;
    struct Reference {
        std::string name;
        Ref<Handled> object;
    };
    std::vector<Reference> references_;
};

}  // namespace Engine
