/*
 * Runs a timeline's playback graph: keeps its time, fires the clips' moments and has the graph
 * apply its tracks. In a frame, Animate lets Advance move the time and handle the end, then
 * EvaluateAt calls the behaviours and applies the tracks at that time. Callbacks can change the
 * director, so seeks, plays, pauses and graph changes raise `epoch_`, which a running evaluation
 * compares to know that it must stop. Loops over the runs hold their own shared pointer, since a
 * callback may drop `graph_`.
 */
#include "engine/timeline/playable_director.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/scene/log.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/timeline/director_graph.h"

namespace Engine {

namespace {

/// A clip's moment, logged when it throws so that the other clips still play.
template <class F>
void Moment(PlayableDirector& director, F&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Debug::LogException(error, director.Name());
    }
}

}  // namespace

// Graph ids count up within a director, so a handle kept across a Stop or RebuildGraph fails the
// id check even when a new graph exists.
const DirectorGraph* PlayableGraph::Live() const {
    PlayableDirector* director = director_.Get();
    if (!director || !director->graph_ || director->graph_->id != id_) return nullptr;
    return director->graph_.get();
}

bool PlayableGraph::IsValid() const { return Live() != nullptr; }

bool PlayableGraph::IsPlaying() const { return Live() && director_->playing_; }

bool PlayableGraph::IsDone() const {
    if (!Live()) return false;
    const PlayableDirector& d = *director_;
    return d.extrapolationMode != DirectorWrapMode::Loop && d.time_ >= d.duration();
}

void PlayableGraph::Evaluate() const {
    if (Live()) director_->Evaluate();
}

PlayableDirector::PlayableDirector() = default;
PlayableDirector::~PlayableDirector() = default;

void PlayableDirector::OnEnable() {
    AnimationStage::Join(this);
    // This start happens once: enabling again only rejoins the stage, and a graph that was playing
    // goes on from where it stood.
    if (playOnAwake && !awakePlayed_) {
        awakePlayed_ = true;
        time_ = initialTime;
        Play();
    }
}

void PlayableDirector::OnDisable() { AnimationStage::Leave(this); }

void PlayableDirector::OnDestroy() {
    AnimationStage::Leave(this);
    Stop();
}

std::shared_ptr<TimelineAsset> PlayableDirector::timeline() const {
    return std::dynamic_pointer_cast<TimelineAsset>(playableAsset);
}

double PlayableDirector::duration() const {
    const auto asset = timeline();
    return asset ? asset->duration() : 0;
}

void PlayableDirector::SetTime(double seconds) {
    time_ = seconds;
    // The raised epoch ends an evaluation in progress, and `seeked_` makes the next frame skip its
    // delta: a seek to 3 evaluates at 3, not 3.016.
    ++epoch_;
    seeked_ = true;
    if (graph_) graph_->signalsSentTo.reset();
}

PlayState PlayableDirector::state() const { return graph_ && playing_ ? PlayState::Playing : PlayState::Paused; }

PlayableGraph PlayableDirector::playableGraph() const {
    if (!graph_) return {};
    return PlayableGraph(const_cast<PlayableDirector*>(this), graph_->id);
}

void PlayableDirector::BuildGraph() {
    auto asset = timeline();
    if (!asset) return;
    ApplySceneBindings();
    ++epoch_;
    graph_ = std::make_shared<DirectorGraph>(*this, std::move(asset), nextGraphId_++);
}

void PlayableDirector::DestroyGraph() {
    if (!graph_) return;
    ++epoch_;
    // The graph leaves `graph_` before the callbacks, so a behaviour calling Stop from
    // OnPlayableDestroy finds nothing to destroy again, while the local pointer keeps the runs
    // alive.
    const std::shared_ptr<DirectorGraph> graph = std::move(graph_);
    graph_.reset();
    for (DirectorGraph::ClipRun& run : graph->runs) {
        Playable playable(this, run.track, run.clip);
        Moment(*this, [&] { run.behaviour->OnPlayableDestroy(playable); });
    }
    graph->RestoreActivations(*this);
}

void PlayableDirector::Play() {
    if (!graph_) BuildGraph();
    if (!graph_ || playing_) return;
    playing_ = true;
    ++epoch_;
    seeked_ = true;
    played.Invoke(this);
}

