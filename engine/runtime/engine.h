#pragma once
// The engine: one active scene plus the scene of objects kept across loads, the frame loop on a
// fixed step, routines, delayed calls and services. One engine exists at a time.

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/runtime/invoke_scheduler.h"
#include "engine/runtime/routine_scheduler.h"
#include "engine/runtime/service.h"

namespace engine {

class Scene;
class Node;

struct EngineConfig {
    std::string contentDirectory;  // where scenes, prefabs and tables live
    std::uint64_t seed = 1;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    const EngineConfig& Config() const { return config_; }
    // Distinguishes engines created one after another (tests), even at one address.
    std::uint64_t Generation() const { return generation_; }

    // Scenes
    Scene& ActiveScene() { return *active_; }
    Scene& PersistentScene() { return *persistent_; }
    // Keeps a root node alive across scene loads.
    void KeepAcrossLoads(Node& node);
    // Scene loads happen at the end of the frame; the rest of the active scene is destroyed.
    void LoadScene(int buildIndex);
    void LoadScene(std::string name);
    // Loads now; returns an error message, empty on success. Used at start-up and by tests.
    std::string LoadSceneNow(const std::string& nameOrPath);
    std::string LoadSceneNow(int buildIndex);
    // The error of the first scene load asked for during play that failed, empty while none
    // has; the scene left in its place is empty, so a run should end on it.
    const std::string& LoadFailure() const { return loadFailure_; }
    // Scene names of the build list, by build index.
    const std::vector<std::string>& BuildScenes() const { return buildScenes_; }
    void SetBuildScenes(std::vector<std::string> scenePaths);
    int BuildIndexOf(const std::string& name) const;
    // Resolves a scene name or path to a file under the content directory; empty when unknown.
    std::string ResolveScenePath(const std::string& nameOrPath) const;

    // Frame
    void Tick(float realDeltaSeconds);
    std::uint64_t FrameCount() const;

    RoutineScheduler& Routines() { return routines_; }
    InvokeScheduler& Invokes() { return invokes_; }

    template <class T>
    T& GetService() {
        if (T* s = FindService<T>()) return *s;
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        AddService(typeid(T), std::move(owned));
        return ref;
    }
    template <class T>
    T* FindService() {
        return static_cast<T*>(FindService(typeid(T)));
    }
    Service* FindService(std::type_index type);
    // A service added while a phase walks the services joins them when that phase ends, so
    // that every service runs once per phase.
    void AddService(std::type_index type, std::unique_ptr<Service> service);

private:
    void ProcessPendingLoad();
    template <class F>
    void ForEachService(F call);
    std::string ReplaceActiveScene(const std::string& path, int buildIndex);

    struct ServiceEntry {
        std::type_index type;
        std::unique_ptr<Service> service;
    };

    EngineConfig config_;
    std::uint64_t generation_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::vector<std::string> buildScenes_;
    std::optional<std::string> pendingLoad_;
    std::string loadFailure_;
    RoutineScheduler routines_;
    InvokeScheduler invokes_;
    std::vector<ServiceEntry> services_;
    std::vector<ServiceEntry> addedDuringPhase_;
    bool walkingServices_ = false;
};

}  // namespace engine
