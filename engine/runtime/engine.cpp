/*
 * Runs the game frame by frame over two scenes, the active one and the persistent one that
 * survives loads. Tick takes both through starts, fixed steps, update and late update, with
 * routines, delayed calls and services in between, then removes destroyed nodes and carries out a
 * requested scene load. Services are walked through ForEachService, which holds back newly added
 * ones until the walk ends. Construction resets the global time and random state and makes this
 * engine the current one.
 */
#include "engine/runtime/engine.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/reflect/scene_loader.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {
Engine* gCurrent = nullptr;
// Raised before use, so the first engine gets 1 and no two share a number.
std::uint64_t gGenerations = 0;

// "scenes/Login.scene.json" gives "Login". The longer suffix is tried first, or ".json" alone
// would leave "Login.scene". A file named by just the suffix keeps its name.
std::string SceneNameOf(const std::string& path) {
    std::string name = std::filesystem::path(path).filename().string();
    for (const char* suffix : {".scene.json", ".json"})
        if (name.size() > std::strlen(suffix) && name.ends_with(suffix)) {
            name.resize(name.size() - std::strlen(suffix));
            break;
        }
    return name;
}
}  // namespace

// The scenes are made last, once the current engine, time and random seed are in place.
Engine::Engine(EngineConfig config) : config_(std::move(config)), generation_(++gGenerations) {
    if (gCurrent) log::Error("a second engine was created while one is running");
    gCurrent = this;
    Time::Reset();
    Random::Global().Seed(config_.seed);
    persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
    active_ = std::make_unique<Scene>(*this, "Untitled", -1);
}

Engine::~Engine() {
    if (active_) {
        // Services hear of the unloading while the nodes still exist, so they can let go of them.
        // The active scene goes before the persistent one, and this engine stays current
        // throughout.
        for (auto& s : services_) s.service->OnSceneUnloading(*active_);
        // Torn down while still the active scene: a component disabled on the way out may ask
        // for it (a single instance looked up, a trigger exit).
        active_->DestroyAllNow();
        active_.reset();
    }
    for (auto& s : services_) s.service->OnSceneUnloading(*persistent_);
    persistent_->DestroyAllNow();
    persistent_.reset();
    // Routines and invokes may still hold frames of destroyed components; drop them first.
    routines_.Clear();
    invokes_.Clear();
    services_.clear();
    if (gCurrent == this) gCurrent = nullptr;
}

Engine& Engine::Current() {
    // Call only while HasCurrent is true; there is no check here.
    return *gCurrent;
}
bool Engine::HasCurrent() {
    return gCurrent != nullptr;
}

// Searches the waiting services too, so that GetService asked twice during one walk does not
// create a second service of the same type.
Service* Engine::FindService(std::type_index type) {
    for (auto* list : {&services_, &addedDuringPhase_})
        for (auto& s : *list)
            if (s.type == type) return s.service.get();
    return nullptr;
}

void Engine::AddService(std::type_index type, std::unique_ptr<Service> service) {
    if (walkingServices_) {
        addedDuringPhase_.push_back({type, std::move(service)});
        return;
    }
    services_.push_back({type, std::move(service)});
    // A stable sort keeps services of equal order in the order they were added: orders 10, 0, 10
    // become 0, then the first 10, then the second.
    std::stable_sort(services_.begin(), services_.end(),
                     [](const ServiceEntry& a, const ServiceEntry& b) {
                         return a.service->Order() < b.service->Order();
                     });
}

// Moves the whole tree that holds the node, since it climbs to the root first. A tree already in
// the persistent scene is left alone.
void Engine::KeepAcrossLoads(Node& node) {
    Node* root = &node;
    while (root->Parent()) root = root->Parent();
    if (&root->GetScene() == persistent_.get()) return;
    Scene& from = root->GetScene();
    std::unique_ptr<Node> owned;
    auto& roots = const_cast<std::vector<std::unique_ptr<Node>>&>(from.Roots());
    auto it = std::find_if(roots.begin(), roots.end(),
                           [root](const std::unique_ptr<Node>& n) { return n.get() == root; });
    // Ownership is taken out before the erase, which would otherwise destroy the tree.
    owned = std::move(*it);
    roots.erase(it);
    from.Rehome(*root, *persistent_);
    persistent_->AdoptRoot(std::move(owned));
}

void Engine::SetBuildScenes(std::vector<std::string> scenePaths) {
    buildScenes_ = std::move(scenePaths);
}

// Compares bare names without folder or suffix, so a full path finds nothing. The first match
// wins; -1 means the name is not in the list.
int Engine::BuildIndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < buildScenes_.size(); ++i)
        if (SceneNameOf(buildScenes_[i]) == name) return static_cast<int>(i);
    return -1;
}