void PlayableDirector::Play(std::shared_ptr<PlayableAsset> asset) {
    if (asset != playableAsset) {
        Stop();
        playableAsset = std::move(asset);
    }
    Play();
}

void PlayableDirector::Pause() {
    if (!graph_ || !playing_) return;
    PauseRuns();
    paused.Invoke(this);
}

// Clears the flags before each callback, so a behaviour that pauses the director again causes no
// second pause. Cleared runs count as not entered, so resuming calls OnBehaviourPlay for the clips
// then active. The `paused` event is left to Pause, because Stop and RebuildGraph come through
// here too.
void PlayableDirector::PauseRuns() {
    if (!graph_ || !playing_) return;
    playing_ = false;
    ++epoch_;
    const std::shared_ptr<DirectorGraph> graph = graph_;
    for (DirectorGraph::ClipRun& run : graph->runs) {
        if (!run.playing) continue;
        run.playing = false;
        Playable playable(this, run.track, run.clip);
        Moment(*this, [&] { run.behaviour->OnBehaviourPause(playable); });
    }
}

void PlayableDirector::Resume() {
    if (!graph_ || playing_) return;
    Play();
}

void PlayableDirector::Stop() {
    const bool hadGraph = graph_ != nullptr;
    PauseRuns();
    DestroyGraph();
    playing_ = false;
    // Reset after the callbacks, so pauses and destroys still read the time at which playback
    // stopped.
    time_ = initialTime;
    seeked_ = true;
    if (hadGraph) stopped.Invoke(this);
}

void PlayableDirector::RebuildGraph() {
    // Read before PauseRuns clears it. Rebuilding sends none of the played, paused and stopped
    // events.
    const bool wasPlaying = playing_;
    PauseRuns();
    DestroyGraph();
    BuildGraph();
    playing_ = wasPlaying && graph_;
    seeked_ = true;
}

void PlayableDirector::Evaluate() {
    if (!graph_) BuildGraph();
    EvaluateAt(true);
}

void PlayableDirector::EvaluateAt(bool moments) {
    if (!graph_) return;
    const std::shared_ptr<DirectorGraph> graph = graph_;
    const double t = time_;
    const uint64_t epoch = epoch_;
    // True once a callback has sought, paused, stopped or rebuilt the director; `t` and the runs
    // are then out of date, so the rest, tracks included, is skipped.
    const auto changed = [&] { return epoch_ != epoch || graph_ != graph; };
    // Each pass calls one moment per clip and stops as soon as a moment changed the director.
    const auto pass = [&](auto&& wanted, auto&& call) {
        for (DirectorGraph::ClipRun& run : graph->runs) {
            if (!wanted(run)) continue;
            Playable playable(this, run.track, run.clip);
            Moment(*this, [&] { call(run, playable); });
            if (changed()) return false;
        }
        return true;
    };
    if (moments && playing_) {
        if (!graph->started) {
            graph->started = true;
            if (!pass([](auto&) { return true; }, [](auto& run, Playable& p) { run.behaviour->OnGraphStart(p); }))
                return;
        }
        // A clip's end is exclusive: with clips from 0 to 2 and 2 to 4, time 2 pauses the first
        // and then plays the second.
        const auto leaving = [t](auto& run) { return run.playing && !DirectorGraph::Active(*run.clip, t); };
        const auto entering = [t](auto& run) { return !run.playing && DirectorGraph::Active(*run.clip, t); };
        if (!pass(leaving, [](auto& run, Playable& p) {
                run.playing = false;
                run.behaviour->OnBehaviourPause(p);
            }))
            return;
        if (!pass(entering, [](auto& run, Playable& p) {
                // Marked before the call, so if the behaviour pauses the director here, PauseRuns
                // finds this run playing and gives it its pause.
                run.playing = true;
                run.behaviour->OnBehaviourPlay(p);
            }))
            return;
        if (!pass([](auto& run) { return run.playing; },
                  [](auto& run, Playable& p) { run.behaviour->PrepareFrame(p); }))
            return;
    }
    graph->ApplyTracks(*this, t);
    // Tracks are applied even while paused, but signals need a playing graph, and applying the
    // tracks may have changed the director.
    if (moments && playing_ && !changed()) graph->SendSignals(*this, t);
}