std::string Engine::ResolveScenePath(const std::string& nameOrPath) const {
    namespace fs = std::filesystem;
    const fs::path content = config_.contentDirectory;
    // The build list comes first, then the path as given, then the content directory, its scenes
    // and its samples.
    if (const int index = BuildIndexOf(nameOrPath); index >= 0)
        return (content / buildScenes_[static_cast<std::size_t>(index)]).string();
    for (const fs::path& candidate : {fs::path(nameOrPath), content / nameOrPath,
                                      content / "scenes" / (nameOrPath + ".scene.json"),
                                      content / "samples" / (nameOrPath + ".scene.json")}) {
        std::error_code ec;
        // With an error code, a path that cannot be examined counts as not found instead of
        // throwing.
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    return {};
}

void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= buildScenes_.size()) {
        log::Error("scene load refused: build index {} is outside the build list ({} scenes)",
                   buildIndex, buildScenes_.size());
        return;
    }
    // Only noted here; a later request in the same frame replaces this one.
    pendingLoad_ = SceneNameOf(buildScenes_[static_cast<std::size_t>(buildIndex)]);
}

void Engine::LoadScene(std::string name) {
    pendingLoad_ = std::move(name);
}

std::string Engine::LoadSceneNow(int buildIndex) {
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= buildScenes_.size())
        return "build index " + std::to_string(buildIndex) + " is outside the build list";
    return LoadSceneNow(SceneNameOf(buildScenes_[static_cast<std::size_t>(buildIndex)]));
}

std::string Engine::LoadSceneNow(const std::string& nameOrPath) {
    const std::string path = ResolveScenePath(nameOrPath);
    // An unknown name returns before the active scene is touched, unlike a file that fails to
    // load.
    if (path.empty()) return "no scene named '" + nameOrPath + "' in the build list or content";
    return ReplaceActiveScene(path, BuildIndexOf(SceneNameOf(path)));
}

std::string Engine::ReplaceActiveScene(const std::string& path, int buildIndex) {
    // Services first, then the nodes, then the scene itself: OnSceneUnloading must still see a
    // live scene.
    ForEachService([this](Service& s) { s.OnSceneUnloading(*active_); });
    active_->DestroyAllNow();
    active_.reset();
    active_ = std::make_unique<Scene>(*this, SceneNameOf(path), buildIndex);
    std::string error = LoadSceneFile(*active_, path);
    if (!error.empty()) {
        log::Error("{}", error);
        // A failed load may have left some nodes behind, so an empty scene of the same name takes
        // its place.
        active_ = std::make_unique<Scene>(*this, SceneNameOf(path), buildIndex);
    } else {
        log::Info("scene '{}' loaded", active_->Name());
    }
    return error;
}

void Engine::ProcessPendingLoad() {
    if (!pendingLoad_) return;
    // The request is cleared before loading, so a LoadScene called while the new scene loads is
    // kept for the next Tick and not wiped out.
    const std::string name = std::move(*pendingLoad_);
    pendingLoad_.reset();
    const std::string error = LoadSceneNow(name);
    // Success gives an empty string, so this keeps the first failure and later loads do not hide
    // it.
    if (loadFailure_.empty()) loadFailure_ = error;
}

std::uint64_t Engine::FrameCount() const {
    return Time::FrameCount();
}

// A service may be created while others tick (a canvas first enabled by a tween's callback
// creates the UI service); it waits until the walk is over, so the list does not move under it.
template <class F>
void Engine::ForEachService(F call) {
    walkingServices_ = true;
    for (auto& s : services_) call(*s.service);
    walkingServices_ = false;
    if (addedDuringPhase_.empty()) return;
    // Moved to a local list because AddService, with the walk over, now inserts and sorts them
    // into services_.
    std::vector<ServiceEntry> added = std::move(addedDuringPhase_);
    addedDuringPhase_.clear();
    for (auto& s : added) AddService(s.type, std::move(s.service));
}

void Engine::Tick(float realDeltaSeconds) {
    Time::BeginFrame(realDeltaSeconds);
    persistent_->RunPendingStarts();
    active_->RunPendingStarts();

    // May run several times in a frame or not at all, depending on the time saved up.
    while (Time::TakeFixedStep()) {
        Time::BeginFixedStep();
        persistent_->RunFixedStep();
        active_->RunFixedStep();
        ForEachService([](Service& s) { s.FixedStep(Time::kFixedDeltaTime); });
        Time::EndFixedStep();
    }

    const float dt = Time::DeltaTime();
    persistent_->RunUpdate();
    active_->RunUpdate();
    routines_.Tick();
    invokes_.Tick(Time::GameTime());
    ForEachService([dt](Service& s) { s.Update(dt); });

    persistent_->RunLateUpdate();
    active_->RunLateUpdate();
    ForEachService([dt](Service& s) { s.LateUpdate(dt); });
    // A walk of its own, so every service has finished LateUpdate before the first EndFrame.
    ForEachService([](Service& s) { s.EndFrame(); });

    persistent_->FlushDestroyed();
    active_->FlushDestroyed();
    // Loading waits until here because it destroys the active scene, which the phases above are
    // still using.
    ProcessPendingLoad();
    Time::EndFrame();
}

}  // namespace engine