bool PlayableDirector::Advance(double delta) {
    if (seeked_) {
        seeked_ = false;
    } else {
        time_ += delta;
    }
    const double end = duration();
    if (time_ < end) return true;
    switch (extrapolationMode) {
        case DirectorWrapMode::Loop:
            // Signals up to the end go out before the wrap: with a length of 4, time 3.9 plus 0.3
            // sends up to 4 and goes on at 0.2. A clip covering 0 to 4 is active at both times, so
            // it gets no pause between rounds.
            if (const std::shared_ptr<DirectorGraph> graph = graph_) graph->SendSignals(*this, end);
            time_ = end > 0 ? std::fmod(time_, end) : 0;
            if (graph_) graph_->signalsSentTo.reset();
            return true;
        case DirectorWrapMode::None:
            time_ = end;
            // The last frame is evaluated here because Stop destroys the graph. A callback may
            // already have paused or stopped the director, hence the check before Stop.
            EvaluateAt(true);
            if (graph_ && playing_) Stop();
            return false;
        default:
            // Holding keeps evaluating at the end time, where a clip that ends exactly there is no
            // longer active and gets its pause.
            time_ = end;
            return true;
    }
}

void PlayableDirector::Animate(float deltaTime, float unscaledDeltaTime) {
    if (!graph_ || !playing_ || timeUpdateMode == DirectorUpdateMode::Manual) return;
    const double delta = timeUpdateMode == DirectorUpdateMode::UnscaledGameTime ? unscaledDeltaTime : deltaTime;
    if (Advance(delta)) EvaluateAt(true);
}

Handled* PlayableDirector::GetGenericBinding(const TrackAsset* track) const {
    for (const Binding& b : bindings_) {
        if (b.track.lock().get() == track) return b.object.Get();
    }
    return nullptr;
}

void PlayableDirector::SetGenericBinding(const TrackAsset* track, Handled* object) {
    if (!track) return;
    // Also drops bindings whose track is gone. A null object just removes the binding.
    std::erase_if(bindings_, [&](const Binding& b) { return b.track.expired() || b.track.lock().get() == track; });
    if (object) bindings_.push_back({track->weak_from_this(), object});
}

void PlayableDirector::ApplySceneBindings() {
    const auto asset = timeline();
    const size_t count = std::min(bindingNames.size(), bindingObjects.size());
    for (size_t i = 0; asset && i < count; ++i) {
        SceneObject* object = bindingObjects[i].Get();
        for (const auto& track : asset->tracks) {
            // A track whose binding still gives an object keeps it, so bindings set by code win
            // over the scene's, and the first of two equal names wins. Tracks sharing a name all
            // get the object.
            if (!object || track->Name() != bindingNames[i] || GetGenericBinding(track.get())) continue;
            Handled* bound = object;
            if (dynamic_cast<const AnimationTrack*>(track.get())) {
                if (auto* animator = object->GetComponent<Animator>()) bound = animator;
            }
            SetGenericBinding(track.get(), bound);
        }
    }
}

void PlayableDirector::SetReferenceValue(const std::string& name, Handled* object) {
    ClearReferenceValue(name);
    if (object) references_.push_back({name, object});
}

void PlayableDirector::ClearReferenceValue(const std::string& name) {
    std::erase_if(references_, [&](const Reference& r) { return r.name == name; });
}

Handled* PlayableDirector::GetReferenceValue(const std::string& name) const {
    for (const Reference& r : references_) {
        if (r.name == name) return r.object.Get();
    }
    return nullptr;
}

Handled* PlayableDirector::Resolve(const ExposedReference& reference) const {
    if (reference.empty()) return nullptr;
    if (Handled* set = GetReferenceValue(reference.name)) return set;
    return SceneObject::Find(reference.name);
}

// Can lie outside the clip: one from 3 to 5, left at 5.2, reads 2.2 in its pause.
double Playable::GetTime() const { return director_->time() - clip_->start; }

double Playable::GetDuration() const { return clip_->duration; }

}  // namespace Engine
